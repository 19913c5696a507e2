#pragma once
// `AccountDetailsView`: one own account, or one account at another bank, as a single list:
// banners, the header row, the performance chart of a custody account, the entries, the cards
// and the positions. Everything comes from its `AccountDetailsViewModel`; the screen calls no
// back-end itself. It reads `AppCore` and `NavigationModel` from the environment; whoever shows
// it applies the themed list style.
#include "VestrelAccounts/Custody/Position.h"
#include "VestrelAccounts/Details/AccountDetailsViewModel.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <vector>
#include "ui/StateObjectFactory.h"

namespace hvk {

struct AccountDetailsView {
    StateObjectFactory<AccountDetailsViewModel> makeViewModel;
    /// Initial values: the finance-manager transactions sheet shown; positions with all stock.
    bool contovistaTransactionsListPresented = false;
    bool allStock = false;

    static constexpr double padding = 8;
    static constexpr int sixCharactersNum = 6;

    AccountDetailsView(std::function<std::shared_ptr<AccountDetailsViewModel>()> makeViewModel,
                       bool contovistaTransactionsListPresented, bool allStock)
        : makeViewModel(std::move(makeViewModel))
        , contovistaTransactionsListPresented(contovistaTransactionsListPresented)
        , allStock(allStock) {}

    bool operator==(const AccountDetailsView&) const = default;
    AnyView body(ViewContext& cx) const;

    /// The positions as the list shows them: by short description, equal ones in their order.
    static std::vector<Position> sortedPositions(std::vector<Position> positions);

    static constexpr const char* screenIdentifier = "account_details_screen";
    static constexpr const char* notFoundBannerIdentifier = "account_details_not_found_banner";
    static constexpr const char* accountsErrorIdentifier = "account_details_accounts_error";
    static constexpr const char* positionsErrorIdentifier = "account_details_positions_error";
    static constexpr const char* cardsProgressIdentifier = "account_details_cards_progress";
    static constexpr const char* positionRowIdentifierPrefix = "account_details_position_";
};

} // namespace hvk
