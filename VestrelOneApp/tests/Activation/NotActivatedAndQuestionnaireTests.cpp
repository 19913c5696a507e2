// The first activation screen (the backup question to the SDK, the tap that waits for its answer,
// the screen each answer leads to) and the questionnaire with the option screen (which activation
// each configuration offers).
#include "ActivationFakes.h"

#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/MainQueueScheduler.h"
#include "VestrelOneApp/Activation/OneAppNotActivatedView.h"
#include "VestrelOneApp/Activation/QRCodeQuestionnaireView.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <chrono>

namespace hvk::not_activated_tests {
namespace {

using Flow = QRCodeQuestionnaireViewModel::Flow;

// GoogleTest builds a new fixture for each test, so the counters in `env` start from zero every
// time.
class NotActivatedTest : public ::testing::Test {
protected:
    // The scheduler passed to the view is the one registered as "mainQueue", so a single
    // env.advance() drives both the view's delayed work and that of resolved services.
    std::unique_ptr<TestHost> show() {
        auto host = std::make_unique<TestHost>(
            NavigationStack(AnyView(OneAppNotActivatedView{}))
                .environmentObject(std::make_shared<NavigationModel>())
                .environment<MainQueueSchedulerKey>(env.mainQueue));
        // Lets the screen appear, which asks the migration question; from here on
        // env.migrationAnswer holds a subject that answer() can use.
        host->runUntilIdle();
        return host;
    }
    // Needs a screen that has already asked. Two rounds are run because handling the answer can
    // change the view, and rendering that change can put new work on the queue.
    void answer(TestHost& host, bool available) {
        (*env.migrationAnswer)->send(available);
        env.advance();
        host.runUntilIdle();
        env.advance();
        host.runUntilIdle();
    }
    // The text is not the control itself, so the tap goes to the interactive element around it.
    void tapActivate(TestHost& host) {
        host.find(byText(L10n::generic_activate())).interactiveAncestor().tap();
        env.advance();
        host.runUntilIdle();
    }
    // The overlay exists in two styles with separate identifiers, and either one counts as
    // loading.
    static bool loading(TestHost& host) { return host.exists(byIdentifier("loading_view_blur")) || host.exists(byIdentifier("loading_view_solid")); }

