// The mock signing: what "sign" carries after the start's answer, its outcomes (accepted, refused
// with 412, any other failure), a start that fails, and the bindings of the requesting screen.
#include "VestrelAuthentication/Signing/TransactionSigningMockView.h"
#include "VestrelAuthentication/Signing/TransactionSigningMockViewModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Sources.h"
#include "reactive/Subjects.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk::testlogin {
namespace {

using State = TransactionSigningMockViewModel::ViewState;

// Shared by a test and its fake API. The protocol's methods are const, so the fake records through
// this pointer, and it reads the settings at the time of a call: a test can change an outcome
// after the model has been made.
struct MockSigningCalls {
    // Unset means that the start finishes without a value, which is not a failure: the model stays
    // in `sign` and a signature can still be submitted.
    std::optional<SignatureInitiateResponseBody> initiateAnswer;
    // Wins over `initiateAnswer` when both are set.
    std::optional<Error> initiateFailure;
    std::optional<Error> signFailure;
    // The token text and the remember flag as they were passed, in call order.
    std::vector<std::pair<std::string, bool>> signs;
};

struct FakeSigningApi final : VeslApiTransactionSigningProtocol {
    explicit FakeSigningApi(std::shared_ptr<MockSigningCalls> calls)
        : calls_(std::move(calls)) {}
    std::shared_ptr<ServerConfig> serverConfig() const override { return nullptr; }
    // Picks one of three endings: the failure, then a finish without a value, then the answer. The
    // checks must stay in this order, because the last line dereferences `initiateAnswer`.
    AnyPublisher<SignatureInitiateResponseBody, Error> initiateTransactionSigning() const override {
        if (calls_->initiateFailure)
            return Fail<SignatureInitiateResponseBody>(*calls_->initiateFailure);
        if (!calls_->initiateAnswer)
            return Empty<SignatureInitiateResponseBody, Error>();
        return Just(*calls_->initiateAnswer).setFailureType<Error>();
    }
    AnyPublisher<Void, Error> signTransaction(std::string token, bool rememberSignature) const override {
        // Recorded before the outcome is chosen, so a refused signature is counted as well. It is
        // also recorded when the method is called, not when its publisher is subscribed to.
        calls_->signs.emplace_back(std::move(token), rememberSignature);
        if (calls_->signFailure)
            return Fail<Void>(*calls_->signFailure);
        // An accepted signature is a plain finish with no `Void` sent. The model has to take the
        // completion as success, and the "accepted" row below depends on that.
        return Empty<Void, Error>();
    }
    AnyPublisher<Void, Error> cancelTransactionSigning() const override { return Empty<Void, Error>(); }

private:
    std::shared_ptr<MockSigningCalls> calls_;
};

// Wraps an `APIError` of which only the status is set. This is enough to tell 412 from the other
// refusals; the lost connection in the table wraps a different exception type and so has no status
// at all.
Error signingTestApiError(std::int64_t status) {
    APIError error;
    error.status = status;
    return Error(error);
}

// Holds what a model needs from outside. Outcomes arrive through the test scheduler, so a test
// sees the state between a call and its result until it calls `advance`.
struct MockSigningFixture {
    std::shared_ptr<MockSigningCalls> calls = std::make_shared<MockSigningCalls>();
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();

