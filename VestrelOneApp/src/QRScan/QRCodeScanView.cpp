/*
 * Shows the QR scanner and leads from an accepted code to the screen that handles it. The view
 * holds little logic: body() picks its content from the model's viewState, and the scanner,
 * banners, error layer and navigation link are tied to the model through two-way bindings. A scan
 * result goes to handleScanResult(); the model then moves viewState and, a second after success,
 * raises codeScannedSuccess, which opens the hidden link. The link asks the model for its
 * destination() and turns the answer into a screen, for signing codes through a replaceable table
 * of builders.
 */
#include "VestrelOneApp/QRScan/QRCodeScanView.h"

#include "VestrelOneApp/OfflineSigning/OfflineSigningView.h"
#include "VestrelOneApp/Push/NotificationListenerViewModel.h"
#include "VestrelOneApp/Signing/SigningView.h"
#include "VestrelOneApp/WebLogin/WebLoginView.h"

#include "VestrelAuthenticationCore/Pin/HiddenNavigationLinks.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Scanner/CameraScannerViews.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "VestrelOneApp/Errors/OneAppActivationScreens.h"
#include "VestrelOneApp/Errors/OneAppAuthErrorView.h"
#include "VestrelOneApp/Signing/GeneralSigningErrorView.h"
#include "di/Container.h"
#include "ui/Drawing.h"
#include "ui/Shapes.h"
#include "ui/Views.h"

#include <limits>

