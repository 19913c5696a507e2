/*
 * Supplies the single menu row that leads to the default debit account settings.
 */
#include "DefaultDebitAccount/DefaultDebitAccountMenuEntry.h"

#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"

#include <vector>

namespace hvk::payments_module {

using Result = SearchModel::Result;

const std::vector<Result>& defaultDebitAccountMenuResults() {
    // Built on the first call and kept for the process, so the returned reference stays valid and
    // the localized texts are those of that first call.
    static const std::vector<Result> made{Result::make({
        .title = L10n::payment_default_debit_account_title(),
        .summary = L10n::payment_default_debit_account_title(),
        .icon = "Icons/Assets/AccountGenericMultiple/Outlined-20",
        .confidence = 1.0F,
        .url = urlFromStaticString("//payments/default-debit-account"),
        .type = Result::ResultType::settings,
        .dismissible = false,
        .contexts = {Result::Context::globalMenu(Result::GlobalMenuContext::item)},
    })};
    return made;
}

} // namespace hvk::payments_module
