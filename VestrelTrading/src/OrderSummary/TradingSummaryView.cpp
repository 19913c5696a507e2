/*
 * Draws the confirmation screen for a registered order: a success heading, a list with the order
 * and its accounts, and below it a close button and two shortcut tiles. The body fetches the
 * navigation model and the view model and hands them to free functions that build the rows and
 * buttons. Texts about the order come ready-made from the view model; what is decided here is
 * which accounts get a row, how a sale differs from other orders, and where each tap leads.
 */
#include "VestrelTrading/OrderSummary/TradingSummaryView.h"

#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ButtonScheme.h"
#include "VestrelCore/Design/ButtonSize.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ConfirmationView.h"
#include "VestrelCore/UI/DetailCells.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/OverflowContentViewModifier.h"
#include "VestrelCore/UI/TileButton.h"
#include "ui/Views.h"

#include <utility>

namespace hvk {

namespace {

using SummaryModel = TradingSummaryViewModel;

// Prefers the IBAN and falls back to the account number, so an account without an IBAN still shows
// its number.
std::optional<std::string> orderSummaryAccountLine(const AccountProtocol& account) {
    if (auto iban = account.iban())
        return iban;
    return account.accountNumber();
}

// A null account yields an empty view instead of a row, so callers pass their account pointers
// unchecked; the dereference below relies on this early return.
AnyView orderSummaryAccountRow(std::string title, const SummaryModel::AccountPtr& account, const char* identifier) {
    if (!account)
        return AnyView();
    return AnyView(SummaryRowView{std::move(title), account->displayCategory(), {orderSummaryAccountLine(*account)}, true})
        .listRowBackground(ColorAssets::backgroundSurface())
        .accessibilityIdentifier(identifier);
}

std::vector<AnyView> orderSummaryRows(const SummaryModel& model) {
    // The row takes optional lines, so the strings are copied into optionals, all of them set. For
    // an order by amount the top text is nullopt and the quantity text is the first of these
    // details instead.
    const auto details = model.orderDetailTexts();
    // The cash account row keeps its place and identifier for both kinds; only its title changes,
    // to credit for a sale and debit for anything else.
    std::vector<AnyView> rows{
        AnyView(SummaryRowView{L10n::trading_summary_order_text(), model.quantityTopText(),
                               std::vector<std::optional<std::string>>(details.begin(), details.end()), true})
            .listRowBackground(ColorAssets::backgroundSurface())
            .accessibilityIdentifier("trading_summary_order"),
        orderSummaryAccountRow(L10n::trading_summary_custody_account_text(), model.custodyAccount,
                               "trading_summary_custody_account"),
        orderSummaryAccountRow(model.orderKind == OrderKind::sell ? L10n::trading_summary_credit_cash_account_text()
                                                                  : L10n::trading_summary_debit_account_text(),
                               model.cashAccount, "trading_summary_cash_account"),
    };
    return rows;
}

// Leaves the screen according to how it stands in the navigation. A nested level is dismissed, a
// presented one is replaced by the trading main page, and otherwise the root view is reset.
// Nesting is tested first, so a level that is both nested and presented is only dismissed. Without
// a navigation model the tap does nothing.
void orderSummaryClose(const std::shared_ptr<NavigationModel>& navigation) {
    if (!navigation)
        return;
    if (navigation->isNested())
        navigation->dismiss();
    else if (navigation->isPresented())
        navigation->replace(DataURL::Trading::main(), {}, NavigationModel::NavigationType::fullScreen);
    else
        navigation->resetRootView();
}

AnyView orderSummaryTile(const char* image, std::string label, URL route,
                         const std::shared_ptr<NavigationModel>& navigation, const char* identifier) {
    // The tap closure owns its copy of the route and shares ownership of the navigation model, so
    // both still exist when the tap comes after this function has returned.
    return AnyView(TileButton(assetImage(image), std::nullopt, std::move(label), std::nullopt,
                              ColorAssets::typographyText(), TileButtonStyle::regular,
                              ColorAssets::backgroundSurface(), Typography::bodyMediumS(),
                              [navigation, route = std::move(route)] {
                                  if (navigation)
                                      navigation->replace(route, {}, NavigationModel::NavigationType::fullScreen);
                              }))
        .accessibilityIdentifier(identifier);
}

AnyView orderSummaryButtons(const SummaryModel& model, const std::shared_ptr<NavigationModel>& navigation) {
    // Only OrderKind::sell selects the sell variant; any other kind gets the tile that leads to
    // search and buy.
    const bool sell = model.orderKind == OrderKind::sell;
    auto close = AnyView(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(),
                                                      L10n::trading_summary_close_button_text(),
                                                      [navigation] { orderSummaryClose(navigation); }))
                     .padding(Edges::horizontal)
                     .tint(ColorAssets::standardAccent500())
                     .accessibilityIdentifier("trading_summary_close");
    // Both variants of the first tile carry the same identifier, so it can be found without
    // knowing the order kind. The second tile's route comes from the view model.
    auto tiles =
        HStack({.alignment = VAlign::center},
               {sell ? orderSummaryTile("Icons/TransactionType/TradeOut/Outlined-30",
                                        L10n::trading_summary_sell_more_shortcut_text(), DataURL::Trading::sell(),
                                        navigation, "trading_summary_next_trade")
                     : orderSummaryTile("Icons/TransactionType/TradeSearch/Outlined-30",
                                        L10n::trading_summary_search_securities_shortcut_text(),
                                        DataURL::Trading::searchAndBuy(), navigation, "trading_summary_next_trade"),
                orderSummaryTile("Icons/TransactionList/Trades/Outlined-30",
                                 L10n::trading_module_stock_market_orders_text(), model.stockExchangeShortcutURL,
                                 navigation, "trading_summary_orders")})
            .padding();
    return VStack({.alignment = HAlign::center, .spacing = 2}, {close, tiles});
}

} // namespace

AnyView TradingSummaryView::body(ViewContext& cx) const {
    (void)cx.environmentObjectToActOn<NavigationModel>();
    const auto navigation = cx.environmentValues().object<NavigationModel>();
    const auto viewModel = cx.stateObject(makeViewModel);
    // The reference stays valid throughout the call because viewModel holds the object.
    const auto& model = *viewModel;
    // The list takes the free height above the buttons: a spacer beside it would cut its rows short.
    auto screen = AnyView(
        ConfirmationView(ConfirmationViewKind::success, model.titleText(), std::nullopt, std::nullopt, [&] {
            return VStack(
                {.alignment = HAlign::center, .spacing = 0},
                {themedListStyle(List(orderSummaryRows(model))), orderSummaryButtons(model, navigation)});
        }));
    return overflowContent(screen).navigationBarHidden(true).accessibilityIdentifier(std::string(identifier));
}

} // namespace hvk
