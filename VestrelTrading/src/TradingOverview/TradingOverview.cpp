/*
 * Draws the trading overview: a grid of tiles that open other trading routes, followed by one
 * section of custody accounts for each owner. The body reads its model, the app's marketing
 * address and the navigation object, and builds the list from them anew at each evaluation. Tiles
 * reach navigation, and the error fallback reaches the accounts provider, through weak pointers,
 * so neither keeps its target alive. What the model publishes decides whether the sell tile is
 * enabled, whether the crypto tile shows and which accounts are listed.
 */
#include "VestrelTrading/TradingOverview/TradingOverview.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelCore/UI/PaddingModifiers.h"
#include "VestrelCore/UI/SectionExtensions.h"
#include "VestrelCore/UI/TileButton.h"
#include "VestrelTrading/CustodyAccountPicker/CustodyAccountPickerView.h"
#include "ui/Grids.h"
#include "ui/Views.h"

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

namespace {

using OverviewModel = TradingOverviewViewModel;

// Describes one tile as plain data. The tiles are filled in by position, so one that sets shown
// has to give enabled first. The image and the identifier are bare pointers and need text that
// outlives the tile, such as literals.
struct OverviewTile {
    const char* image;
    std::string label;
    URL route;
    NavigationModel::NavigationType type;
    const char* identifier;
    bool enabled = true;
    bool shown = true;
};

AnyView overviewTileButton(const OverviewTile& tile, const std::weak_ptr<NavigationModel>& navigation) {
    // The route and type are copied into the action, because the tile it is built from lives in a
    // local vector that is gone by the time of a tap. If the navigation object is gone too, the
    // tap does nothing.
    auto action = [navigation, route = tile.route, type = tile.type] {
        if (auto model = navigation.lock())
            model->present(route, {}, type);
    };
    auto button =
        AnyView(TileButton(assetImage(tile.image), std::nullopt, tile.label, std::nullopt,
                           ColorAssets::typographyText(), TileButtonStyle::regular,
                           ColorAssets::backgroundSurface(), Typography::bodyMediumS(), std::move(action)))
            .disabled(!tile.enabled)
            .accessibilityIdentifier(tile.identifier);
    // Each tile fills its column (a column round it stretches it), so that the columns share the row alike.
    return VStack({.spacing = 0}, {button})
        .frame(FrameSpec{.maxWidth = std::numeric_limits<double>::infinity()});
}

AnyView overviewTileGrid(const OverviewModel& model, bool showsMarketInformation,
                         const std::weak_ptr<NavigationModel>& navigation) {
    using Type = NavigationModel::NavigationType;
    // The order here is the order on screen. Selling stays visible but disabled without a tradable
    // custody account, while market information and crypto are hidden when they do not apply.
    std::vector<OverviewTile> tiles{
        {"Icons/TransactionType/TradeSearch/Outlined-30", L10n::trading_module_search_and_buy_text(),
         DataURL::Trading::searchAndBuy(), Type::fullScreen, "trading_tile_search_and_buy"},
        {"Icons/TransactionType/TradeOut/Outlined-30", L10n::trading_module_sell_text(),
         DataURL::Trading::sell(), Type::fullScreen, "trading_tile_sell",
         model.custodyAccountsAvailable.value()},
        {"Icons/TransactionList/Trades/Outlined-30", L10n::trading_module_stock_market_orders_text(),
         DataURL::Trading::stockExchangeOrders(), Type::fullScreen, "trading_tile_orders"},
        {"Icons/Indicators/Information/Outlined-30", L10n::trading_module_market_information_text(),
         DataURL::Trading::marketInformation(), Type::sheet, "trading_tile_market_information", true,
         showsMarketInformation},
        {"Icons/Assets/Crypto/Outlined-30", L10n::trading_module_about_crypto_text(), DataURL::Trading::aboutCrypto(),
         Type::fullScreen, "trading_tile_about_crypto", true, model.cryptoTradingEnabled.value()},
    };
    // Every tile keeps its cell whether it shows or not: the market information that comes with the
    // profile must not give the crypto tile another identity, or a tap on its way opens the sheet.
    std::vector<AnyView> buttons;
    // The button is built inside the closure, so a hidden tile costs no button but still puts its
    // entry into the list, at the same index.
    for (const auto& tile : tiles)
        buttons.push_back(If(tile.shown, [&] { return overviewTileButton(tile, navigation); }));
    const std::vector<GridItem> columns(
        static_cast<std::size_t>(TradingOverview::tileColumnCount(showsMarketInformation)),
        GridItem::flexible(10));
    return LazyVGrid(columns, std::nullopt, std::move(buttons)).accessibilityIdentifier("trading_tiles");
}

} // namespace

