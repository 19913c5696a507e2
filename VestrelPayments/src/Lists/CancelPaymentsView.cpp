#include "VestrelPayments/Lists/CancelPaymentsView.h"

#include "ListScreenParts.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/BindingHelpers.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AccountListItem.h"
#include "VestrelCore/UI/AmountView.h"
#include "VestrelCore/UI/ConfirmationView.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelCore/UI/OverflowContentViewModifier.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "VestrelPayments/Lists/CancelPaymentsViewModel.h"
#include "ui/Views.h"

namespace hvk {

namespace {

AnyView header(const std::string& key) {
    // Letter by letter of the text, not byte by byte: "Ausführung" becomes "AUSFÜHRUNG".
    return Text(uppercasedText(key))
        .font(Typography::bodyRegularXS())
        .foregroundColor(ColorAssets::typographyTextSecondary());
}

AnyView paymentRow(const CancellablePaymentResponse& payment) {
    const auto& address = payment.beneficiaryAddress;
    return HStack(
               {.alignment = VAlign::center},
               {VStack({.alignment = HAlign::leading, .spacing = 2},
                       {Text(address.name.value_or(""))
                            .foregroundColor(ColorAssets::typographyText())
                            .font(Typography::bodyMediumS()),
                        Text(address.street.value_or(""))
                            .foregroundColor(ColorAssets::typographyTextSecondary())
                            .font(Typography::bodyRegularS()),
                        Text(address.location.value_or(""))
                            .foregroundColor(ColorAssets::typographyTextSecondary())
                            .font(Typography::bodyRegularS())}),
                Spacer(),
                AnyView(AmountView(payment.amount.value, payment.amount.currency, false, true, false, false,
                                   ColorAssets::semanticNegative500(), ColorAssets::typographyText()))})
        .accessibilityIdentifier("cancel_payments_row");
}

AnyView totalRow(const Amount& amount) {
    return HStack({}, {Text(L10n::generic_total()), Spacer(), Text(amount.description())})
        .foregroundColor(ColorAssets::typographyTextSecondary())
        .font(Typography::bodyRegularS())
        .accessibilityIdentifier("cancel_payments_total");
}

/// The affected payments and, when the answer has one, their total.
std::vector<AnyView> affectedRows(const CancellablePaymentsResponse& answer) {
    const auto surface = ColorAssets::backgroundSurface();
    std::vector<std::pair<std::string, AnyView>> rows;
    for (const auto& payment : answer.payments)
        rows.emplace_back(payment.id.uuidString(), paymentRow(payment).listRowBackground(surface));
    std::vector<AnyView> result{detail::forEach(std::move(rows))};
    if (answer.amount)
        result.push_back(totalRow(*answer.amount).listRowBackground(surface));
    return result;
}

AnyView hiddenSeparators(AnyView section) {
    return section.listRowSeparator(Visibility::hidden);
}

} // namespace

AnyView CancelPaymentsView::body(ViewContext& cx) const {
    (void)cx.environmentObjectToActOn<NavigationModel>();
    const auto navigation = cx.environmentValues().object<NavigationModel>();
    auto& model = cx.observedObject(viewModel);
    const auto& account = model.fromAccount.value();
    const auto surface = ColorAssets::backgroundSurface();

    // Each section in a slot of its own: the affected payments that come with the answer leave the
    // identity of the switch and the button after them alone, so the one touched at that moment
    // still takes the touch.
    std::vector<std::pair<std::string, AnyView>> sections;
    sections.emplace_back(
        "warning",
        hiddenSeparators(Section({AnyView(StatusBanner::initWithHtmlContent(
            status_banner::Warning{.autoDismiss = false},
            L10n::payments_cancellation_warning_title(account ? account->displayCategory() : std::string()),
            {}, L10n::payments_cancellation_warning_description(), false, true))})));
    if (account)
        sections.emplace_back(
            "from_account",
            hiddenSeparators(
                Section({AnyView(AccountListItem(account, true, false, true, true, std::nullopt, std::nullopt,
                                                 AccountListItem::AccountOwnerAlignment::vertical))
                             .listRowBackground(surface)},
                        header(L10n::payment_wizard_money_comes_from()))));
    sections.emplace_back(
        "execution", hiddenSeparators(Section({HStack({}, {Text(L10n::payment_wizard_date_label())
                                                               .foregroundColor(ColorAssets::typographyText())
                                                               .font(Typography::bodyMediumM()),
                                                           Spacer(),
                                                           Text(dayMonthYearText(model.executionDate.value()))
                                                               .foregroundColor(ColorAssets::typographyText())
                                                               .font(Typography::bodyRegularM())})
                                                   .listRowBackground(surface)},
                                              header(L10n::payment_wizard_execution()))));
    if (const auto& answer = model.cancellablePayments.value())
        sections.emplace_back(
            "affected",
            Section(affectedRows(*answer), header(L10n::payments_cancellation_affected_payments_header())));
    sections.emplace_back(
        "acceptance",
        hiddenSeparators(
            Section({Toggle(payment_lists::bind(viewModel, &CancelPaymentsViewModel::cancellationAccepted),
                            Text(L10n::payments_cancellation_acceptance_toggle_title())
                                .font(Typography::bodyRegularS())
                                .foregroundColor(ColorAssets::typographyText()))
                         .toggleStyle(ToggleStyle::switch_)
                         .tint(ColorAssets::standardMain500())
                         .padding(Edges::vertical, 8)
                         .listRowBackground(ColorAssets::semanticInformation300())
                         .accessibilityIdentifier("cancel_payments_accept")})));
    std::weak_ptr<CancelPaymentsViewModel> weak = viewModel;
    sections.emplace_back(
        "submit", hiddenSeparators(Section(
                      {AnyView(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(),
                                                            L10n::payments_cancellation_cancel_button_title(),
                                                            [weak] {
                                                                if (auto m = weak.lock())
                                                                    m->confirmCancellation();
                                                            }))
                           .disabled(!model.cancellationAccepted.value())
                           .accessibilityIdentifier("cancel_payments_submit")
                           .padding()
                           .listRowBackground(ColorAssets::backgroundDefault())})));

