// The activation step of the app PIN: keep an earlier PIN or set a new one; every failure of the
// client ends the step through `onFinish`, and a PIN is only reported accepted when it was.
#include "WelcomeBackTestSupport.h"

#include "VestrelAuthenticationCore/Pin/PinHandler.h"
#include "VestrelAuthenticationCore/WelcomeBack/ActivationAppPinView.h"
#include "VestrelCore/L10n/L10n.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using fixtures::WelcomeBackEnvironment;
using State = ActivationAppPinViewModel::AppPinViewState;

// Records each end of the step; an empty optional means it ended without an error. The action
// captures `this`, so the object must stay in place for as long as a model may call it.
struct StepFinish {
    std::vector<std::optional<Error>> calls;
    std::function<void(std::optional<Error>)> action() {
        return [this](std::optional<Error> error) { calls.push_back(std::move(error)); };
    }
};

// An error type known only to these tests, so finding it in `onFinish` shows that the client's own
// error was passed on and not replaced.
struct StepFailure {
    std::string reason;
};

// The last return takes whatever is not one of the three states above, so a state added later
// would be recorded as "setAppPin" until it gets a branch here.
std::string activationStateName(const State& state) {
    if (state.is<State::error>())
        return "error";
    if (state.is<State::loading>())
        return "loading";
    if (state.is<State::existingAppPin>())
        return "existingAppPin";
    return "setAppPin";
}

// Returns the answer only if it arrives while `sink` is being called. A handler that answers
// later, or not at all, gives an empty optional, which equals neither true nor false and so fails
// the comparisons in the tests.
std::optional<bool> checkActivationPin(const std::shared_ptr<const PinHandler>& handler, const std::string& pin) {
    std::optional<bool> result;
    auto done = handler->check(pin).sink([&](bool accepted) { result = accepted; });
    return result;
}

// `watch` is declared last and is therefore destroyed first, so its subscription ends before the
// `states` it writes to. `finish` likewise outlives it.
class ActivationAppPinTest : public ::testing::Test {
protected:
    // Subscribes before the view is hosted. The publisher hands over the current value on
    // subscription, which is why the recorded lists begin with "loading".
    std::shared_ptr<ActivationAppPinViewModel> makeModel(std::optional<std::string> token = std::nullopt) {
        auto model = std::make_shared<ActivationAppPinViewModel>(std::move(token), finish.action());
        watch = model->viewState.publisher().sink([this](const State& s) { states.push_back(activationStateName(s)); });
        return model;
    }

    WelcomeBackEnvironment env;
    StepFinish finish;
    std::vector<std::string> states;
    AnyCancellable watch;
};

// The client's answer alone moves the state on: nothing is tapped, and the question about an
// earlier PIN never appears in the recorded states.
TEST_F(ActivationAppPinTest, WithoutAnEarlierPinTheSetUpFollowsAtOnce) {
    env.fakes.client->existingAppPin = false;
    auto model = makeModel();
    TestHost host(ActivationAppPinView{model, true});
    EXPECT_TRUE(host.exists(byIdentifier("pin_dots")));
    EXPECT_FALSE(host.exists(byText(L10n::app_pin_texts_existing_title())));
    EXPECT_EQ(states, (std::vector<std::string>{"loading", "setAppPin"}));
    EXPECT_TRUE(finish.calls.empty());
}

// The skip button still has to tell the client which option was chosen before the step ends. The
// state goes back to "loading" and stays there, so the set-up does not flash up while the flow
// moves on.
TEST_F(ActivationAppPinTest, KeepingTheEarlierPinEndsTheStepWithoutTheSetUp) {
    env.fakes.client->existingAppPin = true;
    auto model = makeModel();
    TestHost host(ActivationAppPinView{model, true});
    ASSERT_TRUE(host.exists(byText(L10n::app_pin_texts_existing_title())));
    EXPECT_TRUE(host.exists(byText(L10n::app_pin_texts_existing_description())));
    // The text itself is only the label; the tap has to go to the enclosing element that reacts to
    // it.
    host.find(byText(L10n::generic_skip())).interactiveAncestor().tap();

    ASSERT_EQ(env.fakes.client->selectedOptions.size(), 1u);
    EXPECT_EQ(env.fakes.client->selectedOptions[0], AppPinSelectionOption::skipSettingUpAppPin);
    ASSERT_EQ(finish.calls.size(), 1u);
    EXPECT_FALSE(finish.calls[0].has_value());
    EXPECT_EQ(states, (std::vector<std::string>{"loading", "existingAppPin", "loading"}));
    EXPECT_FALSE(host.exists(byIdentifier("pin_dots")));
}

