/*
 * Covers choosing a new app PIN at three levels: the pattern rule, the view model with its setup
 * and confirm steps, and the two screens on top of it. A first PIN that passes the rule opens the
 * confirm step, an equal repetition goes to the PIN check, and a positive answer is written
 * through the binding. The check and the binding are scripted here, so each test decides when an
 * answer comes and can count the writes. Answers pass through the main queue, so a test has to
 * advance it before it looks at the result.
 */
#include "PinTestSupport.h"
#include "VestrelAuthenticationCore/Pin/AppPinView.h"
#include "VestrelAuthenticationCore/Pin/AppPinViewModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "reactive/Subjects.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using SetupStep = AppPinViewModel::Step;

// The first six PINs each hold two equal digits side by side, such as 55 in 135579 or 99 in
// 909909. The rest have no such pair, so only the sequence rule can refuse them; they include runs
// that pass through zero, like 567890 and 098765.
TEST(NewAppPinPattern, RefusesEqualNeighboursAndTheListedSequences) {
    const std::vector<std::string> refused{
        "112345", "135579", "975311", "000000", "121233", "909909",
        "012345", "123456", "234567", "345678", "456789", "567890", "098765", "987654", "876543", "765432",
        "654321", "543210", "951357", "951753", "753951", "753159", "357159", "159753", "159357",
    };
    for (const auto& pin : refused)
        EXPECT_FALSE(isAcceptableNewAppPin(pin)) << pin;
}

// The near misses show that a sequence is refused only as a whole: 123457 and 951358 differ from
// the refused 123456 and 951357 in the last digit alone. 121212 repeats its digits but never next
// to each other.
TEST(NewAppPinPattern, AcceptsAlternatingDigitsUnlistedPinsAndABrokenRun) {
    for (const std::string pin : {"121212", "909090", "135792", "283746", "123457", "987650", "013579", "951358"})
        EXPECT_TRUE(isAcceptableNewAppPin(pin)) << pin;
}

/// A PIN check whose answers the test sends.
struct ScriptedPinCheck {
    // Records each PIN handed to the check, so a test can prove both that the check was asked once
    // and that it was not asked at all.
    std::vector<std::string> checked;
    PassthroughSubject<bool> answers;
    // The closure keeps a pointer to this object, so the object must stay in place and outlive the
    // handler. Every call returns a publisher on the same subject, which is why the tests enter
    // both PINs before they send an answer.
    std::shared_ptr<const PinHandler> handler() {
        return std::make_shared<PinHandlerClient>([this](const std::string& pin) {
            checked.push_back(pin);
            return AnyPublisher<bool, Never>(answers);
        });
    }
};

struct AcceptedPin {
    std::optional<std::string> value;
    // Counts the setter calls, which the value alone can't show: writing the same PIN twice would
    // leave the same text.
    int writes = 0;
    // Both closures point back to this object, so it must outlive whatever holds the binding.
    Binding<std::optional<std::string>> binding() {
        return Binding<std::optional<std::string>>([this] { return value; },
                                                   [this](std::optional<std::string> pin) {
                                                       value = std::move(pin);
                                                       ++writes;
                                                   });
    }
};

class AppPinViewModelTest : public ::testing::Test {
protected:
    fixtures::PinScreenServices services;
    ScriptedPinCheck check;
    AcceptedPin accepted;
    // Comes after accepted and check because it is built from them. Members are destroyed in
    // reverse order, so the fixture lets go of the model before the objects its closures point to.
    std::shared_ptr<AppPinViewModel> model = AppPinViewModel::make(accepted.binding(), check.handler());
};

TEST_F(AppPinViewModelTest, AWeakFirstPinIsRefusedAndTheStepStays) {
    // The assignment itself triggers the pattern check. No queue is advanced before the
    // expectations, so the refusal has to be there at once.
    model->firstEnteredPin = std::string("111111");
    EXPECT_EQ(model->error.value(), AppPinSetupError::pinCanNotBeUsed);
    EXPECT_EQ(model->currentStep.value(), SetupStep::setup);
    EXPECT_TRUE(check.checked.empty());
}

TEST_F(AppPinViewModelTest, ADifferentRepetitionIsAMismatchAndResetStartsAgain) {
    model->firstEnteredPin = std::string("135792");
    EXPECT_EQ(model->currentStep.value(), SetupStep::confirm);
    EXPECT_TRUE(model->isConfirmStepShown());
    // Differs from the first PIN in the last digit only. The mismatch is found in the model, and
    // the PIN check is never asked.
    model->secondEnteredPin = std::string("135790");
    EXPECT_EQ(model->error.value(), AppPinSetupError::pinsDoNotMatch);
    EXPECT_TRUE(check.checked.empty());

    model->reset();
    EXPECT_EQ(model->currentStep.value(), SetupStep::setup);
    EXPECT_EQ(model->firstEnteredPin.value(), std::nullopt);
    EXPECT_EQ(model->secondEnteredPin.value(), std::nullopt);
    EXPECT_EQ(model->error.value(), AppPinSetupError::pinsDoNotMatch) << "reset leaves the error to the alert";
}

