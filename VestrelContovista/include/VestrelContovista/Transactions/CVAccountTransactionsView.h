#pragma once
// `CVAccountTransactionsView`: the finance manager opened on the transactions of one bank account.
// It loads the links between the bank's accounts and the finance manager through the accounts
// feature ("//accounts/contovistaData"), takes the first link of its account and shows what that
// link's route resolves to, marked as a deep link. A spinner shows while the links load; an
// account without a usable link, or links that cannot be loaded, show an error page.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/ContovistaAccountsResponse.h"
#include "foundation/Error.h"
#include "foundation/URL.h"
#include "ui/View.h"

#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct CVAccountTransactionsView {
    using ContovistaAccountsProvider = Provider<Void, std::vector<ContovistaAccount>>;

    /// The bank's id of the account whose transactions are shown.
    std::string accountId;

    /// What the links say about one account: the route to show, or the error to show instead.
    struct Lookup {
        std::optional<URL> url;
        std::optional<Error> error;
    };
    /// The first link whose bank account id is `accountId` (exact text) gives its action with
    /// "deepLink" = "true" merged into the query. No link: the 404 error; a link whose action is
    /// no address: the 404 error as well, so the screen never waits for ever.
    static Lookup lookUp(const std::vector<ContovistaAccount>& links, const std::string& accountId);

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
