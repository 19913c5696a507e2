/*
 * Checks how agreeing to the terms travels from the screen through the view model to the
 * authentication API and back. The fixture registers an API whose acceptance calls stay pending,
 * so each test decides when and how the back end answers. The first tests drive acceptOneAppTerms
 * directly, with a hand-run queue where timing matters. The later ones tap through the rendered
 * screen, including the route where a termsNotAccepted error brings the step up. An answer must be
 * given after the agreement has been made, as there is no pending call before that.
 */
#include "../Migration/ActivationFlowTestSupport.h"

#include "VestrelAuthenticationCore/Interfaces/AuthenticationApi.h"
#include "VestrelOneApp/ActivationTerms/OneAppTermsConditionsView.h"
#include "VestrelOneApp/Errors/OneAppAuthErrorView.h"
#include "dispatch/TestScheduler.h"

namespace hvk {
namespace {

using AcceptanceCall = fixtures::Pending<Void, AuthenticationError>;

class OneAppTermsConditionsTest : public fixtures::ActivationFlowTest {
protected:
    OneAppTermsConditionsTest() {
        // All endpoints other than the acceptance fail at once with a technical error, so a test
        // that reached one of them by mistake would not pass for a successful agreement.
        auto unused = [](auto...) { return Fail<Void, AuthenticationError>(AuthenticationError::technical{}).eraseToAnyPublisher(); };
        api = std::make_shared<AuthenticationApiClient>(unused, unused, unused, unused,
                                                        [this] {
                                                            ++accepted;
                                                            // Each call gets its own pending answer, stored
                                                            // before its subject is handed out. Tests can then
                                                            // answer the latest call through back() without
                                                            // touching earlier ones.
                                                            acceptances.push_back(std::make_shared<AcceptanceCall>());
                                                            return AnyPublisher<Void, AuthenticationError>(
                                                                acceptances.back()->subject);
                                                        },
                                                        unused, unused);
        // The provider returns the same object each time, which lets a test compare a view model's
        // apiProvider with api.
        registry.register_<AuthenticationApi>([a = api] { return a; });
    }

    std::shared_ptr<AuthenticationApiClient> api;
    int accepted = 0;
    std::vector<std::shared_ptr<AcceptanceCall>> acceptances;
};

TEST_F(OneAppTermsConditionsTest, TheViewModelKeepsTheTermsAsReceived) {
    OneAppTermsConditionsViewModel withTerms(std::string("https://bank.example/terms.pdf"));
    EXPECT_EQ(withTerms.terms.value(), std::optional<std::string>("https://bank.example/terms.pdf"));
    EXPECT_FALSE(withTerms.nextView.value());
    // No dependencies were passed to this model, so the API must have come from the registry
    // filled by the fixture.
    EXPECT_EQ(withTerms.apiProvider, api);
    OneAppTermsConditionsViewModel without(std::nullopt);
    EXPECT_EQ(without.terms.value(), std::nullopt);
}

// The API answers first and the view model changes later, when the queue runs. The same model is
// then used for a failure, which must leave nextView false and hand the original error to the
// subscriber.
TEST_F(OneAppTermsConditionsTest, AcceptingSetsNextViewOnTheMainQueueOnlyWhenTheBackEndFinished) {
    auto queue = std::make_shared<TestScheduler>();
    auto model = std::make_shared<OneAppTermsConditionsViewModel>(std::nullopt,
                                                                  OneAppTermsConditionsViewModel::Dependencies{queue, api});
    std::optional<Completion<Error>> outcome;
    CancellableSet subscriptions;
    acceptOneAppTerms(model, model->apiProvider, model->mainQueue)
        .sink([&](const Completion<Error>& completion) { outcome = completion; }, [](const Void&) {})
        .store(subscriptions);
    // Subscribing alone sends the request; the queue has not been advanced yet. The assertion also
    // guards back() below, which needs at least one call.
    ASSERT_EQ(accepted, 1);
    acceptances.back()->succeed(Void{});
    EXPECT_FALSE(model->nextView.value()) << "not before the main queue ran";
    queue->advance();
    EXPECT_TRUE(model->nextView.value());
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->isFailure());

