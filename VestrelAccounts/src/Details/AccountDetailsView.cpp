/*
 * Assembles the account details screen: banners, header, performance chart, entries, cards and
 * positions, each built by its own helper and left out when it returns nothing. body owns the
 * model and three pieces of view state: chart expanded, transactions sheet shown, and the switch
 * for all stock. Appearing starts the loads, the loaders publish, and the screen is drawn again
 * from what the model then holds. Closures that outlast a drawing pass hold the model weakly and
 * do nothing, or show an empty view, once it is gone.
 */
#include "VestrelAccounts/Details/AccountDetailsView.h"

#include "VestrelAccounts/Custody/CustodyAccountMultiChartView.h"
#include "VestrelAccounts/Custody/FinanceAssetDetailsItem.h"
#include "VestrelAccounts/Custody/PositionDetailsView.h"
#include "VestrelAccounts/Details/AccountDetailsEntries.h"
#include "VestrelAccounts/Details/AccountDetailsPositionListItem.h"
#include "VestrelAccounts/FinancialOverview/CardsSection.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ErrorBanners.h"
#include "VestrelCore/Extensions/PlatformVersion.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Session/LoginViewModifier.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/ExpandableSection.h"
#include "VestrelCore/UI/LazyView.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NavigationViewWrappedModifier.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "ui/Views.h"

#include <algorithm>

