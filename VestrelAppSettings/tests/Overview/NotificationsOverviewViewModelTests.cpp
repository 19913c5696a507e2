// The overview's model: how the contract's settings set the four switches, when the switch for
// payments to approve is offered, the names of the active channels, and the system permission
// (read, asked for, or explained through the settings page) in each of its states.
#include "Testing/FakeAppSettingsProfileApi.h"
#include "VestrelAppSettings/Overview/NotificationsOverviewViewModel.h"
#include "VestrelCore/UI/tests/FakeAccount.h"
#include "dispatch/TestScheduler.h"
#include "notifications/NotificationApplication.h"
#include "notifications/UNUserNotificationCenter.h"
#include "reactive/Sources.h"
#include "reactive/Subjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using OverviewModel = NotificationsOverviewViewModel;
using fixtures::FakeAccount;

struct OverviewModelFixture {
    std::shared_ptr<TestScheduler> main = std::make_shared<TestScheduler>();
    std::shared_ptr<TestScheduler> answers = std::make_shared<TestScheduler>();
    std::shared_ptr<NotificationApplication> application = std::make_shared<NotificationApplication>(main);
    std::shared_ptr<UNUserNotificationCenter> center =
        std::make_shared<UNUserNotificationCenter>(answers, main, application);
    std::shared_ptr<ScriptedPermissionPresenter> prompt = std::make_shared<ScriptedPermissionPresenter>();
    std::shared_ptr<appsettingstest::FakeAppSettingsProfileApi> profile =
        std::make_shared<appsettingstest::FakeAppSettingsProfileApi>();
    // The accounts the route would answer; each load takes the current list.
    std::vector<std::shared_ptr<const AccountProtocol>> accounts;
    int accountLoads = 0;
    std::vector<UNAuthorizationStatus> registrations;
    int settingsOpened = 0;
    std::shared_ptr<OverviewModel> model;

    OverviewModelFixture() {
        center->setPermissionPresenter(prompt);
        OverviewModel::AccountsProvider::Configuration configuration;
        configuration.scheduler = main;
        auto accountsProvider =
            std::make_shared<OverviewModel::AccountsProvider>(configuration, [this](const bool&) {
                ++accountLoads;
                return Just(accounts).setFailureType<Error>();
            });
        model = std::make_shared<OverviewModel>(OverviewModel::Dependencies{
            .profileApi = profile,
            .accountsProvider = accountsProvider,
            .notificationCenter = center,
            .registerForRemoteNotificationsIfAuthorized =
                [this](UNAuthorizationStatus status) { registrations.push_back(status); },
            .openSettings = [this] { ++settingsOpened; },
            .scheduler = main,
        });
    }
    void settle() {
        for (int i = 0; i < 4; ++i) {
            answers->advance();
            main->advance();
        }
    }
    void loadProfile(bool paymentVisaEnabled) {
        profile->contract.profileParameters.actNotiPaymVisaEnabled = paymentVisaEnabled;
        model->profileProvider.value()->reload(true);
        settle();
    }
    std::vector<bool> flags() const {
        return {model->notificationPaymentFailed.value(), model->notificationApprovePayment.value(),
                model->notificationNewEDocumentAvailable.value(), model->notificationIncomingMail.value()};
    }
};

NotificationSetting overviewSetting(appsettings::NotificationType type, bool enabled) {
    return NotificationSetting{.type = type, .enabled = enabled};
}

TEST(NotificationsOverviewViewModelSettings, EachTypeSetsItsSwitchFromItsFirstEntryAndAbsentTypesKeepTheirs) {
    using T = appsettings::NotificationType;
    OverviewModelFixture f;
    EXPECT_EQ(f.flags(), (std::vector<bool>{false, false, false, false}));

    f.model->notificationSetting = std::vector<NotificationSetting>{};
    EXPECT_EQ(f.flags(), (std::vector<bool>{false, false, false, false})) << "an empty list changes nothing";

    f.model->notificationSetting = std::vector<NotificationSetting>{overviewSetting(T::cancelOrder, true),
                                                                    overviewSetting(T::paymentVisa, true),
                                                                    overviewSetting(T::secureEmail, true)};
    EXPECT_EQ(f.flags(), (std::vector<bool>{true, true, false, true}));

    // The first entry of a type decides; a type missing from a later list keeps its switch.
    f.model->notificationSetting = std::vector<NotificationSetting>{overviewSetting(T::eDocument, true),
                                                                    overviewSetting(T::eDocument, false),
                                                                    overviewSetting(T::paymentVisa, false)};
    EXPECT_EQ(f.flags(), (std::vector<bool>{true, false, true, true}));
    EXPECT_EQ(f.model->paymentFailedType(), std::nullopt);
    EXPECT_EQ(f.model->newEDocumentType(), T::eDocument);
    EXPECT_TRUE(f.model->isNewEDocumentEnabled());
    EXPECT_FALSE(f.model->isIncomingMailEnabled()) << "no entry: not enabled";

    f.model->notificationSetting = std::vector<NotificationSetting>{};
    EXPECT_EQ(f.flags(), (std::vector<bool>{true, false, true, true})) << "an empty list after others";
}

