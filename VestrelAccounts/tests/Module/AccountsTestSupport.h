#pragma once
// The module's test process: the accounts module registered in the shared app core, its
// client replaced by one fake for the whole process (the module resolves it once), and small
// accounts made from JSON as the back-end sends them.
#include "FakeAccountsApi.h"
#include "VestrelAccounts/AccountsModule.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "di/Container.h"
#include "json/JSONDecoder.h"
#include "ui/View.h"

#include <memory>
#include <optional>
#include <string>

namespace hvk::accountstest {

/// The module in the shared app core and the fake as its client; the same for every test.
inline std::shared_ptr<FakeAccountsApi> processApi() {
    static const auto api = [] {
        loadingtest::ensureServerConfig();
        AppCore::shared().register_<AccountsModule>();
        auto fake = std::make_shared<FakeAccountsApi>();
        Container::shared().register_<VeslApiAccountsProtocol>([fake] { return fake; });
        return fake;
    }();
    return api;
}

struct AccountFields {
    std::string id = "A";
    std::string ownerId = "owner-1";
    std::string ownerName = "Anna Muster";
    std::optional<std::string> iban = "CH9300762011623852957";
    std::string accountNumber = "16.238.529-57";
    std::string type = "ACCOUNT";
    std::string groupName = "Private accounts";
    /// JSON of the balance, or "null".
    std::string balance = R"({"value": 1250.5, "currency": "CHF"})";
    std::optional<std::string> category = std::nullopt;
    bool viewAccountStatement = true;
};

inline std::string quoted(const std::optional<std::string>& text) {
    return text ? "\"" + *text + "\"" : "null";
}

inline std::string accountJSON(const AccountFields& f) {
    return R"({"id": ")" + f.id + R"(", "accountNumber": ")" + f.accountNumber + R"(", "iban": )" + quoted(f.iban) +
           R"(, "type": ")" + f.type + R"(", "group": {"id": 1, "name": ")" + f.groupName +
           R"(", "sortOrder": 1, "excludeFromTotal": false}, "accountOwnerId": ")" + f.ownerId +
           R"(", "accountOwnerName": ")" + f.ownerName + R"(", "balance": )" + f.balance +
           R"(, "permissions": {"paymentDebit": true, "accountTransferCredit": true, "accountTransferDebit": true,
               "viewAccountStatement": )" +
           (f.viewAccountStatement ? "true" : "false") +
           R"(, "useEBills": false, "viewSalaryBooking": false, "stockExchange": false,
               "categoryChangeable": true, "eligibleForPaymentApproval": false},
              "category": )" +
           quoted(f.category) + R"(, "isRetirementAccount": false, "isPillar3aAccount": false})";
}

inline Account makeAccount(const AccountFields& fields) {
    return JSONDecoder::shared().decode<Account>(accountJSON(fields));
}

inline AccountsResponse makeAccountsResponse(const std::vector<AccountFields>& accounts) {
    std::string list;
    for (const auto& fields : accounts)
        list += (list.empty() ? "" : ",") + accountJSON(fields);
    return JSONDecoder::shared().decode<AccountsResponse>(
        R"({"mainAccountOwner": "Anna Muster", "mainAccountOwnerId": "owner-1", "accounts": [)" + list + "]}");
}

/// Whether `view` is a V itself (not wrapped in a modifier).
template <class V> bool isView(const AnyView& view) {
    return dynamic_cast<const detail::CompositeNode<V>*>(view.node().get()) != nullptr;
}

/// The one value a publisher delivers at once; none when it fails or delivers nothing.
template <class T> std::optional<T> firstValue(const AnyPublisher<T, Error>& publisher) {
    std::optional<T> value;
    auto subscription = publisher.sink([](const Completion<Error>&) {}, [&](const T& received) {
        if (!value)
            value = received;
    });
    return value;
}

} // namespace hvk::accountstest
