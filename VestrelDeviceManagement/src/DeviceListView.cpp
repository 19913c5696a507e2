/*
 * Draws the device list screen and its parts: a device row, a delete button that asks before it
 * acts, and the full-screen result of deleting this device. DeviceListView::body reads the
 * published values of one DeviceListViewModel, builds named sections from them and wraps the
 * finished list in modifiers for loading, errors and covers. User actions flow back to the model:
 * a confirmed deletion reaches requestDeletion, while banners, error screens and covers write
 * their dismissal through two-way bindings. Closures reach the model through a weak pointer and do
 * nothing once it is gone. The add-device and result screens are requested from AppCore by URL,
 * the result screens with their state in a std::any.
 */
#include "VestrelDeviceManagement/DeviceListView.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/ErrorCell.h"
#include "VestrelCore/UI/ErrorModifiers.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NavigationBarModifiers.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelCore/UI/PlainButtonStyle.h"
#include "VestrelCore/UI/SectionExtensions.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "VestrelDeviceManagement/DeviceListViewModel.h"
#include "VestrelDeviceManagement/DeviceManagementModule.h"
#include "ui/Views.h"

namespace hvk {

namespace {

using ListModel = DeviceListViewModel;

Font deviceListBody(Font::Weight weight) {
    return Typography::systemBody().weighted(weight);
}

/// A two-way binding of a member of the model, empty once the model is gone.
template <class T>
Binding<T> deviceListBinding(const std::weak_ptr<ListModel>& weak, Published<T> ListModel::*member) {
    // With the model gone the getter returns T{}: false for the presentation flags and an empty
    // optional for the errors. A late read therefore reports that there is nothing to present.
    return Binding<T>(
        [weak, member]() -> T {
            auto m = weak.lock();
            return m ? ((*m).*member).peek() : T{};
        },
        [weak, member](T value) {
            // Assigning to the Published member is how a dismissal gets back to the model. Once
            // the model is gone the value is dropped.
            if (auto m = weak.lock())
                (*m).*member = std::move(value);
        });
}

// Builds the action for a delete button. The device is captured by copy, so a confirmation that is
// still open while the list reloads deletes the device it named. Whether this is the current
// device or another one is decided later, inside requestDeletion.
std::function<void()> deletionOf(const std::weak_ptr<ListModel>& weak, const Device& device) {
    return [weak, device] {
        if (auto m = weak.lock())
            m->requestDeletion(device);
    };
}

AnyView sectionHeader(const std::string& text) {
    return Text(text);
}

} // namespace

// The spacer pushes the trailing view to the far edge of the row. The trailing builder is
// optional: without one an empty AnyView takes its place, and the builder is tested first so that
// an empty function is not called.
AnyView DeviceRow::body(ViewContext&) const {
    return HStack({.alignment = VAlign::center, .spacing = 8},
                  {Text(device.displayName)
                       .font(deviceListBody(Font::Weight::medium))
                       .foregroundColor(ColorAssets::typographyText()),
                   Spacer(), trailingView ? trailingView() : AnyView()});
}

AnyView DeleteDeviceButton::body(ViewContext& cx) const {
    // Whether the dialog is open is state of this one button, not of the model. With several rows
    // on screen, opening the confirmation of one leaves the others closed.
    auto& showingConfirmation = cx.state<bool>(false);
    // The closures below run after body has returned, so they capture this binding by value.
    const auto shown = showingConfirmation.binding();
    // The tap on the button only opens the dialog. The deletion itself is the action of the
    // destructive dialog button, so nothing is sent without a second tap.
    return Button([shown] { shown.set(true); },
                  Text(L10n::device_management_module_overview_delete_button_title())
                      .font(deviceListBody(Font::Weight::regular))
                      .foregroundColor(ColorAssets::standardAccent500()))
        .buttonStyle(PlainButtonStyle::shared())
        .accessibilityIdentifier(identifier)
        .confirmationDialog(
            L10n::device_management_module_overview_delete_device_confirmation_text(deviceName), shown,
            TitleVisibility::visible,
            {AlertButton{confirmationButtonTitle, ButtonRole::destructive, action},
             AlertButton{L10n::device_management_module_overview_cancel_button_title(), ButtonRole::cancel,
                         [shown] { shown.set(false); }}});
}

// Draws both outcomes with one layout. The view holds no model: the kind, the device name and the
// dismissal all arrive in state, and whoever opens it decides what dismissing means.
AnyView CurrentDeviceDeletionResultView::body(ViewContext&) const {
    // The outcome is a plain yes or no here, so a kind other than success is drawn as the error.
    const bool success = state.kind == Kind::success;
    auto illustration = assetImage(success ? "Illustrations/Auth/DeactivatedDevice/120x120"
                                           : "Illustrations/Auth/Warning/120x120");
    auto title = success ? L10n::device_management_module_overview_delete_this_device_success_title()
                         : L10n::device_management_module_overview_delete_this_device_error_title();
    // Only the success text takes the device name; the error text is the same for each device.
    auto text =
        success ? L10n::device_management_module_overview_delete_this_device_success_text(state.deviceName)
                : L10n::device_management_module_overview_delete_this_device_error_description();
    // The texts take the full width and align to the leading edge, although the stack around them
    // centres its children.
    auto texts = VStack({.alignment = HAlign::leading},
                        {Text(title)
                             .font(Typography::systemTitle().bold())
                             .foregroundColor(ColorAssets::standardMain500())
                             .padding(Edges::bottom)
                             .accessibilityIdentifier("device_management_deletion_result_title"),
                         Text(text)
                             .font(deviceListBody(Font::Weight::medium))
                             .foregroundColor(ColorAssets::typographyText())
                             .accessibilityIdentifier("device_management_deletion_result_text")})
                     .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading})
                     .multilineTextAlignment(TextAlignment::leading);
    // Both outcomes run state.onDismiss and differ only in the label. As opened from the list
    // below, OK logs out after a success and Back merely closes the cover after an error.
    auto button = AnyView(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(),
                                                       success ? L10n::generic_ok() : L10n::generic_back(),
                                                       state.onDismiss))
                      .accessibilityIdentifier("device_management_deletion_result_button");
    // The two spacers share the free height, which keeps the texts near the middle and the button
    // at the bottom. The suffix on the identifier lets a UI test tell the outcomes apart without
    // reading localized text.
    return VStack({.alignment = HAlign::center, .spacing = 0},
                  {Spacer(), illustration.padding(Edges::bottom, 24), std::move(texts), Spacer(),
                   button.padding(Edges::bottom, 48)})
        .padding(Edges::horizontal)
        .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity})
        .background(ColorAssets::backgroundDefault(), Edges::all)
        .accessibilityIdentifier(std::string(identifier) + (success ? "_success" : "_error"));
}

