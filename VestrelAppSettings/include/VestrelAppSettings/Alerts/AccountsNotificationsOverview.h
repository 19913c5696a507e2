#pragma once
// The contract's accounts, grouped by owner in the order the accounts route gives them; a row
// opens that account's alert screen. The accounts load once per screen (a cached read).
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/AccountProtocol.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hvk {

struct AccountsNotificationsOverview {
    using AccountList = std::vector<std::shared_ptr<const AccountProtocol>>;
    using AccountsProvider = Provider<Void, AccountList>;

    /// The loader behind the list: bound to "//accounts/data" unless given (tests give one).
    std::function<std::shared_ptr<AccountsProvider>()> makeAccountsProvider = nullptr;

    AccountsNotificationsOverview() = default;
    explicit AccountsNotificationsOverview(std::function<std::shared_ptr<AccountsProvider>()> make)
        : makeAccountsProvider(std::move(make)) {}

    static constexpr const char* identifier = "accounts_notifications_overview";

    /// One group per owner, in the order of each owner's first account; accounts keep their order.
    static std::vector<AccountList> groups(const AccountList& accounts);
    /// The route of an account's alert screen: "id", then "title" (its display category).
    static URL route(const AccountProtocol& account);

    struct AccountSettingsRow {
        std::shared_ptr<const AccountProtocol> account;
        AnyView body(ViewContext& cx) const;
    };

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
