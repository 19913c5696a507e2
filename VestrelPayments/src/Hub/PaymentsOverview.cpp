#include "VestrelPayments/Hub/PaymentsOverview.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/NavigationModifier.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/AccountListOperations.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/LazyView.h"
#include "VestrelCore/UI/PaddingModifiers.h"
#include "VestrelCore/UI/SectionExtensions.h"
#include "VestrelCore/UI/TileButton.h"
#include "di/Container.h"
#include "ui/Grids.h"
#include "ui/Views.h"

#include <limits>
#include <utility>

namespace hvk {

namespace payments_hub {

struct Tile {
    const char* image;
    const std::string& text;
    const char* route;
    const char* identifier;
    bool shown = true;
};

/// Scan, new payment, scanner pairing (shown when it is served and enabled) and account transfer.
std::vector<Tile> tiles() {
    const auto pairing = urlFromStaticString("//scanner-plus");
    const bool pairingShown =
        AppCore::canHandle(pairing) && AppCore::shared().scannerPlusModuleEnabled.value().value_or(false);
    return {{"Icons/Docs/Scanner/Outlined-30", L10n::payment_module_scan_invoice(), "//payments/scan",
             "payments_tile_scan"},
            {"Icons/TransactionType/Out/Outlined-30", L10n::payment_module_new_payment(), "//payments/payment",
             "payments_tile_payment"},
            {"Icons/Docs/ScannerEbanking/Outlined-30", L10n::generic_scanner_plus(), "//scanner-plus",
             "payments_tile_scanner_plus", pairingShown},
            {"Icons/TransactionType/Transfer/Outlined-30", L10n::payment_module_account_transfer(),
             "//payments/transfer", "payments_tile_transfer"}};
}

AnyView tileGrid(const std::vector<Tile>& tiles, const std::shared_ptr<NavigationModel>& navigation) {
    // Every tile keeps its cell whether it shows or not: the pairing tile that comes with the
    // profile must not give the transfer tile another identity, or a tap on its way opens the
    // pairing instead.
    std::vector<AnyView> cells;
    std::size_t count = 0;
    for (const auto& tile : tiles) {
        if (!tile.shown) {
            cells.push_back(If(false, AnyView()));
            continue;
        }
        ++count;
        auto action = [navigation, route = tile.route] {
            if (navigation)
                navigation->present(urlFromStaticString(route), {},
                                    NavigationModel::NavigationType::fullScreen);
        };
        cells.push_back(If(true, AnyView(TileButton(assetImage(tile.image), std::nullopt, tile.text, std::nullopt,
                                                    ColorAssets::typographyText(), TileButtonStyle::regular,
                                                    ColorAssets::backgroundSurface(), Typography::bodyMediumS(),
                                                    std::move(action)))
                                     // Each tile fills its column, so that the columns share the row alike.
                                     .frame(FrameSpec{.maxWidth = std::numeric_limits<double>::infinity()})
                                     .background(ColorAssets::backgroundDefault(), Edges::all)
                                     .accessibilityIdentifier(tile.identifier)));
    }
    const std::size_t columns = count == 3 || count >= 5 ? 3 : 2;
    return LazyVGrid(std::vector<GridItem>(columns, GridItem::flexible(10)), std::nullopt, std::move(cells),
                     HAlign::center);
}

/// A pushed entry: the route's screen on the hub's level, as a detail.
AnyView pushedEntry(const std::string& text, const URL& route,
                    const std::shared_ptr<NavigationModel>& navigation, const char* identifier) {
    auto label = Text(text).foregroundColor(ColorAssets::typographyText());
    return NavigationLink(label,
                          [route, navigation] {
                              auto destination =
                                  AnyView(LazyView([route] { return AppCore::shared().view(route); }));
                              if (navigation)
                                  destination = destination.environmentObject(navigation);
                              return drillDownContext(destination, DrillDownContext::details);
                          })
        .listRowBackground(ColorAssets::backgroundSurface())
        .accessibilityIdentifier(identifier);
}

std::shared_ptr<VeslApiProfileProtocol> profileClient() {
    static const auto client = Container::shared().resolve<VeslApiProfileProtocol>();
    return client;
}

} // namespace payments_hub
using namespace payments_hub;

PaymentsOverview PaymentsOverview::standard() {
    return {
        .makeContractProvider =
            [] {
                return std::make_shared<ContractProvider>(ContractProvider::Configuration{}, [](const Void&) {
                    return profileClient()->getContract();
                });
            },
        .makeEBillIdProvider = [] { return std::make_shared<EBillIdProvider>(DataURL::EBill::id()); },
        .makeAccountsProvider = [] { return std::make_shared<AccountsProvider>(DataURL::Accounts::data()); }};
}

AnyView PaymentsOverview::body(ViewContext& cx) const {
    auto& appCore = cx.environmentObject<AppCore>();
    (void)cx.environmentObjectToActOn<NavigationModel>();
    const auto navigation = cx.environmentValues().object<NavigationModel>();
    auto& route = cx.state<std::optional<URL>>(std::nullopt);
    const auto contract = cx.stateObject(makeContractProvider);
    const auto ebillId = cx.stateObject(makeEBillIdProvider);
    const auto accounts = cx.stateObject(makeAccountsProvider);
    cx.observedObject(contract);
    cx.observedObject(ebillId);
    cx.observedObject(accounts);
    (void)appCore;

    // Each entry in a slot of its own: the e-bill entry that comes with the contract's answer leaves
    // the identity of the entries after it alone, so an entry tapped at that moment still opens.
    std::vector<std::pair<std::string, AnyView>> entries;
    const auto& loadedContract = contract->output.value();
    if (loadedContract && loadedContract->profileParameters.paynetEnabled &&
        AppCore::canHandle(DataURL::EBill::main())) {
        const auto& id = ebillId->output.value();
        entries.emplace_back("ebill", AppCore::shared()
                                          .view(DataURL::EBill::menuItem(), id ? std::any(*id) : std::any())
                                          .listRowBackground(ColorAssets::backgroundSurface()));
    }
    entries.emplace_back("pending",
                         pushedEntry(L10n::payment_transactions_planned_transfers_text(),
                                     DataURL::Payment::pending(), navigation, "payments_entry_pending"));
    entries.emplace_back("standing_orders", pushedEntry(L10n::payment_transactions_standing_orders_text(),
                                                        DataURL::Payment::standingOrders(), navigation,
                                                        "payments_entry_standing_orders"));
    entries.emplace_back("cancelled",
                         pushedEntry(L10n::payment_transactions_cancelled_transfers(),
                                     DataURL::Payment::cancelled(), navigation, "payments_entry_cancelled"));
    const auto& loadedAccounts = accounts->output.value();
    if (loadedAccounts && containsPaymentApprovalAccount(*loadedAccounts))
        entries.emplace_back("approve",
                             pushedEntry(L10n::payment_transactions_payments_to_authorise(),
                                         DataURL::Payment::approve(), navigation, "payments_entry_approve"));

    auto grid = plainTextCase(paddingLeadingTrailingInSection(tileGrid(tiles(), navigation)));
    auto list = List({Section({}, grid), Section({detail::forEach(std::move(entries))})})
                    .background(ColorAssets::backgroundDefault(), Edges::all)
                    .accessibilityIdentifier("payments_overview_list");
    auto screen = VStack({.alignment = HAlign::center}, {backport(list).listBackgroundHidden(),
                                                         AnyView(NavigationActionForRoute{route.binding()})})
                      .background(ColorAssets::backgroundDefault(), Edges::all);
    screen = screen.onAppear([contract, ebillId, accounts] {
        contract->reload(false);
        ebillId->reload(false);
        accounts->input = std::optional<bool>(false);
    });
    return dynamicToolbar(screen.navigationTitle(L10n::generic_payment())
                              .navigationBarTitleDisplayMode(TitleDisplayMode::large))
        .accessibilityIdentifier("payments_overview");
}

} // namespace hvk
