/*
 * Builds the standing orders screen: banners on top, a switch between active and terminated
 * orders, then the grouped orders. The model supplies the groups and the selected tab, while
 * errors, accounts and loading flags are read from its two providers. The list is wrapped step by
 * step in empty text, loading overlay, frame, refresh and network fallback, and each step works on
 * the result of the one before. One closure serves the refresh, the appearance of the screen and
 * updates from the rows.
 */
#include "VestrelPayments/StandingOrders/StandingOrdersPaymentsView.h"

#include "../Lists/ListScreenParts.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/ErrorBanners.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelCore/UI/SectionExtensions.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "VestrelPayments/Lists/PaymentsListView.h"
#include "VestrelPayments/PaymentsModule.h"
#include "ui/Views.h"

namespace hvk {

namespace {

using OrdersPaymentsModel = StandingOrdersPaymentsModel;
using StandingOrdersLoader = Provider<Void, StandingOrdersSummaryResponse>;

// The picker is the header of a section without rows. It writes straight to the model's
// selectedState, from which the shown groups and the empty states are derived.
AnyView segmentedControl(const std::shared_ptr<OrdersPaymentsModel>& model, std::optional<double> parentSize) {
    auto picker = Picker<StandingOrderState>(
                      "", payment_lists::bind(model, &OrdersPaymentsModel::selectedState),
                      {{StandingOrderState::active, L10n::payment_transactions_active_text()},
                       {StandingOrderState::terminated, L10n::payment_transactions_terminated_text()}})
                      .pickerStyle(PickerStyle::segmented)
                      .accessibilityIdentifier("standing_orders_state");
    // The payments module sets the padding to 0; the default one without it.
    auto header = parentSize ? picker.padding(Edges::top, *parentSize) : picker.padding(Edges::top);
    return Section({}, plainTextCase(header));
}

// Errors of the two loaders get a banner each, so one can fail while the other's data stays on
// screen.
AnyView bannerSection(const std::shared_ptr<OrdersPaymentsModel>& model, const std::optional<Error>& accountsError,
                      const std::optional<Error>& standingOrdersError) {
    std::vector<AnyView> rows;
    if (accountsError)
        rows.push_back(
            statusBannerView(*accountsError).accessibilityIdentifier("standing_orders_accounts_error"));
    if (standingOrdersError)
        rows.push_back(
            statusBannerView(*standingOrdersError).accessibilityIdentifier("standing_orders_error"));
    // This row is added on every pass; whether it shows depends on standingOrderDeleted, which the
    // banner gets as a binding and the model sets after a deletion.
    rows.push_back(
        AnyView(StatusBanner{.kind = status_banner::Success{.autoDismiss = true},
                             .title = L10n::payment_transactions_standing_order_deleted_text(),
                             .useSystemPadding = true,
                             .horizontalPadding = 20,
                             .verticalPadding = 5,
                             .isPresented = payment_lists::bind(model, &OrdersPaymentsModel::standingOrderDeleted)})
            .accessibilityIdentifier("standing_orders_deleted"));
    return Section(std::move(rows));
}

// The text is laid over the list and does not replace it, so the tab switch inside the list is
// kept when a tab has no orders.
AnyView emptyText(const AnyView& list, const std::string& text) {
    return list.overlay(Text(text)
                            .foregroundColor(ColorAssets::typographyTextSecondary())
                            .multilineTextAlignment(TextAlignment::center)
                            .accessibilityIdentifier("standing_orders_empty"));
}

} // namespace

AnyView StandingOrdersPaymentsView::body(ViewContext& cx) const {
    const auto parentSize = cx.environment(PaymentsModule::ParentEnvironmentKey{});
    // A makeModel function takes precedence; otherwise the model is built around the given
    // deletion provider.
    const auto model = cx.stateObject(
        [this] { return makeModel ? makeModel() : std::make_shared<OrdersPaymentsModel>(deleteStandingOrderProvider); });
    auto& state = cx.observedObject(model);
    // The providers are observed next to the model because their errors, loading flags and
    // accounts are read here directly.
    auto& standingOrders = cx.observedObject(model->standingOrdersProvider);
    auto& accountsLoader = cx.observedObject(model->accountsProvider);
    const auto accounts = accountsLoader.output.value().value_or(OrdersPaymentsModel::AccountList{});
    // The closure is handed on to the rows and the screen. Holding the model weakly keeps it from
    // prolonging the model's life, and once the model is gone a reload does nothing.
    std::weak_ptr<OrdersPaymentsModel> weak = model;
    const std::function<void()> reloadAll = [weak] {
        if (auto m = weak.lock())
            m->reloadAll();
    };

    // nonEmptyGroups removes the undated and paused groups that the provider adds even without
    // orders.
    auto listView =
        List({bannerSection(model, accountsLoader.error.value(), standingOrders.error.value()),
              segmentedControl(model, parentSize),
              AnyView(PaymentsListView{.payments = PaymentsListView::nonEmptyGroups(state.shownGroups()),
                                       .accounts = accounts,
                                       .sectionTitle = std::nullopt,
                                       .isPaymentToAuthorise = false,
                                       .updatePaymentsListView = reloadAll})
                  .listRowBackground(ColorAssets::backgroundSurface())})
            .accessibilityIdentifier("standing_orders_list");
    // The two conditions require different tabs, so at most one text is laid over the list.
    if (state.showsActiveEmptyState())
        listView = emptyText(listView, L10n::payment_transactions_empty_current_standing_orders_info_text());
    if (state.showsTerminatedEmptyState())
        listView =
            emptyText(listView, L10n::payment_transactions_empty_terminated_standing_orders_info_text());
    // Applied after the empty text, so the overlay also covers that text while either loader is
    // busy.
    listView =
        loadingOverlay(listView, {standingOrders.isLoading.value(), accountsLoader.isLoading.value()}, 0);

    auto screen = payment_lists::listScreenFrame(VStack({.spacing = 0}, {listView}),
                                                 L10n::payment_transactions_standing_orders_text());
    screen = refreshableOnSupportedOS(screen, reloadAll);
    // The body itself requests nothing; the loads of this screen start here, on refresh or from
    // the rows.
    screen = screen.onAppear(reloadAll);
    // Held as the base type so that the object and the member pointer name the same class when the
    // binding is made.
    const std::shared_ptr<StandingOrdersLoader> loader = model->standingOrdersProvider;
    return networkFallback(screen, payment_lists::bind(loader, &StandingOrdersLoader::error), false, true,
                           true, nullptr, nullptr)
        .accessibilityIdentifier("standing_orders_payments");
}

} // namespace hvk
