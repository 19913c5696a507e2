/*
 * Tests the parts that make up PIN entry: the keypad, the style switches read from a file, the row
 * of dots and the bar below. The keypad only reports actions; the row of dots turns them into a
 * text, writes it through a binding when it is complete and empties itself when the owner sets the
 * PIN back to none. The bar decides from the device's biometry type and two flags whether its
 * biometrics button exists and can be pressed. Rules without a view are checked as tables of
 * inputs and results, the rest through taps on a test host.
 */
#include "PinTestSupport.h"
#include "VestrelAuthenticationCore/Pin/AppPinKeyboard.h"
#include "VestrelAuthenticationCore/Pin/AuthStyleConfig.h"
#include "VestrelAuthenticationCore/Pin/LoginPinEntryBottomBar.h"
#include "VestrelAuthenticationCore/Pin/PinDotEntryView.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "json/DecodingError.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using KeyAction = AppPinKeyboard::Action;

std::string keyId(const std::string& key) {
    return "pin_key_" + key;
}

void press(TestHost& host, const std::string& key) {
    host.find(byIdentifier(keyId(key))).tap();
}

// The keys are found by text, so each character is first turned into a string of length one.
void typeDigits(TestHost& host, const std::string& digits) {
    for (char digit : digits)
        press(host, std::string(1, digit));
}

// Keys are numbered by place, from 1 at the top left to 12 at the bottom right, and not by digit.
// Place 11 therefore reports 0, place 12 is backspace and place 10 is the empty one. 0 and 13 lie
// just outside the keypad and report nothing.
TEST(AppPinKeyboard, KeysReportTheirDigitsRowByRowAndTheEmptyPlaceNothing) {
    struct Row {
        int key;
        std::optional<KeyAction> reported;
    };
    const std::vector<Row> table{
        {1, KeyAction{KeyAction::digit{1}}},  {2, KeyAction{KeyAction::digit{2}}}, {3, KeyAction{KeyAction::digit{3}}},
        {4, KeyAction{KeyAction::digit{4}}},  {5, KeyAction{KeyAction::digit{5}}}, {6, KeyAction{KeyAction::digit{6}}},
        {7, KeyAction{KeyAction::digit{7}}},  {8, KeyAction{KeyAction::digit{8}}}, {9, KeyAction{KeyAction::digit{9}}},
        {10, std::nullopt},             {11, KeyAction{KeyAction::digit{0}}}, {12, KeyAction{KeyAction::backspace{}}},
        {0, std::nullopt},              {13, std::nullopt},
    };
    for (const auto& row : table)
        EXPECT_EQ(AppPinKeyboard::actionOfKey(row.key), row.reported) << "key " << row.key;
}

TEST(AppPinKeyboard, PressesReachTheOwnerOncePerKeyAndTheEmptyPlaceIsInvisible) {
    fixtures::PinScreenServices services;
    std::vector<KeyAction> reported;
    TestHost host(services.onMain(AppPinKeyboard{[&](const KeyAction& action) { reported.push_back(action); }}));

    press(host, "7");
    press(host, "0");
    press(host, "backspace");
    press(host, "backspace"); // the keypad does not know the PIN is empty
    // The fifth tap reports nothing, so the list below holds four actions. The empty place is
    // still found by its identifier afterwards, although it has no action.
    host.find(byIdentifier(keyId("empty"))).tap();
    EXPECT_EQ(reported, (std::vector<KeyAction>{KeyAction{KeyAction::digit{7}}, KeyAction{KeyAction::digit{0}},
                                             KeyAction{KeyAction::backspace{}}, KeyAction{KeyAction::backspace{}}}));
    EXPECT_EQ(host.findAll(byText("0")).size(), 1u);
    EXPECT_TRUE(host.exists(byIdentifier(keyId("empty"))));
}