// Kept apart from the drawing so that the number depends on nothing but the flag. The crypto tile
// does not change it.
int TradingOverview::tileColumnCount(bool showsMarketInformation) {
    // Three of the first four tiles fill one row of three; all four make two rows of two.
    return showsMarketInformation ? 2 : 3;
}

AnyView TradingOverview::body(ViewContext& cx) const {
    auto& appCore = cx.environmentObject<AppCore>();
    const auto navigation = cx.environmentValues().object<NavigationModel>();
    auto viewModel = cx.stateObject(makeViewModel);
    auto& model = cx.observedObject(viewModel);
    // One value drives both the tile and the number of columns, so the two cannot disagree within
    // one drawing.
    const bool showsMarketInformation = appCore.marketingUrl.value().has_value();

    std::vector<AnyView> sections{Section({},
                                          plainTextCase(paddingLeadingTrailingInSection(
                                              overviewTileGrid(model, showsMarketInformation, navigation))),
                                          Text("").accessibilityHidden(true))};
    // Pairs each section with an id, which forEach uses to tell the sections apart.
    std::vector<std::pair<std::string, AnyView>> owners;
    for (const auto& group : model.custodyAccountsGroupedByOwner.value()) {
        // front() on an empty vector is undefined, so an empty group has to be skipped before its
        // first account is read.
        if (group.empty())
            continue;
        // The id of the group's first account stands for the whole section. It stays distinct as
        // long as no account leads two groups, and it changes if another account moves to the
        // front of its group.
        owners.emplace_back(
            group.front()->id(),
            AnyView(AccountPickerOwnerSection{std::make_shared<AccountPickerOwnerSectionViewModel>(
                true, group, OverviewAccountItemViewModel::AmountAlignment::trailing, std::nullopt, false,
                std::nullopt)}));
    }
    sections.push_back(detail::forEach(std::move(owners)));

    auto screen = themedListStyle(List(std::move(sections)));
    screen = loadingOverlay(screen, {model.accountsAreLoading.value()}, 0);
    std::weak_ptr<TradingOverviewViewModel::AccountsResponseProvider> weakProvider =
        viewModel->accountsResponseProvider;
    // The fallback gets the accounts provider's error to read and to write. Once the provider is
    // gone, reading gives no error and writing is dropped. A failed contract load does not come
    // through this binding.
    const Binding<std::optional<Error>> accountsError(
        [weakProvider] {
            auto provider = weakProvider.lock();
            return provider ? provider->error.get() : std::nullopt;
        },
        [weakProvider](std::optional<Error> value) {
            if (auto provider = weakProvider.lock())
                provider->error = std::move(value);
        });
    screen = networkFallback(screen, accountsError, false, true, true, nullptr, nullptr);
    screen = screen.navigationTitle(L10n::trading_module_general_title_text())
                 .navigationBarTitleDisplayMode(TitleDisplayMode::large);
    screen = dynamicToolbar(screen);
    // The list's own background would cover the colour set behind it, so it is hidden as well.
    screen = backport(screen.background(ColorAssets::backgroundDefault(), Edges::all)).listBackgroundHidden();
    return screen.accessibilityIdentifier(std::string(identifier));
}

} // namespace hvk
