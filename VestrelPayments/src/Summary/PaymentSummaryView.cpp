/*
 * Builds the screen shown after a payment is sent: a confirmation header, e-bill banners, a list
 * of payment details and the buttons for what to do next. body gets the view model, and the
 * helpers above it turn the model's data into rows, banners and buttons. Changes flow back through
 * summaryBinding, which lets a banner or dialog write to the model's published flags. An e-bill
 * subscription runs from the offer button through the confirmation dialog to the model, whose
 * answer shows up as a banner or as a route that pushes the portal page.
 */
#include "VestrelPayments/Summary/PaymentSummaryView.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelCore/UI/ConfirmationView.h"
#include "VestrelCore/UI/DetailCells.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "VestrelCore/UI/TileButton.h"
#include "VestrelPayments/Summary/PaymentSummaryViewModel.h"
#include "ui/Views.h"

#include <utility>

namespace hvk {

namespace {

using SummaryModel = PaymentSummaryViewModel;

// Makes a two-way binding to a published member of the model. Both closures own the model through
// the shared_ptr, so a binding handed to another view stays valid for as long as that view keeps
// it.
template <class T>
Binding<T> summaryBinding(const std::shared_ptr<SummaryModel>& model, Published<T> SummaryModel::*member) {
    // The setter assigns to the Published member itself rather than to a copy of its value, so a
    // banner that closes changes the flag in the model.
    return Binding<T>([model, member] { return ((*model).*member).get(); },
                      [model, member](T value) { (*model).*member = std::move(value); });
}

AnyView summaryConfirmationRow(const std::string& title, const std::string& content) {
    // The trailing spacer takes the remaining width and keeps both texts at the leading edge.
    return HStack({.alignment = VAlign::top}, {Text(title), Text(content), Spacer()})
        .listRowBackground(ColorAssets::backgroundSurface());
}

// Chooses the list's content from the summary type: the confirmed payment gets one short section,
// any other the amount, recipient and sender rows. The signing banner can come only before the
// latter.
std::vector<AnyView> summaryRows(const std::shared_ptr<SummaryModel>& viewModel) {
    const auto& data = viewModel->paymentSummaryData;
    std::vector<AnyView> rows;
    // The condition decides whether the row exists, the bound showSuccessBanner whether the banner
    // in it is presented. The model sets that flag from isTransactionSigning as well, so a signed
    // transaction starts with the banner showing.
    if (data.isTransactionSigning && !data.showPaymentConfirmed)
        rows.push_back(
            VStack({.alignment = HAlign::center},
                   {themedCellClip(
                       AnyView(StatusBanner::initWithHtmlContent(
                           status_banner::Success{.autoDismiss = true},
                           L10n::payment_summary_sign_trxs_success_message_title(), {}, std::nullopt, false,
                           true, summaryBinding(viewModel, &SummaryModel::showSuccessBanner))),
                       false)})
                .accessibilityIdentifier("payment_summary_signed_banner"));
    if (viewModel->paymentSummaryType == SummaryModel::PaymentSummaryType::paymentConfirmed) {
        // The account's type field holds the account number here; the view model sends the same
        // field as the IBAN when it looks up a biller. Without it the row stays, with empty
        // content.
        rows.push_back(
            Section({summaryConfirmationRow(L10n::generic_amount() + ":", data.amount.description()),
                     summaryConfirmationRow("Account no.", data.toAccount.type.value_or(""))})
                .accessibilityIdentifier("payment_summary_confirmed_rows"));
        return rows;
    }
    // For a standing order the repetition and the next execution go below the amount; both are
    // optional.
    rows.push_back(AnyView(SummaryRowView{L10n::payment_summary_amount(),
                                          data.amount.description(),
                                          {data.repetition, data.nextExecution},
                                          data.repetition.has_value()})
                       .accessibilityIdentifier("payment_summary_amount"));
    // The last argument differs by row: here it is true for every kind of payment but an account
    // transfer, in the amount row for standing orders, and in the sender row it is false.
    rows.push_back(AnyView(SummaryRowView{L10n::generic_to(),
                                          data.toAccount.name,
                                          {data.toAccount.type},
                                          data.paymentType != PaymentType::accountTransfer})
                       .accessibilityIdentifier("payment_summary_to"));
    rows.push_back(
        AnyView(SummaryRowView{L10n::generic_from(), data.fromAccount.name, {data.fromAccount.type}, false})
            .accessibilityIdentifier("payment_summary_from"));
    return rows;
}

/// The e-bill outcome banners: the warning that the subscription failed, the information that the
/// biller was added.
AnyView subscriptionBanner(StatusBannerKind kind, std::string title, std::string message,
                           Binding<bool> isPresented, const char* identifier) {
    // The banner is built whether or not it is to be seen; isPresented alone decides that, so body
    // can place both banners unconditionally.
    return themedCellClip(AnyView(StatusBanner{.kind = std::move(kind),
                                               .title = std::move(title),
                                               .description = std::move(message),
                                               .useSystemPadding = false,
                                               .horizontalPadding = 20,
                                               .verticalPadding = 5,
                                               .isPresented = std::move(isPresented)}),
                          false)
        .accessibilityIdentifier(identifier);
}

// A tile that leads to another payment screen. The route is captured as a bare pointer, so it must
// outlive the tile; the callers pass string literals, which last for the whole run.
AnyView nextPaymentTile(const char* image, const std::string& label, const char* route,
                        const std::shared_ptr<NavigationModel>& navigation, const char* identifier) {
    return AnyView(TileButton(assetImage(image), std::nullopt, label, std::nullopt,
                              ColorAssets::typographyText(), TileButtonStyle::regular,
                              ColorAssets::backgroundSurface(), Typography::bodyMediumS(),
                              [navigation, route] {
                                  // In place of the summary, where the sent form was (it closed itself).
                                  if (navigation)
                                      navigation->replace(urlFromStaticString(route), {},
                                                          NavigationModel::NavigationType::fullScreen);
                              }))
        .accessibilityIdentifier(identifier);
}

// Stacks the OK button, the e-bill offer if there is one, and the two tiles for a further payment.
// Without a navigation model the buttons still appear, but OK and the tiles do nothing.
AnyView buttonBlock(const std::shared_ptr<SummaryModel>& viewModel,
                    const std::shared_ptr<NavigationModel>& navigationModel) {
    std::vector<AnyView> buttons{
        AnyView(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(), L10n::generic_ok(),
                                             [navigationModel] {
                                                 // Closes everything that is presented, not just this
                                                 // summary.
                                                 if (navigationModel)
                                                     navigationModel->dismissAll();
                                             }))
            .padding(Edges::horizontal)
            .tint(ColorAssets::standardAccent500())
            .accessibilityIdentifier("payment_summary_close")};
    // The offer needs a recipient found to be a biller. It disappears once a subscription answer
    // has been handled, even a failed one, because the model sets isEBillSubscriptionStarted in
    // either case.
    if (viewModel->isRecipientEBiller.get() && !viewModel->isEBillSubscriptionStarted.get())
        buttons.push_back(
            AnyView(GeneralButton::initWithTitle(ButtonScheme::secondary, ButtonSize::medium(),
                                                 L10n::payment_summary_pay_with_ebill_button(),
                                                 [viewModel] {
                                                     // Opens the confirmation dialog, which is bound to
                                                     // this flag; the subscription itself is sent from
                                                     // the dialog's add button.
                                                     viewModel->showEBillSubscriptionAlert =
                                                         !viewModel->showEBillSubscriptionAlert.value();
                                                 }))
                .padding(Edges::horizontal)
                .accessibilityIdentifier("payment_summary_ebill_offer"));
    buttons.push_back(
        HStack({.alignment = VAlign::center},
               {nextPaymentTile("Icons/TransactionType/Out/Outlined-30", L10n::payment_module_new_payment(),
                                "//payments/payment", navigationModel, "payment_summary_new_payment"),
                nextPaymentTile("Icons/Docs/Scanner/Outlined-30", L10n::payment_module_scan_invoice(),
                                "//payments/scan", navigationModel, "payment_summary_scan_invoice")})
            .padding(Edges::horizontal));
    return VStack({.alignment = HAlign::center, .spacing = 12}, std::move(buttons)).padding(Edges::bottom);
}

} // namespace

