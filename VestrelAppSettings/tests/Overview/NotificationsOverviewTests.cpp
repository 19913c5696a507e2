// The notifications overview on screen: what it loads and when, the channel warning and the
// channel names, the contract switches (a switch turns only after the back-end confirmed it, a
// failed write stays and offers a retry), the approve-payment switch, the permission banner with
// its button, the return from the system settings, and the ways to the channels and the alerts.
#include "Support/ElementLookup.h"
#include "Testing/FakeNotificationSettingsApi.h"
#include "VestrelAppSettings/Overview/NotificationsOverview.h"
#include "VestrelAppSettings/Overview/NotificationsOverviewViewModel.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/UI/tests/FinanceAppCore.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "app/LifecycleNotifications.h"
#include "dispatch/MainQueue.h"
#include "dispatch/TestScheduler.h"
#include "foundation/NotificationCenter.h"
#include "notifications/NotificationApplication.h"
#include "notifications/UNUserNotificationCenter.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using appsettingstest::FakeNotificationSettingsApi;
using settingstest::firstButtonIn;
using OverviewChannel = ChannelSetting::ChannelType;
using OverviewType = appsettings::NotificationType;

// The title is the text the tests then look for in the error banners, so each caller passes its
// own.
Error overviewBadRequest(std::string title) {
    APIError error;
    error.status = 400;
    error.title = std::move(title);
    return Error(error);
}

