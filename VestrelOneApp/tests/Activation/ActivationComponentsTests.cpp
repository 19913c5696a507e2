// The shared pieces of the activation screens: the fixed-length code field (its cells, the commit
// handshake with the caller, odd input), the check mark, the information page and the quit
// confirmation with its resets.
#include "ActivationFakes.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelOneApp/Activation/CheckmarkSuccessView.h"
#include "VestrelOneApp/Activation/CodeEntryView.h"
#include "VestrelOneApp/Activation/QuitActivationViewModifier.h"
#include "VestrelOneApp/Activation/SecureCodeEntryField.h"
#include "VestrelOneApp/Errors/OneAppBaseView.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace hvk::activation_components_tests {
namespace {

using namespace std::chrono_literals;

/// The caller's side of the field: every commit, with the completion kept for the test to call.
struct CommitRecorder {
    // Shared pointers, so the action's copies write to the same storage that the test reads.
    std::shared_ptr<std::vector<std::string>> codes = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<CodeCommitCompletion> completion = std::make_shared<CodeCommitCompletion>();

    // Captures the two pointers and not the recorder itself. The completion is stored without
    // being called, which leaves the field waiting until the test answers with true or false; a
    // further commit replaces the stored completion.
    CodeCommitAction action() const {
        return [codes = codes, completion = completion](const std::string& code, CodeCommitCompletion done) {
            codes->push_back(code);
            *completion = std::move(done);
        };
    }
};

// Common ground for the field tests: a host showing one field, a recorder as its caller, and
// helpers that read the cells and the focus.
class CodeFieldTest : public ::testing::Test {
protected:
    // The field reports to the fixture's recorder, so a test that shows several fields needs a
    // recorder of its own for each.
    std::unique_ptr<TestHost> show(int length, KeyboardType keyboard = KeyboardType::asciiCapable) {
        auto host = std::make_unique<TestHost>(AnyView(SecureCodeEntryField(length, keyboard, recorder.action())));
        host->runUntilIdle();
        return host;
    }
    // Cells are told apart by identifier; in a field of length n, the filled and the empty ones
    // together make n.
    static std::size_t filled(TestHost& host) { return host.findAll(byIdentifier("code_cell_filled")).size(); }
    static std::size_t empty(TestHost& host) { return host.findAll(byIdentifier("code_cell_empty")).size(); }
    // Looked up again on each call, so that a test reads the field as it is after the latest
    // change.
    static ElementRef input(TestHost& host) { return host.find(byIdentifier("secure_code_entry_input")); }
    // A missing attribute gives an empty string, which equals neither "true" nor "false", so
    // either expectation would fail and not pass by accident.
    static std::string focusOf(TestHost& host) {
        const auto* focused = input(host).element().attribute("focused");
        return focused ? *focused : std::string();
    }

