/*
 * Runs the transaction signing screen with its real view model against a scripted API and follows
 * one run from the initiation to the signature. The screen starts the run when it appears; the
 * test then answers the two calls through subjects and reads the outcome from the view state, the
 * texts and an event list. That list takes both the background task calls and the writes to the
 * caller's two flags, so tests can check their order. Most checks of the screen need
 * `runUntilIdle()` first, since it takes over a changed model state only then.
 */
#include "VestrelAuthenticationCore/Contracts/TransactionSigningInfoView.h"
#include "VestrelCore/App/SystemURLOpener.h"
#include "VestrelCore/Design/tests/DesignTestSupport.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/VeslApiTransactionSigningProtocol.h"
#include "VestrelCore/UI/MainQueueScheduler.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Reactive.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {

using SigningState = TransactionSigningInfoViewModel::ViewState;

/// The signing calls, each answered by the test through a subject.
struct ScriptedSigningApi final : VeslApiTransactionSigningProtocol {
    // The interface methods are const, so what they record has to be mutable. Entry i belongs to
    // the i-th call.
    mutable std::vector<PassthroughSubject<SignatureInitiateResponseBody, Error>> initiations;
    mutable std::vector<PassthroughSubject<Void, Error>> signatures;
    mutable std::vector<std::pair<std::string, bool>> signArguments;
    mutable int cancellations = 0;

    std::shared_ptr<ServerConfig> serverConfig() const override { return nullptr; }
    AnyPublisher<SignatureInitiateResponseBody, Error> initiateTransactionSigning() const override {
        initiations.emplace_back();
        return initiations.back();
    }
    AnyPublisher<Void, Error> signTransaction(std::string token, bool rememberSignature) const override {
        // Noted when the call is made and not when it is answered, so a test can check the
        // arguments while the signature is pending.
        signArguments.emplace_back(std::move(token), rememberSignature);
        signatures.emplace_back();
        return signatures.back();
    }
    AnyPublisher<Void, Error> cancelTransactionSigning() const override {
        ++cancellations;
        return Empty<Void, Error>();
    }
};

SignatureInitiateResponseBody initiateAnswer(TokenType type, bool canRemember = true) {
    SignatureInitiateResponseBody answer;
    // The answer carries the token type in two places; both get the same value, so a test does not
    // depend on which one is read.
    answer.tokenType = type;
    answer.transactionVerification.tokenType = type;
    answer.canRememberSignature = canRemember;
    return answer;
}

APIError withStatus(std::int64_t status) {
    APIError error;
    error.status = status;
    return error;
}

class TransactionSigningInfoTest : public ::testing::Test {
protected:
    void SetUp() override { design_test::ensureFontProvider(); }
    // The opener is shared by the process, and the one a test installs refers to that test's local
    // variables.
    void TearDown() override { SystemURLOpener::set(nullptr); }

    std::shared_ptr<TransactionSigningInfoViewModel> makeModel(const SecondFactorTextsConfiguration& texts) {
        BackgroundTaskClient tasks{[this](std::function<void()> expiration) {
                                       // The callback is stored before the size is read, so the
                                       // first task gets the identifier 1 and its expiration is
                                       // `expirations[0]`.
                                       expirations.push_back(std::move(expiration));
                                       events.push_back("begin task " + std::to_string(expirations.size()));
                                       return static_cast<BackgroundTaskClient::Identifier>(expirations.size());
                                   },
                                   [this](BackgroundTaskClient::Identifier id) {
                                       events.push_back("end task " + std::to_string(id));
                                   }};
        return std::make_shared<TransactionSigningInfoViewModel>(
            TransactionSigningInfoViewModel::Dependencies{api, texts, tasks});
    }