    activation_test::ActivationEnvironment env;
};

// The early tap is remembered: when the answer comes, the screen pushes without a second tap. With
// false as the answer that is the questionnaire.
TEST_F(NotActivatedTest, ATapBeforeTheAnswerWaitsUnderTheOverlayThenPushes) {
    auto host = show();
    EXPECT_EQ(*env.migrationChecks, 1) << "asked when the screen appears";
    tapActivate(*host);
    EXPECT_TRUE(loading(*host));
    EXPECT_FALSE(host->exists(byIdentifier("qr_code_questionnaire_view")));
    answer(*host, false);
    EXPECT_FALSE(loading(*host));
    EXPECT_TRUE(host->exists(byIdentifier("qr_code_questionnaire_view")));
}

// Here the order is reversed: the answer alone pushes nothing, and the tap then goes on without an
// overlay. Each round builds a new screen that asks again, so answer() reaches the subject of the
// current round.
TEST_F(NotActivatedTest, ATapAfterTheAnswerPushesAtOnce) {
    for (bool available : {false, true}) {
        SCOPED_TRACE(available);
        auto host = show();
        answer(*host, available);
        EXPECT_FALSE(host->exists(byIdentifier("qr_code_questionnaire_view")));
        tapActivate(*host);
        EXPECT_FALSE(loading(*host));
        EXPECT_EQ(host->exists(byIdentifier("migration_entry_view")), available);
        EXPECT_EQ(host->exists(byIdentifier("qr_code_questionnaire_view")), !available);
    }
}

// Returning to the screen starts a new question, and its answer replaces the old one: false led to
// the questionnaire first, and true now leads to the migration entry. The first tap was used up by
// the first push.
TEST_F(NotActivatedTest, ComingBackAsksAgainAndNeedsANewTap) {
    auto host = show();
    answer(*host, false);
    tapActivate(*host);
    ASSERT_TRUE(host->exists(byIdentifier("qr_code_questionnaire_view")));
    host->goBack();
    env.advance();
    host->runUntilIdle();
    EXPECT_EQ(*env.migrationChecks, 2);
    answer(*host, true);
    EXPECT_FALSE(host->exists(byIdentifier("migration_entry_view"))) << "no push without a tap";
    env.advance(std::chrono::seconds(1)); // the button's guard against a double press
    host->runUntilIdle();
    tapActivate(*host);
    EXPECT_TRUE(host->exists(byIdentifier("migration_entry_view")));
}

// Two settings give four cases. With both, the user gets the option screen; with the endpoint
// alone, the CrontoSign activation; with the code alone, the short code. With neither, the option
// is hidden, and selecting it anyway leaves the flow empty.
TEST(QRCodeQuestionnaireModelTest, TheNoCodeFlowFollowsTheConfiguration) {
    activation_test::ActivationEnvironment env;
    struct Case {
        bool endpoint;
        bool byCode;
        std::optional<Flow> flow;
        bool hidden;
    };
    for (const auto& c : {Case{true, true, Flow::activationOption, false}, Case{true, false, Flow::crontoActivation, false},
                          Case{false, true, Flow::shortCodeActivation, false}, Case{false, false, std::nullopt, true}}) {
        SCOPED_TRACE(std::to_string(c.endpoint) + std::to_string(c.byCode));
        env.config->migrationEndpoint = c.endpoint ? URL::parse("https://127.0.0.1/migration") : std::nullopt;
        env.client->activationWithCode = c.byCode;
        // Created after the settings are in place, so the result does not depend on whether the
        // model reads them on construction or on selection.
        QRCodeQuestionnaireViewModel model;
        EXPECT_EQ(model.hidesNoQRCodeOption(), c.hidden);
        model.selectNoQRCodeFlow();
        EXPECT_EQ(model.flow.value(), c.flow);
    }
}

// Works without a scheduler in the view's environment; running the host until idle is enough for
// these pushes.
class QuestionnaireTest : public ::testing::Test {
protected:
    std::unique_ptr<TestHost> show() {
        auto host = std::make_unique<TestHost>(NavigationStack(AnyView(QRCodeQuestionnaireView{})));
        host->runUntilIdle();
        return host;
    }
    static void tap(TestHost& host, const std::string& title) {
        host.find(byText(title)).interactiveAncestor().tap();
        host.runUntilIdle();
    }
    activation_test::ActivationEnvironment env;
};

// Needs both ways of activating without a QR code, or the secondary button would skip the option
// screen. The endpoint is set here, and activation by code is on by default in the fake client.
TEST_F(QuestionnaireTest, EachButtonLeadsToItsActivation) {
    env.config->migrationEndpoint = URL::parse("https://127.0.0.1/migration");
    auto host = show();
    tap(*host, L10n::authentication_activation_qr_code_question_primary_button_text());
    EXPECT_TRUE(host->exists(byIdentifier("ask_for_camera_access_view")));
    host->goBack();
    EXPECT_TRUE(host->exists(byIdentifier("qr_code_questionnaire_view")));

    tap(*host, L10n::authentication_activation_qr_code_question_secondary_button_text());
    ASSERT_TRUE(host->exists(byIdentifier("activation_option_view")));
    tap(*host, L10n::authentication_activation_no_qr_code_select_activation_option_short_code_option());
    EXPECT_TRUE(host->exists(byIdentifier("activation_code_view")));
    // Goes back one level, to the option screen and not to the questionnaire, which is why the
    // next tap finds the CrontoSign option directly.
    host->goBack();
    tap(*host, L10n::authentication_activation_no_qr_code_select_activation_option_cronto_sign_option());
    EXPECT_TRUE(host->exists(byIdentifier("cronto_sign_activation_view")));
}

// The fake configuration has no migration endpoint by default, so switching off the code leaves
// neither option.
TEST_F(QuestionnaireTest, WithNeitherOptionOnlyThePrimaryButtonShows) {
    env.client->activationWithCode = false;
    auto host = show();
    EXPECT_TRUE(host->exists(byText(L10n::authentication_activation_qr_code_question_primary_button_text())));
    EXPECT_FALSE(host->exists(byText(L10n::authentication_activation_qr_code_question_secondary_button_text())));
}

// Relies on the defaults, code on and no endpoint, which leave a single target and therefore
// nothing to choose.
TEST_F(QuestionnaireTest, WithOnlyTheCodeTheSecondaryButtonGoesStraightToIt) {
    auto host = show();
    tap(*host, L10n::authentication_activation_qr_code_question_secondary_button_text());
    EXPECT_FALSE(host->exists(byIdentifier("activation_option_view")));
    EXPECT_TRUE(host->exists(byIdentifier("activation_code_view")));
}

} // namespace
} // namespace hvk::not_activated_tests