    // Models made from one fixture share its calls and its scheduler, so the tests take a new
    // fixture for each case to begin with an empty `signs`.
    std::shared_ptr<TransactionSigningMockViewModel> make() const {
        return std::make_shared<TransactionSigningMockViewModel>(
            TransactionSigningMockViewModel::Dependencies{std::make_shared<FakeSigningApi>(calls),
                                                          scheduler});
    }
};

// The token type stands in two places of the answer, and both get the same value here so that they
// cannot contradict each other.
SignatureInitiateResponseBody mockSigningAnswer(hvk::TokenType type, bool remember) {
    return SignatureInitiateResponseBody{.transactionVerification = {.tokenType = type, .uri = std::nullopt},
                                         .tokenType = type,
                                         .canRememberSignature = remember};
}

TEST(TransactionSigningMock, TheSignatureCarriesWhatTheStartAnswered) {
    {
        MockSigningFixture f; // no answer to the start yet
        auto model = f.make();
        model->startSigning(TransactionSigningUseCase::mdm);
        // Submitted before the scheduler has moved and with no answer to come, so the model can
        // only send its defaults: the optical challenge token and false for remembering.
        model->submitSignature();
        f.scheduler->advance();
        ASSERT_EQ(f.calls->signs.size(), 1u);
        EXPECT_EQ(f.calls->signs[0], std::pair(std::string("PUSH_WITH_OPTICAL_CHALLENGE"), false));
        EXPECT_EQ(model->useCase, TransactionSigningUseCase::mdm);
    }
    MockSigningFixture f;
    // Same token type as the default but with remembering allowed, so the changed flag in the
    // recorded pair, true instead of false, must come from this answer.
    f.calls->initiateAnswer = mockSigningAnswer(hvk::TokenType::pushWithOpticalChallenge, true);
    auto model = f.make();
    model->startSigning(TransactionSigningUseCase::standard);
    f.scheduler->advance();
    EXPECT_TRUE(model->canRememberSignature.peek());
    model->submitSignature();
    // Checked before `advance`: the outcome is still waiting on the scheduler, so the loading
    // overlay has to be up in between.
    EXPECT_TRUE(model->isLoading.peek());
    f.scheduler->advance();
    ASSERT_EQ(f.calls->signs.size(), 1u);
    EXPECT_EQ(f.calls->signs[0], std::pair(std::string("PUSH_WITH_OPTICAL_CHALLENGE"), true));
    EXPECT_EQ(model->viewState.peek(), State::signValidated);
    EXPECT_FALSE(model->isLoading.peek());
}

// Runs a case to its first outcome, then submits again to see that the state holds.
TEST(TransactionSigningMock, EachOutcomeHasItsStateAndTheFirstOneStays) {
    struct Case {
        const char* what;
        std::optional<Error> initiateFailure;
        std::optional<SignatureInitiateResponseBody> initiateAnswer;
        std::optional<Error> signFailure;
        State expected;
    };
    // Without a start failure or a start answer the model stays in `sign`, so the first five rows
    // are decided by the signature and the last two by the start. 412 is the one status that means
    // denied; 400 and 500 both end in `signError`.
    const std::vector<Case> cases{
        {"accepted", std::nullopt, std::nullopt, std::nullopt, State::signValidated},
        {"refused with 412", std::nullopt, std::nullopt, signingTestApiError(412), State::signDenied},
        {"refused with 400", std::nullopt, std::nullopt, signingTestApiError(400), State::signError},
        {"a server error", std::nullopt, std::nullopt, signingTestApiError(500), State::signError},
        {"a lost connection", std::nullopt, std::nullopt, Error(std::runtime_error("offline")),
         State::signError},
        {"the start fails", signingTestApiError(500), std::nullopt, std::nullopt, State::error},
        {"the start answers another token type", std::nullopt, mockSigningAnswer(hvk::TokenType::mTan, false),
         std::nullopt, State::error},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MockSigningFixture f;
        f.calls->initiateFailure = c.initiateFailure;
        f.calls->initiateAnswer = c.initiateAnswer;
        f.calls->signFailure = c.signFailure;
        auto model = f.make();
        model->startSigning(TransactionSigningUseCase::standard);
        f.scheduler->advance();
        // A start that failed or named another token type has already left `sign`, and its row is
        // judged on that state without a first signature.
        if (model->viewState.peek() == State::sign) {
            model->submitSignature();
            f.scheduler->advance();
        }
        EXPECT_EQ(model->viewState.peek(), c.expected);
        EXPECT_FALSE(model->isLoading.peek());
        // A later outcome no longer changes the state, but the overlay goes.
        f.calls->signFailure.reset();
        // The failure is cleared, so this signature is accepted. If later outcomes counted, the
        // 412 row would move from `signDenied` to `signValidated` here.
        model->submitSignature();
        f.scheduler->advance();
        EXPECT_EQ(model->viewState.peek(), c.expected);
        EXPECT_FALSE(model->isLoading.peek());
    }
}

TEST(TransactionSigningMockView, ReportsThroughTheBindingsOfTheRequestingScreen) {
    fixtures::useDesignFonts();
    for (const bool accepted : {true, false}) {
        SCOPED_TRACE(accepted ? "accepted" : "refused");
        MockSigningFixture f;
        if (!accepted)
            f.calls->signFailure = signingTestApiError(412);
        // Both flags begin opposite to their values after an accepted signing, so a write that
        // never happens shows up as a wrong value.
        auto validated = std::make_shared<bool>(false);
        auto started = std::make_shared<bool>(true);
        // The bindings and the model factory capture this and `f` by reference. Both are declared
        // before the host, so they are destroyed after it.
        std::vector<std::string> order;
        TestHost host(AnyView(TransactionSigningMockView{
            .makeViewModel = [&f] { return f.make(); },
            .signingValidated = Binding<bool>([validated] { return *validated; },
                                              [validated, &order](bool v) {
                                                  *validated = v;
                                                  // Noted on every write, even of an unchanged value,
                                                  // so a binding written twice would fail the
                                                  // comparison of `order`.
                                                  order.push_back("validated");
                                              }),
            .transactionSigningStarted = Binding<bool>([started] { return *started; },
                                                       [started, &order](bool v) {
                                                           *started = v;
                                                           order.push_back("started");
                                                       }),
            .useCase = TransactionSigningUseCase::standard}));
        // Two steps are needed: the scheduler delivers the model's results, then the host brings
        // the view up to date with them.
        f.scheduler->advance();
        host.runUntilIdle();
        EXPECT_TRUE(host.exists(byText(L10n::authentication_transaction_signing_confirm_generic_title())));
        host.find(byIdentifier("test_signing_confirm")).interactiveAncestor().tap();
        f.scheduler->advance();
        host.runUntilIdle();
        if (accepted) {
            // The result has to be written before the signing is ended, so that a screen reacting
            // to the second binding already finds the first one true.
            EXPECT_EQ(order, (std::vector<std::string>{"validated", "started"}));
            EXPECT_TRUE(*validated);
            EXPECT_FALSE(*started);
            EXPECT_FALSE(host.exists(byIdentifier("test_signing_confirm")))
                << "a validated signing shows nothing";
        } else {
            // A refusal writes nothing by itself. The error stays on screen until the user goes
            // back, and only then is the signing ended, with `validated` left untouched.
            EXPECT_TRUE(order.empty());
            ASSERT_TRUE(host.exists(byText(L10n::general_error_title())));
            host.find(byText(L10n::generic_back_voice())).interactiveAncestor().tap();
            host.runUntilIdle();
            EXPECT_EQ(order, std::vector<std::string>{"started"});
            EXPECT_FALSE(*validated);
            EXPECT_FALSE(*started);
        }
    }
}

} // namespace
} // namespace hvk::testlogin