    // Both results of the first run are cleared. Otherwise nextView would still be true, and an
    // outcome left over from the success could be mistaken for the new one.
    model->nextView = false;
    outcome.reset();
    acceptOneAppTerms(model, model->apiProvider, model->mainQueue)
        .sink([&](const Completion<Error>& completion) { outcome = completion; }, [](const Void&) {})
        .store(subscriptions);
    acceptances.back()->fail(AuthenticationError::technical{});
    queue->advance();
    EXPECT_FALSE(model->nextView.value());
    ASSERT_TRUE(outcome && outcome->isFailure());
    // The publisher's error type is the general Error, so the concrete type has to be recovered. A
    // null result would mean the error had been replaced on the way.
    const auto* passed = outcome->error().as<AuthenticationError>();
    ASSERT_NE(passed, nullptr) << "the login error goes on unchanged";
    EXPECT_TRUE(passed->is<AuthenticationError::technical>());
}

TEST_F(OneAppTermsConditionsTest, AnAcceptanceAfterTheViewModelIsGoneSucceedsWithoutTheBackEnd) {
    auto model = std::make_shared<OneAppTermsConditionsViewModel>(std::nullopt);
    std::weak_ptr<OneAppTermsConditionsViewModel> weak = model;
    // Drops the last strong reference before the call, so the weak pointer passed to
    // acceptOneAppTerms has already expired.
    model.reset();
    int values = 0;
    bool finished = false;
    CancellableSet subscriptions;
    acceptOneAppTerms(weak, api, std::make_shared<TestScheduler>())
        .sink([&](const Completion<Error>& completion) { finished = !completion.isFailure(); }, [&](const Void&) { ++values; })
        .store(subscriptions);
    // The publisher still delivers one value and finishes, so a subscriber waiting for an end gets
    // one, although no request was sent.
    EXPECT_EQ(values, 1);
    EXPECT_TRUE(finished);
    EXPECT_EQ(accepted, 0);
}

// A failed agreement raises the general alert and pushes nothing. Once the alert is closed, the
// same button must send a second request.
TEST_F(OneAppTermsConditionsTest, AFailedAgreementIsShownAndTheScreenStaysUsable) {
    show(AnyView(OneAppTermsConditionsView(std::optional<std::string>())));
    EXPECT_TRUE(host->exists(byIdentifier("one_app_terms_view")));
    tapText(L10n::startup_terms_and_conditions_agree_button());
    acceptances.back()->fail(AuthenticationError::technical{});
    host->runUntilIdle();
    EXPECT_EQ(alertTitle(), std::optional(L10n::general_error_title()));
    tapText(L10n::generic_ok());
    EXPECT_FALSE(host->exists(byIdentifier("one_app_activation_success_view")));
    host->advance(std::chrono::seconds(1)); // the button's own pause between presses
    tapText(L10n::startup_terms_and_conditions_agree_button());
    EXPECT_EQ(accepted, 2) << "each agreement asks again";
}

TEST_F(OneAppTermsConditionsTest, TheTermsErrorShowsTheStepAndASuccessfulAgreementPushesTheSuccessOnce) {
    auto error = std::make_shared<std::optional<OneAppAuthError>>(OneAppAuthError::termsNotAccepted{std::nullopt});
    // Getter and setter share one optional, so a value written by the view is what it reads next,
    // as with real bound state.
    OneAppErrorBinding binding([error] { return *error; }, [error](std::optional<OneAppAuthError> value) { *error = value; });
    show(oneAppAuthError(Text("Screen content"), binding));
    EXPECT_TRUE(host->exists(byIdentifier("one_app_terms_view")));
    // For this error the terms step takes the place of the wrapped content instead of lying over
    // it as an alert.
    EXPECT_FALSE(host->exists(byText("Screen content")));
    tapText(L10n::startup_terms_and_conditions_agree_button());
    acceptances.back()->succeed(Void{});
    host->runUntilIdle();
    // Counts the screens instead of asking whether one exists, because a double push would satisfy
    // the weaker check.
    EXPECT_EQ(host->findAll(byIdentifier("one_app_activation_success_view")).size(), 1u);
    EXPECT_EQ(accepted, 1);
}

} // namespace
} // namespace hvk
