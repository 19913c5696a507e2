/*
 * Draws the screen for push, SMS and e-mail notifications and connects its controls to the form
 * and its view model. The body observes the form, the view model, the profile and the three
 * loaders, so a change in one of them draws the sections again from the current values. Push turns
 * go through the form, which saves them at once, while SMS, e-mail and the text fields change only
 * the view model until Done or leaving the screen. Callbacks hold the form and view model weakly
 * and do nothing once these are gone.
 */
#include "VestrelAppSettings/Channels/NotificationsChannelView.h"

#include "Channels/NotificationsChannelForm.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/BindingHelpers.h"
#include "VestrelCore/Extensions/ErrorBanners.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/CustomTextField.h"
#include "VestrelCore/UI/DoneButton.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelCore/UI/ReloadingToggle.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "ui/Views.h"

#include <string>
#include <utility>
#include <vector>

namespace hvk {

namespace {

using Form = NotificationsChannelForm;
using Tag = NotificationsChannelTextFieldTag;

/// The banner of a failed call: the back-end's own texts, or the generic text for a failure
/// that carries none (no connection, time-out), so that no failure goes unseen.
AnyView channelErrorBanner(const Error& error) {
    // The back-end's texts are tried first; the generic banner is built only when the error has
    // none, and it does not dismiss itself.
    if (errorBannerTexts(error))
        return statusBannerView(error);
    return AnyView(StatusBanner{.kind = status_banner::Warning{.autoDismiss = false},
                                .title = L10n::generic_error_message()});
}

// Loading outranks failure: while a new attempt runs with the last error still set, the switch
// shows loading and not retry.
ReloadingToggleStyle::State channelToggleState(bool loading, bool failed) {
    if (loading)
        return ReloadingToggleStyle::State::loading;
    if (failed)
        return ReloadingToggleStyle::State::retry;
    return ReloadingToggleStyle::State::active;
}

// Ties an alert's visibility to a plain flag of the view model, chosen by a member pointer so that
// the three alerts share this code. Once the view model is gone the flag reads as false and the
// alert counts as closed.
Binding<bool> channelModelFlag(const std::weak_ptr<NotificationsChannelViewModel>& weak,
                               bool NotificationsChannelViewModel::*flag) {
    return Binding<bool>(
        [weak, flag] {
            auto model = weak.lock();
            return model && (*model).*flag;
        },
        [weak, flag](bool value) {
            auto model = weak.lock();
            // Writing the value already held is ignored. The alert's button handlers clear the
            // flag too, so whichever write comes second causes no further redraw.
            if (!model || (*model).*flag == value)
                return;
            (*model).*flag = value;
            // The flags are plain values; the closed alert must still leave the screen.
            model->objectWillChange().send();
        });
}

// Lets a text field edit a published text of the view model. No notice is sent by hand as for the
// flags above, because assigning to a Published announces the change itself. Without the view
// model it reads as empty and drops what is written.
Binding<std::string> channelModelText(const std::weak_ptr<NotificationsChannelViewModel>& weak,
                                      Published<std::string> NotificationsChannelViewModel::*text) {
    return Binding<std::string>(
        [weak, text] {
            auto model = weak.lock();
            return model ? ((*model).*text).peek() : std::string();
        },
        [weak, text](std::string value) {
            if (auto model = weak.lock())
                (*model).*text = std::move(value);
        });
}

// Turns the form's single focus value into a yes or no for one field, so at most one field can be
// focused at a time.
Binding<bool> channelFieldFocus(const std::weak_ptr<Form>& weak, Tag tag) {
    return Binding<bool>(
        [weak, tag] {
            auto form = weak.lock();
            return form && form->focus.peek() == tag;
        },
        [weak, tag](bool focused) {
            auto form = weak.lock();
            if (!form)
                return;
            // A field that loses the focus clears it only while it is still the owner. Going from
            // phone to e-mail, the e-mail field may report first and set emailField; the phone
            // field's later false must then leave that value alone.
            if (focused)
                form->focus = tag;
            else if (form->focus.peek() == tag)
                form->focus = std::nullopt;
        });
}

// The texts are the same for all three channels; only the flag and the two handlers differ. The
// handlers go to the form's cancelAlert and confirmAlert, which also clear the flag.
AnyView channelAlert(AnyView content, Binding<bool> isPresented, std::function<void()> cancel,
                     std::function<void()> confirm) {
    return content.alert(L10n::appsettings_notifications_channels_alert_dialog_heading(), isPresented,
                         {AlertButton{L10n::appsettings_notifications_channels_alert_dialog_cancel_button(),
                                      ButtonRole::none, std::move(cancel)},
                          AlertButton{L10n::appsettings_notifications_channels_alert_dialog_confirm_button(),
                                      ButtonRole::none, std::move(confirm)}},
                         L10n::appsettings_notifications_channels_alert_dialog_message());
}

AnyView channelToggle(const std::string& label, Binding<bool> isOn, ReloadingToggleStyle style,
                      const char* identifier) {
    return style.makeBody({isOn, Text(label)}).accessibilityIdentifier(identifier);
}

// The row takes the warning colour as soon as the text is invalid, without waiting for Done; only
// the written error waits for that.
AnyView channelField(CustomTextField field, bool valid, Binding<bool> focused, const char* identifier) {
    return AnyView(std::move(field))
        .focused(std::move(focused))
        .listRowBackground(valid ? ColorAssets::backgroundSurface() : ColorAssets::semanticWarning100())
        .accessibilityIdentifier(identifier);
}

AnyView channelFieldError(const std::string& text, const char* identifier) {
    return Text(text)
        .foregroundColor(ColorAssets::semanticWarning500())
        .font(Typography::bodyRegularXS())
        .accessibilityIdentifier(identifier);
}

} // namespace

// Builds the whole screen from the current state. The order matters in one place: the form has to
// exist before the objects it owns can be observed.
AnyView NotificationsChannelView::body(ViewContext& cx) const {
    auto& navigation = cx.environmentObjectToActOn<NavigationModel>();
    // The navigation model is used only after a save has succeeded, which may be long after this
    // body ran, so it is held weakly.
    const std::weak_ptr<NavigationModel> weakNavigation = navigation.shared_from_this();
    // The form is made once and kept across redraws. A new one for each drawing would lose the
    // edits, the running loads and the memory of what was saved.
    auto form = cx.stateObject([services = services] { return std::make_shared<Form>(services); });
    // The screen keeps the form alive; its callbacks must not, or a form they are stored with
    // could never be released.
    const std::weak_ptr<Form> weak = form;
    const std::weak_ptr<NotificationsChannelViewModel> weakModel = form->viewModel;
    auto& state = cx.observedObject(form);
    auto& model = cx.observedObject(form->viewModel);
    auto& profile = cx.observedObject(model.profileParameters);
    auto& channels = cx.observedObject(form->notificationsOverviewProvider);
    auto& update = cx.observedObject(form->updateNotificationChannelsProvider);
    auto& devices = cx.observedObject(form->deviceRegisterProvider);
    (void)profile.output.value(); // the sections follow the profile

    // The retry action of the switches: it loads the channel list again and sends nothing.
    const auto reloadChannels = [weak] {
        if (auto f = weak.lock())
            f->notificationsOverviewProvider->reload(false);
    };
    const bool channelsLoading = channels.isLoading.value();
    const bool channelsFailed = channels.hasError.value();
    const bool showsFieldErrors = state.showsFieldErrors.value();
    (void)state.focus.value(); // the fields take the focus the form asks for

    std::vector<AnyView> sections;
    // A channel that is not permitted gets no section at all, rather than a disabled switch.
    if (model.pushChannelPermitted()) {
        const bool on = model.pushNotificationEnabled.value();
        // The switch reads the value of this drawing and writes through the form. It therefore
        // stays where it was when changePush refuses the turn, for example before a channel list
        // has arrived.
        Binding<bool> isOn([on] { return on; },
                           [weak](bool value) {
                               if (auto f = weak.lock())
                                   f->changePush(value);
                           });
        // A push turn is saved at once, so this switch shows the progress and failure of the save;
        // the SMS and e-mail switches show those of the channel list's load.
        auto toggle = channelToggle(
            L10n::appsettings_notifications_channels_push_notification_label(), isOn,
            {channelToggleState(update.isLoading.value(), update.hasError.value()), reloadChannels, 10},
            "appsettings_channels_push_switch");
        // Blocked while the channel list loads, because the answer replaces the channels in the
        // view model and a turn made meanwhile would act on the old ones.
        toggle = channelAlert(
            toggle.disabled(channelsLoading),
            channelModelFlag(weakModel, &NotificationsChannelViewModel::pushAlertPresented),
            [weak] {
                if (auto f = weak.lock())
                    f->cancelAlert(Form::Channel::push);
            },
            [weak] {
                if (auto f = weak.lock())
                    f->confirmAlert(Form::Channel::push);
            });
        sections.push_back(Section({toggle.listRowBackground(ColorAssets::backgroundSurface())}));
    }
    if (model.smsChannelPermitted()) {
        const bool on = model.smsNotificationEnabled.value();
        // This goes to the view model and not to the form, so turning SMS on or off sends nothing
        // by itself. That leaves time to enter a number before the list is saved.
        Binding<bool> isOn([on] { return on; },
                           [weakModel](bool value) {
                               if (auto m = weakModel.lock())
                                   m->setSmsNotificationEnabled(value);
                           });
        auto toggle = channelToggle(L10n::generic_notification_sms_label(), isOn,
                                    {channelToggleState(channelsLoading, channelsFailed), reloadChannels, 10},
                                    "appsettings_channels_sms_switch");
        toggle = channelAlert(
            toggle.disabled(channelsLoading),
            channelModelFlag(weakModel, &NotificationsChannelViewModel::smsAlertPresented),
            [weak] {
                if (auto f = weak.lock())
                    f->cancelAlert(Form::Channel::sms);
            },
            [weak] {
                if (auto f = weak.lock())
                    f->confirmAlert(Form::Channel::sms);
            });
        std::vector<AnyView> rows{toggle.listRowBackground(ColorAssets::backgroundSurface())};
        AnyView footer;
        // The number field and its footer exist only while SMS is on; switched off, the section is
        // the switch alone with an empty footer.
        if (on) {
            const bool valid = model.isPhoneNumberValid();
            // The length limit is wrapped around the text binding, so it applies to what is typed
            // before it reaches the view model.
            rows.push_back(channelField(
                CustomTextField{.text = maxLength(
                                    channelModelText(weakModel, &NotificationsChannelViewModel::phoneNumber),
                                    NotificationsChannelViewModel::phoneNumberMaxLength),
                                .placeholder = "",
                                .label = L10n::appsettings_notifications_channels_phone_number(),
                                .toNextResponder = [] {},
                                .onFocusOut = [] {},
                                .onFocusIn = [] {},
                                .keyboardType = KeyboardType::phonePad,
                                .isValidValue = false,
                                .alwaysVisibleClearButton = false,
                                .isBottomBorderVisible = true},
                valid, channelFieldFocus(weak, Tag::phoneNumberField), "appsettings_channels_phone_field"));
            std::vector<AnyView> lines;
            // Both conditions are needed: the first keeps the error back until a Done was blocked,
            // the second removes it as soon as the number is valid, although showsFieldErrors
            // stays set until a Done passes the check.
            if (showsFieldErrors && !valid)
                lines.push_back(
                    channelFieldError(L10n::appsettings_notifications_channels_invalid_phone_number_text(),
                                      "appsettings_channels_phone_error"));
            // The hint stays below the error instead of being replaced by it, so it can still be
            // read while the number is corrected.
            lines.push_back(Text(L10n::appsettings_notifications_channels_phone_number_hint_text())
                                .foregroundColor(ColorAssets::typographyTextSecondary())
                                .font(Typography::bodyRegularXS()));
            footer = VStack({.alignment = HAlign::leading, .spacing = 4}, std::move(lines))
                         .padding(Edges::vertical, 4);
        }
        sections.push_back(Section(std::move(rows), {}, footer));
    }
    if (model.emailChannelPermitted()) {
        const bool on = model.emailNotificationEnabled.value();
        // Works as for SMS: the view model alone changes, and the list is sent later.
        Binding<bool> isOn([on] { return on; },
                           [weakModel](bool value) {
                               if (auto m = weakModel.lock())
                                   m->setEmailNotificationEnabled(value);
                           });
        auto toggle = channelToggle(L10n::generic_notification_email_label(), isOn,
                                    {channelToggleState(channelsLoading, channelsFailed), reloadChannels, 10},
                                    "appsettings_channels_email_switch");
        toggle = channelAlert(
            toggle.disabled(channelsLoading),
            channelModelFlag(weakModel, &NotificationsChannelViewModel::emailAlertPresented),
            [weak] {
                if (auto f = weak.lock())
                    f->cancelAlert(Form::Channel::email);
            },
            [weak] {
                if (auto f = weak.lock())
                    f->confirmAlert(Form::Channel::email);
            });
        std::vector<AnyView> rows{toggle.listRowBackground(ColorAssets::backgroundSurface())};
        AnyView footer;
        // Here the footer holds nothing but the error. With e-mail on and a valid address, or
        // before a blocked Done, it stays empty.
        if (on) {
            const bool valid = model.isEmailValid();
            rows.push_back(channelField(
                CustomTextField{
                    .text = maxLength(channelModelText(weakModel, &NotificationsChannelViewModel::email),
                                      NotificationsChannelViewModel::emailMaxLength),
                    .placeholder = "",
                    .label = L10n::appsettings_notifications_channels_email_address(),
                    .toNextResponder = [] {},
                    .onFocusOut = [] {},
                    .onFocusIn = [] {},
                    .keyboardType = KeyboardType::emailAddress,
                    .isValidValue = false,
                    .alwaysVisibleClearButton = false,
                    .isBottomBorderVisible = true},
                valid, channelFieldFocus(weak, Tag::emailField), "appsettings_channels_email_field"));
            if (showsFieldErrors && !valid)
                footer = channelFieldError(L10n::appsettings_notifications_channels_invalid_email_text(),
                                           "appsettings_channels_email_error")
                             .padding(Edges::vertical, 4);
        }
        sections.push_back(Section(std::move(rows), {}, footer));
    }

    // Each part in a slot of its own: a save's or a load's error that comes above the list leaves
    // the identity of the switches alone, so the one touched at that moment still turns.
    std::vector<std::pair<std::string, AnyView>> stack;
    // The save's error stands above the load's, and both can show at once since each has its own
    // loader.
    if (const auto& error = update.error.value())
        stack.emplace_back("update_error", channelErrorBanner(*error).accessibilityIdentifier(
                                               "appsettings_channels_update_error"));
    // This banner has no generic text to fall back on. The same error also reaches networkFallback
    // below, through channelsError.
    if (const auto& error = channels.error.value())
        stack.emplace_back("load_error", statusBannerView(*error).accessibilityIdentifier(
                                             "appsettings_channels_load_error"));
    auto list = backport(List(std::move(sections))).listBackgroundHidden();
    // The overlay is given the loads of the channels and the devices. A running save is left out:
    // the push switch shows it, and the list stays in view.
    stack.emplace_back("list", loadingOverlay(list, {channelsLoading, devices.isLoading.value()}, 0));

    // Turning a channel on moves the keyboard to its field, but not while its alert is open: then
    // the focus waits for confirmAlert, and a cancelled alert never sets it. Turning a channel off
    // leaves the focus alone.
    auto screen = VStack({.alignment = HAlign::center, .spacing = 0}, {detail::forEach(std::move(stack))})
                      .onChange<bool>(model.smsNotificationEnabled.value(),
                                      [weak](const bool&, const bool& now) {
                                          auto f = weak.lock();
                                          if (f && now && !f->viewModel->smsAlertPresented)
                                              f->focus = Tag::phoneNumberField;
                                      })
                      .onChange<bool>(model.emailNotificationEnabled.value(),
                                      [weak](const bool&, const bool& now) {
                                          auto f = weak.lock();
                                          if (f && now && !f->viewModel->emailAlertPresented)
                                              f->focus = Tag::emailField;
                                      })
                      .onAppear([weak] {
                          // The login state is asked each time the screen appears and not when the
                          // body is built, so coming back after a login loads the profile and the
                          // channels too.
                          if (auto f = weak.lock())
                              f->appear(AppCore::shared().isLoggedIn());
                      })
                      .onDisappear([weak] {
                          if (auto f = weak.lock())
                              f->disappear();
                      });
    // Hands the load error to networkFallback as something it can both read and write, so that
    // clearing it there clears it in the loader and the banner above goes as well.
    const Binding<std::optional<Error>> channelsError(
        [weak]() -> std::optional<Error> {
            auto f = weak.lock();
            return f ? f->notificationsOverviewProvider->error.peek() : std::nullopt;
        },
        [weak](std::optional<Error> value) {
            if (auto f = weak.lock())
                f->notificationsOverviewProvider->error = std::move(value);
        });
    screen = networkFallback(screen, channelsError, false, true, true, nullptr, nullptr);
    // Done closes the presentation level the form is shown in; pushed onto a stack that no
    // level presents, it closes the form itself, so that Done never leaves it standing. It is the
    // bar's own item, not a cancellation: the leading side holds the stack's back chevron.
    const auto done = [weak, weakNavigation, pop = cx.dismiss()] {
        // The form decides whether the inner callback runs: with an invalid field it is never
        // stored, and after a failed save it is thrown away, so the screen stays open in both
        // cases.
        if (auto f = weak.lock())
            f->done([weakNavigation, pop] {
                // How to close is settled when the save has succeeded and not when Done is tapped,
                // as the presentation may have changed in between. If the navigation model is
                // gone, pop closes the form itself.
                auto navigation = weakNavigation.lock();
                if (navigation && navigation->isPresented())
                    navigation->dismiss();
                else
                    pop();
            });
    };
    screen = screen.toolbar({ToolbarItemAt(ToolbarPlacement::automatic, AnyView(DoneButton{done}))});
    // The background, title and identifier are put around the finished stack, so they stay the
    // same whether banners are showing or not.
    return screen.background(ColorAssets::backgroundDefault(), Edges::all)
        .navigationTitle(L10n::appsettings_notifications_channels_title())
        .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
        .accessibilityIdentifier(identifier);
}

} // namespace hvk