    /// The screen with the caller's flags recording their writes.
    std::unique_ptr<TestHost> showScreen(TransactionSigningUseCase useCase,
                                         const SecondFactorTextsConfiguration& texts =
                                             SecondFactorTextsConfiguration::crontoSign()) {
        model = makeModel(texts);
        // Both getters return fixed values, so a write by the screen is recorded but does not
        // change what it reads back. A bool prints as a digit: setting the first flag gives
        // "validated 1" and clearing the second gives "started 0".
        TransactionSigningInfoView view(Binding<bool>([] { return false; },
                                                      [this](bool v) { events.push_back("validated " + std::to_string(v)); }),
                                        Binding<bool>([] { return true; },
                                                      [this](bool v) { events.push_back("started " + std::to_string(v)); }),
                                        useCase);
        // Hands the screen the very model the test inspects. The lambda keeps its own reference,
        // so a later `showScreen` can replace the member without affecting this screen.
        view.makeViewModel = [model = model] { return model; };
        // The screen's main queue is this test scheduler, separate from the host's own, so time on
        // it moves only when a test advances `main`.
        auto host = std::make_unique<TestHost>(AnyView(view).environment<MainQueueSchedulerKey>(main));
        // Lets the screen appear, which starts the run; on return the initiation call is waiting
        // in the API.
        host->runUntilIdle();
        return host;
    }

    void answerInitiate(TokenType type, std::size_t index = 0) {
        // A value followed by the end, as a single request answers. The subscriber acts at once,
        // so the signature call can be checked right after this helper.
        api->initiations.at(index).send(initiateAnswer(type));
        api->initiations.at(index).send(Completion<Error>::finished());
    }
    void finishSign(std::optional<Error> failure, std::size_t index = 0) {
        // A failure ends the call without a value, while a success sends one Void before it
        // finishes.
        if (failure) {
            api->signatures.at(index).send(Completion<Error>::failure(*failure));
        } else {
            api->signatures.at(index).send(Void{});
            api->signatures.at(index).send(Completion<Error>::finished());
        }
    }

    std::shared_ptr<ScriptedSigningApi> api = std::make_shared<ScriptedSigningApi>();
    std::shared_ptr<TestScheduler> main = std::make_shared<TestScheduler>();
    std::shared_ptr<TransactionSigningInfoViewModel> model;
    std::vector<std::string> events;
    std::vector<std::function<void()>> expirations;
};

TEST_F(TransactionSigningInfoTest, OnlyAPushWithOpticalChallengeIsSigned) {
    auto host = showScreen(TransactionSigningUseCase::standard);
    ASSERT_EQ(api->initiations.size(), 1u);
    EXPECT_TRUE(model->isLoading.value());
    answerInitiate(TokenType::otp);
    host->runUntilIdle();
    EXPECT_EQ(model->viewState.value(), SigningState::error);
    EXPECT_FALSE(model->isLoading.value());
    // The initiation itself succeeded; it is the token type that ends the run here, before a
    // signature call or a background task is started.
    EXPECT_TRUE(api->signatures.empty());
    EXPECT_TRUE(expirations.empty()) << "no background task";
    EXPECT_TRUE(host->exists(byText(L10n::lookup("general_error_title"))));

    host->find(byText(L10n::lookup("generic_back_voice"))).tap();
    // Going back clears the started flag and nothing else: no result is reported as validated, and
    // the API is not asked to cancel.
    EXPECT_EQ(events, std::vector<std::string>{"started 0"});
    EXPECT_EQ(api->signatures.size(), 0u);
    EXPECT_EQ(api->cancellations, 0);
}

TEST_F(TransactionSigningInfoTest, AFailedInitiationIsTheGeneralErrorAndNeverADenial) {
    auto host = showScreen(TransactionSigningUseCase::standard);
    // The status 412 means a denial only in answer to the signature call. Here it leads to the
    // general error, with the hotline text that the denial screens leave out.
    api->initiations[0].send(Completion<Error>::failure(Error(withStatus(412))));
    host->runUntilIdle();
    EXPECT_EQ(model->viewState.value(), SigningState::error);
    EXPECT_TRUE(host->exists(byText(L10n::lookup("generic_call_hotline"))));
}

