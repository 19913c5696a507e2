// The wizard's two banner groups: the payment's state at the top of the form, the last error and
// the offer of a debit account in the payment's currency below it.
#include "PaymentWizardParts.h"

#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Extensions/ErrorBanners.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelCore/UI/PlainButtonStyle.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "ui/Views.h"

#include <tuple>
#include <utility>

namespace hvk::payment_wizard {

namespace {

// Builds both groups from the view model's state, each in a fixed order. Some banners are always
// part of their group and become visible through a binding, others are added only while their
// condition holds. A constant binding gives a banner no way to write back, so it follows the model
// from render to render, while a binding to the model or to the wizard's screen state records that
// the user closed it. The action closures hold the view model and navigation pointers, because
// they run long after the group was built.
AnyView textBanner(StatusBannerKind kind, std::optional<std::string> title, std::optional<std::string> text,
                   Binding<bool> isPresented) {
    return AnyView(StatusBanner::initWithHtmlContent(std::move(kind), std::move(title), {}, std::move(text), false,
                                                     true, std::move(isPresented), 20, 5));
}

// Content of the on-hold banner: two plain buttons, each below a divider. The pointers are copied
// out of the screen, so the actions do not depend on the reference passed in.
AnyView onHoldActions(const Screen& screen) {
    const auto label = [](const std::string& text) {
        return Text(text)
            .font(Typography::bodyMediumXS())
            .foregroundColor(ColorAssets::semanticWarning900())
            .padding(Edges::vertical, 8);
    };
    const auto model = screen.viewModel;
    const auto navigation = screen.navigationModel;
    auto openTransfer = [model, navigation] {
        // Read at the tap, so an account chosen after the banner was drawn is the one used.
        // Without a debit account the route is still opened, with an empty accountId.
        const auto& from = model->fromAccount.peek();
        auto route = appendingQueryParameters(DataURL::Payment::zarnTransfer(),
                                              {{"accountId", from ? from->id() : std::string()}});
        // The transfer takes the place of the current screen, whereas the cancel action below
        // presents its screen on top. Both do nothing without a navigation model.
        if (navigation)
            navigation->replace(route, {}, NavigationModel::NavigationType::fullScreen);
    };
    // Passes execution date, order id and debit account in the same order as the wizard's cancel
    // row. Both open the same route, so the tuple has to keep the same shape in both places.
    auto cancelOrder = [model, navigation] {
        if (navigation)
            navigation->present(DataURL::Payment::cancelPaymentOrder(),
                                std::make_tuple(model->executionDate.peek(), model->orderId, model->fromAccount.peek()),
                                NavigationModel::NavigationType::fullScreen);
    };
    return VStack({.alignment = HAlign::leading},
                  {Divider(),
                   Button(openTransfer, label(L10n::payment_wizard_open_account_transfer_title()))
                       .buttonStyle(PlainButtonStyle::shared()),
                   Divider(),
                   Button(cancelOrder, label(L10n::payment_wizard_cancel_payment_title()))
                       .buttonStyle(PlainButtonStyle::shared())});
}

} // namespace

// The two bindings belong to the wizard's screen state, not to the model. Each is moved into one
// banner at most, so a second banner needing the same flag would have to copy it.
AnyView topBannerGroup(const Screen& screen, Binding<bool> isNonEditableBannerPresented,
                       Binding<bool> isTrevimaxBannerPresented) {
    const auto& model = *screen.viewModel;
    const auto warning = StatusBannerKind(status_banner::Warning{.autoDismiss = false});
    const auto information = StatusBannerKind(status_banner::Information{.dismissible = true, .autoDismiss = false});
    std::vector<AnyView> banners;
    // Always in the group, with the comparison as its visibility. The constant is worked out anew
    // on each render, so the banner comes and goes with the payment type.
    banners.push_back(textBanner(warning, L10n::orange_payslip(), L10n::payment_wizard_orange_payment_not_supported(),
                                 Binding<bool>::constant(model.paymentType.get() == PaymentType::orangePaymentSlip))
                          .accessibilityIdentifier("payment_wizard_orange_banner"));
    banners.push_back(textBanner(warning, L10n::payment_wizard_problem_with_processing_qr_file_message(), std::nullopt,
                                 Binding<bool>::constant(model.showInvalidQRFileBanner.get())));
    // The recipient pointer is copied into both closures. The banner thus reads the current flag
    // from the recipient's model, and closing it clears the flag there, so it stays closed when
    // the form renders again.
    const auto recipient = model.recipientViewModel.get();
    banners.push_back(textBanner(information, L10n::payment_wizard_check_qr_bill_data(), std::nullopt,
                                 Binding<bool>([recipient] { return recipient->showDataPrefilledFromScannedQRBanner.get(); },
                                               [recipient](bool shown) {
                                                   recipient->showDataPrefilledFromScannedQRBanner = shown;
                                               }))
                          .zIndex(1)
                          .fixedSize(false, true));
    // The state may be absent and is tested before its id is read. The title is the state's own
    // name, so only the ids 30 and 31 are fixed here. An order opened for authorisation skips this
    // banner.
    const auto& state = model.paymentState;
    if (!model.shouldAuthorisePayment && state && (state->id == 31 || state->id == 30))
        banners.push_back(textBanner(warning, state->name, std::nullopt, Binding<bool>::constant(true)));
    // The buttons are built now, and the content closure merely returns that finished view
    // whenever it is asked.
    if (model.isUpdatingPayment && model.isCancelAllowed.get())
        banners.push_back(AnyView(StatusBanner{.kind = warning,
                                               .title = L10n::payment_wizard_payment_on_hold_title(),
                                               .description = L10n::payment_wizard_payment_on_hold_description(),
                                               .content = [actions = onHoldActions(screen)] { return actions; }}));
    const auto& standingOrders = *model.standingOrdersViewModel.get();
    const auto& orderState = standingOrders.paymentState.get();
    const auto& suspension = standingOrders.suspensionRangeBeginDate.get();
    // The date is tested along with the state because the title dereferences it. A paused order
    // without a start date gets no banner.
    if (model.isUpdatingPayment && orderState && orderState->id == 901 && suspension) {
        // A pointer of its own for the closures, which run after this function has returned; the
        // reference above would not keep the object alive. Closing the banner writes
        // isStandingOrderSuspended in that model.
        const auto part = model.standingOrdersViewModel.get();
        banners.push_back(textBanner(
            information, L10n::payment_wizard_standing_order_execution_paused_info_title(dayMonthYearText(*suspension)),
            L10n::payment_wizard_standing_order_execution_paused_info_description(),
            Binding<bool>([part] { return part->isStandingOrderSuspended.get(); },
                          [part](bool suspended) { part->isStandingOrderSuspended = suspended; })));
    }
    // Limited to existing orders that cannot be edited and for which the model wants the warning.
    // It is independent of the test that follows, so both notices can show at once, each with its
    // own flag.
    if (model.isUpdatingPayment && !model.editable && model.showsNonEditableWarning())
        banners.push_back(textBanner(information, model.nonEditableWarningText(), std::nullopt,
                                     std::move(isNonEditableBannerPresented)));
    if (model.isStandingOrderFromTrevimax)
        banners.push_back(textBanner(information, L10n::payment_wizard_standing_order_not_editable_warning(),
                                     L10n::payment_wizard_standing_order_not_editable_description(),
                                     std::move(isTrevimaxBannerPresented)));
    // The approver is tested for presence and for an empty name before it is put into the text.
    // With a name but no authorisation pending, the banner is in the group but not presented.
    if (model.approver && !model.approver->empty())
        banners.push_back(textBanner(information, L10n::payment_wizard_first_authorisation(*model.approver),
                                     std::nullopt, Binding<bool>::constant(model.shouldAuthorisePayment)));
    return Group(std::move(banners));
}

// The error and the submission problem are added only while they exist. The two debit account
// banners are always in the group and are shown by flags of the model.
AnyView bottomBannerGroup(const Screen& screen) {
    const auto& model = *screen.viewModel;
    std::vector<AnyView> banners;
    // No binding is passed along here: the banner stays for as long as the model holds the error.
    if (const auto& error = model.error.get())
        banners.push_back(statusBannerView(*error).zIndex(1).fixedSize(false, true));
    // One optional holds both the text and the visibility. The binding reads it as a bool, and
    // writing false empties it. Writing true is ignored, since there would be no text to show.
    if (const auto& problem = model.submissionProblem.get())
        banners.push_back(textBanner(
            status_banner::Warning{.autoDismiss = false}, *problem, std::nullopt,
            Binding<bool>([model = screen.viewModel] { return model->submissionProblem.get().has_value(); },
                          [model = screen.viewModel](bool shown) {
                              if (!shown)
                                  model->submissionProblem = std::nullopt;
                          })));
    banners.push_back(textBanner(status_banner::Success{.autoDismiss = false},
                                 L10n::payment_wizard_adjust_debit_account_success_title(), std::nullopt,
                                 bind(screen.viewModel, &Model::showAdjustedDebitAccountBanner)));
    // The text names the account stored just before the flag that shows the banner is set: the flag
    // is read here too, or only the banner renders again, with the text of the render before.
    static_cast<void>(model.showCurrencyMismatchInfoBanner.get());
    // The description is put together on each render, even while the banner is hidden, so a
    // missing account has to be handled: each part then becomes an empty string. An account
    // without a balance still gives its owner and number, and only the currency stays empty.
    const auto& adjusted = model.adjustedDebitAccount;
    const auto text = [&](auto read) { return adjusted ? read(*adjusted) : std::string(); };
    auto description = L10n::payment_wizard_adjust_debit_account_description(
        text([](const AccountProtocol& a) { return a.accountOwnerName(); }),
        text([](const AccountProtocol& a) { return a.balance() ? a.balance()->currency : std::string(); }),
        text([](const AccountProtocol& a) { return a.accountNumber(); }));
    banners.push_back(AnyView(StatusBanner{
        .kind = status_banner::Information{.dismissible = true, .autoDismiss = false},
        .title = L10n::payment_wizard_adjust_debit_account_title(),
        .description = std::move(description),
        .isPresented = bind(screen.viewModel, &Model::showCurrencyMismatchInfoBanner),
        .content =
            [model = screen.viewModel] {
                // Showing the offer changes nothing about the payment. The debit account is
                // adopted only when this button is tapped, and closing the banner leaves it as it
                // was.
                return Button([model] { model->adoptAdjustedDebitAccount(); },
                              Text(L10n::payment_wizard_adjust_debit_account_button_title())
                                  .foregroundColor(ColorAssets::semanticInformation500())
                                  .font(Typography::bodyRegularXS()));
            },
    }));
    return Group(std::move(banners));
}

} // namespace hvk::payment_wizard