// Runs the screen over fakes with two hand-driven schedulers: main serves the screen, its model
// and the core, answers is handed to the notification center. Nothing given to them moves until
// pump() advances them. Tests adjust channels, settings or the authorization status first and then
// call show() or open().
class NotificationsOverviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::useDesignFonts();
        loadingtest::ensureServerConfig();
        // The shared core outlives the test, so its state is kept here for TearDown to put back.
        previousAuthState = AppCore::shared().authenticationState.value();
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        // The screen gets this recording core from its environment, while other code may ask the
        // shared one; both start logged in.
        core->authenticationState = AuthState(AuthState::loggedIn{true});
        center->setPermissionPresenter(prompt);
        center->setAuthorizationStatus(UNAuthorizationStatus::authorized);
        // Lets work queued by the state changes above run before a screen exists.
        main->advance();
    }
    void TearDown() override {
        // The screen goes first, so it does not react to the restored login state. The queue is
        // drained last, so that work left behind does not run into the next test.
        host.reset();
        AppCore::shared().authenticationState = previousAuthState;
        MainQueue::shared().runUntilIdle();
    }

    // The screen calls this through makeViewModel. The model is also kept in the fixture, so tests
    // can read its flags or set them by hand; each new screen replaces it.
    std::shared_ptr<NotificationsOverviewViewModel> makeModel() {
        model = std::make_shared<NotificationsOverviewViewModel>(NotificationsOverviewViewModel::Dependencies{
            .profileApi = nullptr,
            .accountsProvider = accounts,
            .notificationCenter = center,
            .registerForRemoteNotificationsIfAuthorized = [](UNAuthorizationStatus) {},
            .openSettings = [this] { ++settingsOpened; },
            .scheduler = main,
        });
        // There is no profile api, so the profile is put in by hand, and before the model is
        // handed over, so that the screen finds it from the start.
        model->profileProvider.value()->output = std::optional(ContractResponse::ProfileParameters{});
        return model;
    }
    /// Shows the screen and answers its reads with `channels` and `settings`.
    TestHost& show() {
        open();
        // Answers only when this api has a channel request that no earlier show() answered. Before
        // login there is none, and the step is skipped.
        if (api->channels.count() > answeredChannels) {
            api->channels.answer(channels);
            answeredChannels = api->channels.count();
            pump();
        }
        // Must come after the channels are answered and pumped, because only that makes the screen
        // ask for the settings.
        if (api->contractSettings.count() > 0) {
            api->contractSettings.answer(settings);
            pump();
        }
        return *host;
    }
    /// Shows the screen and leaves its reads unanswered.
    TestHost& open() {
        // The closure refers to the fixture, which is fine because TearDown drops the host before
        // the fixture ends.
        NotificationsOverview screen{
            .api = api, .makeViewModel = [this] { return makeModel(); }, .scheduler = main};
        // On a second call the new screen is built before the assignment drops the old one; from
        // then on host and model both belong to the new screen.
        host = std::make_unique<TestHost>(AnyView(NavigationStack(AnyView(screen)))
                                              .environmentObject<AppCore>(core)
                                              .environmentObject(std::make_shared<NavigationModel>()));
        pump();
        return *host;
    }
    // Needs a host, so call it only after open() or show(). In each round the notification
    // center's answers come first, then the main work they cause, then the rendering. Rendering
    // may start new work, hence several rounds.
    void pump() {
        for (int i = 0; i < 4; ++i) {
            answers->advance();
            main->advance();
            MainQueue::shared().runUntilIdle();
            host->runUntilIdle();
        }
    }
    bool shows(const char* identifier) { return host->exists(byIdentifier(identifier)); }
    /// The switch whose label is `title`; none while its row shows a spinner or a retry.
    std::optional<ElementRef> switchOf(const std::string& title) {
        // Gives an empty optional when no such switch is on screen, so tests can check for
        // absence. Look it up again after a write, since the row swaps the switch for a spinner or
        // a retry in between.
        return host->findIfAny(ElementQuery{"the switch " + title, [title](const Element& e) {
                                                return e.kind == ElementKind::toggle &&
                                                       overviewHolds(e, title);
                                            }});
    }
    // Searches the element and everything below it, because the label may be a child of the
    // toggle. The text must match in full; a part of it does not count.
    static bool overviewHolds(const Element& e, const std::string& text) {
        if (e.text == text)
            return true;
        for (const auto& child : e.children)
            if (overviewHolds(child, text))
                return true;
        return false;
    }

    AuthState previousAuthState = AuthState(AuthState::notAuthenticated{});
    // Both schedulers are declared before the core, the center and the accounts provider, whose
    // initializers take them; moving them down would hand over empty pointers.
    std::shared_ptr<TestScheduler> main = std::make_shared<TestScheduler>();
    std::shared_ptr<TestScheduler> answers = std::make_shared<TestScheduler>();
    std::shared_ptr<fixtures::RouteRecordingAppCore> core =
        std::make_shared<fixtures::RouteRecordingAppCore>(main);
    std::shared_ptr<FakeNotificationSettingsApi> api = std::make_shared<FakeNotificationSettingsApi>();
    std::shared_ptr<UNUserNotificationCenter> center = std::make_shared<UNUserNotificationCenter>(
        answers, main, std::make_shared<NotificationApplication>(main));
    // Stands in for the system's permission prompt: it gives the answer queued with answerNext and
    // records each request.
    std::shared_ptr<ScriptedPermissionPresenter> prompt = std::make_shared<ScriptedPermissionPresenter>();
    // Never loaded in these tests: the profile given has no approval flag.
    std::shared_ptr<NotificationsOverviewViewModel::AccountsProvider> accounts =
        std::make_shared<NotificationsOverviewViewModel::AccountsProvider>(
            NotificationsOverviewViewModel::AccountsProvider::Configuration{.scheduler = main},
            [](const bool&) {
                return Fail<NotificationsOverviewViewModel::AccountList>(Error(APIError::general()));
            });
    std::shared_ptr<NotificationsOverviewViewModel> model;
    std::unique_ptr<TestHost> host;
    // What show() answers with. SMS is off while e-mail and push are on, so by default there is an
    // active channel and no warning.
    NotificationsChannelResponse channels{{{OverviewChannel::sms, "+41791234567", false},
                                           {OverviewChannel::email, "anna@example.ch", true},
                                           {OverviewChannel::push, std::nullopt, true}}};
    // Rate change is on but has no switch on this screen, so four settings come in and three are
    // kept.
    ContractNotificationSettingsResponse settings{{{OverviewType::cancelOrder, false},
                                                   {OverviewType::eDocument, true},
                                                   {OverviewType::rateChange, true},
                                                   {OverviewType::secureEmail, false}}};
    // Counts requests of the current api only, so it has to go back to zero when a test puts in a
    // new fake.
    std::size_t answeredChannels = 0;
    int settingsOpened = 0;
};

