// The card details' loader (one card by id, or a card already at hand) and the decision whether
// the card number may be shown unmasked.
#include "Api/FakeCardsApi.h"
#include "CardFeatures/CardDetails/CardDetailsProvider.h"
#include "CardFeatures/CardDetails/CardDetailsViewModel.h"
#include "Support/CardJSON.h"
#include "Support/CardsRoutes.h"
#include "Testing/FakeLAContextClient.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/L10n/L10n.h"
#include "dispatch/TestScheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace hvk {
namespace {

using namespace cardstest;

// Shared setup for the loader tests: a fake API with one card, a served account list with the
// account A-1, and a scheduler on which the loads wait until a test runs it.
struct CardLoader : ::testing::Test {
    std::shared_ptr<FakeCardsApi> api = std::make_shared<FakeCardsApi>();
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    ServedAccounts accounts{CardsAccountList{std::make_shared<FakeAccount>("A-1")}};

    CardLoader() {
        // Loaders drop what they hold while nobody is logged in.
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        // The card that the fake hands out for getCard; the load test compares the loader's output
        // with it.
        api->card = decodedCard();
    }
    std::shared_ptr<CardDetailsProvider> provider() {
        return std::make_shared<CardDetailsProvider>(api, scheduler);
    }
};

TEST_F(CardLoader, LoadsTheCardOfTheIdJoinedWithItsAccount) {
    auto loader = provider();
    EXPECT_EQ(loader->configuration().retries, 0);
    EXPECT_EQ(loader->configuration().timeout, defaultTimeout());
    EXPECT_FALSE(loader->cardUpdated.value());

    // Assigning the input asks for a load, but the result is there only after the scheduler has
    // run.
    loader->input = std::optional<std::string>("C-1");
    scheduler->run();
    ASSERT_TRUE(loader->output->has_value());
    EXPECT_EQ(loader->output.value()->card, api->card);
    ASSERT_NE(loader->output.value()->associatedAccount, nullptr);
    EXPECT_EQ(loader->output.value()->associatedAccount->id(), "A-1");
    ASSERT_FALSE(api->calls.empty());
    // Looks at the first call alone, so the test does not fix how many calls follow.
    EXPECT_EQ(api->calls.front(), (FakeCardsApi::Call{"getCard", {"C-1"}}));
    EXPECT_FALSE(loader->isLoading.value());
}

TEST_F(CardLoader, InstallsACardAtHandWithoutAsking) {
    auto loader = provider();
    // Written straight to the output, without an input, so there is no id to load. Running the
    // scheduler afterwards gives an unwanted request the chance to show up in `calls`.
    loader->output = std::optional<CardInfo>(CardInfo(decodedCard()));
    scheduler->run();
    EXPECT_TRUE(api->calls.empty());
    EXPECT_TRUE(loader->output->has_value());
}

TEST_F(CardLoader, AFailureKeepsTheCardShownAndTheNextSuccessClearsIt) {
    auto loader = provider();
    loader->output = std::optional<CardInfo>(CardInfo(decodedCard()));
    // Failures are keyed by the name of the call and stay in force until they are cleared, so one
    // entry fails every getCard in between.
    api->failures.emplace("getCard", Error(APIError::general()));
    loader->input = std::optional<std::string>("C-1");
    scheduler->run();
    EXPECT_TRUE(loader->error->has_value());
    EXPECT_TRUE(loader->output->has_value());

    api->failures.clear();
    // The same id as before: assigning an equal value still has to load again, otherwise the error
    // would stay.
    loader->input = std::optional<std::string>("C-1");
    scheduler->run();
    EXPECT_FALSE(loader->error->has_value());
}

TEST(CardLoaderVisits, ANewVisitStartsWithTheCardNotUpdated) {
    auto api = std::make_shared<FakeCardsApi>();
    CardDetailsProvider first(api);
    first.cardUpdated = true;
    // Created while the first provider is alive and marked as updated, so a flag shared between
    // providers would be caught.
    CardDetailsProvider second(api);
    EXPECT_FALSE(second.cardUpdated.value());
}

// The fake device holds each prompt open until a test answers or fails it, which makes the time
// between tap and answer observable.
struct CardNumberDecision : ::testing::Test {
    FakeLAContextClient device;
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<CardDetailsViewModel> model =
        std::make_shared<CardDetailsViewModel>(device.client(), scheduler);