// Same start as keeping the PIN, but after the second "loading" the set-up follows and `onFinish`
// stays silent, because the step is not over until a PIN is accepted.
TEST_F(ActivationAppPinTest, ChoosingANewPinShowsTheLoadingViewThenTheSetUp) {
    env.fakes.client->existingAppPin = true;
    auto model = makeModel();
    TestHost host(ActivationAppPinView{model, true});
    host.find(byText(L10n::app_pin_texts_existing_secondary_button())).interactiveAncestor().tap();
    EXPECT_EQ(env.fakes.client->selectedOptions, (std::vector{AppPinSelectionOption::setNewAppPin}));
    EXPECT_EQ(states, (std::vector<std::string>{"loading", "existingAppPin", "loading", "setAppPin"}));
    EXPECT_TRUE(host.exists(byIdentifier("pin_dots")));
    EXPECT_TRUE(finish.calls.empty());
}

// The client can fail at two moments: while it is asked for an earlier PIN, and while it is told
// the chosen option. Each case has its own environment and recorder, so a failure set in one
// cannot reach the next.
TEST_F(ActivationAppPinTest, FailuresOfTheClientEndTheStepOnce) {
    struct Case {
        const char* name;
        bool existing;
        const char* button; // none: the check itself fails
    };
    const Case cases[] = {{"check", false, nullptr}, {"option", true, "secondary"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WelcomeBackEnvironment local;
        StepFinish done;
        local.fakes.client->existingAppPin = c.existing;
        auto model = std::make_shared<ActivationAppPinViewModel>(std::nullopt, done.action());
        // For the "check" case the failure must be in place before the host shows the view. For
        // "option" it is set only after that, since otherwise the question with its button would
        // never appear.
        if (!c.button)
            local.fakes.client->failure = Error(StepFailure{"down"});
        TestHost host(ActivationAppPinView{model, false});
        if (c.button) {
            local.fakes.client->failure = Error(StepFailure{"down"});
            host.find(byText(L10n::app_pin_texts_existing_secondary_button())).interactiveAncestor().tap();
        }
        // These are assertions that stop the test, because the lines below index the list and
        // dereference the error.
        ASSERT_EQ(done.calls.size(), 1u);
        ASSERT_TRUE(done.calls[0].has_value());
        ASSERT_TRUE(done.calls[0]->is<StepFailure>());
        EXPECT_EQ(done.calls[0]->as<StepFailure>()->reason, "down");
        EXPECT_FALSE(host.exists(byIdentifier("pin_dots")));
        EXPECT_FALSE(host.exists(byText(L10n::app_pin_texts_existing_title())));
    }
}

// A rejected PIN leaves the step open, so the same handler is used again: after "135792" is
// refused nothing is finished, and after "246813" there is one finish without an error. Both
// attempts reach the client, each with the model's token.
TEST_F(ActivationAppPinTest, ThePinCheckReportsTheClientsAnswerAndEndsTheStepOnlyWhenAccepted) {
    auto model = makeModel("token-1");
    env.fakes.client->appPinAccepted = false;
    auto handler = model->pinHandler(model->accessToken);
    EXPECT_EQ(checkActivationPin(handler, "135792"), false);
    EXPECT_TRUE(finish.calls.empty()) << "the set-up asks for another PIN";

    env.fakes.client->appPinAccepted = true;
    EXPECT_EQ(checkActivationPin(handler, "246813"), true);
    ASSERT_EQ(finish.calls.size(), 1u);
    EXPECT_FALSE(finish.calls[0].has_value());
    EXPECT_EQ(env.fakes.client->appPins, (std::vector<std::string>{"135792", "246813"}));
    EXPECT_EQ(env.fakes.client->accessTokens,
              (std::vector<std::optional<std::string>>{"token-1", "token-1"}));
}

TEST_F(ActivationAppPinTest, AFailedPinCheckIsNoAcceptedPinAndEndsTheStepWithItsError) {
    auto model = makeModel();
    // The state is set by hand because a new model starts in "loading"; without this the last
    // expectation would hold even if the failure changed nothing.
    model->viewState = State{State::setAppPin{}};
    env.fakes.client->failure = Error(StepFailure{"refused"});
    // The failure arrives as the answer false, not as silence, so whoever waits for the check gets
    // a reply while the error itself travels through `onFinish`.
    EXPECT_EQ(checkActivationPin(model->pinHandler(std::nullopt), "135792"), false);
    ASSERT_EQ(finish.calls.size(), 1u);
    ASSERT_TRUE(finish.calls[0] && finish.calls[0]->is<StepFailure>());
    EXPECT_TRUE(model->viewState->is<State::loading>()) << "the set-up screen leaves";
}

// The handler outlives the step here. It must not keep the model alive or call the client on its
// behalf, yet it still answers false so that its caller is not left waiting.
TEST_F(ActivationAppPinTest, ThePinCheckOfAGoneStepAcceptsNothing) {
    auto model = makeModel();
    auto handler = model->pinHandler(std::nullopt);
    watch.cancel();
    model.reset();
    EXPECT_EQ(checkActivationPin(handler, "135792"), false);
    EXPECT_EQ(env.fakes.client->count("activateAppPin"), 0u);
}

} // namespace
} // namespace hvk