// Tests the style on a single button, so the result depends on the switch passed in and not on the
// style file.
TEST(AppPinKeyboard, KeysHaveARingOnlyWithTheBorderSwitch) {
    for (bool hasBoarder : {false, true}) {
        fixtures::PinScreenServices services;
        TestHost host(services.onMain(Button([] {}, Text("5")).buttonStyle(std::make_shared<KeyboardButtonStyle>(hasBoarder))));
        EXPECT_EQ(host.exists(byIdentifier("pin_key_ring")), hasBoarder);
        EXPECT_TRUE(host.exists(byText("5")));
    }
}

TEST(AppPinKeyboard, TheStyleFileIsReadOnceHoweverOftenTheKeypadIsBuilt) {
    fixtures::PinScreenServices services;
    for (int i = 0; i < 3; ++i) {
        TestHost host(services.onMain(AppPinKeyboard{[](const KeyAction&) {}}));
        // Twelve rings are the ten digits, backspace and the empty place. The expectation follows
        // the style file, so the test holds with the border switched on or off.
        EXPECT_EQ(host.findAll(byIdentifier("pin_key_ring")).size(),
                  AuthStyleConfig::configuration().auth.appPinKeyBorder ? 12u : 0u);
    }
    // The count belongs to the configuration and not to a keypad, so it is 1 after three keypads,
    // and also when another test has read the file before.
    EXPECT_EQ(AuthStyleConfig::readCount(), 1);
}

// The samples list the two switches in different orders and with different values, so a mix-up of
// the keys would show. Unknown keys are ignored both beside "auth" and inside it.
TEST(AuthStyleConfig, DecodesBothSwitchesAndIgnoresOtherKeys) {
    const auto decoded = AuthStyleConfig::decode(
        R"({"tile": {"cornerRadius": 12}, "auth": {"appPinKeyBorder": true, "showMenuButtonInLogin": false, "x": 1}})");
    EXPECT_TRUE(decoded.auth.appPinKeyBorder);
    EXPECT_FALSE(decoded.auth.showMenuButtonInLogin);
    const auto off = AuthStyleConfig::decode(R"({"auth": {"showMenuButtonInLogin": false, "appPinKeyBorder": false}})");
    EXPECT_FALSE(off.auth.appPinKeyBorder);
    EXPECT_FALSE(off.auth.showMenuButtonInLogin);
}

// Both switches are required and nothing is converted or defaulted. The cases are no "auth" at
// all, either switch missing, the text "true", a key with a different capital letter and the
// number 1.
TEST(AuthStyleConfig, AMissingKeyOrAFlagThatIsNoBooleanDoesNotDecode) {
    for (const char* text : {
             R"({"list": {}})",
             R"({"auth": {"appPinKeyBorder": true}})",
             R"({"auth": {"showMenuButtonInLogin": true}})",
             R"({"auth": {"appPinKeyBorder": "true", "showMenuButtonInLogin": true}})",
             R"({"auth": {"AppPinKeyBorder": true, "showMenuButtonInLogin": true}})",
             R"({"auth": {"appPinKeyBorder": 1, "showMenuButtonInLogin": true}})",
         })
        EXPECT_THROW(AuthStyleConfig::decode(text), DecodingError) << text;
}

// Other tests lean on these values: the menu button of the PIN entry screen is expected because
// showMenuButtonInLogin is on.
TEST(AuthStyleConfig, TheAppsStyleFileHasTheLoginSwitches) {
    // The build ships the file; reading it must not stop the program.
    const auto& configuration = AuthStyleConfig::configuration();
    EXPECT_TRUE(configuration.auth.appPinKeyBorder);
    EXPECT_TRUE(configuration.auth.showMenuButtonInLogin);
}

// The dots.

struct DotsScreen {
    std::optional<std::string> pin;
    // Counts setter calls, so a test can tell one write from several writes of the same PIN.
    int writes = 0;
    // The closures point to this object, so it must outlive the view. The fixture below declares
    // it before the host for that reason.
    Binding<std::optional<std::string>> binding() {
        return Binding<std::optional<std::string>>([this] { return pin; },
                                                   [this](std::optional<std::string> value) {
                                                       pin = std::move(value);
                                                       ++writes;
                                                   });
    }
};