TEST_F(AppPinViewModelTest, AnAcceptedPinIsWrittenOnceOnTheMainQueueAndTheOverlayStays) {
    model->firstEnteredPin = std::string("283746");
    model->secondEnteredPin = std::string("283746");
    EXPECT_TRUE(model->isLoading.value());
    ASSERT_EQ(check.checked, std::vector<std::string>{"283746"});

    check.answers.send(true);
    // Sending the answer must not write yet. The write appears only after the queue has been
    // advanced, which shows the hop to the main queue.
    EXPECT_EQ(accepted.writes, 0) << "the answer arrives on the main queue";
    services.mainQueue->advance();
    EXPECT_EQ(accepted.value, "283746");
    EXPECT_EQ(accepted.writes, 1);
    // Loading stays on after success, unlike after a refusal, so the screen remains covered once
    // the PIN has been handed over.
    EXPECT_TRUE(model->isLoading.value());
    EXPECT_EQ(model->error.value(), std::nullopt);
}

TEST_F(AppPinViewModelTest, ARefusedPinShowsTheValidationErrorAndRemovesTheOverlay) {
    model->firstEnteredPin = std::string("283746");
    model->secondEnteredPin = std::string("283746");
    check.answers.send(false);
    services.mainQueue->advance();
    EXPECT_EQ(model->error.value(), AppPinSetupError::pinCanNotBeUsed);
    EXPECT_FALSE(model->isLoading.value());
    EXPECT_EQ(accepted.writes, 0);
}

TEST_F(AppPinViewModelTest, AnAnswerAfterTheModelIsGoneIsDropped) {
    model->firstEnteredPin = std::string("283746");
    model->secondEnteredPin = std::string("283746");
    // This resets the shared pointer and does not call the model's own reset(). It drops the
    // fixture's reference while a check is still open; a subscription that kept the model alive
    // would let the answer through and writes would become 1.
    model.reset();
    check.answers.send(true);
    services.mainQueue->advance();
    EXPECT_EQ(accepted.writes, 0);
}

// This setter is the writing half of the flag read by isConfirmStepShown(). It moves the step in
// both directions without any PIN being entered.
TEST_F(AppPinViewModelTest, TheConfirmFlagWritesTheStep) {
    model->setConfirmStepShown(true);
    EXPECT_EQ(model->currentStep.value(), SetupStep::confirm);
    model->setConfirmStepShown(false);
    EXPECT_EQ(model->currentStep.value(), SetupStep::setup);
}

// The two screens.

ElementQuery setupDots() {
    return ElementQuery{"a PIN dot", [](const Element& e) { return e.accessibilityIdentifier.rfind("pin_dot_", 0) == 0; }};
}

class AppPinViewTest : public ::testing::Test {
protected:
    // Looks for keys on the top screen only, because both steps show a keypad with the same key
    // identifiers and the first screen lies under the second.
    void type(const std::string& digits) {
        for (char digit : digits)
            fixtures::findOnTop(host, byIdentifier(std::string("pin_key_") + digit)).tap();
    }
    std::size_t filledDots() {
        std::size_t filled = 0;
        for (auto& dot : fixtures::onTopScreen(host, setupDots()))
            if (dot.foregroundColor() == ColorAssets::graphicsIconStandard())
                ++filled;
        return filled;
    }
    // The repeat subtitle on the top screen is the sign of the second step, so this is false again
    // as soon as that screen is popped.
    bool onConfirmStep() { return shows(L10n::app_pin_texts_repeat_subtitle()); }
    bool shows(const std::string& text) { return fixtures::existsOnTop(host, byText(text)); }
    void tapAlertButton(const std::string& title) { fixtures::findOnTop(host, byText(title)).interactiveAncestor().tap(); }

    fixtures::PinScreenServices services;
    ScriptedPinCheck check;
    AcceptedPin accepted;
    TestHost host{services.onMain(NavigationStack(AnyView(AppPinView(accepted.binding(), check.handler()))))};
};