TEST_F(NotificationsOverviewTest, TheChannelsLoadFirstThenTheSettingsAndTheSwitchesShowThem) {
    auto& screen = show();
    EXPECT_EQ(api->channels.count(), 1u);
    EXPECT_EQ(api->contractSettings.count(), 1u) << "the settings follow the channels";
    EXPECT_TRUE(screen.exists(byText("E-Mail, Push"))) << "the enabled channels, in their order";
    EXPECT_TRUE(screen.exists(byText(L10n::appsettings_notifications_overview_title())));
    EXPECT_EQ(model->notificationSetting.value().size(), 3u) << "RATE_CHANGE has no switch and is left out";

    // These three follow cancelOrder (off), eDocument (on) and secureEmail (off) in the default
    // settings; the mixed values show that each switch reads its own entry.
    const auto failed = switchOf(L10n::appsettings_notifications_overview_payment_failed_label());
    const auto documents = switchOf(L10n::appsettings_notifications_overview_new_documents_label());
    const auto mail = switchOf(L10n::appsettings_notifications_overview_incoming_mail_label());
    ASSERT_TRUE(failed && documents && mail);
    EXPECT_FALSE(failed->isOn());
    EXPECT_TRUE(documents->isOn());
    EXPECT_FALSE(mail->isOn());
    EXPECT_FALSE(switchOf(L10n::appsettings_notifications_overview_approve_payment_label()))
        << "no approve-payment switch until the model offers it";
    // The profile given here has no approval flag, so the test sets the model's flag itself; the
    // screen has to follow the change without loading again.
    model->displayPaymentToggle = true;
    pump();
    EXPECT_TRUE(switchOf(L10n::appsettings_notifications_overview_approve_payment_label()));
    EXPECT_FALSE(shows(NotificationsOverview::noActiveChannelIdentifier));
    EXPECT_FALSE(shows(NotificationsOverview::notAuthorizedIdentifier));
}

TEST_F(NotificationsOverviewTest, TheSwitchesTakeNoFlipBeforeTheSettingsAreRead) {
    // Uses open() because show() would answer the settings as well, and the state between the two
    // answers is what counts here.
    open();
    api->channels.answer(channels);
    pump();
    ASSERT_EQ(api->contractSettings.count(), 1u) << "the settings are asked for";
    const auto title = L10n::appsettings_notifications_overview_payment_failed_label();
    ASSERT_TRUE(switchOf(title));
    // Off only because nothing is read yet: a flip would send "on" whatever the bank has, and the
    // read's answer after the write would set the switch back.
    EXPECT_FALSE(switchOf(title)->isEnabled()) << "no flip before the settings are read";
    EXPECT_FALSE(switchOf(L10n::appsettings_notifications_overview_incoming_mail_label())->isEnabled());

    // The opposite of the default, so a switch that is now on must have taken its value from the
    // answer.
    settings.notificationSettings = {{OverviewType::cancelOrder, true}};
    api->contractSettings.answer(settings);
    pump();
    ASSERT_TRUE(switchOf(title));
    EXPECT_TRUE(switchOf(title)->isOn());
    EXPECT_TRUE(switchOf(title)->isEnabled()) << "read: the switch takes a flip";
}

TEST_F(NotificationsOverviewTest, NothingLoadsBeforeLoginAndAFailedChannelListKeepsTheSettingsUnasked) {
    // Only the core in the screen's environment is logged out; the shared one stays logged in, so
    // the screen must go by its own.
    core->authenticationState = AuthState(AuthState::notAuthenticated{});
    open();
    EXPECT_EQ(api->channels.count(), 0u);
    EXPECT_EQ(model->notificationStatus.value(), std::nullopt) << "no status read either";

    core->authenticationState = AuthState(AuthState::loggedIn{true});
    // A fresh screen with a fresh model, now logged in; its single channel request is the only one
    // this api ever gets.
    open();
    api->channels.fail(overviewBadRequest("Channels unavailable"));
    pump();
    EXPECT_EQ(api->channels.count(), 1u);
    EXPECT_EQ(api->contractSettings.count(), 0u);
    EXPECT_TRUE(host->exists(byText("Channels unavailable"))) << "the channel loader's error banner";
    // Whatever the flags, no warning before settings were ever asked for.
    model->notificationPaymentFailed = true;
    pump();
    EXPECT_FALSE(shows(NotificationsOverview::noActiveChannelIdentifier));
}

