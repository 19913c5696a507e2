/*
 * Draws the pending or cancelled payments screen with search field, totals, payments and banners.
 * body observes the model and its nested loaders, then chooses between two contents: an empty
 * query shows totals and loaded payments, any other query shows search hits or a search error.
 * Rows of both kinds wait until the accounts have answered or failed. User actions go back to the
 * model through weak pointers: appearing and row refreshes load everything, pulling to refresh
 * skips the index rebuild, and the search bar can commit its text.
 */
#include "VestrelPayments/Lists/SinglePaymentsView.h"

#include "ListScreenParts.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AmountView.h"
#include "VestrelCore/UI/ErrorAlert.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelCore/UI/SearchBar.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "VestrelPayments/Lists/PaymentsListView.h"
#include "ui/Views.h"

namespace hvk {

namespace {

// Draws the label alone when there is no total. The currency is part of the identifier, so several
// total rows can be told apart, for example single_payments_total_CHF.
AnyView totalRow(const std::optional<Amount>& total) {
    std::vector<AnyView> parts{Text(L10n::generic_total()).font(Typography::bodyMediumM()), Spacer()};
    if (total)
        parts.push_back(AnyView(AmountView(total->value, total->currency, false, false, false, false,
                                           ColorAssets::semanticNegative500(), ColorAssets::typographyText()))
                            .font(Typography::bodyMediumM()));
    return HStack({.alignment = VAlign::center}, std::move(parts))
        .accessibilityElement(AccessibilityChildBehavior::combine)
        .foregroundColor(ColorAssets::typographyText())
        .listRowBackground(ColorAssets::backgroundSurface())
        .accessibilityIdentifier(total ? "single_payments_total_" + total->currency : "single_payments_total");
}

} // namespace

AnyView SinglePaymentsView::body(ViewContext& cx) const {
    // The deletion provider is handed on as it is and may be null, in which case the model watches
    // no deletions.
    const auto model = cx.stateObject([this] {
        return makeModel ? makeModel()
                         : std::make_shared<SinglePaymentsModel>(paymentStateType, deletePaymentProvider);
    });
    // The nested objects are observed one by one, so that a change in a loader or in the search
    // redraws the screen, not only a change in the model itself.
    auto& state = cx.observedObject(model);
    auto& provider = cx.observedObject(model->provider);
    auto& search = cx.observedObject(model->searchViewModel);
    auto& searchLoader = cx.observedObject(search.searchProvider.value());
    auto& accountsLoader = cx.observedObject(model->accountsProvider);
    // A failed accounts load counts as an answer below, so the payments are then still drawn, with
    // an empty account list.
    const auto accounts = accountsLoader.output.value().value_or(SinglePaymentsModel::AccountList{});
    // A row shows the account it is paid from: drawn before the accounts answer, every row would
    // gain that line afterwards and move the rows under it away from a finger on its way down.
    const bool accountsAnswered = accountsLoader.output.value() || accountsLoader.error.value();
    // The model outlives a render and the closures are stored in views, so they take a weak
    // pointer and do nothing once the model is gone.
    std::weak_ptr<SinglePaymentsModel> weak = model;
    const std::function<void()> loadAll = [weak] {
        if (auto m = weak.lock())
            m->loadAll();
    };
    const bool pending = state.paymentStateType == PaymentStateType::pending;

    // Each section and part in a slot of its own: the search bar that goes with the last payment, or
    // a failed search's banner that comes above the hits it keeps, leaves the identity of what
    // follows alone, so a row or the banner's close button tapped at that moment still takes the tap.
    std::vector<std::pair<std::string, AnyView>> sections;
    // Added on every render; whether the banner shows is left to its binding to paymentDeleted.
    sections.emplace_back(
        "deleted", Section({AnyView(StatusBanner{.kind = status_banner::Success{.autoDismiss = true},
                                                 .title = L10n::payment_transactions_deleted_payment_text(),
                                                 .useSystemPadding = true,
                                                 .horizontalPadding = 20,
                                                 .verticalPadding = 5,
                                                 .isPresented = payment_lists::bind(
                                                     model, &SinglePaymentsModel::paymentDeleted)})
                                .accessibilityIdentifier("single_payments_deleted")}));
    // Builds the list for hits and loaded payments alike. With no section title given, each group
    // gets its month or the paused text as header. The lambda captures locals by reference and
    // must not outlive this call.
    const auto list = [&](std::vector<PaymentsListView::Group> groups) {
        return AnyView(PaymentsListView{.payments = PaymentsListView::nonEmptyGroups(std::move(groups)),
                                        .accounts = accounts,
                                        .sectionTitle = std::nullopt,
                                        .isPaymentToAuthorise = false,
                                        .updatePaymentsListView = loadAll})
            .listRowBackground(ColorAssets::backgroundSurface());
    };
    // One character is enough to leave the normal list, although typing starts a search only from
    // three. With two characters typed, the hits of an earlier search, if there are any, stay on
    // screen.
    if (!search.searchQuery.value().empty()) {
        // While a new search runs, the error of the previous one is held back.
        if (searchLoader.error.value() && !search.isSearching.value())
            sections.emplace_back("search_error",
                                  Section({AnyView(StatusBanner{.kind = status_banner::Warning{},
                                                                .title = L10n::generic_error_message()})
                                               .accessibilityIdentifier("single_payments_search_error")}));
        if (accountsAnswered && search.payments.value() && !search.payments.value()->empty())
            sections.emplace_back("hits",
                                  list(state.searchGroups()).animation(Animation::defaultAnimation()));
    } else {
        // The totals go together with the search bar: the cancelled list and an empty pending list
        // show neither.
        if (!state.hidesSearch()) {
            // One row per currency; before the first answer the label stands alone.
            std::vector<AnyView> rows;
            for (const auto& sum : state.totals())
                rows.push_back(totalRow(sum));
            // The sums are also empty after an answer, if no payment has an amount with a currency
            // or every currency overflowed.
            if (rows.empty())
                rows.push_back(totalRow(std::nullopt));
            sections.emplace_back("totals", Section(std::move(rows)));
        }
        // Checks for an answer, not for rows: an empty answer still gets its slot, and the text
        // for the empty state is laid over the list below.
        if (accountsAnswered && provider.output.value())
            sections.emplace_back("payments", list(state.loadedGroups()));
    }
    auto listView =
        List({detail::forEach(std::move(sections))}).accessibilityIdentifier("single_payments_list");
    if (state.showsEmptyState())
        listView =
            listView.overlay(Text(pending ? L10n::payment_transactions_empty_planned_transfers_info_text()
                                          : L10n::payment_transactions_empty_canceled_transfers_info_text())
                                 .foregroundColor(ColorAssets::typographyTextSecondary())
                                 .multilineTextAlignment(TextAlignment::center)
                                 .accessibilityIdentifier("single_payments_empty"));

    std::vector<std::pair<std::string, AnyView>> stack;
    // The same condition is read again here, so the bar and the totals appear and disappear in the
    // same render.
    if (!state.hidesSearch()) {
        // The bar is given a count of 0 until the first hits arrive, the same as for a search that
        // found nothing.
        const auto count = search.payments.value() ? static_cast<int>(search.payments.value()->size()) : 0;
        stack.emplace_back(
            "search", AnyView(SearchBar::fullInit(payment_lists::bind(model->searchViewModel,
                                                                      &PaymentsSearchViewModel::searchQuery),
                                                  count, search.isSearching.value(), false,
                                                  [weak] {
                                                      // A committed text is searched for at once, even if
                                                      // it is too short for the search that runs while
                                                      // typing.
                                                      if (auto m = weak.lock())
                                                          m->commitSearch();
                                                  }))
                          .padding()
                          .accessibilitySortPriority(0)
                          .accessibilityIdentifier("single_payments_search"));
    }
    // The list keeps the key it has without a search bar, so its identity does not depend on
    // whether the bar is there.
    stack.emplace_back("list", listView);

    auto screen = payment_lists::listScreenFrame(VStack({.spacing = 0}, {detail::forEach(std::move(stack))}),
                                                 pending ? L10n::payment_transactions_planned_transfers_text()
                                                         : L10n::payment_transactions_cancelled_transfers());
    // The second flag covers the time in which payments may have arrived but their rows are still
    // held back for the accounts.
    screen = loadingOverlay(screen, {provider.isLoading.value(), !accountsAnswered}, 0);
    // The alert and the network fallback further down are bound to the same provider error, so a
    // change to how it is set or cleared affects both.
    screen = errorAlert(
        screen, payment_lists::bind(model->provider, &Provider<PaymentStateType, PaymentsResponse>::error));
    // Reloads payments and accounts only; the search index is rebuilt by loadAll, on appearing and
    // on a row's refresh.
    screen = refreshableOnSupportedOS(screen, [weak] {
        if (auto m = weak.lock())
            m->refresh();
    });
    screen = screen.onAppear(loadAll);
    return networkFallback(
               screen,
               payment_lists::bind(model->provider, &Provider<PaymentStateType, PaymentsResponse>::error),
               false, true, true, nullptr, nullptr)
        .accessibilityIdentifier(pending ? "pending_payments" : "cancelled_payments");
}

} // namespace hvk