AnyView PaymentSummaryView::body(ViewContext& cx) const {
    (void)cx.environmentObjectToActOn<NavigationModel>();
    // Can be null, which is why the button actions test it before use.
    const auto navigationModel = cx.environmentValues().object<NavigationModel>();
    // Held as a state object because creating the model has effects: it hands an instant payment
    // over to the polling and may start the e-bill loads. Building it anew for each body would
    // repeat them.
    const auto viewModel = cx.stateObject(makeViewModel);
    cx.observedObject(viewModel);
    // Belongs to the view, not the model: the route says where to go, this flag whether the page
    // is pushed.
    auto& pushToPortal = cx.state<bool>(false);
    const auto& data = viewModel->paymentSummaryData;
    // A warning needs both a missing signature and a payment not authorised in this step. If the
    // customer has just authorised it and another signature is still missing, the header shows
    // success, and the title tells of the missing signature.
    const auto kind = SummaryModel::isSignatureMissing(data.paymentState) && !data.isAuthorised
                          ? ConfirmationViewKind::warning
                          : ConfirmationViewKind::success;
    // The banners read their flags through their bindings: each banner follows its own flag.
    auto errorBanner = subscriptionBanner(
        status_banner::Warning{.autoDismiss = false}, L10n::payment_summary_subscribe_biller_error_title(),
        L10n::payment_summary_subscribe_biller_error_message(),
        summaryBinding(viewModel, &SummaryModel::showEBillSubscriptionErrorBanner),
        "payment_summary_ebill_error_banner");
    auto infoBanner =
        subscriptionBanner(status_banner::Information{.dismissible = true, .autoDismiss = false},
                           L10n::payment_summary_subscribe_biller_info_title(),
                           L10n::payment_summary_subscribe_biller_info_message(),
                           summaryBinding(viewModel, &SummaryModel::showEBillSubscriptionBanner),
                           "payment_summary_ebill_info_banner");
    // The list fills the room above the buttons: a spacer beside it would cut its rows short.
    auto summary =
        VStack({.alignment = HAlign::center, .spacing = 0},
               {themedListStyle(List(summaryRows(viewModel))), buttonBlock(viewModel, navigationModel)})
            .navigationBarHidden(true);
    auto screen = AnyView(ConfirmationView(kind, viewModel->title, viewModel->subtitle, std::nullopt, [&] {
        return VStack({.spacing = 0}, {errorBanner, infoBanner, summary});
    }));

    const auto pushBinding = pushToPortal.binding();
    // A new route raises the push flag. A route reset to nullopt is ignored here and leaves the
    // flag as it is.
    screen = screen.onReceive<std::optional<URL>, Never>(viewModel->route.publisher(),
                                                         [pushBinding](const std::optional<URL>& route) {
                                                             if (route)
                                                                 pushBinding.set(true);
                                                         });
    // Nothing is sent to the biller before the customer confirms here; the cancel button has no
    // action of its own.
    screen = screen.confirmationDialog(L10n::payment_summary_add_biller_dialog_heading(),
                                       summaryBinding(viewModel, &SummaryModel::showEBillSubscriptionAlert),
                                       TitleVisibility::visible,
                                       {AlertButton{L10n::generic_add_voice(), ButtonRole::none,
                                                    [viewModel] { viewModel->subscribeToBiller(); }},
                                        AlertButton{L10n::generic_cancel(), ButtonRole::cancel}},
                                       L10n::payment_summary_add_biller_dialog_message(data.toAccount.name));
    // The link exists only while there is a route, so its destination always has an address to
    // open.
    if (const auto& route = viewModel->route.get()) {
        // Passed to the destination inside a std::any, so the receiver must cast it to exactly
        // this binding type. Through it the opened page can read or clear the model's route.
        const auto routeBinding = summaryBinding(viewModel, &SummaryModel::route);
        // An invisible link in the background: it has no label to tap and is driven by the push
        // flag alone.
        screen = screen.background(NavigationLink(
            pushBinding,
            [route = *route, routeBinding] { return AppCore::shared().view(route, std::any(routeBinding)); },
            AnyView().hidden()));
    }
    return screen.accessibilityIdentifier("payment_summary");
}

} // namespace hvk