    // One tap on the card number, with all work that follows from it; `enabled` says whether the
    // card allows unmasking.
    void tap(bool enabled = true) {
        model->openCardInfo(enabled);
        scheduler->run();
    }
};

TEST_F(CardNumberDecision, OpensMaskedWithoutAPromptWhenUnmaskingIsOffOrTheDeviceCannotCheck) {
    tap(false);
    EXPECT_EQ(model->panState.value(), CardPANState::masked);
    EXPECT_TRUE(model->isCardInfoLinkActive.value());
    EXPECT_EQ(device.promptCount(), 0u);

    // A fresh model, since the first one has already settled on masked. Both share the device, so
    // the prompt count of 0 below covers both.
    auto other = std::make_shared<CardDetailsViewModel>(device.client(), scheduler);
    device.state->canEvaluate = false;
    other->openCardInfo(true);
    scheduler->run();
    EXPECT_EQ(other->panState.value(), CardPANState::masked);
    EXPECT_TRUE(other->isCardInfoLinkActive.value());
    EXPECT_EQ(device.promptCount(), 0u);
    // The device was asked whether it can check its owner; it is the prompt that was left out.
    EXPECT_EQ(device.state->checkedPolicies.back(), LAPolicy::deviceOwnerAuthentication);
}

TEST_F(CardNumberDecision, APassedCheckUnmasksAndHoldsForTheVisit) {
    tap();
    ASSERT_EQ(device.promptCount(), 1u);
    EXPECT_EQ(device.state->prompts[0].policy, LAPolicy::deviceOwnerAuthentication);
    EXPECT_EQ(device.state->prompts[0].reason, L10n::cards_details_unmask_authentication_reason());
    EXPECT_FALSE(model->isCardInfoLinkActive.value()) << "nothing opens before the answer";
    device.answerLast(true);
    scheduler->run();
    EXPECT_EQ(model->panState.value(), CardPANState::unmasked);
    EXPECT_TRUE(model->isCardInfoLinkActive.value());

    model->isCardInfoLinkActive = false; // back from the card number
    // Even with unmasking off the number stays unmasked and the count stays at 1: the decision
    // already made goes before the argument.
    tap(false);
    EXPECT_EQ(device.promptCount(), 1u);
    EXPECT_EQ(model->panState.value(), CardPANState::unmasked);
    EXPECT_TRUE(model->isCardInfoLinkActive.value());
}

TEST_F(CardNumberDecision, ARefusedCancelledOrFailedCheckOpensNothingAndTheNextTapAsksAgain) {
    const std::vector<std::function<void()>> outcomes{
        [&] { device.answerLast(false); },
        [&] { device.failLast(LAErrorCode::userCancel); },
        [&] { device.failLast(LAErrorCode::biometryLockout); },
        [&] { device.failLast(LAErrorCode::authenticationFailed); },
    };
    // All outcomes run on the same model. The count must grow by one each time, so the third tap
    // (i = 2) expects 3 prompts.
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        tap();
        ASSERT_EQ(device.promptCount(), i + 1);
        outcomes[i]();
        scheduler->run();
        // Undefined and not masked: a masked result would count as a decision, and the next tap
        // would open the number without asking.
        EXPECT_EQ(model->panState.value(), CardPANState::undefined) << i;
        EXPECT_FALSE(model->isCardInfoLinkActive.value()) << i;
    }
}

TEST_F(CardNumberDecision, ADoubleTapShowsOnePrompt) {
    // Two calls before the scheduler runs cover taps that arrive before the prompt, and the tap()
    // after them covers one made while the prompt is open.
    model->openCardInfo(true);
    model->openCardInfo(true);
    scheduler->run();
    tap();
    EXPECT_EQ(device.promptCount(), 1u);
    EXPECT_TRUE(model->isEvaluating());
    device.answerLast(true);
    scheduler->run();
    EXPECT_FALSE(model->isEvaluating());
    EXPECT_EQ(model->panState.value(), CardPANState::unmasked);
}

TEST_F(CardNumberDecision, AnAnswerAfterTheScreenWentIsDropped) {
    tap();
    ASSERT_EQ(device.promptCount(), 1u);
    // Gives up the fixture's reference while the prompt is open, so the answer arrives for a model
    // the screen no longer holds.
    model.reset();
    device.answerLast(true);
    scheduler->run();
    SUCCEED() << "no crash and nothing left to run";
    EXPECT_EQ(scheduler->pendingCount(), 0u);
}

} // namespace
} // namespace hvk