TEST_F(AppPinViewTest, TheFirstScreenShowsItsTextsWithTheBiometryName) {
    EXPECT_TRUE(shows(L10n::app_pin_texts_setup_subtitle()));
    EXPECT_TRUE(shows(L10n::app_pin_texts_setup_copy()));
    // The test sets no biometry type, so the Face ID name in the hint relies on the default of the
    // shared services.
    EXPECT_TRUE(shows(L10n::app_pin_texts_setup_hint(L10n::generic_face_id())));
    EXPECT_FALSE(fixtures::existsOnTop(host, byIdentifier("app_pin_back_button")));
}

TEST_F(AppPinViewTest, AStrongFirstPinPushesTheRepetitionWithoutCopyOrHint) {
    type("135792");
    ASSERT_TRUE(onConfirmStep());
    EXPECT_FALSE(shows(L10n::app_pin_texts_setup_copy()));
    EXPECT_FALSE(shows(L10n::app_pin_texts_setup_hint(L10n::generic_face_id())));
    EXPECT_EQ(filledDots(), 0u) << "the second row starts empty";
}

// 123456 is a listed sequence, so the sixth digit brings up the alert and no push. After OK the
// row must be empty, or the strong PIN typed next could not be taken as a whole.
TEST_F(AppPinViewTest, AWeakFirstPinShowsTheValidationAlertAndOkStartsAgain) {
    type("123456");
    EXPECT_FALSE(onConfirmStep());
    ASSERT_TRUE(shows(L10n::app_pin_texts_validation_error_title()));
    EXPECT_EQ(host.find(byKind(ElementKind::alert)).element().extras().value,
              L10n::app_pin_texts_validation_error_description());
    tapAlertButton(L10n::generic_ok());
    EXPECT_FALSE(shows(L10n::app_pin_texts_validation_error_title()));
    EXPECT_EQ(filledDots(), 0u);
    type("135792");
    EXPECT_TRUE(onConfirmStep());
}

TEST_F(AppPinViewTest, AMismatchAlertLeadsBackToEmptyDotsOnTheFirstScreen) {
    type("135792");
    type("135790");
    ASSERT_TRUE(shows(L10n::app_pin_texts_error_title()));
    EXPECT_EQ(host.find(byKind(ElementKind::alert)).element().extras().value,
              L10n::app_pin_texts_error_copy());
    // OK leads back across the pushed screen, and both entries are gone: the first screen is on
    // top with no filled dot.
    tapAlertButton(L10n::generic_ok());
    EXPECT_FALSE(onConfirmStep());
    EXPECT_TRUE(shows(L10n::app_pin_texts_setup_subtitle()));
    EXPECT_EQ(filledDots(), 0u);
    EXPECT_TRUE(check.checked.empty());
}

// Two ways back with different results. The screen's own button clears the entries, so no dot is
// filled, while a pop by the navigation stack changes only the step and leaves the six digits of
// 283746 in place.
TEST_F(AppPinViewTest, TheBackButtonClearsBothPinsAndPoppingKeepsTheFirst) {
    type("135792");
    fixtures::findOnTop(host, byIdentifier("app_pin_back_button")).tap();
    EXPECT_FALSE(onConfirmStep());
    EXPECT_EQ(filledDots(), 0u) << "the back button clears the first PIN too";

    type("283746");
    ASSERT_TRUE(onConfirmStep());
    host.goBack();
    EXPECT_FALSE(onConfirmStep());
    EXPECT_EQ(filledDots(), 6u) << "a pop only changes the step";
}

TEST_F(AppPinViewTest, TheCheckShowsTheOverlayAndARefusalTheValidationAlert) {
    type("283746");
    type("283746");
    ASSERT_EQ(check.checked, std::vector<std::string>{"283746"});
    EXPECT_TRUE(shows(L10n::app_pin_texts_loading_indicator_hint()));
    check.answers.send(false);
    // Delivers the refusal through the main queue and lets the host redraw, so that the overlay is
    // gone and the alert is up when they are checked.
    services.advance(host, std::chrono::nanoseconds(0));
    EXPECT_FALSE(shows(L10n::app_pin_texts_loading_indicator_hint()));
    EXPECT_TRUE(shows(L10n::app_pin_texts_validation_error_title()));
    EXPECT_EQ(accepted.writes, 0);
}

TEST_F(AppPinViewTest, AnAcceptedPinReachesTheFlowAndTheOverlayStaysUp) {
    type("283746");
    type("283746");
    check.answers.send(true);
    services.advance(host, std::chrono::nanoseconds(0));
    EXPECT_EQ(accepted.value, "283746");
    EXPECT_EQ(accepted.writes, 1);
    // The overlay is expected even though the PIN has been written. Only a refusal takes it down.
    EXPECT_TRUE(shows(L10n::app_pin_texts_loading_indicator_hint()));
}

} // namespace
} // namespace hvk