AnyView DeviceListView::body(ViewContext& cx) const {
    // The link and cover builders below capture this reference, so the object has to outlive the
    // screen.
    auto& appCore = cx.environmentObjectToActOn<AppCore>();
    // The model is made through a factory handed to the view state, not directly on each pass
    // through body. A new model per pass would lose the loaded devices and drop running deletions.
    auto shared = cx.stateObject([services = services] { return std::make_shared<ListModel>(services); });
    auto& model = cx.observedObject(shared);
    // The closures kept in the views use this pointer. A shared one in its place would let a view
    // keep the model alive, and with it the model's subscriptions and pending reset.
    const std::weak_ptr<ListModel> weak = shared;

    // Each section in a slot of its own: a deletion's banner that comes and goes by itself, or the
    // load error, leaves the identity of the rows after it alone, so a row tapped at that moment
    // still takes the tap.
    std::vector<std::pair<std::string, AnyView>> sections;
    const bool errorBanner = model.showsOtherDeviceErrorBanner.value();
    const bool successBanner = model.showsOtherDeviceSuccessBanner.value();
    // Both banners read this one name. The model sets it before it raises either flag, so a banner
    // does not appear with the name of an earlier deletion.
    const auto& name = model.deletedDeviceName.value();
    // One set flag is enough to add the section, and both banners then go into it. With only the
    // success flag set, the error banner is in the stack too, but its own binding reads false, so
    // it is not presented. Once both flags are false again the section is left out.
    if (errorBanner || successBanner) {
        auto banners = VStack(
            {.spacing = 0},
            {AnyView(
                 StatusBanner{
                     .kind = status_banner::Warning{.autoDismiss = true},
                     .title = L10n::device_management_module_overview_delete_other_device_error_title(name),
                     .isPresented = deviceListBinding(weak, &ListModel::showsOtherDeviceErrorBanner)})
                 .accessibilityIdentifier("device_management_delete_other_error_banner"),
             AnyView(
                 StatusBanner{
                     .kind = status_banner::Success{.autoDismiss = true},
                     .title = L10n::device_management_module_overview_delete_other_device_success_title(name),
                     .isPresented = deviceListBinding(weak, &ListModel::showsOtherDeviceSuccessBanner)})
                 .accessibilityIdentifier("device_management_delete_other_success_banner")});
        sections.emplace_back("banners", Section({}, plainTextCase(std::move(banners))));
    }

    // A list that could not be loaded says so, with a way to try again.
    if (const auto& failure = model.error.value(); failure && ListModel::showsLoadErrorRow(*failure))
        sections.emplace_back(
            "load_error",
            Section({AnyView(ErrorCell{.image = assetImage("Icons/Assets/GenericUnavailable/Outlined-30"),
                                       .imageBackground = ColorAssets::backgroundElement(),
                                       .title = L10n::generic_data_loading_error_title(),
                                       .description = L10n::generic_data_loading_error_message(),
                                       .action =
                                           [weak] {
                                               // Retrying is the same call as on appearing and on
                                               // refreshing. The device sections can stay below the
                                               // error row, because a failed load changes the error
                                               // and not the devices loaded before.
                                               if (auto m = weak.lock())
                                                   m->loadDevices();
                                           }})
                         .accessibilityIdentifier("device_management_load_error")}));

    auto addLabel =
        HStack({.alignment = VAlign::center},
               {assetImage("Icons/Actions/Add/Filled-30").foregroundColor(ColorAssets::standardMain500()),
                Text(L10n::device_management_module_overview_add_device_section_title())
                    .font(deviceListBody(Font::Weight::medium))
                    .foregroundColor(ColorAssets::typographyText())})
            .padding(Edges::vertical, 4);
    // This section depends on no loaded data, so a device can be added while the list is still
    // loading or after it failed to load.
    sections.emplace_back("add_device",
                          Section({NavigationLink(std::move(addLabel), [&appCore] {
                                       // The destination is looked up by URL when the link builds
                                       // it; DeviceManagementModule maps this link to
                                       // AddDeviceView.
                                       return appCore.view(
                                           device_management::url(DeviceManagementDeepLink::addDevice));
                                   }).accessibilityIdentifier("device_management_add_device_row")}));

    // There is no current device until a load has delivered one, and the section is absent until
    // then. The row closure copies the device, since the reference points into a published value
    // that the next load replaces.
    if (const auto& current = model.currentDevice.value())
        sections.emplace_back(
            "current_device",
            Section(
                {AnyView(
                     DeviceRow{
                         *current,
                         [device = *current, weak] {
                             // The confirmation of this device has a button title of its own,
                             // unlike the other rows, which repeat the plain delete title. A fixed
                             // identifier is enough because the section holds a single row.
                             return AnyView(DeleteDeviceButton{
                                 device.displayName,
                                 L10n::
                                     device_management_module_overview_delete_this_device_confirmation_button_title(),
                                 deletionOf(weak, device), "device_management_delete_current"});
                         }})
                     .accessibilityIdentifier("device_management_current_device")},
                sectionHeader(L10n::device_management_module_overview_current_device_section_title())));

    // A list not yet loaded and an empty list both leave the section out, so its header does not
    // stand over nothing. Deleting the only other device, for example, leaves an empty vector in
    // the model and the whole section goes.
    if (const auto& others = model.otherDevices.value(); others && !others->empty())
        sections.emplace_back(
            "other_devices",
            Section(
                {ForEach(
                    *others, [](const Device& device) { return device.id; },
                    [weak](const Device& device) {
                        // Rows are keyed by device id, not by position. When d2 is removed from d2
                        // and d3, the row of d3 keeps its identity, and with it the state of its
                        // confirmation dialog.
                        return AnyView(
                                   DeviceRow{
                                       device,
                                       [device, weak] {
                                           // The device is copied into the closure because the
                                           // parameter is only a reference for the length of the
                                           // call. The id in the identifier keeps the buttons
                                           // apart: device d2 gives
                                           // device_management_delete_other_d2.
                                           return AnyView(DeleteDeviceButton{
                                               device.displayName,
                                               L10n::device_management_module_overview_delete_button_title(),
                                               deletionOf(weak, device),
                                               "device_management_delete_other_" + device.id});
                                       }})
                            .accessibilityIdentifier("device_management_other_device_" + device.id);
                    })},
                sectionHeader(L10n::device_management_module_overview_other_devices_section_title())));

    // The order in which sections were added is their order on screen. The vector is moved from
    // here and must not be read afterwards.
    AnyView screen = themedListStyle(List({detail::forEach(std::move(sections))}));
    screen = dynamicToolbar(transparentNavigationBar(screen));
    screen = screen.navigationTitle(L10n::device_management_module_overview_title())
                 .navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
    // One overlay covers the load, both kinds of deletion and the wait after logging out, since
    // the model folds them into isLoading.
    screen = loadingOverlay(screen, {model.isLoading.value()}, 0);
    const auto load = [weak] {
        if (auto m = weak.lock())
            m->loadDevices();
    };
    // Creating the model loads nothing, so this call brings the first list. It also runs when the
    // screen appears again.
    screen = screen.onAppear(load);
    screen = refreshableOnSupportedOS(screen, load);
    // A failed load without connection or with a server error is shown full screen.
    screen = multiPurposeError(screen, deviceListBinding(weak, &ListModel::error), true,
                               ErrorModifierAction{ErrorModifierAction::defaultClose{}}, true,
                               ErrorModifierAction{ErrorModifierAction::defaultBack{}}, false,
                               ErrorModifierAction{ErrorModifierAction::defaultBack{}});
    // A failed deletion of another device sets otherDeviceError in each case, but the model raises
    // the banner only when the failure is neither a lost connection nor a server error. A 404
    // therefore gives the banner, and a 500 is left to this modifier.
    screen = multiPurposeError(screen, deviceListBinding(weak, &ListModel::otherDeviceError), true,
                               ErrorModifierAction{ErrorModifierAction::defaultClose{}}, true,
                               ErrorModifierAction{ErrorModifierAction::defaultBack{}}, false,
                               ErrorModifierAction{ErrorModifierAction::defaultBack{}});
    // This call passes false where the two above pass true for the second switch. For this device
    // the model itself raises the failure screen on a server error, so a 500 is already shown by
    // the cover below.
    screen = multiPurposeError(screen, deviceListBinding(weak, &ListModel::currentDeviceError), true,
                               ErrorModifierAction{ErrorModifierAction::defaultClose{}}, false,
                               ErrorModifierAction{ErrorModifierAction::defaultBack{}}, false,
                               ErrorModifierAction{ErrorModifierAction::defaultBack{}});
    screen = screen.fullScreenCover(
        deviceListBinding(weak, &ListModel::showsCurrentDeviceErrorScreen), [&appCore, weak]() -> AnyView {
            // The model may be gone by the time the cover is built; the name is then empty.
            auto m = weak.lock();
            CurrentDeviceDeletionResultView::State state{CurrentDeviceDeletionResultView::Kind::error,
                                                         m ? m->deletedDeviceName.peek() : std::string(),
                                                         [weak] {
                                                             // Closing the failure screen just clears its flag.
                                                             // The user is back on the unchanged list and can try
                                                             // the deletion again.
                                                             if (auto m = weak.lock())
                                                                 m->showsCurrentDeviceErrorScreen = false;
                                                         }};
            // The state travels inside a std::any, and the module casts it back to exactly
            // CurrentDeviceDeletionResultView::State. With another type in it the module would
            // return no view.
            return appCore.view(
                device_management::url(DeviceManagementDeepLink::currentDeviceDeletionFailure),
                std::any(std::move(state)));
        });
    screen = screen.fullScreenCover(
        deviceListBinding(weak, &ListModel::showsCurrentDeviceSuccessScreen), [&appCore, weak]() -> AnyView {
            auto m = weak.lock();
            // The kind has to agree with the URL used below: the module treats the success and
            // failure links alike, and the view chooses its look by the kind alone.
            CurrentDeviceDeletionResultView::State state{CurrentDeviceDeletionResultView::Kind::success,
                                                         m ? m->deletedDeviceName.peek() : std::string(),
                                                         [weak] {
                                                             // After a success the button does more than close
                                                             // the cover: logOutAfterDeletion clears the flag
                                                             // itself and then sends the logout route.
                                                             if (auto m = weak.lock())
                                                                 m->logOutAfterDeletion();
                                                         }};
            return appCore.view(
                device_management::url(DeviceManagementDeepLink::currentDeviceDeletionSuccess),
                std::any(std::move(state)));
        });
    return screen.accessibilityIdentifier(identifier);
}

} // namespace hvk
