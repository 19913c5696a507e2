/*
 * Builds the pairing screen from the view model's published values. The camera writes scans and
 * errors into the model through bindings, and the model's state picks the overlay while its banner
 * value picks the banner. Taps, appearing and returning to the foreground call back into the
 * model, which holds the rules; the view decides only when to close the screen. Values such as the
 * paired flag are read while the body is built, so a change shows once the body is built again.
 */
#include "VestrelScannerPlus/ScannerPlusView.h"

#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/BindingHelpers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Scanner/CameraScannerViews.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "ui/Environment.h"
#include "ui/Geometry.h"
#include "ui/Views.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace hvk {

namespace {

using Model = ScannerPlusViewModel;
using Banner = Model::BannerType;
// As a maximum width or height it lets a frame take all the space it is offered.
constexpr double fill = std::numeric_limits<double>::infinity();

// Two-way access to one published field, chosen by member pointer. Writing assigns to the
// Published itself, so observers hear of it, and both closures share ownership of the model.
template <class T> Binding<T> published(const std::shared_ptr<Model>& model, Published<T> Model::*member) {
    return Binding<T>([model, member] { return ((*model).*member).value(); },
                      [model, member](T value) { (*model).*member = std::move(value); });
}

// The data for one banner row, for banners that need no more than texts. The identifier is a plain
// pointer and is given as a literal.
struct BannerSpec {
    Banner type;
    StatusBannerKind kind;
    std::string title;
    std::optional<std::string> description;
    const char* identifier;
};

// Holds each banner type except inactiveSession, which needs a button and is added in banners(). A
// new type needs a row here or there, or setting it shows nothing. The list is made anew per call
// because the caller moves the texts out of it.
std::vector<BannerSpec> bannerSpecs() {
    using namespace status_banner;
    return {
        {Banner::successfulPairing, Success{.autoDismiss = true},
         L10n::scanner_plus_successful_pairing_banner_title(), std::nullopt,
         "scanner_plus_banner_successful_pairing"},
        {Banner::successfulSubmittingData, Success{.autoDismiss = true},
         L10n::scanner_plus_successful_submiting_qr_bill_data_banner_title(),
         L10n::scanner_plus_successful_submiting_qr_bill_data_banner_description(),
         "scanner_plus_banner_successful_submitting_data"},
        {Banner::offlineError, Information{.dismissible = true, .autoDismiss = false},
         L10n::offline_error_title(), L10n::offline_error_description(), "scanner_plus_banner_offline"},
        {Banner::wrongQrCodeScannedError, Warning{.autoDismiss = true},
         L10n::scanner_plus_unsuccessful_pairing_banner_title(),
         L10n::scanner_plus_unsuccessful_pairing_banner_description(), "scanner_plus_banner_wrong_qr_code"},
        {Banner::invalidQrBillScannedError, Warning{.autoDismiss = true},
         L10n::scanner_plus_invalid_qr_bill_banner_title(),
         L10n::scanner_plus_invalid_qr_bill_banner_description(), "scanner_plus_banner_invalid_qr_bill"},
        // This banner's one text is the key that ends in "_description".
        {Banner::timeoutError, Warning{.autoDismiss = true},
         L10n::scanner_plus_internet_banking_timeout_banner_description(), std::nullopt,
         "scanner_plus_banner_timeout"},
        {Banner::generalError, Warning{.autoDismiss = true}, L10n::general_error_title(),
         L10n::general_error_caption(), "scanner_plus_banner_general_error"},
    };
}

// Offers the way out of a dead pairing: the button calls resetPairing() on the model.
AnyView inactiveSessionContent(const std::shared_ptr<Model>& model) {
    return VStack({.alignment = HAlign::leading, .spacing = 16},
                  {
                      Text(L10n::scanner_plus_inactive_session_banner_description()),
                      AnyView(Button([model] { model->resetPairing(); },
                                     Text(L10n::scanner_plus_inactive_session_banner_button())
                                         .foregroundColor(ColorAssets::semanticWarning500())))
                          .accessibilityIdentifier("scanner_plus_reset_pairing"),
                  });
}

/// The banners, each shown while `bannerType` holds its case; dismissing one clears it. The
/// descriptions are HTML fragments and go through the HTML text import, never onto the page.
AnyView banners(const std::shared_ptr<Model>& model) {
    // All rows are bound to this one optional value, so at most one banner is presented. With
    // timeoutError set, only the timeout row compares equal; the others stay hidden.
    auto selection = published(model, &Model::bannerType);
    std::vector<AnyView> rows;
    for (auto& spec : bannerSpecs())
        rows.push_back(AnyView(StatusBanner{.kind = spec.kind,
                                            .title = std::move(spec.title),
                                            .description = std::move(spec.description),
                                            .isPresented = isEqual(selection, spec.type)})
                           .accessibilityIdentifier(spec.identifier));
    // Does not dismiss itself, since the user is expected to act on it. Its content is a closure
    // that builds the text and the reset button.
    rows.push_back(AnyView(StatusBanner{.kind = status_banner::Warning{.autoDismiss = false},
                                        .title = L10n::scanner_plus_inactive_session_banner_title(),
                                        .isPresented = isEqual(selection, Banner::inactiveSession),
                                        .content = [model] { return inactiveSessionContent(model); }})
                       .accessibilityIdentifier("scanner_plus_banner_inactive_session"));
    return VStack({.alignment = HAlign::center, .spacing = 0}, std::move(rows));
}

} // namespace

