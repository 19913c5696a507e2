// The recipient form screen: its banners, the account, bank and address sections, the use
// button that hands the recipient to the wizard of its kind, and the automatic hand-over of a
// scanned domestic bill once its recipient is known.
#include "VestrelPayments/Recipients/RecipientFormView.h"

#include "RecipientViewParts.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/ErrorBanners.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/KeyboardHandling.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelPayments/Recipients/RecipientFormViewModel.h"
#include "ui/Views.h"

#include <utility>

namespace hvk {

namespace {

using namespace recipient_views;
using FormModel = RecipientFormViewModel;

/// The wizard route of the form's payment kind; none for a kind without a wizard.
std::optional<URL> wizardRoute(const FormModel& model) {
    // A form whose kind is still unknown yields no route, which handOver turns into a plain
    // dismissal.
    if (!model.paymentType)
        return std::nullopt;
    switch (*model.paymentType) {
    case PaymentType::orangePaymentSlip:
        return urlFromStaticString("//payments/orange");
    case PaymentType::international:
        return urlFromStaticString("//payments/international");
    case PaymentType::domestic:
        return urlFromStaticString("//payments/domestic");
    default:
        return std::nullopt;
    }
}

// Replaces the form with the wizard of its kind and passes the shared pointer to the form's view
// model along, so the wizard works on the same object. Without a route the form just closes, and
// without a navigation model nothing happens.
void handOver(const std::shared_ptr<FormModel>& model, const std::shared_ptr<NavigationModel>& navigation) {
    if (!navigation)
        return;
    if (const auto route = wizardRoute(*model))
        navigation->replace(*route, model, NavigationModel::NavigationType::fullScreen);
    else
        navigation->dismiss();
}

// The identifier goes on the content, while the row background goes on the whole section.
AnyView surfaceSection(std::string header, AnyView content, const char* id) {
    return Section({content.accessibilityIdentifier(id)},
                   Text(std::move(header)).foregroundColor(ColorAssets::typographyTextSecondary()))
        .listRowBackground(ColorAssets::backgroundSurface());
}

} // namespace

// Builds the list from the current state, then wraps it in modifiers from the inside out. The
// account and address view models are observed beside the form's own, so an edit in one of them
// builds the rows again.
AnyView RecipientFormView::body(ViewContext& cx) const {
    const bool readOnly = isReadOnly(cx.environmentValues());
    (void)cx.environmentObjectToActOn<NavigationModel>();
    // May be null, so handOver and the scanned-bill reaction below both test it before use.
    const auto navigation = cx.environmentValues().object<NavigationModel>();
    auto& model = cx.observedObject(viewModel);
    // Read anew on each pass, because the form can put another account view model in place of the
    // old one.
    const auto account = model.beneficiaryAccountViewModel.get();
    const auto address = model.recipientAddressViewModel.get();
    cx.observedObject(account);
    cx.observedObject(address);

    // Every row keeps its place, so that a banner or section coming or going never makes the
    // fields below it anew under the user's fingers.
    std::vector<AnyView> rows;
    const auto& error = model.error.get();
    // Both arguments of If are evaluated whatever the condition says, so the error is dereferenced
    // behind a second test; without it an absent error would be read.
    rows.push_back(If(error.has_value(),
                      error ? statusBannerListRow(*error).accessibilityIdentifier("recipient_error_banner")
                            : AnyView()));
    rows.push_back(warningBanner(L10n::payment_wizard_invalid_recipient_address_title(),
                                 L10n::payment_wizard_invalid_recipient_address_message(),
                                 !readOnly && model.isRecipientCountryMissing())
                       .accessibilityIdentifier("recipient_invalid_address_banner"));
    // The binding to showUnstructuredAddressError decides whether this banner shows; the false
    // before it has no effect once a binding is given. In a read-only form it is a dismissible
    // information banner, otherwise a warning.
    rows.push_back(
        warningBanner(
            L10n::payment_recipient_converted_address_needs_validation_title(),
            readOnly ? L10n::payment_recipient_converted_address_needs_validation_read_only_message()
                     : L10n::payment_recipient_converted_address_needs_validation_editable_message(),
            false, readOnly, bind(address, &RecipientFormAddressViewModel::showUnstructuredAddressError))
            .accessibilityIdentifier("recipient_converted_address_banner"));
    rows.push_back(surfaceSection(L10n::payment_wizard_payment_goes_to(),
                                  AnyView(RecipientFormBeneficiaryAccountView{})
                                      .environmentObject(account)
                                      .environmentObject(viewModel),
                                  "recipient_form_account"));
    rows.push_back(If(model.showsBankSection(),
                      surfaceSection(L10n::payment_recipient_bank(),
                                     AnyView(RecipientFormBankView{}).environmentObject(viewModel),
                                     "recipient_form_bank")));
    rows.push_back(surfaceSection(
        model.isUpdatingRecipient ? L10n::payment_wizard_payment_goes_to() : L10n::payment_recipient_label(),
        AnyView(RecipientFormAddressView{}).environmentObject(address).environmentObject(viewModel),
        "recipient_form_address"));
    AnyView useSection;
    if (!model.isUpdatingRecipient) {
        // The action holds its own shared pointers because it runs on a tap, after body has
        // returned. The button is disabled while the recipient is incomplete, so an unfinished
        // form is not handed over from here.
        auto use = AnyView(GeneralButton::initWithTitle(
                               ButtonScheme::primary, ButtonSize::medium(), L10n::payment_recipient_use_btn(),
                               [viewModel = viewModel, navigation] { handOver(viewModel, navigation); }))
                       .disabled(model.isRecipientIncomplete())
                       .tint(ColorAssets::standardAccent500())
                       .accessibilityIdentifier("recipient_use_button");
        useSection = Section({}, AnyView(), use);
    }
    rows.push_back(If(!model.isUpdatingRecipient, useSection));

    auto screen = themedListStyle(List(std::move(rows)));
    // A scanned domestic bill goes on to the wizard as soon as its recipient is known.
    screen = screen.onReceive<std::optional<RecipientsResponse>, Never>(
        model.recipientsProvider->output.publisher(),
        [viewModel = viewModel, navigation](const std::optional<RecipientsResponse>& answer) {
            // Four conditions must hold: an answer has arrived, the form is not updating a
            // recipient, a scanned bill is present and the kind is domestic. A scanned bill of the
            // international kind, for example, stays on the form until the use button is pressed.
            // The answer's content is not looked at, just its presence.
            if (!answer || viewModel->isUpdatingRecipient || !viewModel->payslip.peek() ||
                viewModel->paymentType != PaymentType::domestic)
                return;
            // Unlike handOver, this leaves the form open when there is no route or no navigation
            // model.
            if (const auto route = wizardRoute(*viewModel); route && navigation)
                navigation->replace(*route, viewModel, NavigationModel::NavigationType::fullScreen);
        });
    screen = resignKeyboardOnDragGesture(screen);
    screen = loadingOverlay(screen, {model.isLoading.get()}, 0);
    screen = screen.navigationTitle(L10n::payment_recipient_label())
                 .navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
    screen = dynamicToolbar(screen);
    // The list's own background is hidden, as it would otherwise cover the colour set behind it.
    screen = backport(screen.background(ColorAssets::backgroundDefault(), Edges::all)).listBackgroundHidden();
    // Works on the form's error through a binding, the same value the first row shows as a banner.
    screen = networkFallback(screen, bind(viewModel, &FormModel::error), false, true, true, nullptr, nullptr);
    return screen.accessibilityIdentifier("recipient_form");
}

} // namespace hvk
