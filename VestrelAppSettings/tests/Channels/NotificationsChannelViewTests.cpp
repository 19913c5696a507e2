// The channels form in the test host: which sections the profile shows, the push switch saving
// at once (and its alert's cancel saving the switch back off), the SMS alert and focus, Done
// blocked by an invalid field and closing only after the save succeeded, and leaving the form
// saving only what was not saved yet.
#include "Support/ElementLookup.h"
#include "Support/NotificationSettingsFakes.h"
#include "VestrelAppSettings/Channels/NotificationsChannelView.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace settingstest;
using Type = ChannelSetting::ChannelType;

// Searches the element and then its children depth first, and stops at the first exact match. A
// switch can carry its label in a nested text element, so looking at the element's own text would
// not be enough.
bool channelsElementHasText(const Element& element, const std::string& text) {
    if (element.text == text)
        return true;
    for (const auto& child : element.children)
        if (channelsElementHasText(child, text))
            return true;
    return false;
}

/// The switch labelled `label`.
ElementQuery channelSwitch(const std::string& label) {
    // The label is captured by copy because the query can outlive the argument. Since the element
    // must be a toggle, the query finds nothing once a spinner or a retry control has taken the
    // switch's place, even if the label is still on screen. Several tests rely on that.
    return {"switch " + label, [label](const Element& element) {
                return element.kind == ElementKind::toggle && channelsElementHasText(element, label);
            }};
}

// The three label helpers hand on a reference, and the case table further down stores it as a
// reference too. The string behind it has to outlive the test, so do not return a temporary here.
const std::string& smsLabel() {
    return L10n::generic_notification_sms_label();
}
const std::string& emailLabel() {
    return L10n::generic_notification_email_label();
}
const std::string& pushLabel() {
    return L10n::appsettings_notifications_channels_push_notification_label();
}

/// Shows the form while `on`; switching it off takes the form out of the tree, as closing its
/// level does.
struct ChannelsShown : ObservableObject {
    // Starts as true, so the form is there at the first render. A test assigns false to make it
    // leave.
    Published<bool> on{this, true};
};

// The flag is read through the context's observed object, so a change runs `body` again. Returning
// the empty view then removes the form, which is what sets off its save on leaving.
struct ChannelsHostView {
    std::shared_ptr<ChannelsShown> shown;
    NotificationsChannelView view;
    AnyView body(ViewContext& cx) const {
        return cx.observedObject(shown).on.value() ? AnyView(view) : EmptyView();
    }
};

// The host is declared last and so goes down first, while the fakes, the navigation and the
// session still exist. It is a pointer because it can only be built once the root has presented a
// level.
struct ChannelScreen {
    SettingsLoggedIn session;
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<FakeProfileApi> profile = std::make_shared<FakeProfileApi>();
    std::shared_ptr<FakeSettingsApi> settings = std::make_shared<FakeSettingsApi>();
    std::shared_ptr<FakeDevicesApi> devices = std::make_shared<FakeDevicesApi>();
    std::shared_ptr<NavigationModel> root = std::make_shared<NavigationModel>(scheduler);
    std::shared_ptr<ChannelsShown> shown = std::make_shared<ChannelsShown>();
    std::unique_ptr<TestHost> host;