TEST(NotificationsOverviewViewModelPaymentApproval, TheSwitchNeedsTheProfileFlagAndAnEligibleAccount) {
    OverviewModelFixture f;
    f.settle();
    EXPECT_EQ(f.profile->contractCalls, 0) << "the model starts no load by itself";
    EXPECT_FALSE(f.model->displayPaymentToggle.value());

    f.loadProfile(false);
    EXPECT_EQ(f.accountLoads, 0) << "without the profile flag the accounts are not loaded";
    EXPECT_FALSE(f.model->displayPaymentToggle.value());

    f.accounts = {FakeAccount::make("A-1", "Anna")};
    f.loadProfile(true);
    EXPECT_EQ(f.accountLoads, 1);
    EXPECT_FALSE(f.model->displayPaymentToggle.value()) << "no account eligible for payment approval";

    f.accounts.push_back(FakeAccount::make("A-2", "Anna", "Business", std::nullopt, std::nullopt,
                                           std::nullopt, {.eligibleForPaymentApproval = true}));
    f.loadProfile(true);
    EXPECT_EQ(f.accountLoads, 2);
    EXPECT_TRUE(f.model->displayPaymentToggle.value());

    f.loadProfile(false);
    EXPECT_FALSE(f.model->displayPaymentToggle.value()) << "the flag turned off hides it at once";
    EXPECT_EQ(f.accountLoads, 2);
}

TEST(NotificationsOverviewViewModelChannels, OnlyEnabledChannelsAreNamedInTheirOrder) {
    using C = ChannelSetting::ChannelType;
    const auto names = [](std::vector<ChannelSetting> channels) {
        return OverviewModel::activeChannelNames(NotificationsChannelResponse{std::move(channels)});
    };
    EXPECT_EQ(
        names({{C::email, "anna@example.ch", true}, {C::sms, "+41791234567", false}, {C::push, {}, true}}),
        (std::vector<std::string>{"E-Mail", "Push"}));
    EXPECT_EQ(names({{C::sms, "+41791234567", true}, {C::sms, "+41797654321", true}}),
              (std::vector<std::string>{"SMS", "SMS"}))
        << "entries of one type are not merged";
    EXPECT_TRUE(names({{C::push, {}, false}}).empty());
    EXPECT_TRUE(names({}).empty());
}

TEST(NotificationsOverviewViewModelPermission, EveryStatusIsReadAndTheButtonAsksOrOpensTheSettings) {
    using S = UNAuthorizationStatus;
    struct Case {
        std::optional<S> status; // none: not read yet
        bool notAuthorized;
        bool asks;
    };
    const Case cases[] = {
        {std::nullopt, false, true},   {S::notDetermined, true, true}, {S::denied, true, false},
        {S::authorized, false, false}, {S::provisional, true, false},  {S::ephemeral, true, false},
    };
    for (const auto& c : cases) {
        OverviewModelFixture f;
        f.prompt->setDefaultAnswer(NotificationPermissionAnswer::dontAllow);
        if (c.status) {
            f.center->setAuthorizationStatus(*c.status);
            f.model->updateAuthorizationStatus();
            f.settle();
            EXPECT_EQ(f.model->notificationStatus.value(), c.status);
            EXPECT_EQ(f.registrations, std::vector<S>{*c.status}) << "every status read is handed on";
        }
        const auto label = c.status ? std::to_string(static_cast<int>(*c.status)) : std::string("none");
        EXPECT_EQ(f.model->notificationsNotAuthorized.value(), c.notAuthorized) << label;

        f.model->enableNotifications();
        f.settle();
        EXPECT_EQ(f.prompt->requests().size(), c.asks ? 1u : 0u) << label;
        EXPECT_EQ(f.settingsOpened, c.asks ? 0 : 1) << label;
    }
}

TEST(NotificationsOverviewViewModelPermission, AnAllowedPromptHidesTheWarningAndRegistersForPushMessages) {
    using S = UNAuthorizationStatus;
    OverviewModelFixture f;
    f.model->updateAuthorizationStatus();
    f.settle();
    ASSERT_TRUE(f.model->notificationsNotAuthorized.value());

    f.prompt->answerNext(NotificationPermissionAnswer::allow);
    f.model->enableNotifications();
    f.settle();
    ASSERT_EQ(f.prompt->requests().size(), 1u);
    EXPECT_TRUE(f.prompt->requests().front().options.contains(
        UNAuthorizationOptions::alert | UNAuthorizationOptions::sound | UNAuthorizationOptions::badge));
    EXPECT_FALSE(f.model->notificationsNotAuthorized.value());
    EXPECT_EQ(f.model->notificationStatus.value(), S::authorized)
        << "the status is read again after the answer";
    EXPECT_EQ(f.registrations, (std::vector<S>{S::notDetermined, S::authorized}));

    // A refusal: the status read afterwards says denied, and the button now leads to the settings.
    OverviewModelFixture refused;
    refused.prompt->answerNext(NotificationPermissionAnswer::dontAllow);
    refused.model->enableNotifications();
    refused.settle();
    EXPECT_TRUE(refused.model->notificationsNotAuthorized.value());
    EXPECT_EQ(refused.model->notificationStatus.value(), S::denied);
    refused.model->enableNotifications();
    refused.settle();
    EXPECT_EQ(refused.settingsOpened, 1);
    EXPECT_EQ(refused.prompt->requests().size(), 1u);
}

TEST(NotificationsOverviewViewModelPermission, TheOpenQuestionKeepsTheModelAndAStatusReadDoesNot) {
    OverviewModelFixture f;
    std::weak_ptr<OverviewModel> weak = f.model;
    f.model->enableNotifications();
    f.model.reset();
    EXPECT_FALSE(weak.expired()) << "the question keeps the model until it is answered";
    f.settle();
    EXPECT_TRUE(weak.expired()) << "and lets it go after the answer";
    EXPECT_EQ(f.prompt->requests().size(), 1u);

    OverviewModelFixture gone;
    std::weak_ptr<OverviewModel> weakGone = gone.model;
    gone.model->updateAuthorizationStatus();
    gone.model.reset();
    EXPECT_TRUE(weakGone.expired()) << "a status read holds the model weakly";
    gone.settle();
}

} // namespace
} // namespace hvk