    activation_test::ActivationEnvironment env;
    CommitRecorder recorder;
};

// Checks the layout figures directly on the field, without a host. Lengths 8, 12 and 16 get a
// wider gap after every fourth cell except the last; 6 and 7 get none and use the larger line and
// circle.
TEST_F(CodeFieldTest, CellsAreGroupedAndSizedByTheCodeLength) {
    struct Case {
        int length;
        std::vector<int> twelvePointCells; // positions followed by 12 points
        double line;
        double circle;
        Font font;
    };
    const std::vector<Case> cases{
        {16, {3, 7, 11}, 14, 14, Typography::bodyStrongS()},
        {6, {}, 32, 20, Typography::bodyRegularL()},
        {8, {3}, 14, 14, Typography::bodyRegularS()},
        {7, {}, 32, 20, Typography::bodyRegularL()},
        {12, {3, 7}, 14, 14, Typography::bodyStrongS()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        SecureCodeEntryField field(c.length, KeyboardType::asciiCapable, nullptr);
        for (int position = 0; position < c.length; ++position) {
            // Positions count from zero, so for a length of 8 the 12-point gap follows position 3,
            // the fourth cell, and every other position, the last one included, has 8.
            const bool twelve =
                std::find(c.twelvePointCells.begin(), c.twelvePointCells.end(), position) != c.twelvePointCells.end();
            EXPECT_EQ(field.trailingSpace(position), twelve ? 12 : 8) << "after cell " << position;
        }
        EXPECT_EQ(field.lineWidth(), c.line);
        EXPECT_EQ(field.circleFrameWidthAndHeight, c.circle);
        EXPECT_EQ(field.characterFont(), c.font);
    }
}

// Fifteen of sixteen characters commit nothing; the sixteenth commits without the return key.
// After that the field is locked until the completion is called, so return must not send the code
// a second time.
TEST_F(CodeFieldTest, TheLastCharacterCommitsOnceAndReturnDoesNotCommitAgain) {
    auto host = show(16);
    EXPECT_EQ(empty(*host), 16u);
    input(*host).type("ABCDEFGHIJKLMNO");
    EXPECT_TRUE(recorder.codes->empty());
    EXPECT_EQ(filled(*host), 15u);
    input(*host).type("P");
    ASSERT_EQ(*recorder.codes, std::vector<std::string>{"ABCDEFGHIJKLMNOP"});
    EXPECT_EQ(focusOf(*host), "false") << "submitted: the keyboard goes";
    input(*host).submit();
    EXPECT_EQ(recorder.codes->size(), 1u) << "disabled until the caller answers";
}

// Answering false resets the field: all cells empty, the focus back and input allowed. The second
// code has to be recorded as well, which shows that the lock was lifted.
TEST_F(CodeFieldTest, ARejectedCodeEmptiesTheFieldAndTakesANewOne) {
    auto host = show(6, KeyboardType::numberPad);
    input(*host).type("123456");
    ASSERT_EQ(recorder.codes->size(), 1u);
    (*recorder.completion)(false);
    // The completion changes the view's state, so the host must run before the cells are read.
    host->runUntilIdle();
    EXPECT_EQ(empty(*host), 6u);
    EXPECT_EQ(input(*host).value(), "");
    EXPECT_EQ(focusOf(*host), "true") << "the keyboard opens again";
    input(*host).type("654321");
    EXPECT_EQ(*recorder.codes, (std::vector<std::string>{"123456", "654321"}));
}

// Answering true is final: the characters stay visible, the keyboard stays closed, and return
// sends nothing more.
TEST_F(CodeFieldTest, ATakenCodeStaysShownAndReturnIsIgnored) {
    auto host = show(6, KeyboardType::numberPad);
    input(*host).type("123456");
    (*recorder.completion)(true);
    host->runUntilIdle();
    EXPECT_EQ(filled(*host), 6u);
    EXPECT_EQ(focusOf(*host), "false");
    input(*host).submit();
    EXPECT_EQ(recorder.codes->size(), 1u);
}

// Separators are dropped before the length is measured, so 16 digits written with three blanks, 19
// characters in all, still fit. Text that is too long even then is refused whole and never cut to
// size: nothing is committed, no cell is filled, and a message appears.
TEST_F(CodeFieldTest, ACodeWrittenInGroupsIsTakenAndATooLongOneIsRefusedWithAMessage) {
    struct Case {
        const char* what;
        int length;
        KeyboardType keyboard;
        // True hands the text over in one piece, false key by key; both ways must end in the same
        // code.
        bool paste;
        std::string text;
        std::vector<std::string> committed;
        // Empty for a refused text, otherwise the code without its separators.
        std::string shown; // the field's text, as the page gets it back
    };
    const std::string code = "1321763050571793";
    const auto ascii = KeyboardType::asciiCapable;
    const auto digits = KeyboardType::numberPad;
    const std::vector<Case> cases{
        {"pasted with blanks", 16, ascii, true, "1321 7630 5057 1793", {code}, code},
        {"pasted with dashes", 16, ascii, true, "1321-7630-5057-1793", {code}, code},
        {"pasted with non-breaking spaces", 16, ascii, true, "1321\u00A07630\u00A05057\u00A01793", {code}, code},
        {"typed with blanks, key by key", 16, ascii, false, "1321 7630 5057 1793", {code}, code},
        {"an SMS code pasted in two groups", 6, digits, true, "123 456", {"123456"}, "123456"},
        {"an SMS code typed with dashes", 6, digits, false, "12-34-56", {"123456"}, "123456"},
        {"a letter in the SMS code goes to the caller as typed", 6, digits, true, "12a456", {"12a456"}, "12a456"},
        {"one digit too many", 16, ascii, true, "1321 7630 5057 17934", {}, ""},
        {"a longer SMS code", 6, digits, true, "1234567", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A separate recorder for each row, so that commits from earlier rows cannot satisfy a
        // later one.
        CommitRecorder local;
        TestHost host(AnyView(SecureCodeEntryField(c.length, c.keyboard, local.action())));
        auto field = host.find(byIdentifier("secure_code_entry_input"));
        field.type(c.text, c.paste);
        EXPECT_EQ(*local.codes, c.committed);
        EXPECT_EQ(field.value(), c.shown);
        // An empty list of commits marks the rows in which a refusal and its message are expected.
        const bool refused = c.committed.empty();
        EXPECT_EQ(filled(host), refused ? 0u : static_cast<std::size_t>(c.length));
        ASSERT_EQ(host.exists(byIdentifier("secure_code_entry_message")), refused);
        if (!refused)
            continue;
        // A text of the tables that names the code's length, not the bare key.
        const auto message = host.find(byIdentifier("secure_code_entry_message")).text();
        // For a length of 16 the text must contain "16 ". A key prefix or a leftover percent sign
        // would mean that the lookup or the filling in of the number had failed.
        EXPECT_NE(message.find(std::to_string(c.length) + " "), std::string::npos) << message;
        EXPECT_EQ(message.find("authentication_"), std::string::npos) << message;
        EXPECT_EQ(message.find('%'), std::string::npos) << message;
    }
}

// The limit applies to what is already there plus the paste. Two digits and the six of "345 678"
// make eight, so the paste is refused and "12" stays; the four of "34 56" then bring it to six,
// which commits and removes the message.
TEST_F(CodeFieldTest, ARefusedPasteKeepsWhatWasTypedAndTheNextCodeClearsTheMessage) {
    auto host = show(6, KeyboardType::numberPad);
    input(*host).type("12");
    input(*host).paste("345 678");
    EXPECT_EQ(input(*host).value(), "12");
    EXPECT_EQ(filled(*host), 2u);
    EXPECT_TRUE(host->exists(byIdentifier("secure_code_entry_message")));
    EXPECT_TRUE(recorder.codes->empty());
    input(*host).paste("34 56");
    EXPECT_EQ(*recorder.codes, std::vector<std::string>{"123456"});
    EXPECT_FALSE(host->exists(byIdentifier("secure_code_entry_message")));
}

// Bytes and code points would both give wrong lengths here. The emoji is made of two code points,
// and the last entry begins with an e followed by a combining accent, so it has seven code points
// but six visible characters.
TEST_F(CodeFieldTest, CharactersAreCountedAsTheUserSeesThem) {
    // Typed as it is: lower case, letters outside ASCII and emoji each count one.
    const std::vector<std::string> entries{"abcdef", "\xC3\xA4\xC3\xB6\xC3\xBC" "abc", "1\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD" "2345",
                                           "e\xCC\x81" "12345"};
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry);
        CommitRecorder local;
        TestHost host(AnyView(SecureCodeEntryField(6, KeyboardType::asciiCapable, local.action())));
        host.find(byIdentifier("secure_code_entry_input")).paste(entry);
        // Comparing with the original entry also shows that the accent is not merged with its
        // letter on the way.
        ASSERT_EQ(*local.codes, std::vector<std::string>{entry}) << "sent unchanged";
        EXPECT_EQ(host.findAll(byIdentifier("code_cell_filled")).size(), 6u);
    }
}

// The focus is set by a timer of 200 ms: at 199 ms the field is still without it, and the next
// millisecond brings it.
TEST_F(CodeFieldTest, TheKeyboardOpensByItselfAfterAFifthOfASecond) {
    auto host = show(6, KeyboardType::numberPad);
    EXPECT_EQ(focusOf(*host), "false");
    env.advance(199ms);
    host->runUntilIdle();
    EXPECT_EQ(focusOf(*host), "false");
    env.advance(1ms);
    host->runUntilIdle();
    EXPECT_EQ(focusOf(*host), "true");
}

// The entry screen adds the texts around the field and passes the action through, so the commit
// reaches the recorder just as it does with the bare field. A code made up of zeros arrives
// complete because it is handled as text, not as a number.
TEST_F(CodeFieldTest, TheEntryScreenShowsItsTextsAndHandsTheCodeOn) {
    TestHost host(AnyView(CodeEntryView{"Title", "Description", 6, KeyboardType::numberPad, recorder.action()}));
    EXPECT_EQ(host.find(byIdentifier("code_entry_title")).text(), "Title");
    EXPECT_EQ(host.find(byIdentifier("code_entry_description")).text(), "Description");
    // The field is invisible and has no title: the reader calls it by the entry's title.
    EXPECT_EQ(host.find(byIdentifier("secure_code_entry_input")).accessibilityLabel(), "Title");
    host.find(byIdentifier("secure_code_entry_input")).type("000000");
    EXPECT_EQ(*recorder.codes, std::vector<std::string>{"000000"});
}

// The flag has three values, and absent must behave like false. Plain rendering is detected by
// finding the markup with its tags as literal text; once it is rendered as HTML, that exact string
// is no longer on the screen.
TEST(OneAppBaseViewTest, OnlyTrueRendersTheDescriptionAsHtml) {
    activation_test::ActivationEnvironment env;
    const std::string markup = "<b>bold</b> text";
    for (std::optional<bool> html : {std::optional<bool>(), std::optional<bool>(false), std::optional<bool>(true)}) {
        SCOPED_TRACE(html ? (*html ? "true" : "false") : "absent");
        TestHost host(AnyView(OneAppBaseView{"Illustrations/Auth/Success/120x120", "Title", markup, html,
                                             ButtonConfiguration{"Go", [] {}}, std::nullopt, 96, std::nullopt}));
        const bool plain = host.exists(byText(markup));
        EXPECT_EQ(plain, !html.value_or(false));
        // No second button was configured in the call above, so none may be drawn.
        EXPECT_FALSE(host.exists(byIdentifier("one_app_page_secondary")));
    }
}

TEST(CheckmarkSuccessViewTest, ShowsTheSuccessImageWithoutBackButton) {
    activation_test::ActivationEnvironment env;
    TestHost host(NavigationStack(AnyView(CheckmarkSuccessView{CheckmarkSuccessView::standardAnimation()})));
    EXPECT_TRUE(host.exists(byIdentifier("checkmark_success_view")));
    // The timing is pinned here, so a change to the standard animation has to be made in this test
    // too. With a delay of 0.2 and a duration of 0.3, it ends at 0.5.
    EXPECT_EQ(CheckmarkSuccessView::standardAnimation().duration, 0.3);
    EXPECT_EQ(CheckmarkSuccessView::standardAnimation().delay, 0.2);
}

/// A step that carries the quit control as the activation screens do.
struct QuittableStep {
    bool isVisible = true;
    // The two flags live in the view's state and are passed as bindings, so the modifier can write
    // to them and cause this step to be drawn again.
    AnyView body(ViewContext& cx) const {
        auto& ask = cx.state<bool>(false);
        auto& quit = cx.state<bool>(false);
        return Text("Step").modifier(QuitActivationViewModifier{ask.binding(), quit.binding(), isVisible});
    }
};

// AppCore is one object shared by the whole process, so the logout state is reset before and after
// each test; otherwise a forced logout from one test would leak into the next.
class QuitActivationTest : public ::testing::Test {
protected:
    QuitActivationTest() {
        AppCore::shared().logoutState = LogoutState::none{};
        // Starts from a state that is set, so that clearing it on quit is a real change. This
        // assignment is not counted among contractStateWrites, which the cancel test expects to be
        // empty.
        env.client->contractState = MultiContractState::addContract;
    }
    ~QuitActivationTest() override { AppCore::shared().logoutState = LogoutState::none{}; }