    ChannelScreen() {
        fixtures::useDesignFonts();
        // Presenting comes before the host is built, because the level that goes into the
        // environment is the child this call creates. The settle after it runs without a host and
        // drives the scheduler alone.
        root->present(URL::parse("//app-settings/notifications-channels").value(), {},
                      NavigationModel::NavigationType::sheet);
        settle();
        // The lambdas copy the shared pointers instead of capturing `this`, so the form and the
        // tests work on the same fakes and the view does not depend on the address of this object.
        NotificationsChannelView view{{[s = settings] { return s; },
                                       [d = devices] { return d; },
                                       {[p = profile] { return p; }, scheduler}}};
        // The form sits in the level the root presented, as the overview shows it; it leaves the
        // tree when that level is dismissed.
        const auto level = root->child();
        // The environment gets the presented level, not the root. Done dismisses that level, and
        // the tests see it as `root->isPresenting` turning false. With the root in its place they
        // would no longer exercise the closing of a sheet.
        host = std::make_unique<TestHost>(AnyView(NavigationStack(AnyView(ChannelsHostView{shown, view})))
                                              .environmentObject(AppCore::sharedPointer())
                                              .environmentObject(level));
        settle();
    }
    // Scheduler and host can feed each other: scheduled work changes state, the host renders it,
    // and rendering may schedule more work. Several rounds let such a chain run out. The null
    // check is for the first call in the constructor, before there is a host.
    void settle() {
        for (int i = 0; i < 4; ++i) {
            scheduler->advance();
            if (host)
                host->runUntilIdle();
        }
    }
    // Answers the three requests that the appearance of the form has started, so it belongs after
    // construction. It settles once at the end, when all the answers have been given.
    void load(bool push, bool sms, bool email, std::vector<ChannelSetting> list) {
        profile->contract.succeed(settingsContract(push, sms, email));
        settings->channels.succeed(NotificationsChannelResponse{std::move(list)});
        devices->devices.succeed({});
        settle();
    }
    // E-mail is off but has a valid address, so a test can switch it on and save without typing.
    // SMS has none, so switching it on leaves an invalid field until a number is entered.
    void loadAll() {
        load(true, true, true,
             {{Type::push, std::nullopt, false},
              {Type::sms, std::nullopt, false},
              {Type::email, "anna@example.ch", false}});
    }
    // Turns the switch to the opposite of its present state, so a test has to know where it
    // stands. The switch is looked up on each call because a save or an error may have replaced
    // it.
    void flip(const std::string& label) {
        host->find(channelSwitch(label)).toggle();
        settle();
    }
    // Looks at the last presented entry alone, so an alert counts while nothing lies above it. The
    // check for empty comes first because `back()` on an empty list is undefined.
    bool alertShown() {
        const auto presented = host->presented();
        return !presented.empty() && presented.back().kind == PresentedInfo::Kind::alert;
    }
    // Asking for the alert button kind keeps a control in the form with the same title from being
    // tapped.
    void alertButton(const std::string& title) {
        host->find(byText(title) && byKind(ElementKind::alertButton)).tap();
        settle();
    }
    void tapDone() {
        host->find(byText(L10n::cards_replace_done_label())).tap();
        settle();
    }
    // Needs at least one save, so tests assert the count before calling it. The reference points
    // into the fake's own record of requests; use it at once instead of keeping it across another
    // save.
    const NotificationsChannelResponse& lastUpdate() { return settings->updates.requests->back(); }
};

TEST(NotificationsChannelView, AppearingLoadsAndTheProfileDecidesTheSections) {
    ChannelScreen screen;
    // Nothing has been answered at this point: the constructor has merely shown the form, so these
    // counts are the requests made by appearing.
    EXPECT_EQ(screen.profile->contract.count(), 1u);
    EXPECT_EQ(screen.settings->channels.count(), 1u);
    EXPECT_EQ(screen.devices->devices.count(), 1u) << "the devices load on every appearance";
    EXPECT_FALSE(screen.host->exists(byKind(ElementKind::toggle))) << "no section before the profile";
    // The profile permits SMS alone, so the push and e-mail sections must stay away even after all
    // the answers are in.
    screen.load(false, true, false, {{Type::sms, "+41 79 123 45 67", true}});
    EXPECT_FALSE(screen.host->exists(channelSwitch(pushLabel())));
    EXPECT_FALSE(screen.host->exists(channelSwitch(emailLabel())));
    ASSERT_TRUE(screen.host->exists(channelSwitch(smsLabel())));
    EXPECT_TRUE(screen.host->find(channelSwitch(smsLabel())).isOn());
    EXPECT_EQ(screen.host
                  ->find(byKind(ElementKind::textField) &&
                         byLabel(L10n::appsettings_notifications_channels_phone_number()))
                  .value(),
              "+41 79 123 45 67");
}

// Built by hand because `ChannelScreen` starts with a logged-in session.
TEST(NotificationsChannelView, BeforeTheLoginNeitherProfileNorChannelsLoad) {
    loadingtest::ensureServerConfig();
    // The core is shared by the whole process, so the state is set here rather than taken from
    // whatever an earlier test left behind.
    AppCore::shared().authenticationState = AuthState::notAuthenticated{};
    auto scheduler = std::make_shared<TestScheduler>();
    auto profile = std::make_shared<FakeProfileApi>();
    auto settings = std::make_shared<FakeSettingsApi>();
    auto devices = std::make_shared<FakeDevicesApi>();
    NotificationsChannelView view{{[settings] { return settings; },
                                   [devices] { return devices; },
                                   {[profile] { return profile; }, scheduler}}};
    TestHost host(AnyView(NavigationStack(AnyView(view)))
                      .environmentObject(AppCore::sharedPointer())
                      .environmentObject(std::make_shared<NavigationModel>(scheduler)));
    scheduler->advance();
    host.runUntilIdle();
    // The devices fake is left out of these counts, so the test says nothing about that request.
    EXPECT_EQ(profile->contract.count(), 0u);
    EXPECT_EQ(settings->channels.count(), 0u);
    EXPECT_FALSE(host.exists(byKind(ElementKind::toggle)));
}