ElementQuery pinDots() {
    return ElementQuery{"a PIN dot", [](const Element& e) { return e.accessibilityIdentifier.rfind("pin_dot_", 0) == 0; }};
}

std::size_t filledDots(TestHost& host) {
    std::size_t filled = 0;
    for (auto& dot : host.findAll(pinDots()))
        if (dot.foregroundColor() == ColorAssets::graphicsIconStandard())
            ++filled;
    return filled;
}

class PinDotEntryViewTest : public ::testing::Test {
protected:
    fixtures::PinScreenServices services;
    DotsScreen screen;
    TestHost host{services.onMain(PinDotEntryView{6, screen.binding()})};
    // The pin here is a plain member that nobody observes. Changing it in a test has no effect on
    // the row until the view is drawn again by hand.
    void rerender() {
        // The owner changed its property: the view is drawn again with the binding's value.
        host.viewHost().render();
    }
};

// The row keeps its own text and writes only when the sixth digit completes it. After 13579
// nothing is written, 2 writes 135792, and the 4 after it is dropped without a second write.
TEST_F(PinDotEntryViewTest, SixDigitsWriteThePinOnceAndASeventhChangesNothing) {
    EXPECT_EQ(host.findAll(pinDots()).size(), 6u);
    typeDigits(host, "13579");
    EXPECT_EQ(filledDots(host), 5u);
    EXPECT_EQ(screen.writes, 0) << "nothing is written for a shorter text";
    press(host, "2");
    EXPECT_EQ(screen.pin, "135792");
    press(host, "4");
    EXPECT_EQ(filledDots(host), 6u);
    EXPECT_EQ(screen.writes, 1);
    EXPECT_EQ(screen.pin, "135792");
}

// The typed text and the written PIN part ways on purpose. 246802 is the first write; backspace
// leaves five dots but the owner keeps 246802; then 9 completes 246809 as the second write.
// Backspace on an empty row does nothing.
TEST_F(PinDotEntryViewTest, BackspaceEmptiesOneDotAndKeepsTheCompletePin) {
    press(host, "backspace");
    EXPECT_EQ(filledDots(host), 0u);
    EXPECT_EQ(screen.writes, 0);
    typeDigits(host, "246802");
    press(host, "backspace");
    EXPECT_EQ(filledDots(host), 5u);
    EXPECT_EQ(screen.pin, "246802") << "deleting keeps the last complete value";
    press(host, "9");
    EXPECT_EQ(screen.pin, "246809") << "a new last digit completes the PIN again";
    EXPECT_EQ(screen.writes, 2);
}

// Only an empty value from outside has an effect on the row. With 1357 typed, an outside 999999
// still leaves four dots, while none clears them.
TEST_F(PinDotEntryViewTest, ANilPinFromOutsideEmptiesTheDotsAndAValueLeavesThemAlone) {
    typeDigits(host, "1357");
    screen.pin = std::string("999999");
    rerender();
    EXPECT_EQ(filledDots(host), 4u);
    screen.pin = std::nullopt;
    rerender();
    EXPECT_EQ(filledDots(host), 0u);
    // Had 1357 stayed in the row, the next two digits would have completed 135786 and the rest
    // would have been dropped. Getting 864201 proves that the text was emptied and not just the
    // dots.
    typeDigits(host, "864201");
    EXPECT_EQ(screen.pin, "864201") << "the emptied row takes a whole new PIN";
}