    auto list = themedListStyle(List({detail::forEach(std::move(sections))}));
    auto screen = payment_lists::listScreenFrame(list, L10n::payment_wizard_cancel_payment_title());
    screen = loadingOverlay(screen, {model.isLoading.value()}, 0);
    screen = networkFallback(screen, payment_lists::bind(viewModel, &CancelPaymentsViewModel::error), false,
                             true, true, nullptr, nullptr);
    screen = screen.onChange<bool>(model.paymentCancelled.value(),
                                   [weak, navigation](const bool&, const bool& now) {
                                       auto m = weak.lock();
                                       if (now && m && navigation)
                                           m->presentConfirmation(*navigation);
                                   });
    screen = payment_lists::generalErrorCover(
        screen, payment_lists::bind(viewModel, &CancelPaymentsViewModel::hasError), navigation, false);
    return screen.accessibilityIdentifier("cancel_payments");
}

AnyView CancelPaymentsConfirmationView::body(ViewContext& cx) const {
    (void)cx.environmentObjectToActOn<NavigationModel>();
    const auto navigation = cx.environmentValues().object<NavigationModel>();
    const auto answer = cancellablePayments;
    auto content = [answer, navigation] {
        std::vector<AnyView> sections;
        if (answer)
            sections.push_back(Section(affectedRows(*answer),
                                       header(L10n::payments_cancellation_affected_payments_header())));
        std::weak_ptr<NavigationModel> level = navigation;
        return VStack({.spacing = 0},
                      {themedListStyle(List(std::move(sections))),
                       AnyView(GeneralButton::initWithTitle(
                                   ButtonScheme::primary, ButtonSize::medium(), L10n::generic_ok(),
                                   [level] {
                                       const auto navigation = level.lock();
                                       if (!navigation)
                                           return;
                                       if (navigation->isPresented()) {
                                           navigation->dismissAll();
                                           if (const auto& root = AppCore::shared().navigationModel)
                                               root->dismissAll();
                                       } else {
                                           navigation->resetRootView();
                                       }
                                   }))
                           .padding(Edges::horizontal)
                           .tint(ColorAssets::standardAccent500())
                           .accessibilityIdentifier("cancel_payments_ok")});
    };
    return overflowContent(AnyView(ConfirmationView(ConfirmationViewKind::success,
                                                    L10n::payments_cancelled_banner_title(), std::nullopt,
                                                    std::nullopt, content)))
        .navigationBarHidden()
        .accessibilityIdentifier("cancel_payments_confirmation");
}

} // namespace hvk