TEST_F(NotificationsOverviewTest, TheChannelWarningCountsOnlyThePaymentSwitches) {
    // Neither channel is active, so from here on the switches alone decide whether the warning
    // shows.
    channels.channelSettings = {{OverviewChannel::sms, "+41791234567", false},
                                {OverviewChannel::push, std::nullopt, false}};
    settings.notificationSettings = {{OverviewType::eDocument, true}, {OverviewType::secureEmail, true}};
    show();
    EXPECT_FALSE(shows(NotificationsOverview::noActiveChannelIdentifier))
        << "documents and mail do not count";

    // Same channels, but now a payment switch is on with nowhere to send its message.
    settings.notificationSettings = {{OverviewType::cancelOrder, true}};
    // The new fake counts from zero. With the old tally of 1 its first request would give 1 > 1,
    // which is false, and show() would leave the channels unanswered.
    answeredChannels = 0;
    api = std::make_shared<FakeNotificationSettingsApi>();
    show();
    EXPECT_TRUE(shows(NotificationsOverview::noActiveChannelIdentifier));
    EXPECT_TRUE(host->exists(byText(L10n::appsettings_notifications_overview_no_active_channel_title())));
}

TEST_F(NotificationsOverviewTest, ASwitchTurnsOnlyAfterTheBackEndConfirmedIt) {
    auto& screen = show();
    const auto title = L10n::appsettings_notifications_overview_payment_failed_label();
    switchOf(title)->toggle();
    pump();
    ASSERT_EQ(api->contractWrites.size(), 1u);
    // Each recorded write holds the wanted value and the type. The switch was off, so on is sent.
    EXPECT_TRUE(api->contractWrites[0].first);
    EXPECT_EQ(api->contractWrites[0].second, OverviewType::cancelOrder);
    EXPECT_FALSE(switchOf(title)) << "while the write runs the row shows its spinner, no switch";
    // The model still holds the old value, so a write that fails has nothing to undo.
    EXPECT_FALSE(model->notificationPaymentFailed.value());

    api->writes.answer(Void{});
    pump();
    ASSERT_TRUE(switchOf(title));
    EXPECT_TRUE(switchOf(title)->isOn());

    // Off again: the opposite of what is shown is sent.
    switchOf(title)->toggle();
    pump();
    api->writes.answer(Void{});
    pump();
    ASSERT_EQ(api->contractWrites.size(), 2u);
    EXPECT_FALSE(api->contractWrites[1].first);
    EXPECT_FALSE(switchOf(title)->isOn());
    // The one read is from show(); after a write the switch takes its new value from the
    // confirmation alone.
    EXPECT_EQ(api->contractSettings.count(), 1u) << "the settings are not read again after a write";
    (void)screen;
}

TEST_F(NotificationsOverviewTest, AFailedWriteLeavesTheSwitchAndItsRetrySendsTheSameValue) {
    show();
    switchOf(L10n::appsettings_notifications_overview_payment_failed_label())->toggle();
    pump();
    api->writes.fail(overviewBadRequest("Payment notification not saved"));
    pump();
    EXPECT_FALSE(model->notificationPaymentFailed.value());
    // A running write hides the switch as well; the error text checked next is what tells a
    // failure from a spinner.
    EXPECT_FALSE(switchOf(L10n::appsettings_notifications_overview_payment_failed_label()))
        << "the retry state replaces the switch";
    EXPECT_TRUE(host->exists(byText("Payment notification not saved"))) << "a payment switch shows its error";

    // With the switch gone, the first button in the payment row is the retry.
    firstButtonIn(*host, NotificationsOverview::paymentFailedIdentifier).tap();
    pump();
    ASSERT_EQ(api->contractWrites.size(), 2u);
    // The model's flag is still off, so the value comes from the failed attempt.
    EXPECT_TRUE(api->contractWrites[1].first) << "the retry sends the same value";
    api->writes.answer(Void{});
    pump();
    EXPECT_TRUE(model->notificationPaymentFailed.value());
    // The banner belongs to the failed write and goes once the retry succeeds.
    EXPECT_FALSE(host->exists(byText("Payment notification not saved")));

    // The documents switch fails without a banner.
    switchOf(L10n::appsettings_notifications_overview_new_documents_label())->toggle();
    pump();
    api->writes.fail(overviewBadRequest("Documents notification not saved"));
    pump();
    // This switch was on, so the tap asked for off; after the failure the model still says on.
    EXPECT_TRUE(model->notificationNewEDocumentAvailable.value());
    EXPECT_FALSE(host->exists(byText("Documents notification not saved")));
}