// Here the rule is called directly, without a view: it takes the action, the text before and the
// maximum length. A digit is appended while there is room, so a full 123456 stays as it is and a
// length of 0 takes none. Backspace removes the last character, if there is one.
TEST(PinDotEntryView, TheTypedTextFollowsTheKeypadRules) {
    struct Row {
        std::string before;
        KeyAction action;
        int digits;
        std::string after;
    };
    const std::vector<Row> table{
        {"", KeyAction{KeyAction::digit{0}}, 6, "0"},
        {"12345", KeyAction{KeyAction::digit{6}}, 6, "123456"},
        {"123456", KeyAction{KeyAction::digit{7}}, 6, "123456"},
        {"", KeyAction{KeyAction::backspace{}}, 6, ""},
        {"12", KeyAction{KeyAction::backspace{}}, 6, "1"},
        {"", KeyAction{KeyAction::digit{1}}, 0, ""},
    };
    for (const auto& row : table)
        EXPECT_EQ(PinDotEntryView::applying(row.action, row.before, row.digits), row.after) << row.before;
}

// The bottom bar.

struct BarCase {
    LABiometryType type;
    bool disabled;
    bool changed;
    std::optional<std::string> biometricsTitle; // none: no biometrics button
    // Read only when a title is given; for the row without a button it has no meaning.
    bool biometricsEnabled;
};

// Only the device type decides whether the button is there: none removes it. Either flag, disabled
// or changed, leaves it visible with its title but not pressable.
TEST(LoginPinEntryBottomBar, TheBiometricsButtonFollowsTheDeviceAndTheFlags) {
    const std::vector<BarCase> table{
        {LABiometryType::none, false, false, std::nullopt, false},
        {LABiometryType::touchID, false, false, L10n::generic_touch_id(), true},
        {LABiometryType::faceID, false, false, L10n::generic_face_id(), true},
        {LABiometryType::faceID, true, false, L10n::generic_face_id(), false},
        {LABiometryType::faceID, false, true, L10n::generic_face_id(), false},
    };
    for (const auto& row : table) {
        fixtures::PinScreenServices services;
        *services.biometryType = row.type;
        int biometrics = 0;
        int forgotten = 0;
        TestHost host(services.onMain(LoginPinEntryBottomBar([&] { ++biometrics; }, [&] { ++forgotten; },
                                                             row.disabled, row.changed)));
        auto button = host.findIfAny(byIdentifier("pin_biometrics_button"));
        // Must stop the test on a mismatch, because the lines below look the button up again and
        // would need it to exist.
        ASSERT_EQ(button.has_value(), row.biometricsTitle.has_value()) << static_cast<int>(row.type);
        if (row.biometricsTitle) {
            EXPECT_TRUE(host.exists(byText(*row.biometricsTitle)));
            auto titled = host.find(byIdentifier("pin_biometrics_button"));
            EXPECT_EQ(titled.isEnabled(), row.biometricsEnabled);
            if (row.biometricsEnabled) {
                titled.tap();
                EXPECT_EQ(biometrics, 1);
                services.advance(host, std::chrono::seconds(1)); // a pressed button rests for a second
            }
        }
        // Runs for every row: the forgotten-PIN button works whatever the biometrics button does.
        host.find(byText(L10n::authentication_enter_app_pin_forgot_pin())).interactiveAncestor().tap();
        EXPECT_EQ(forgotten, 1);
    }
}

// The bar is built once, while the type is Touch ID. Changing the type and drawing again removes
// the button from that same bar, so the type can't have been stored when it was built.
TEST(LoginPinEntryBottomBar, TheBiometryTypeIsReadEachTimeTheBarIsDrawn) {
    fixtures::PinScreenServices services;
    *services.biometryType = LABiometryType::touchID;
    LoginPinEntryBottomBar bar([] {}, [] {}, false, false);
    TestHost host(services.onMain(bar));
    EXPECT_TRUE(host.exists(byText(L10n::generic_touch_id())));
    *services.biometryType = LABiometryType::none;
    host.viewHost().render();
    EXPECT_FALSE(host.exists(byIdentifier("pin_biometrics_button")));
}

} // namespace
} // namespace hvk