TEST(NotificationsChannelView, PushSavesAtOnceAndCancellingItsAlertSavesItBackOff) {
    ChannelScreen screen;
    screen.loadAll();
    screen.flip(pushLabel());
    // The save is already out while the alert is still asking. Cancelling can therefore not hold
    // it back and has to send a second one.
    ASSERT_EQ(screen.settings->updates.count(), 1u) << "push is saved when it is turned";
    EXPECT_EQ(screen.lastUpdate().channelSettings.at(0), (ChannelSetting{Type::push, std::nullopt, true}));
    ASSERT_TRUE(screen.alertShown()) << "push on while SMS and e-mail are off";
    // Answers the first save before cancelling, so that the save back to off is a request of its
    // own and the spinner below belongs to it.
    screen.settings->updates.succeed(Void{});
    screen.settle();
    screen.alertButton(L10n::appsettings_notifications_channels_alert_dialog_cancel_button());
    EXPECT_FALSE(screen.alertShown());
    ASSERT_EQ(screen.settings->updates.count(), 2u) << "the back-end hears that push is off again";
    EXPECT_EQ(screen.lastUpdate().channelSettings.at(0), (ChannelSetting{Type::push, std::nullopt, false}));
    EXPECT_EQ(screen.lastUpdate().channelSettings.size(), 3u) << "each save carries the whole form, once";
    EXPECT_FALSE(screen.host->exists(channelSwitch(pushLabel()))) << "a spinner while it saves";
    // Once this answer is in, the switch takes the spinner's place again, and only then can its
    // state be read.
    screen.settings->updates.succeed(Void{});
    screen.settle();
    EXPECT_FALSE(screen.host->find(channelSwitch(pushLabel())).isOn());
}

TEST(NotificationsChannelView, ASaveThatFailsShowsItsErrorAndTheRetryState) {
    ChannelScreen screen;
    screen.loadAll();
    screen.flip(pushLabel());
    // The push save is still unanswered here. Its failure comes after the alert has closed, so the
    // error is not hidden behind it.
    screen.alertButton(L10n::appsettings_notifications_channels_alert_dialog_confirm_button());
    EXPECT_FALSE(screen.alertShown()) << "confirming closes the alert";
    screen.settings->updates.fail(settingsApiError(500, "Nicht gespeichert"));
    screen.settle();
    EXPECT_TRUE(screen.host->exists(byTextContaining("Nicht gespeichert")));
    EXPECT_FALSE(screen.host->exists(channelSwitch(pushLabel()))) << "the retry control replaces the switch";
    // Taken right before the SMS switch is turned, so the check measures what that one touch adds,
    // whatever was sent before.
    const auto saves = screen.settings->updates.count();
    screen.flip(smsLabel());
    EXPECT_EQ(screen.settings->updates.count(), saves) << "SMS is saved with Done, not by itself";
}

