/*
 * Draws the screen of payments and standing orders that wait for authorisation. The view model
 * holds the rows and the loading and error state; body reads them, builds up to two sections and
 * wraps the list in layers for loading, refreshing, errors and login. Appearing, pulling to
 * refresh and the rows' own refresh all end in the model's reload, through a weak pointer.
 */
#include "VestrelPayments/Lists/PaymentsToAuthoriseView.h"

#include "ListScreenParts.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Session/LoginViewModifier.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelPayments/Lists/PaymentsListView.h"
#include "VestrelPayments/Lists/PaymentsToAuthoriseViewModel.h"
#include "ui/Views.h"

namespace hvk {

namespace {

// Converts rows of either type to AnyPaymentSummary and passes them on as one group. Because a
// title is given, PaymentsListView uses it as the header and derives none from the month or the
// payment state.
template <class Row>
AnyView section(const std::vector<Row>& rows, const PaymentsToAuthoriseViewModel::AccountList& accounts,
                std::string title, std::function<void()> reload) {
    PaymentsListView::Group group(rows.begin(), rows.end());
    return AnyView(PaymentsListView{.payments = {std::move(group)},
                                    .accounts = accounts,
                                    .sectionTitle = std::move(title),
                                    .isPaymentToAuthorise = true,
                                    .updatePaymentsListView = std::move(reload)})
        .listRowBackground(ColorAssets::backgroundSurface());
}

} // namespace

AnyView PaymentsToAuthoriseView::body(ViewContext& cx) const {
    (void)cx.environmentObjectToActOn<NavigationModel>();
    const auto navigation = cx.environmentValues().object<NavigationModel>();
    // A makeViewModel function, when set, supplies the model; otherwise the model is built with
    // its default loaders and accounts.
    const auto viewModel = cx.stateObject([this] {
        return makeViewModel ? makeViewModel() : std::make_shared<PaymentsToAuthoriseViewModel>();
    });
    auto& model = cx.observedObject(viewModel);
    auto& accountsProvider = cx.observedObject(model.accountsProvider.value());
    // Until the accounts have arrived the rows are drawn with an empty account list rather than
    // held back.
    const auto accounts =
        accountsProvider.output.value().value_or(PaymentsToAuthoriseViewModel::AccountList{});
    // The closures below are stored in the views, so they hold the model weakly: they do not keep
    // it alive, and they do nothing once it is gone.
    std::weak_ptr<PaymentsToAuthoriseViewModel> weak = viewModel;
    const std::function<void()> reload = [weak] {
        if (auto m = weak.lock())
            m->reload();
    };

    std::vector<AnyView> sections;
    if (!model.singlePayments.value().empty())
        sections.push_back(section(model.singlePayments.value(), accounts,
                                   L10n::payments_to_authorise_single_payment_section_title(), reload));
    if (!model.standingOrdersPayments.value().empty())
        sections.push_back(section(model.standingOrdersPayments.value(), accounts,
                                   L10n::payments_to_authorise_standing_order_payment_section_title(),
                                   reload));
    auto list = List(std::move(sections)).accessibilityIdentifier("payments_to_authorise_list");
    // The model is also empty before its first answer, so the loading flag is checked too, to keep
    // the empty text away while a load is reported.
    if (model.isEmpty() && !model.isLoading.value())
        list = list.overlay(Text(L10n::payment_empty_payments_to_authorise_info_text())
                                .foregroundColor(ColorAssets::typographyTextSecondary())
                                .multilineTextAlignment(TextAlignment::center)
                                .accessibilityIdentifier("payments_to_authorise_empty"));

    auto screen = payment_lists::listScreenFrame(VStack({.spacing = 0}, {list}),
                                                 L10n::payment_transactions_payments_to_authorise());
    screen = loadingOverlay(screen, {model.isLoading.value()}, 0);
    screen = refreshableOnSupportedOS(screen, reload);
    // Coming back to the screen while hasError is set starts no reload. The reload closure used
    // for pulling to refresh has no such check.
    screen = screen.onAppear([weak] {
        if (auto m = weak.lock(); m && !m->hasError.peek())
            m->reload();
    });
    // The two error layers read different state: the cover follows the hasError flag, the network
    // fallback follows the error itself.
    screen = payment_lists::generalErrorCover(
        screen, payment_lists::bind(viewModel, &PaymentsToAuthoriseViewModel::hasError), navigation, true);
    screen = networkFallback(screen, payment_lists::bind(viewModel, &PaymentsToAuthoriseViewModel::error),
                             false, true, true, nullptr, nullptr);
    return loginRequired(screen).accessibilityIdentifier("payments_to_authorise");
}

} // namespace hvk