TEST_F(TransactionSigningInfoTest, TheSignCallOutcomeDecidesTheScreen) {
    // The status picks the state and the use case picks the texts: 412 gives `signDenied` in both
    // use cases but with different titles and descriptions. The status 500 and an error that is no
    // APIError both end in `signError`.
    struct Case {
        const char* what;
        TransactionSigningUseCase useCase;
        std::optional<Error> failure;
        SigningState state;
        std::vector<std::string> shownTexts;
        std::vector<std::string> absentTexts;
    } cases[] = {
        {"denied for a master-data change", TransactionSigningUseCase::mdm, Error(withStatus(412)),
         SigningState::signDenied,
         {L10n::lookup("twoappauthentication_sign_mdm_trxs_error_title"),
          L10n::lookup("twoappauthentication_sign_mdm_trxs_error_description"), L10n::lookup("generic_close_voice")},
         {L10n::lookup("generic_call_hotline")}},
        {"denied for a payment", TransactionSigningUseCase::standard, Error(withStatus(412)),
         SigningState::signDenied,
         {L10n::lookup("twoappauthentication_sign_trxs_error_title"),
          SecondFactorTextsConfiguration::crontoSign().twoAppAuthSignTrxsErrorDescription()},
         {L10n::lookup("generic_call_hotline")}},
        {"server error", TransactionSigningUseCase::standard, Error(withStatus(500)), SigningState::signError,
         {L10n::lookup("general_error_title"), L10n::lookup("generic_back_voice"), L10n::lookup("generic_call_hotline")},
         {}},
        {"transport error", TransactionSigningUseCase::standard, Error(std::runtime_error("no route")),
         SigningState::signError, {L10n::lookup("general_error_caption")}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh API and empty lists make index 0 and "task 1" refer to this round. The API has
        // to be replaced before `showScreen`, because the model takes it when it is built.
        api = std::make_shared<ScriptedSigningApi>();
        events.clear();
        expirations.clear();
        auto host = showScreen(c.useCase);
        answerInitiate(TokenType::pushWithOpticalChallenge);
        ASSERT_EQ(api->signArguments.size(), 1u);
        // The token passed on is the token type written as text.
        EXPECT_EQ(api->signArguments[0], (std::pair<std::string, bool>{"PUSH_WITH_OPTICAL_CHALLENGE", true}));
        finishSign(c.failure);
        host->runUntilIdle();
        EXPECT_EQ(model->viewState.value(), c.state);
        for (const auto& text : c.shownTexts)
            EXPECT_TRUE(host->exists(byText(text))) << text;
        for (const auto& text : c.absentTexts)
            EXPECT_FALSE(host->exists(byText(text))) << text;
        // Neither flag is written on a failure, so the caller still counts the signing as started
        // while the error is on screen.
        EXPECT_EQ(events, (std::vector<std::string>{"begin task 1", "end task 1"}));
    }
}

TEST_F(TransactionSigningInfoTest, ASignatureIsReportedValidatedBeforeTheSigningEnds) {
    auto host = showScreen(TransactionSigningUseCase::standard);
    answerInitiate(TokenType::pushWithOpticalChallenge);
    // The confirmation text is there while the signature call is still open, without any further
    // run of the host.
    EXPECT_TRUE(host->exists(byText(L10n::lookup("authentication_transaction_signing_confirm_payment_title"))));
    finishSign(std::nullopt);
    host->runUntilIdle();
    EXPECT_EQ(model->viewState.value(), SigningState::signValidated);
    // The order counts: a caller that reacts to the end of the signing must already find the
    // payment validated.
    EXPECT_EQ(events, (std::vector<std::string>{"begin task 1", "end task 1", "validated 1", "started 0"}));
}

TEST_F(TransactionSigningInfoTest, OneScreenStartsOneRunWhateverItsAppearances) {
    auto host = showScreen(TransactionSigningUseCase::standard);
    model->startSigning(); // appearing again while the initiation is under way
    answerInitiate(TokenType::pushWithOpticalChallenge);
    model->startSigning(); // and while the signature is under way
    EXPECT_EQ(api->initiations.size(), 1u);
    EXPECT_EQ(api->signatures.size(), 1u);
    finishSign(Error(withStatus(500)));
    model->startSigning(); // after the run ended
    // A failed run is not repeated on the same model; another attempt takes a new one.
    EXPECT_EQ(api->initiations.size(), 1u);
}

TEST_F(TransactionSigningInfoTest, TheBackgroundTaskEndsWhenItsTimeRunsOut) {
    auto host = showScreen(TransactionSigningUseCase::standard);
    answerInitiate(TokenType::pushWithOpticalChallenge);
    ASSERT_EQ(expirations.size(), 1u);
    // Plays the system's part and calls the expiration while the signature call is still open.
    // That ends the background task but not the signing, which can still succeed below.
    expirations[0]();
    finishSign(std::nullopt);
    // The host was not run after the answer, so the screen has not written its flags yet and the
    // list holds the task events alone.
    EXPECT_EQ(events, (std::vector<std::string>{"begin task 1", "end task 1"}))
        << "ended once, on expiry, not again at the end of the call";
    EXPECT_EQ(model->viewState.value(), SigningState::signValidated);
}

TEST_F(TransactionSigningInfoTest, TheOpenAppButtonFollowsTheSchemeOfTheApp) {
    std::vector<std::string> opened;
    bool installed = true;
    // Both functions refer to the local variables, so changing `installed` later takes effect
    // without setting the opener again.
    SystemURLOpener::set([&](const URL& url) { opened.push_back(url.absoluteString()); },
                         [&](const URL&) { return installed; });
    const auto& cronto = SecondFactorTextsConfiguration::crontoSign();
    {
        auto host = showScreen(TransactionSigningUseCase::standard, cronto);
        answerInitiate(TokenType::pushWithOpticalChallenge);
        host->runUntilIdle();
        host->find(byText(cronto.twoAppAuthSignTrxsInfoButtonTitle())).tap();
        // Without this second the next tap could be dropped by the button's own limit, and the
        // check below would say nothing about the missing app.
        main->advance(std::chrono::seconds(1)); // the button fires once a second
        host->runUntilIdle();
        installed = false;
        host->find(byText(cronto.twoAppAuthSignTrxsInfoButtonTitle())).tap();
        // Two taps but one opened address: the second tap came after `installed` turned false.
        EXPECT_EQ(opened, std::vector<std::string>{"vds.cronto.crontosignswiss://"});
        // Ends the run, which would otherwise hold the model beyond the life of this screen.
        finishSign(std::nullopt);
    }
    api = std::make_shared<ScriptedSigningApi>();
    auto host = showScreen(TransactionSigningUseCase::standard, SecondFactorTextsConfiguration::genericSecondFactor());
    answerInitiate(TokenType::pushWithOpticalChallenge);
    host->runUntilIdle();
    // The generic texts have an empty scheme, so there is no app to open and the button is left
    // out altogether.
    EXPECT_TRUE(host->findAll(byKind(ElementKind::button)).empty()) << "no button without a scheme";
    finishSign(std::nullopt);
}

TEST_F(TransactionSigningInfoTest, TheLoadingLayerShowsUntilTheInitiationAnswers) {
    auto host = showScreen(TransactionSigningUseCase::standard);
    // No answer has been sent yet, so the layer must be there from the moment the screen appears.
    EXPECT_TRUE(host->exists(byIdentifier("loading_view_blur")));
    answerInitiate(TokenType::pushWithOpticalChallenge);
    host->runUntilIdle();
    EXPECT_FALSE(host->exists(byIdentifier("loading_view_blur")));
    finishSign(std::nullopt);
}

TEST_F(TransactionSigningInfoTest, ASignatureUnderWayOutlivesItsScreen) {
    auto host = showScreen(TransactionSigningUseCase::standard);
    answerInitiate(TokenType::pushWithOpticalChallenge);
    std::weak_ptr<TransactionSigningInfoViewModel> weak = model;
    // Drops the screen with its reference to the model, and the next line drops the fixture's own.
    // What still holds the model is the pending signature call.
    host.reset();
    model.reset();
    ASSERT_FALSE(weak.expired()) << "held by the run";
    finishSign(std::nullopt);
    EXPECT_TRUE(weak.expired()) << "released when the run ends";
    // The background task is still ended properly, but no flag is written, as the screen that
    // would do so is gone.
    EXPECT_EQ(events, (std::vector<std::string>{"begin task 1", "end task 1"}));
}

} // namespace
} // namespace hvk