// A banner that comes or goes above a switch moves it. The user may already be touching it, so the
// switch must remain the same element and the touch must still count. One case adds a banner, the
// other removes one.
TEST(NotificationsChannelView, ASwitchTouchedAsAnErrorComesOrGoesAboveItStillTurns) {
    // `before` brings the form to the moment the user looks, `change` delivers the answer that
    // moves the layout, and `check` proves that the touch had its effect. `change` does not
    // settle; the loop does.
    struct Case {
        const char* name;
        std::function<void(ChannelScreen&)> before;
        const std::string& control;
        std::function<void(ChannelScreen&)> change; // between the user's look and the touch
        const char* banner;
        bool shown; // the banner after the change
        std::function<void(ChannelScreen&)> check;
    };
    const std::vector<Case> cases{
        {"the push save's failure comes above the SMS switch",
         [](ChannelScreen& s) {
             // Ends with the push save pending and the alert confirmed, so that `change` can let
             // the save fail with no alert in the way.
             s.loadAll();
             s.flip(pushLabel());
             s.alertButton(L10n::appsettings_notifications_channels_alert_dialog_confirm_button());
         },
         smsLabel(),
         [](ChannelScreen& s) { s.settings->updates.fail(settingsApiError(500, "Nicht gespeichert")); },
         "appsettings_channels_update_error", true,
         [](ChannelScreen& s) { EXPECT_TRUE(s.host->find(channelSwitch(smsLabel())).isOn()); }},
        {"the load error goes above the push switch with the retried list",
         [](ChannelScreen& s) {
             // The profile arrives but the list fails, so the sections appear with retry controls.
             // Tapping the one at the SMS switch starts a second list request, which `change`
             // answers. During that retry the banner must still be up and the push switch must
             // already be there, since the loop looks for both.
             s.profile->contract.succeed(settingsContract(true, true, true));
             s.settings->channels.fail(settingsApiError(400, "Nicht geladen"));
             s.devices->devices.succeed({});
             s.settle();
             firstButtonIn(*s.host, "appsettings_channels_sms_switch").tap();
             s.settle();
         },
         pushLabel(),
         [](ChannelScreen& s) {
             s.settings->channels.succeed(
                 NotificationsChannelResponse{{{Type::push, std::nullopt, false},
                                               {Type::sms, std::nullopt, false},
                                               {Type::email, "anna@example.ch", false}}});
         },
         "appsettings_channels_load_error", false,
         [](ChannelScreen& s) {
             // Push saves when it is turned, so one request is the proof that the late touch
             // reached the switch.
             ASSERT_EQ(s.settings->updates.count(), 1u) << "push is saved when it is turned";
             EXPECT_EQ(s.lastUpdate().channelSettings.at(0),
                       (ChannelSetting{Type::push, std::nullopt, true}));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChannelScreen screen;
        c.before(screen);
        // The banner must start in the opposite state. For the first case `shown` is true, so it
        // has to be absent here; otherwise the change would move nothing and the case would prove
        // nothing.
        ASSERT_NE(screen.host->exists(byIdentifier(c.banner)), c.shown);
        // This handle is taken before the layout changes and toggled after it, like a finger
        // already on its way. The fresh lookup below is used only to compare identities: if the
        // banner gave the switch a new one, the old handle would stand for an element that is
        // gone.
        const auto control = screen.host->find(channelSwitch(c.control));
        const auto before = control.id();
        c.change(screen);
        screen.settle();
        ASSERT_EQ(screen.host->exists(byIdentifier(c.banner)), c.shown);
        EXPECT_EQ(screen.host->find(channelSwitch(c.control)).id(), before);
        control.toggle();
        screen.settle();
        c.check(screen);
    }
}

TEST(NotificationsChannelView, SmsAloneAsksFirstAndMovesTheFocusOnlyOnceConfirmed) {
    ChannelScreen screen;
    screen.loadAll();
    screen.flip(smsLabel());
    ASSERT_TRUE(screen.alertShown());
    // The attribute comes as a pointer that may be null. A field without the attribute counts as
    // not focused, just like one that says false.
    const auto* focused = screen.host
                              ->find(byKind(ElementKind::textField) &&
                                     byLabel(L10n::appsettings_notifications_channels_phone_number()))
                              .element()
                              .attribute("focused");
    EXPECT_TRUE(!focused || *focused == "false") << "no focus while the alert asks";
    screen.alertButton(L10n::appsettings_notifications_channels_alert_dialog_confirm_button());
    // Looked up again, because the pointer from before describes the field as it was while the
    // alert was open.
    const auto* now = screen.host
                          ->find(byKind(ElementKind::textField) &&
                                 byLabel(L10n::appsettings_notifications_channels_phone_number()))
                          .element()
                          .attribute("focused");
    ASSERT_TRUE(now);
    EXPECT_EQ(*now, "true");

    // SMS is on after the confirmation, so the first flip turns it off and the second turns it on
    // alone again, which brings the alert back for the cancel path.
    screen.flip(smsLabel());
    screen.flip(smsLabel());
    ASSERT_TRUE(screen.alertShown());
    screen.alertButton(L10n::appsettings_notifications_channels_alert_dialog_cancel_button());
    EXPECT_FALSE(screen.host->find(channelSwitch(smsLabel())).isOn()) << "cancel turns SMS off again";
    EXPECT_EQ(screen.settings->updates.count(), 0u) << "nothing is sent for SMS by itself";
}

TEST(NotificationsChannelView, DoneIsBlockedByAnInvalidFieldAndClosesOnlyAfterTheSave) {
    ChannelScreen screen;
    screen.loadAll();
    screen.flip(emailLabel()); // alone: asks
    screen.alertButton(L10n::appsettings_notifications_channels_alert_dialog_confirm_button());
    screen.flip(smsLabel()); // e-mail is on: no alert
    EXPECT_FALSE(screen.alertShown());
    const auto phone = screen.host->find(byKind(ElementKind::textField) &&
                                         byLabel(L10n::appsettings_notifications_channels_phone_number()));
    // The number stops two digits short, while the e-mail address from the loaded list is valid.
    // Just one of the two error texts may therefore appear.
    phone.type("079 123 45");
    screen.settle();
    screen.tapDone();
    EXPECT_EQ(screen.settings->updates.count(), 0u) << "an invalid number is not saved";
    EXPECT_TRUE(screen.host->exists(byIdentifier("appsettings_channels_phone_error")));
    EXPECT_FALSE(screen.host->exists(byIdentifier("appsettings_channels_email_error")));
    EXPECT_TRUE(screen.root->isPresenting.value()) << "the form stays open";

    // Typing adds to what is in the field: "079 123 45" and " 67" give "079 123 45 67", the value
    // expected in the request below. The error has to go as soon as the number is complete,
    // without another tap on Done.
    screen.host
        ->find(byKind(ElementKind::textField) &&
               byLabel(L10n::appsettings_notifications_channels_phone_number()))
        .type(" 67");
    screen.settle();
    EXPECT_FALSE(screen.host->exists(byIdentifier("appsettings_channels_phone_error")));
    screen.tapDone();
    ASSERT_EQ(screen.settings->updates.count(), 1u);
    EXPECT_EQ(screen.lastUpdate().channelSettings,
              (std::vector<ChannelSetting>{{Type::push, std::nullopt, false},
                                           {Type::sms, "079 123 45 67", true},
                                           {Type::email, "anna@example.ch", true}}));
    // The request is out but unanswered. Closing now would lose the form, and with it the error,
    // if the save failed.
    EXPECT_TRUE(screen.root->isPresenting.value()) << "not before the save succeeded";
    screen.settings->updates.fail(settingsApiError(503, "Später versuchen"));
    screen.settle();
    EXPECT_TRUE(screen.root->isPresenting.value()) << "a failed save keeps the form open";
    EXPECT_TRUE(screen.host->exists(byTextContaining("Später versuchen")));

    // The failed save does not count as saved, so tapping Done again sends the same form a second
    // time.
    screen.tapDone();
    ASSERT_EQ(screen.settings->updates.count(), 2u);
    screen.settings->updates.succeed(Void{});
    screen.settle();
    EXPECT_FALSE(screen.root->isPresenting.value()) << "closed once saved";
}

/// The form pushed on a stack that no presentation level shows.
struct ChannelsPushingRoot {
    std::shared_ptr<ChannelsShown> pushed;
    NotificationsChannelView view;
    // The flag starts as true, so the link pushes the form without a tap. The getter returns the
    // value read in this render, while the setter writes to the shared object and so causes the
    // next one. The closures copy the pointer and the view and do not refer to this struct.
    AnyView body(ViewContext& cx) const {
        const bool on = cx.observedObject(pushed).on.value();
        const auto flag = pushed;
        return NavigationLink(
            Binding<bool>([on] { return on; }, [flag](bool value) { flag->on = value; }),
            [view = view] { return AnyView(view); }, Text("Channels"));
    }
};

// Here the navigation model in the environment is a fresh one that presents nothing. Dismissing a
// level cannot close the form, so Done has to take it off the stack.
TEST(NotificationsChannelView, DonePopsTheFormWhenNoPresentationLevelShowsIt) {
    SettingsLoggedIn session;
    auto scheduler = std::make_shared<TestScheduler>();
    auto profile = std::make_shared<FakeProfileApi>();
    auto settings = std::make_shared<FakeSettingsApi>();
    auto devices = std::make_shared<FakeDevicesApi>();
    auto pushed = std::make_shared<ChannelsShown>();
    NotificationsChannelView view{{[settings] { return settings; },
                                   [devices] { return devices; },
                                   {[profile] { return profile; }, scheduler}}};
    fixtures::useDesignFonts();
    TestHost host(AnyView(NavigationStack(AnyView(ChannelsPushingRoot{pushed, view})))
                      .environmentObject(AppCore::sharedPointer())
                      .environmentObject(std::make_shared<NavigationModel>(scheduler)));
    const auto settle = [&] {
        for (int i = 0; i < 4; ++i) {
            scheduler->advance();
            host.runUntilIdle();
        }
    };
    settle();
    // The stack reports its depth as text: "2" is the root with the form on it, "1" the root
    // alone. A missing attribute becomes an empty string, which equals neither and fails the check
    // instead of crashing.
    const auto depth = [&] {
        const auto* value = host.find(byKind(ElementKind::navigationStack)).element().attribute("depth");
        return value ? *value : std::string();
    };
    ASSERT_EQ(depth(), "2");
    profile->contract.succeed(settingsContract(true, true, true));
    // Push alone and switched off leaves no field to be invalid, so Done goes straight to the
    // save. It sends one even though nothing was changed.
    settings->channels.succeed(NotificationsChannelResponse{{{Type::push, std::nullopt, false}}});
    devices->devices.succeed({});
    settle();
    host.find(byText(L10n::cards_replace_done_label())).tap();
    settle();
    ASSERT_EQ(settings->updates.count(), 1u);
    EXPECT_EQ(depth(), "2") << "not before the save succeeded";
    settings->updates.succeed(Void{});
    settle();
    EXPECT_EQ(depth(), "1") << "the form is popped";
    // The pop must also come back through the link's binding. If the flag stayed true, the next
    // render would ask for the form again.
    EXPECT_FALSE(pushed->on.value());
}

TEST(NotificationsChannelView, LeavingSavesOnlyWhatWasNotSavedYet) {
    {
        // Done has already saved when the form leaves, so the count must stay at one. A second
        // request would mean that leaving ignores what was saved.
        ChannelScreen screen;
        screen.loadAll();
        screen.tapDone();
        screen.settings->updates.succeed(Void{});
        screen.settle();
        screen.shown->on = false; // the closed form leaves the tree
        screen.settle();
        EXPECT_EQ(screen.settings->updates.count(), 1u) << "Done's save is not sent twice";
    }
    {
        ChannelScreen screen;
        screen.loadAll();
        // E-mail is switched on with its loaded address and Done is not tapped. The change lives
        // in the form alone until the form is taken out of the tree.
        screen.flip(emailLabel());
        screen.alertButton(L10n::appsettings_notifications_channels_alert_dialog_confirm_button());
        screen.shown->on = false;
        screen.settle();
        ASSERT_EQ(screen.settings->updates.count(), 1u) << "an unsaved change goes out when the form goes";
        EXPECT_EQ(screen.lastUpdate().channelSettings.back(),
                  (ChannelSetting{Type::email, "anna@example.ch", true}));
        // Answers the save so that the screen is not torn down with a request pending.
        screen.settings->updates.succeed(Void{});
        screen.settle();
    }
}

TEST(NotificationsChannelView, TheFieldsKeepTheirLengthAndShowWhetherTheyAreValid) {
    ChannelScreen screen;
    // All three channels arrive switched on, so both text fields can be used without turning a
    // switch and answering its alert.
    screen.load(true, true, true,
                {{Type::push, std::nullopt, true},
                 {Type::sms, std::nullopt, true},
                 {Type::email, std::nullopt, true}});
    const auto phone = [&] {
        return screen.host->find(byKind(ElementKind::textField) &&
                                 byLabel(L10n::appsettings_notifications_channels_phone_number()));
    };
    // The pasted text has 24 characters and is cut after the 20th, which is a space. That space
    // stays in the field: the text is shortened, not trimmed.
    phone().paste("+41 79 123 45 67 89 0123");
    screen.settle();
    EXPECT_EQ(phone().value(), "+41 79 123 45 67 89 ") << "20 characters at most";
    const auto email = [&] {
        return screen.host->find(byKind(ElementKind::textField) &&
                                 byLabel(L10n::appsettings_notifications_channels_email_address()));
    };
    // 45 letters and the 11 characters of "@example.ch" make 56, of which 50 remain. The text is
    // plain ASCII, so its size in bytes equals its number of characters.
    email().paste(std::string(45, 'a') + "@example.ch");
    screen.settle();
    EXPECT_EQ(email().value().size(), 50u);
}

} // namespace
} // namespace hvk