namespace hvk {

namespace {

using Model = QRCodeScanViewModel;

// Makes a two-way binding out of a pointer to one of the model's published members, so that a
// control can both read the value and write it back. Both closures hold the model by shared
// pointer, so the model lives at least as long as any copy of the binding.
template <class T> Binding<T> published(const std::shared_ptr<Model>& model, Published<T> Model::*member) {
    return Binding<T>([model, member] { return ((*model).*member).value(); },
                      [model, member](T value) { (*model).*member = std::move(value); });
}

/// The confirmation screens a scanned code leads to, opened as from a QR code.
QRCodeScanDestinations confirmationScreens() {
    // Each entry builds its screen only when it is called, so the container is asked for the
    // notification listener at navigation time and not when this table is made.
    return {
        .webLogin =
            [](const FuturaeSessionInfo& session) {
                return AnyView(WebLoginView(Container::shared().optional<NotificationListenerViewModel>(),
                                            SigningType::inAppFromQRCode, session));
            },
        .transactionSigning =
            [](const std::optional<FuturaeSessionInfo>& session) {
                // The session may be empty here, and it is passed on as it is; the web login entry
                // above, by contrast, needs a session.
                return AnyView(SigningView(SigningType::inAppFromQRCode, Binding<bool>::constant(false),
                                           Binding<bool>::constant(false), session));
            },
        .offlineSigning = [](const std::string& qrCode) { return AnyView(OfflineSigningView(qrCode)); },
    };
}

/// What stands on screen while a code is handled: nothing, fading in and out.
AnyView fadingEmptyView() {
    return EmptyView().transition(Transition::fade()).animation(Animation::easeInOut(0.2));
}

/// The success checkmark of an accepted activation code.
AnyView checkmarkSuccessView() {
    // Starts 0.2 s late, as long as fadingEmptyView() takes to fade, and runs for 0.3 s. It is
    // therefore complete after about 0.5 s, within the second the model waits before it opens the
    // next screen. The unbounded frame lets the mark take the whole area instead of its own size.
    return AnyView(Image::system("checkmark.circle.fill"))
        .font(Font::system(96))
        .foregroundColor(ColorAssets::standardMain500())
        .frame(FrameSpec{.maxWidth = std::numeric_limits<double>::infinity(),
                         .maxHeight = std::numeric_limits<double>::infinity()})
        .transition(Transition::scaled().combined(Transition::fade()))
        .animation(Animation::easeInOut(0.3).delayed(0.2))
        .accessibilityIdentifier("qr_code_scan_success");
}

AnyView banner(StatusBanner banner) { return themedCellClip(AnyView(std::move(banner)), true); }

} // namespace

QRCodeScanView::QRCodeScanView(std::shared_ptr<QRCodeScanViewModel> viewModel)
    : QRCodeScanView(std::move(viewModel), confirmationScreens()) {}

// An entry of destinations may be left empty: the link then shows an EmptyView for that kind of
// code instead of calling an empty function.
QRCodeScanView::QRCodeScanView(std::shared_ptr<QRCodeScanViewModel> viewModel, QRCodeScanDestinations destinations)
    : viewModel(std::move(viewModel))
    , destinations(std::move(destinations)) {}

// Builds in two steps: the switch chooses content for the current state, then the layers common to
// all three states are put around it, namely background, error display and the hidden link. Keep
// those layers outside the switch, since errors and navigation arise in states where the scanner
// is not shown.
AnyView QRCodeScanView::body(ViewContext& cx) const {
    // From here on use model, the object stateObject returns, and not the viewModel member, so
    // that all bindings and closures below act on the same instance.
    auto model = cx.stateObject([given = viewModel] { return given; });
    // Taken as a shared pointer because the dismiss closure further down is run long after this
    // call has returned.
    auto navigation = cx.environmentObjectToActOn<NavigationModel>().shared_from_this();
    const bool activation = model->scanningType() == Model::ScanningType::activation;
    // Both flags matter only for activation, where QuitActivationViewModifier gets them as
    // bindings.
    auto& showQuitSheet = cx.state<bool>(false);
    auto& quitActivation = cx.state<bool>(false);

    AnyView content;
    switch (model->viewState.value()) {
    case Model::QRCodeScanViewState::loading:
        // Without a back button the user is not offered a way out in the middle of handling a
        // code.
        content = fadingEmptyView().navigationBarBackButtonHidden(true);
        break;
    case Model::QRCodeScanViewState::scanningSuccess:
        // Only activation confirms the scan with a checkmark; signing stays blank until its
        // confirmation screen opens.
        content = activation ? checkmarkSuccessView() : fadingEmptyView();
        break;
    case Model::QRCodeScanViewState::qrCodeScan: {
        constexpr double fill = std::numeric_limits<double>::infinity();
        ActivationCodeScannerView scanner;
        scanner.codeTypes = {AVMetadataObjectType::qr};
        scanner.scanMode = ActivationCodeScannerView::ScanMode::oncePerCode;
        scanner.scanInterval = 2;
        // Holds the model weakly, so a result that arrives after the model is gone is dropped and
        // the callback itself does not keep the model alive.
        scanner.completion = [weak = std::weak_ptr<Model>(model)](ActivationCodeScannerView::ScanResult result) {
            if (auto self = weak.lock())
                self->handleScanResult(result);
        };
        // Driven by the model's start(): false while code holds a text, true again once code is
        // cleared.
        scanner.resumeScanning = published(model, &Model::resumeScanning);

        // A column of two banners above the camera. The model raises the flags behind the banners,
        // and the bindings let a banner lower its own flag again. Neither banner dismisses itself
        // after a time.
        AnyView screen =
            VStack({.alignment = HAlign::center, .spacing = 0},
                   {
                       banner(StatusBanner{.kind = status_banner::Warning{.autoDismiss = false},
                                           .title = L10n::authentication_activation_qr_code_scanning_invalid_banner_title(),
                                           .description =
                                               L10n::authentication_activation_qr_code_scanning_invalid_banner_description(),
                                           .useSystemPadding = true,
                                           .horizontalPadding = 20,
                                           .verticalPadding = 5,
                                           .isPresented = published(model, &Model::invalidQRCode)})
                           .accessibilityIdentifier("qr_code_scan_invalid_banner"),
                       banner(StatusBanner{.kind = status_banner::Information{.dismissible = true, .autoDismiss = false},
                                           .title = L10n::authentication_web_login_scanner_info_message(),
                                           .useSystemPadding = true,
                                           .horizontalPadding = 20,
                                           .verticalPadding = 5,
                                           .isPresented = published(model, &Model::webLoginInfoBannerPresented)})
                           .accessibilityIdentifier("qr_code_scan_web_login_banner"),
                       // The camera area takes the height the banners leave; the overlay's bar
                       // stands at its bottom, and the area is cut to its frame so that the bar's
                       // background cannot spread over the picture.
                       ZStack({
                           AnyView(Color::clear).background(Color::black, Edges::bottom),
                           AnyView(std::move(scanner)),
                           AnyView(CodeScannerOverlayView{.showInfoButton = false})
                               .frame(FrameSpec{.minWidth = 0,
                                                .maxWidth = fill,
                                                .maxHeight = fill,
                                                .alignment = Alignment::bottom}),
                       })
                           .frame(FrameSpec{.minWidth = 0, .maxWidth = fill, .maxHeight = fill})
                           .clipShape(Rectangle()),
                   })
                .frame(FrameSpec{.minWidth = 0, .maxWidth = fill, .maxHeight = fill})
                .background(ColorAssets::backgroundSurface(), Edges::all);
        // Leaving an activation goes through the quit sheet, whereas signing gets the ordinary
        // dynamic toolbar.
        if (activation)
            screen = screen.modifier(QuitActivationViewModifier{showQuitSheet.binding(), quitActivation.binding(), true});
        else
            screen = dynamicToolbar(screen);
        // The dark scheme is set on the scanner alone; the loading and success contents keep the
        // scheme they inherit.
        content = screen.navigationTitle(L10n::generic_scan())
                      .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
                      .navigationBarBackButtonHidden(true)
                      .environment<ColorSchemeKey>(ColorScheme::dark)
                      .accessibilityIdentifier("qr_code_scan_scanner");
        break;
    }
    }

    content = addBackgroundColor(content);
    // Must wrap the loading state too: activate() leaves viewState at loading when it reports an
    // error. retryAction is a plain member read while body() runs, which is why the model sets it
    // before it sets error.
    content = oneAppAuthError(content, published(model, &Model::error), model->retryAction);
    // A local copy for the link's closure, which would otherwise have to capture this view and
    // could outlive it.
    auto destinations = this->destinations;
    // Setting codeScannedSuccess opens the link. destination() is evaluated inside the builder, so
    // it sees the signing type and session stored by the scan and not the values from when body()
    // ran.
    return hiddenNavigationLink(content, published(model, &Model::codeScannedSuccess),
                                [model, navigation, destinations]() -> AnyView {
                                    auto dismiss = [navigation] { navigation->dismiss(); };
                                    // Chooses the screen by the type of the destination at compile
                                    // time. The last branch catches whatever is not named above,
                                    // so a new destination type compiles without its own branch
                                    // and ends on the general error screen.
                                    return std::visit(
                                        [&](const auto& next) -> AnyView {
                                            using Next = std::decay_t<decltype(next)>;
                                            // The client chooses the screen after activation, so
                                            // the destinations table has no influence on this
                                            // case.
                                            if constexpr (std::is_same_v<Next, Model::Destination::activationNextStep>)
                                                return model->dependencies().authClient->viewAfterQRScan();
                                            else if constexpr (std::is_same_v<Next, Model::Destination::webLogin>)
                                                return destinations.webLogin ? destinations.webLogin(next.session)
                                                                             : EmptyView();
                                            else if constexpr (std::is_same_v<Next,
                                                                              Model::Destination::transactionSigning>)
                                                return destinations.transactionSigning
                                                           ? destinations.transactionSigning(next.session)
                                                           : EmptyView();
                                            else if constexpr (std::is_same_v<Next, Model::Destination::offlineSigning>)
                                                return destinations.offlineSigning
                                                           ? destinations.offlineSigning(next.qrCode)
                                                           : EmptyView();
                                            else
                                                return AnyView(GeneralSigningErrorView{dismiss});
                                        },
                                        model->destination());
                                });
}

} // namespace hvk
