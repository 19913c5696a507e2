/*
 * Builds the scanner page's three views: the camera view, the controls laid over it and a help
 * page. The camera view hands the owner's bindings to the controller wrapper and adds an alert,
 * which opens when the wrapper reports that camera access was denied earlier. The overlay keeps
 * the mask and help switches in view state and the torch in a shared object, so that its toggle
 * and the events that turn the light off act on the same value. The help page is reached from the
 * overlay and takes its navigation model from the environment.
 */
#include "VestrelCore/Scanner/CameraScannerViews.h"

#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/OpenSettingsClient.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/BundleHelpers.h"
#include "VestrelCore/Extensions/PlatformBridges.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Scanner/CameraScannerController.h"
#include "VestrelCore/UI/ButtonToggle.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "di/Container.h"
#include "ui/Geometry.h"
#include "ui/Shapes.h"
#include "ui/Views.h"

#include <limits>
#include <string>
#include <vector>

namespace hvk {

namespace {
// As a maximum width or height, infinity lets a frame grow to whatever space it is offered.
constexpr double unbounded = std::numeric_limits<double>::infinity();
} // namespace

// Takes the scanner from the container each time such a view is constructed. The wrapper keeps the
// scanner it got first for its identity, so building this view again at the same place does not
// swap the running one.
CodeScannerView::CodeScannerView(Binding<std::optional<Scannable>> scannedObject,
                                 Binding<std::optional<ScannerError>> error)
    : CodeScannerView(Container::shared().resolve<CodeScannerProtocol>(), std::move(scannedObject), std::move(error)) {}

CodeScannerView::CodeScannerView(std::shared_ptr<CodeScannerProtocol> scanner,
                                 Binding<std::optional<Scannable>> scannedObject,
                                 Binding<std::optional<ScannerError>> error)
    : scanner(std::move(scanner))
    , scannedObject(std::move(scannedObject))
    , error(std::move(error))
    , openSettings([] { OpenSettingsClient::live().run(); }) {}

AnyView CodeScannerView::body(ViewContext& cx) const {
    // One flag with two users: the wrapper's coordinator sets it to true on a denied permission,
    // and the alert shows while it is true.
    auto showSettingsAlert = cx.state<bool>(false);
    // Copies for the button closures, which run on a later tap and so must not depend on this view
    // value still being there.
    const auto errorBinding = error;
    const auto settings = openSettings;
    // Cancelling is how the owner learns of the denied permission: it writes
    // `userCancelledSettingsAlert` into the error binding. Choosing the settings leaves the
    // binding as it was and only runs the action, if one is set.
    std::vector<AlertButton> buttons{
        {L10n::generic_cancel(), ButtonRole::none,
         [errorBinding] { errorBinding.set(ScannerError::userCancelledSettingsAlert); }},
        {L10n::generic_settings(), ButtonRole::none,
         [settings] {
             if (settings)
                 settings();
         }},
    };
    return AnyView(ScannerViewControllerWrapper{scanner, scannedObject, error, showSettingsAlert.binding()})
        .alert(L10n::generic_camera_permission_denied_alert_title(displayName(Bundle::main()).value_or("")),
               showSettingsAlert.binding(), std::move(buttons), L10n::generic_camera_permission_denied_alert_message())
        .accessibilityIdentifier("code_scanner_view");
}

AnyView CodeScannerOverlayView::body(ViewContext& cx) const {
    // The state object keeps one torch state across redraws, and observing it makes the view draw
    // again when the light is changed from outside the toggle, as `torchOff` does below.
    auto torchState = cx.stateObject([] { return std::make_shared<TorchState>(); });
    cx.observedObject(torchState);
    auto maskOn = cx.state<bool>(false);
    auto infoOn = cx.state<bool>(false);
    const auto& tint = ColorAssets::componentsButtonSecondaryFill();

    // Reads and writes go straight to the shared object instead of a copy in view state, so the
    // toggle cannot show something other than the torch state holds.
    auto torchOn = Binding<bool>([torchState] { return torchState->isOn.get(); },
                                 [torchState](bool on) { torchState->isOn = on; });
    // The order is mask, spacer, torch, spacer and then, if wanted, info. The second spacer stays
    // even without the info button, so the torch keeps free room on its right instead of moving to
    // the edge of the bar.
    std::vector<AnyView> bar{
        AnyView(ButtonToggle{"Icons/Docs/ScannerMaskQR/Outlined-30", L10n::payment_scanner_scan_mask(), tint,
                             maskOn.binding()})
            .accessibilityIdentifier("scanner_mask_toggle"),
        Spacer(),
        // Switches without label keep their icon's size, so that the spacers share the rest.
        AnyView(ButtonToggle{"Icons/Docs/ScannerLight/Outlined-30", std::nullopt, tint, torchOn})
            .fixedSize()
            .accessibilityLabel(L10n::payment_scanner_flashlight_voice())
            .accessibilityIdentifier("scanner_torch_toggle"),
        Spacer(),
    };
    if (showInfoButton) {
        // The empty link pushes the help screen while the toggle is on; going back writes false.
        bar.push_back(AnyView(ButtonToggle{"Icons/Indicators/Information/Outlined-30", std::nullopt, tint,
                                           infoOn.binding()})
                          .fixedSize()
                          .accessibilityLabel(L10n::payment_scanner_scanner_info_title_voice())
                          .accessibilityIdentifier("scanner_info_toggle")
                          .overlay(NavigationLink(infoOn.binding(), [] { return AnyView(CodeScannerInfoView{}); }),
                                   Alignment::center));
    }

    // With the mask off the column holds the bar alone; with it on, the mask comes first and so
    // lies above the bar.
    std::vector<AnyView> column;
    if (maskOn.get())
        column.push_back(GeometryReader([](const GeometryProxy&) {
                             // The reader's whole frame, filled with the picture centred on it
                             // and cut to it. The picture lies over the frame, so it can never
                             // widen the frame it fills.
                             const auto picture = assetImage("Illustrations/Scan/QrMask/375x667")
                                                      .resizable()
                                                      .aspectRatio(ContentMode::fill)
                                                      .frame(FrameSpec{.minWidth = 0,
                                                                       .maxWidth = unbounded,
                                                                       .minHeight = 0,
                                                                       .maxHeight = unbounded,
                                                                       .alignment = Alignment::center});
                             // The clear colour sets the size, and the clip cuts off what filling
                             // pushes over the edge. A picture twice as high as wide, on a frame
                             // of 400 by 600, is scaled to 400 by 800 and loses 100 at the top and
                             // 100 at the bottom.
                             return AnyView(Color::clear)
                                 .frame(FrameSpec{.minWidth = 0, .maxWidth = unbounded, .minHeight = 0, .maxHeight = unbounded})
                                 .overlay(picture, Alignment::center)
                                 .clipShape(Rectangle());
                         })
                             // As greedy as a geometry reader is: all the height above the bar.
                             .frame(FrameSpec{.maxWidth = unbounded, .maxHeight = unbounded})
                             .transition(Transition::fade())
                             .accessibilityIdentifier("scanner_mask"));
    // The bar takes the width it is offered: a long mask label is cut short, not the screen widened.
    column.push_back(HStack({.alignment = VAlign::center}, std::move(bar))
                         .frame(FrameSpec{.minWidth = 0, .maxWidth = unbounded})
                         .padding()
                         .background(ColorAssets::backgroundSurface(), Edges::all)
                         .accessibilityIdentifier("scanner_control_bar"));

    // Holds the torch state itself, so the same closure can serve both events below, even after
    // this view value is gone.
    const auto torchOff = [torchState] { torchState->isOn = false; };
    // The height is opened up only while the mask shows, as the mask needs the whole space;
    // without it the stack stays as high as the bar. The animation is tied to the mask's value, so
    // switching the mask fades it in or out, while a change of the torch alone does not start this
    // animation.
    auto stack = VStack({.alignment = HAlign::center, .spacing = 0}, std::move(column))
                     .frame(FrameSpec{.minWidth = 0,
                                      .maxWidth = unbounded,
                                      .maxHeight = maskOn.get() ? std::optional(unbounded) : std::nullopt})
                     .animation(Animation::defaultAnimation(), maskOn.get());
    // The torch goes off when the hosting screen is about to go, and when the scene goes to the
    // background; it is not switched back on when it returns.
    return onSceneDidEnterBackground(stack.background(AnyView(UIKitWillDisappear{torchOff}), Alignment::center),
                                     torchOff)
        .accessibilityIdentifier("code_scanner_overlay");
}

AnyView CodeScannerInfoView::body(ViewContext& cx) const {
    // The toolbar's dismiss control works through the navigation model of the screen.
    cx.environmentObjectToActOn<NavigationModel>();
    // The spacer takes the height that is left and so keeps picture and text at the top. The frame
    // comes before the background: the other way round, the colour would cover only the content's
    // own size, not the whole page.
    auto content =
        VStack({.alignment = HAlign::center, .spacing = 16},
               {
                   assetImage("Illustrations/Scan/QrCode/343x230")
                       .resizable()
                       .aspectRatio(ContentMode::fit)
                       .accessibilityLabel(L10n::payment_scanner_scan_qr_bill_voice())
                       .padding(Edges::top, 32)
                       .accessibilityIdentifier("scanner_info_image"),
                   Text(L10n::payment_scanner_scan_qr_bill_description_text())
                       .foregroundColor(ColorAssets::typographyText())
                       .font(Typography::bodyMediumXS())
                       .multilineTextAlignment(TextAlignment::center)
                       .padding(Edges::horizontal, 64)
                       .accessibilityIdentifier("scanner_info_text"),
                   Spacer(),
               })
            .frame(FrameSpec{.maxWidth = unbounded, .maxHeight = unbounded})
            .background(ColorAssets::backgroundDefault(), Edges::all);
    return dynamicToolbar(content).accessibilityIdentifier("code_scanner_info");
}

} // namespace hvk