namespace hvk {

namespace {

using Model = AccountDetailsViewModel;

using KeyedViews = std::vector<std::pair<std::string, AnyView>>;

// The accounts error is held back once the account is known not to exist, so that one problem does
// not show two banners. A positions error is independent of that and may appear beside either.
AnyView bannerSection(const Model& model, const std::weak_ptr<Model>& weak) {
    KeyedViews rows;
    if (const auto& error = model.accountsProvider->error.value(); error && !model.accountNotFound.value())
        rows.emplace_back("accounts_error", statusBannerView(*error).zIndex(1).accessibilityIdentifier(
                                                AccountDetailsView::accountsErrorIdentifier));
    if (const auto& error = model.custodyAccountPositionsProvider->error.value())
        rows.emplace_back("positions_error", statusBannerView(*error).zIndex(1).accessibilityIdentifier(
                                                 AccountDetailsView::positionsErrorIdentifier));
    StatusBanner notFound{.kind = status_banner::Warning{false},
                          .title = L10n::accounts_module_account_not_found(),
                          .description = std::nullopt,
                          .bullets = {},
                          .useSystemPadding = true,
                          .horizontalPadding = 20,
                          .verticalPadding = 5,
                          .changeContentFont = true,
                          .keepContentOnDismiss = false,
                          .isPresented = Binding<bool>(
                              [weak] {
                                  auto self = weak.lock();
                                  return self && self->accountNotFound.value();
                              },
                              // Once not found, always not found.
                              [](bool) {}),
                          .onDismiss = nullptr,
                          .content = nullptr};
    // This row is in the list at all times; the banner's isPresented binding decides whether it
    // shows anything.
    rows.emplace_back(
        "not_found", AnyView(notFound).accessibilityIdentifier(AccountDetailsView::notFoundBannerIdentifier));
    return Section({detail::forEach(std::move(rows))});
}

// An account at another bank and one of our own each add a row if present. With neither, the
// result is empty and body adds no header section, instead of one without rows.
std::optional<AnyView> headerRows(const Model& model) {
    KeyedViews rows;
    if (const auto& other = model.multiBankingAccount.value())
        rows.emplace_back("other_bank",
                          AnyView(FinanceAssetDetailsItem{false, 8, FinanceAssetDetailsItemViewModel(*other)})
                              .listRowBackground(ColorAssets::backgroundSurface()));
    if (const auto& account = model.account.value()) {
        // A category that has been selected takes precedence over the name of the account's group.
        const std::string name = model.selectedCategory.value().value_or(account->group().name);
        // The row's id is the selected category, so picking another one gives the row a new
        // identity and it is built anew with the new name.
        rows.emplace_back(
            "account", AnyView(FinanceAssetDetailsItem{false, 8,
                                                       FinanceAssetDetailsItemViewModel(
                                                           *account, name, model.overallPerformance.value(),
                                                           model.balanceWithOverallPerformance())})
                           .id(model.selectedCategory.value().value_or(""))
                           .listRowBackground(ColorAssets::backgroundSurface()));
    }
    if (rows.empty())
        return std::nullopt;
    return Section({detail::forEach(std::move(rows))});
}

// The chart needs positions, a loaded account and at least version 16 of the system. The check on
// the account must stay ahead of the lines below, which dereference it.
std::optional<AnyView> performanceSection(const Model& model, const State<bool>& expanded) {
    if (!model.hasCustodyPositions() || !model.account.value() || !isOperatingSystemAtLeast(16))
        return std::nullopt;
    const std::string accountId = model.account.value()->id();
    const auto balance = model.account.value()->balance();
    // An account without a balance has no currency to pass on, and the chart then gets none.
    const std::optional<std::string> currency =
        balance ? std::optional<std::string>(balance->currency) : std::nullopt;
    return AnyView(
               ExpandableSection(
                   Text(L10n::accounts_account_details_custody_account_details_performance_section_title()),
                   AnyView(), ExpandableSection::Indication::showHideLabel, expanded.binding(),
                   [accountId, currency] {
                       return AnyView(CustodyAccountMultiChartView{accountId, currency});
                   }))
        .listRowBackground(ColorAssets::backgroundSurface());
}

// The loading check comes before the overview check, so the progress row shows while cards load
// whatever the overview type. After that, the card sections are for the advanced overview alone.
std::optional<AnyView> cardSections(const Model& model, const std::weak_ptr<Model>& weak) {
    if (model.cardsAreLoading.value())
        return Section({HStack({Spacer(), ProgressView(), Spacer()})
                            .accessibilityIdentifier(AccountDetailsView::cardsProgressIdentifier)});
    if (!Model::isAdvancedFinancialOverview())
        return std::nullopt;
    // A retry gives the cards loader its input again instead of calling the API from here.
    auto retry = [weak] {
        if (auto self = weak.lock())
            self->cardsProvider->input = std::optional<bool>(false);
    };
    // Just a note that something was done to a card; the reload happens when the screen next
    // appears, in reloadCardsIfCardActionPerformed.
    auto cardAction = [weak] {
        if (auto self = weak.lock())
            self->cardActionPerformed = true;
    };
    // Active and blocked cards come from the same load, so both sections get the same loading
    // flag, error, retry and action.
    return Group({
                     AnyView(CardsSection{model.activeCards.value(), L10n::generic_cards(),
                                          model.cardsAreLoading.value(), model.cardsError.value(), retry,
                                          cardAction}),
                     AnyView(CardsSection{model.inactiveBlockedCards.value(),
                                          L10n::accounts_account_details_blocked_cards_label(),
                                          model.cardsAreLoading.value(), model.cardsError.value(), retry,
                                          cardAction}),
                 })
        .listRowBackground(ColorAssets::backgroundSurface());
}

std::optional<AnyView> positionsSection(const std::shared_ptr<Model>& viewModel,
                                        const std::shared_ptr<AppCore>& appCore,
                                        const std::shared_ptr<NavigationModel>& navigation) {
    if (viewModel->accountPositions->empty())
        return std::nullopt;
    std::vector<AnyView> rows;
    // The loop runs over a sorted copy; the order inside the model stays as it was delivered.
    for (const auto& position : AccountDetailsView::sortedPositions(viewModel->accountPositions.value())) {
        // The row reads AccountDetailsViewModel from its environment, so it has to be put there.
        auto label = AnyView(AccountDetailsPositionListItem(position, AccountDetailsView::sixCharactersNum,
                                                            AccountDetailsView::padding))
                         .environmentObject(viewModel);
        std::weak_ptr<Model> weak = viewModel;
        // The destination keeps its own copy of the position, so a later change of the list does
        // not affect it. The account is looked up when the details model is built, and is empty if
        // this screen's model is gone by then.
        auto destination = [position, weak, appCore, navigation]() -> AnyView {
            return AnyView(LazyView([position, weak] {
                       return PositionDetailsView{[position, weak] {
                           auto self = weak.lock();
                           return std::make_shared<PositionDetailsViewModel>(
                               position, self ? self->account.value() : std::nullopt);
                       }};
                   }))
                .environmentObject(appCore)
                .environmentObject(navigation);
        };
        // The position's id is both the row's identity and the end of its accessibility
        // identifier, so it has to be unique within the list.
        rows.push_back(
            NavigationLink(std::move(label), destination)
                .id(position.id)
                .accessibilityIdentifier(AccountDetailsView::positionRowIdentifierPrefix + position.id));
    }
    return Section(std::move(rows), Text(L10n::accounts_account_data_depot_positions_list_title()))
        .listRowBackground(ColorAssets::backgroundSurface());
}

} // namespace

// Takes the vector by value and returns it sorted, so the caller's stays as it was. Positions with
// the same description keep their incoming order, which stops them from changing places between
// drawings. The comparison is by character code, so Zeta comes before alpha.
std::vector<Position> AccountDetailsView::sortedPositions(std::vector<Position> positions) {
    std::stable_sort(positions.begin(), positions.end(), [](const Position& lhs, const Position& rhs) {
        return lhs.security.shortDescription < rhs.security.shortDescription;
    });
    return positions;
}

AnyView AccountDetailsView::body(ViewContext& cx) const {
    cx.environmentObject<AppCore>();
    cx.environmentObjectToActOn<NavigationModel>();
    const auto appCorePointer = cx.environmentValues().object<AppCore>();
    const auto navigation = cx.environmentValues().object<NavigationModel>();
    auto viewModel = cx.stateObject(makeViewModel);
    // These are starting values: the chart opens expanded, and the other two begin with what the
    // view was created with. From then on the state is what counts.
    auto& chartExpanded = cx.state<bool>(true);
    auto& transactionsPresented = cx.state<bool>(contovistaTransactionsListPresented);
    auto& allStockState = cx.state<bool>(allStock);
    auto& model = *viewModel;
    // The screen reads errors and loading flags that belong to the loaders themselves, some of
    // them through the model, so it observes the loaders as well as the model.
    cx.observedObject(model.accountsProvider);
    cx.observedObject(model.custodyAccountPositionsProvider);
    cx.observedObject(model.contovistaAccountsProvider);
    const std::weak_ptr<Model> weak = viewModel;

    // Writing flips the switch, whatever is written, and loads the positions with the new filter.
    const State<bool> allStockValue = allStockState;
    // From off, a write turns the state on and requests Stock::all; the next write turns it off
    // and requests Stock::included. The flip comes first, because the request reads the new state.
    // Without an account there is no id to load positions for, so the write ends with the flip.
    Binding<bool> allStockBinding(
        [allStockValue] { return allStockValue.get(); },
        [allStockValue, weak](bool) {
            allStockValue.set(!allStockValue.get());
            auto self = weak.lock();
            if (!self || !self->account.value())
                return;
            self->custodyAccountPositionsProvider->input =
                std::optional<Model::PositionsInput>(Model::PositionsInput{
                    self->account.value()->id(), allStockValue.get() ? Stock::all : Stock::included});
        });

    // Each section in a slot of its own: the header that comes with the account or the performance
    // that comes with the positions leaves the identity of the sections after it alone, so an entry
    // or a position tapped at that moment still opens.
    KeyedViews sections;
    // Sections appear in the order they are added, and the optional ones enter only when their
    // helper returned something.
    sections.emplace_back("banners", bannerSection(model, weak));
    if (auto header = headerRows(model))
        sections.emplace_back("header", *header);
    if (auto performance = performanceSection(model, chartExpanded))
        sections.emplace_back("performance", *performance);
    // The entries get a binding to the same state the sheet below watches, so the transactions
    // button opens the sheet just by setting it.
    sections.emplace_back("entries", AnyView(AccountDetailsEntries{viewModel, allStockBinding,
                                                                   transactionsPresented.binding()}));
    if (auto cards = cardSections(model, weak))
        sections.emplace_back("cards", *cards);
    if (auto positions = positionsSection(viewModel, appCorePointer, navigation))
        sections.emplace_back("positions", *positions);

    auto screen =
        backport(List({detail::forEach(std::move(sections))})
                     .background(ColorAssets::backgroundDefault(), Edges::all))
            .listBackgroundHidden()
            .onAppear([weak] {
                // The account comes first, as the positions are requested by its id. Cards are
                // reloaded here only if a card action was noted since.
                if (auto self = weak.lock()) {
                    self->loadAccountIfNeeded();
                    self->reloadCardsIfCardActionPerformed();
                    self->loadPositions();
                }
            })
            .onReceive(model.custodyAccountPositionsProvider->error.publisher(),
                       std::function<void(const std::optional<Error>&)>(
                           [weak, allStockValue](const std::optional<Error>& error) {
                               // Puts the switch back when loading all positions fails. It writes
                               // the state directly and not through allStockBinding, which would
                               // flip it and start another load. The empty value published when an
                               // error is cleared is ignored.
                               auto self = weak.lock();
                               if (!error || !self)
                                   return;
                               // The loader's input tells which request failed: after a failure
                               // with Stock::all the switch goes off, while a failure with
                               // Stock::included leaves it alone.
                               const auto& input = self->custodyAccountPositionsProvider->input.value();
                               if (input && input->second == Stock::all)
                                   allStockValue.set(false);
                           }))
            .sheet(transactionsPresented.binding(), [weak, appCorePointer, navigation]() -> AnyView {
                // The route is read when the sheet is built, so it is the current one. If the
                // model is gone, there is no route, or the route does not parse as a URL, the
                // sheet stays empty.
                auto self = weak.lock();
                if (!self)
                    return AnyView();
                const auto route = self->actionRoute();
                const auto url = route ? URL::parse(*route) : std::nullopt;
                if (!url)
                    return AnyView();
                return navigationViewWrapped(appCorePointer->view(*url)).environmentObject(navigation);
            });
    // The login wrapper goes on first and the loading overlay around it, so the overlay covers
    // whatever the login wrapper shows.
    screen = loadingOverlay(loginRequired(screen), {model.accountDataIsLoading.value()}, 0)
                 .navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
    // No title while the account loads, but always the modifier: one applied only sometimes
    // would make the screen's content, and the sheet it presents, new at every load.
    screen = screen.navigationTitle(model.accountsProvider->isLoading.value() ? std::string()
                                                                              : model.navigationTitle());
    screen = dynamicToolbar(screen);

    // The binding holds the accounts loader itself, so it works without the model. It reads and
    // writes the same error the banner section shows, so a value written through it changes both.
    auto provider = model.accountsProvider;
    Binding<std::optional<Error>> accountsError(
        [provider] { return provider->error.value(); },
        [provider](std::optional<Error> value) { provider->error = std::move(value); });
    // The retry goes through the model's retryAccounts and does nothing once the model is gone.
    return networkFallback(screen, accountsError, false, true, true, nullptr,
                           [weak] {
                               if (auto self = weak.lock())
                                   self->retryAccounts();
                           })
        .accessibilityIdentifier(screenIdentifier);
}

} // namespace hvk