AnyView PairingOverlayView::body() const {
    // Sized by the space it is given, never by its own content: the mask fills it and the texts take
    // at most the lowest third, clear of the bottom safe area.
    return GeometryReader([](const GeometryProxy& proxy) {
        // Adds the bottom inset to the height before taking a third. With a height of 567 and an
        // inset of 33 the total is 600, so the texts get at most 200, and the 33 is added below
        // them as padding.
        const double height = proxy.size.height + proxy.safeAreaInsets.bottom;
        // Later children lie on top, so the mask has to come before the texts.
        return ZStack({.alignment = Alignment::bottom},
                      {
                          assetImage("Illustrations/Scan/QrMask/375x667")
                              .resizable()
                              .frame(FrameSpec{.maxWidth = fill, .maxHeight = fill}),
                          VStack({.alignment = HAlign::leading, .spacing = 8},
                                 {
                                     Text(L10n::scanner_plus_pairing_title())
                                         .font(Typography::bodyStrongM())
                                         .foregroundColor(ColorAssets::typographyText()),
                                     Text(L10n::scanner_plus_pairing_instructions())
                                         .font(Typography::bodyRegularS())
                                         .foregroundColor(ColorAssets::typographyText()),
                                 })
                              .frame(FrameSpec{
                                  .maxWidth = fill, .maxHeight = height / 3, .alignment = Alignment::leading})
                              .padding(Edges::horizontal)
                              .padding(Edges::bottom, proxy.safeAreaInsets.bottom),
                      })
            .frame(FrameSpec{.maxWidth = fill, .maxHeight = fill});
    });
}

AnyView ScannerPlusView::body(ViewContext& cx) const {
    // The rest of the body uses the model from the state object, not the field, so a rebuilt view
    // value goes on with the model the screen started with.
    auto model = cx.stateObject([given = viewModel] { return given; });
    auto navigation = cx.environmentObjectToActOn<NavigationModel>().shared_from_this();
    const bool paired = model->state.value().isPaired();
    // A snapshot for the question's binding below. Since that binding ignores writes, the question
    // goes away only when pairingToConfirm is empty and the body is built again.
    const bool confirming = model->pairingToConfirm.value().has_value();

    // The binding's closure holds the navigation weakly so that it does not keep it alive; if it
    // is already gone, nothing is dismissed.
    std::weak_ptr<NavigationModel> weakNavigation = navigation;
    auto scannerError = Binding<std::optional<ScannerError>>(
        [model] { return model->scannerError.value(); },
        [model, weakNavigation](const std::optional<ScannerError>& value) {
            // Stored before the screen may close, so the model has the error in either case.
            // Clearing the error also passes through here, but an empty value equals no error case
            // and dismisses nothing.
            model->scannerError = value;
            // Cancelling the camera's settings question closes the screen, as on the bill scanner.
            if (value == ScannerError::userCancelledSettingsAlert)
                if (auto level = weakNavigation.lock())
                    level->dismiss();
        });

    // Only the overlay depends on the pairing. The camera view below is the same in both states,
    // so becoming paired swaps the overlay and leaves the camera in place.
    AnyView overlay =
        paired ? AnyView(CodeScannerOverlayView{.showInfoButton = true})
                     .accessibilityIdentifier("scanner_plus_bill_overlay")
               : AnyView(PairingOverlayView{}).accessibilityIdentifier("scanner_plus_pairing_overlay");
    // From back to front: black, which shows wherever the camera draws nothing and reaches under
    // the bottom edge, then the camera picture, then the overlay.
    AnyView camera =
        ZStack({.alignment = Alignment::bottom},
               {
                   AnyView(Color::black).background(Color::black, Edges::bottom),
                   AnyView(CodeScannerView(published(model, &Model::scannedObject), scannerError)),
                   overlay.frame(FrameSpec{
                       .minWidth = 0, .maxWidth = fill, .maxHeight = fill, .alignment = Alignment::bottom}),
               })
            .frame(FrameSpec{.minWidth = 0, .maxWidth = fill, .maxHeight = fill});

    // The raised index keeps the banners above the camera and its overlay.
    AnyView screen = ZStack({.alignment = Alignment::top}, {camera, banners(model).zIndex(2)})
                         .frame(FrameSpec{.minWidth = 0, .maxWidth = fill, .maxHeight = fill})
                         .onAppear([model] { model->handleAppear(); });
    // The web session may have ended while the app was away, so a paired screen checks it again on
    // the way back.
    screen = onSceneWillEnterForeground(screen, [model] { model->verifyPairedSession(); });
    screen = dynamicToolbar(screen.navigationTitle(L10n::generic_scanner_plus())
                                .navigationBarTitleDisplayMode(TitleDisplayMode::inline_));
    // Applied after the banners and the toolbar so that the loading view wraps the complete
    // screen.
    screen = loadingOverlay(screen, {model->isLoading.value()});
    // The dark scheme is set twice: in the environment for the views inside, and as the preference
    // for what presents the screen.
    return screen.background(ColorAssets::backgroundSurface(), Edges::all)
        .environment<ColorSchemeKey>(ColorScheme::dark)
        .preferredColorScheme(ColorScheme::dark)
        .alert(
            L10n::scanner_plus_confirm_pairing_title(),
            // The buttons decide; closing the question alone changes nothing.
            Binding<bool>([confirming] { return confirming; }, [](bool) {}),
            {
                AlertButton{L10n::generic_cancel(), ButtonRole::cancel, [model] { model->declinePairing(); }},
                AlertButton{L10n::scanner_plus_confirm_pairing_button(), ButtonRole::none,
                            [model] { model->confirmPairing(); }},
            },
            L10n::scanner_plus_confirm_pairing_message())
        .accessibilityIdentifier("scanner_plus_view");
}

} // namespace hvk