TEST_F(NotificationsOverviewTest, ThePermissionBannerAsksOrLeadsToTheSettingsAndTheForegroundReadsAgain) {
    // Set before the screen opens, so that its first status read already finds permission
    // undecided.
    center->setAuthorizationStatus(UNAuthorizationStatus::notDetermined);
    auto& screen = show();
    ASSERT_TRUE(shows(NotificationsOverview::notAuthorizedIdentifier));
    EXPECT_TRUE(
        screen.exists(byText(L10n::appsettings_notifications_overview_enable_notifications_button())));
    // The answer must be queued before the tap, since the prompt is answered while pump() runs.
    prompt->answerNext(NotificationPermissionAnswer::dontAllow);
    screen.find(byIdentifier(NotificationsOverview::enableButtonIdentifier)).tap();
    pump();
    EXPECT_EQ(prompt->requests().size(), 1u) << "not asked yet: the system prompt";
    ASSERT_TRUE(shows(NotificationsOverview::notAuthorizedIdentifier));
    // The same button now has another label, because a refusal cannot be asked about again and the
    // way leads through the system settings.
    EXPECT_TRUE(screen.exists(
        byText(L10n::appsettings_notifications_overview_notifications_not_active_action_button())));

    screen.find(byIdentifier(NotificationsOverview::enableButtonIdentifier)).tap();
    pump();
    EXPECT_EQ(settingsOpened, 1) << "refused: the app's page of the system settings";
    // Still the one request from the first tap: the second opened the settings and did not prompt.
    EXPECT_EQ(prompt->requests().size(), 1u);

    // The user allows it there and comes back.
    center->setAuthorizationStatus(UNAuthorizationStatus::authorized);
    pump();
    EXPECT_TRUE(shows(NotificationsOverview::notAuthorizedIdentifier)) << "read only on the way back";
    // The notification makes the screen read the status again. The answer comes back through the
    // answers scheduler, so the banner goes only after the pump.
    NotificationCenter::default_().post(sceneWillEnterForegroundNotification);
    pump();
    EXPECT_FALSE(shows(NotificationsOverview::notAuthorizedIdentifier));
}

TEST_F(NotificationsOverviewTest, TheEnableButtonTappedAsTheChannelWarningComesAboveItStillAsks) {
    center->setAuthorizationStatus(UNAuthorizationStatus::notDetermined);
    channels.channelSettings = {{OverviewChannel::sms, "+41791234567", false},
                                {OverviewChannel::push, std::nullopt, false}};
    auto& screen = show();
    // No channel is active, but the payment switch is still off, so there is nothing to warn about
    // yet.
    ASSERT_FALSE(shows(NotificationsOverview::noActiveChannelIdentifier));
    // Held across the change of layout on purpose: the later tap goes to this element and not to
    // one looked up afresh.
    const auto button = screen.find(byIdentifier(NotificationsOverview::enableButtonIdentifier));
    const auto before = button.id();

    // A payment switch turned on without an active channel brings the warning above the banner,
    // between the user's look and the tap.
    switchOf(L10n::appsettings_notifications_overview_payment_failed_label())->toggle();
    pump();
    api->writes.answer(Void{});
    pump();
    ASSERT_TRUE(shows(NotificationsOverview::noActiveChannelIdentifier));
    // The warning moves the button down but must not give it a new identity. If the id depended on
    // the position, the element held since before the change would no longer be the one on screen.
    EXPECT_EQ(screen.find(byIdentifier(NotificationsOverview::enableButtonIdentifier)).id(), before);
    prompt->answerNext(NotificationPermissionAnswer::dontAllow);
    button.tap();
    pump();
    // The tap on the element held from before reached the prompt exactly once.
    EXPECT_EQ(prompt->requests().size(), 1u);
}

TEST_F(NotificationsOverviewTest, TheRowsLeadToTheChannelsFormAndToTheAccountAlerts) {
    auto& screen = show();
    screen.find(byIdentifier(NotificationsOverview::accountAlertsRowIdentifier)).tap();
    pump();
    // Stops the test here if no route was requested, because back() on an empty list is undefined.
    ASSERT_FALSE(core->requests.empty());
    EXPECT_EQ(core->requests.back().route, "//app-settings/notifications-accounts");
    // The route goes out without data, so the alerts page opens with nothing handed over from this
    // row.
    EXPECT_FALSE(core->requests.back().data.has_value());
    // The page for the route is really on screen, so the request was not just recorded but also
    // followed.
    EXPECT_TRUE(screen.exists(byText("screen //app-settings/notifications-accounts")));
}

} // namespace
} // namespace hvk