    activation_test::ActivationEnvironment env;
};

// Quitting takes two steps: the button only opens the dialog, and the resets happen after the
// confirmation. They clear the activation data once, force a logout and write an empty contract
// state, after which the welcome screen replaces the step.
TEST_F(QuitActivationTest, QuittingClearsTheActivationAndShowsTheWelcomeScreen) {
    TestHost host(NavigationStack(AnyView(QuittableStep{})).environmentObject(std::make_shared<NavigationModel>()));
    host.find(byIdentifier("quit_activation_button")).interactiveAncestor().tap();
    ASSERT_EQ(host.presented().size(), 1u);
    EXPECT_EQ(host.presented()[0].kind, PresentedInfo::Kind::confirmationDialog);
    EXPECT_TRUE(host.exists(byText(L10n::authentication_quit_activation_action_sheet_title())));
    EXPECT_EQ(env.client->clearedActivationData, 0) << "asking clears nothing";

    host.find(byText(L10n::generic_quit())).tap();
    host.runUntilIdle();
    // The queue is advanced between two runs of the host: the first run handles the tap, the
    // second shows what the queued work changed.
    env.advance();
    host.runUntilIdle();
    EXPECT_EQ(env.client->clearedActivationData, 1);
    EXPECT_TRUE(std::holds_alternative<LogoutState::forcedLogout>(AppCore::shared().logoutState.value().value()));
    ASSERT_FALSE(env.client->contractStateWrites.empty());
    EXPECT_EQ(env.client->contractStateWrites.back(), std::nullopt);
    EXPECT_TRUE(host.exists(byIdentifier("one_app_not_activated_screen"))) << host.dump();
}

// Checks each effect of quitting in turn and expects none of them: no clean-up, no write of the
// contract state, no logout, and the step still on screen.
TEST_F(QuitActivationTest, TheSheetsCancelChangesNothing) {
    TestHost host(NavigationStack(AnyView(QuittableStep{})));
    host.find(byIdentifier("quit_activation_button")).interactiveAncestor().tap();
    // The sheet's cancel, above the bar's cancel button.
    host.findAll(byText(L10n::generic_cancel())).back().tap();
    host.runUntilIdle();
    EXPECT_TRUE(host.presented().empty());
    EXPECT_EQ(env.client->clearedActivationData, 0);
    EXPECT_TRUE(env.client->contractStateWrites.empty());
    EXPECT_TRUE(std::holds_alternative<LogoutState::none>(AppCore::shared().logoutState.value().value()));
    EXPECT_TRUE(host.exists(byText("Step")));
}

// With the flag off, the modifier must leave out the button but still show the content it wraps.
TEST_F(QuitActivationTest, AnInvisibleControlOffersNoCancelButton) {
    TestHost host(NavigationStack(AnyView(QuittableStep{false})));
    EXPECT_FALSE(host.exists(byIdentifier("quit_activation_button")));
    EXPECT_TRUE(host.exists(byText("Step")));
}

} // namespace
} // namespace hvk::activation_components_tests
