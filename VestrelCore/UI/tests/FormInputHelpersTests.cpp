#include "InputTestSupport.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/FocusControl.h"
#include "VestrelCore/UI/KeyboardDoneButtonViewModifier.h"
#include "VestrelCore/UI/KeyboardHandling.h"
#include "VestrelCore/UI/MainQueueScheduler.h"
#include "VestrelCore/UI/SearchBar.h"
#include "VestrelCore/UI/SecureTextFieldView.h"
#include "VestrelCore/UI/TextFieldClearButton.h"
#include "dispatch/TestScheduler.h"
#include "ui/FirstResponder.h"
#include "ui/GeometryTypes.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace std::chrono_literals;

bool containsIdentifier(const Element& element, const std::string& identifier) {
    return firstElement(element, [&](const Element& e) { return e.accessibilityIdentifier == identifier; }) !=
           nullptr;
}

AnyView clearableField(const std::shared_ptr<fixtures::InputValue<std::string>>& text, bool addTopPadding,
                       bool alwaysVisible) {
    return AnyView(fixtures::ObservingInput<std::string>{text, [=](Binding<std::string> b) {
        return textFieldClearButton(TextField("Amount", b), b, addTopPadding, alwaysVisible);
    }});
}

TEST(TextFieldClearButtonTest, TheIconFollowsFocusAndTextAndEmptiesTheField) {
    auto text = fixtures::makeInputValue(std::string());
    TestHost host(clearableField(text, false, false));
    auto field = host.find(byKind(ElementKind::textField));
    EXPECT_FALSE(host.exists(byIdentifier("text_field_clear"))) << "no icon area without focus";
    field.focus();
    EXPECT_DOUBLE_EQ(host.find(byIdentifier("text_field_clear")).element().opacity, 0.0) << "invisible while empty";
    field.type("1");
    EXPECT_DOUBLE_EQ(host.find(byIdentifier("text_field_clear")).element().opacity, 0.4);
    host.find(byIdentifier("text_field_clear")).tap(Point{1, 1});
    EXPECT_EQ(text->value.get(), "");
    EXPECT_DOUBLE_EQ(host.find(byIdentifier("text_field_clear")).element().opacity, 0.0);
    EXPECT_EQ(*host.find(byKind(ElementKind::textField)).element().attribute("focused"), "true")
        << "the field keeps the focus";
    field.focus(false);
    EXPECT_FALSE(host.exists(byIdentifier("text_field_clear")));
}

TEST(TextFieldClearButtonTest, AlwaysVisibleAndTopPadding) {
    for (const bool addTopPadding : {false, true}) {
        auto text = fixtures::makeInputValue(std::string("12"));
        TestHost host(clearableField(text, addTopPadding, true));
        ASSERT_TRUE(host.exists(byIdentifier("text_field_clear"))) << "shown without focus";
        const auto* area = firstElement(host.tree(), [](const Element& e) {
            return e.padding.trailing == 4 && containsIdentifier(e, "text_field_clear");
        });
        ASSERT_NE(area, nullptr) << host.dump();
        const auto* padded = firstElement(host.tree(), [&](const Element& e) {
            return e.padding.top == 13 && containsIdentifier(e, "text_field_clear");
        });
        EXPECT_EQ(padded != nullptr, addTopPadding) << host.dump();
        host.find(byIdentifier("text_field_clear")).tap(Point{1, 1});
        EXPECT_EQ(text->value.get(), "") << "tapping it still empties the text";
    }
}

TEST(FocusControlTest, ATapReachesBothTheButtonAndTheAction) {
    for (const bool when : {false, true}) {
        int actions = 0, buttons = 0;
        TestHost host(focusControl(VStack({Button("Pay", [&] { ++buttons; }), Text("Form")}), [&] { ++actions; }, when));
        host.find(byText("Pay")).interactiveAncestor().tap();
        EXPECT_EQ(buttons, 1);
        const bool hasGesture = firstElement(host.tree(), [](const Element& e) {
                                    return e.handlers && static_cast<bool>(e.handlers->tapAt);
                                }) != nullptr;
        EXPECT_EQ(hasGesture, when) << "a gesture only while asked for";
        if (when) {
            host.find(byText("Form")).tap(Point{1, 1});
            EXPECT_EQ(actions, 1);
        }
    }
}

struct LabelCase {
    std::string text;
    bool isSearching;
    int resultsCount;
    std::string expected;
};

TEST(SearchBarTest, TheSpokenLabelTellsTheResultCount) {
    const std::vector<LabelCase> cases = {
        {"", false, 5, ""},
        {"ab", true, 5, ""},
        {"ab", false, 1, L10n::federated_search_number_results_singular_voice()},
        {"ab", false, 0, L10n::federated_search_no_results_found()},
        {"ab", false, 2, L10n::federated_search_number_results_voice(2)},
        {"ab", false, -3, L10n::federated_search_number_results_voice(-3)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(searchBarAccessibilityLabel(c.text, c.isSearching, c.resultsCount), c.expected)
            << "'" << c.text << "' " << c.resultsCount;
}

class SearchBarViewTest : public ::testing::Test {
protected:
    AnyView bar(bool isSearching, bool autofocus, int resultsCount = 3) {
        return AnyView(fixtures::ObservingInput<std::string>{text, [=, this](Binding<std::string> b) {
                           return AnyView(SearchBar::fullInit(b, resultsCount, isSearching, autofocus,
                                                              [this] { ++commits; }));
                       }})
            .environment<MainQueueSchedulerKey>(main);
    }
    std::shared_ptr<fixtures::InputValue<std::string>> text = fixtures::makeInputValue(std::string());
    std::shared_ptr<TestScheduler> main = std::make_shared<TestScheduler>();
    int commits = 0;
};

TEST_F(SearchBarViewTest, TheSpinnerReplacesTheIconWhileSearching) {
    text->value = "ab";
    for (const bool searching : {false, true}) {
        TestHost host(bar(searching, false));
        const bool hasIcon = firstElement(host.tree(), [](const Element& e) {
                                 return e.kind == ElementKind::image && e.image &&
                                        e.image->name == "Icons/Actions/Search/Outlined-20";
                             }) != nullptr;
        EXPECT_EQ(hasIcon, !searching);
        const bool hasSpinner = firstElement(host.tree(), [](const Element& e) {
                                    return e.kind == ElementKind::progressView;
                                }) != nullptr;
        EXPECT_EQ(hasSpinner, searching);
        auto field = host.find(byKind(ElementKind::textField));
        EXPECT_EQ(field.accessibilityLabel(), searching ? "" : L10n::federated_search_number_results_voice(3));
        EXPECT_EQ(field.element().extras().placeholder, L10n::generic_search());
        ASSERT_NE(field.element().attribute("submitLabel"), nullptr);
        EXPECT_EQ(*field.element().attribute("submitLabel"), "search");
        EXPECT_NE(field.element().attribute("autocorrection"), nullptr);
    }
}

TEST_F(SearchBarViewTest, TheClearButtonShowsOnlyWhileEditingAndReturnCommits) {
    TestHost host(bar(false, false));
    auto field = host.find(byKind(ElementKind::textField));
    field.type("abc");
    EXPECT_FALSE(host.exists(byIdentifier("search_bar_clear"))) << "not being edited";
    field.focus();
    ASSERT_TRUE(host.exists(byIdentifier("search_bar_clear")));
    host.find(byIdentifier("search_bar_clear")).tap(Point{1, 1});
    EXPECT_EQ(text->value.get(), "");
    EXPECT_FALSE(host.exists(byIdentifier("search_bar_clear"))) << "nothing to clear";
    field.submit();
    EXPECT_EQ(commits, 1);
}

TEST_F(SearchBarViewTest, AutofocusComesHalfASecondAfterTheFirstAppearanceOnly) {
    for (const bool autofocus : {false, true}) {
        TestHost host(bar(false, autofocus));
        auto focused = [&] {
            const auto* value = host.find(byKind(ElementKind::textField)).element().attribute("focused");
            return value && *value == "true";
        };
        main->advance(499ms);
        host.runUntilIdle();
        EXPECT_FALSE(focused());
        main->advance(1ms);
        host.runUntilIdle();
        EXPECT_EQ(focused(), autofocus);
        if (!autofocus)
            continue;
        host.find(byKind(ElementKind::textField)).focus(false);
        text->value = "x"; // a later update of the same bar
        host.runUntilIdle();
        main->advance(1s);
        host.runUntilIdle();
        EXPECT_FALSE(focused()) << "once for the view's lifetime";
    }
}

TEST(KeyboardHandlingTest, TheKeyboardHeightComesFromTheEndFrame) {
    EXPECT_DOUBLE_EQ(keyboardHeight(Notification{keyboardWillShowNotification,
                                                 {{keyboardFrameEndUserInfoKey, Rect{{0, 500}, {390, 291}}}}}),
                     291);
    EXPECT_DOUBLE_EQ(keyboardHeight(Notification{keyboardWillShowNotification, {}}), 0) << "no frame";
    EXPECT_DOUBLE_EQ(keyboardHeight(Notification{keyboardWillShowNotification, {{keyboardFrameEndUserInfoKey, 291.0}}}),
                     0)
        << "no rectangle";
}

TEST(KeyboardHandlingTest, ContentMakesRoomForTheKeyboard) {
    NotificationCenter center;
    auto main = std::make_shared<TestScheduler>();
    TestHost host(adaptsToSoftwareKeyboard(Text("Form").accessibilityIdentifier("form"), center)
                      .environment<MainQueueSchedulerKey>(main));
    auto padding = [&] {
        const auto* padded = firstElement(host.tree(), [](const Element& e) { return containsIdentifier(e, "form"); });
        double bottom = 0;
        for (const Element* e = padded; e;) {
            bottom = std::max(bottom, e->padding.bottom);
            const Element* next = nullptr;
            for (const auto& child : e->children)
                if (containsIdentifier(child, "form"))
                    next = &child;
            e = next;
        }
        return bottom;
    };
    EXPECT_DOUBLE_EQ(padding(), 0);
    center.post(keyboardWillShowNotification, {{keyboardFrameEndUserInfoKey, Rect{{0, 500}, {390, 291}}}});
    EXPECT_DOUBLE_EQ(padding(), 0) << "received on the main queue, after the post";
    main->advance();
    host.runUntilIdle();
    EXPECT_DOUBLE_EQ(padding(), 291);
    center.post(keyboardWillHideNotification);
    main->advance();
    host.runUntilIdle();
    EXPECT_DOUBLE_EQ(padding(), 0);
    center.post(keyboardWillShowNotification);
    main->advance();
    host.runUntilIdle();
    EXPECT_DOUBLE_EQ(padding(), 0) << "a show without a frame";
}

TEST(KeyboardHandlingTest, EndingEditingAndDraggingTakeTheFocusFromAnyField) {
    resignFirstResponder(); // nothing left over from other tests
    auto text = fixtures::makeInputValue(std::string());
    auto editing = std::make_shared<std::vector<bool>>();
    auto form = [&] {
        return AnyView(fixtures::ObservingInput<std::string>{text, [editing](Binding<std::string> b) {
            return resignKeyboardOnDragGesture(
                VStack({AnyView(SecureTextFieldView{.text = b,
                                                    .title = "Name",
                                                    .onEditingChanged = [editing](bool on) { editing->push_back(on); }}),
                        Text("Below").frame(FrameSpec{.width = 300, .height = 300})}));
        }});
    };
    TestHost host(form());
    auto field = host.find(byKind(ElementKind::textField));
    field.focus();
    EXPECT_EQ(firstResponderId(), field.id());
    endEditing();
    host.runUntilIdle();
    EXPECT_EQ(*editing, (std::vector<bool>{true, false}));
    EXPECT_EQ(*host.find(byKind(ElementKind::textField)).element().attribute("focused"), "false");
    EXPECT_EQ(firstResponderId(), "");

    field.focus();
    // The page reports a drag only once it has gone the area's distance.
    const auto* area = firstElement(host.tree(), [](const Element& e) { return e.attribute("drag") != nullptr; });
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(*area->attribute("drag"), "10");
    host.find(byText("Below")).drag(Point{10, 10}, Point{10, 60}, 3);
    EXPECT_EQ(*editing, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(*host.find(byKind(ElementKind::textField)).element().attribute("focused"), "false");
    resignFirstResponder();
}

TEST(KeyboardHandlingTest, EachFieldShowsItsOwnDoneButtonOnlyWhileItIsFocused) {
    auto first = fixtures::makeInputValue(std::string());
    auto second = fixtures::makeInputValue(std::string());
    auto field = [](const std::shared_ptr<fixtures::InputValue<std::string>>& value, std::string id) {
        return AnyView(fixtures::ObservingInput<std::string>{value, [id](Binding<std::string> b) {
            return keyboardDoneButton(TextField(id, b).accessibilityIdentifier(id));
        }});
    };
    TestHost host(NavigationStack(VStack({field(first, "first"), field(second, "second")})));
    const auto doneButtons = [&] { return host.findAll(byText(L10n::menu_done_button_text())).size(); };
    EXPECT_EQ(doneButtons(), 0u);
    host.find(byIdentifier("second")).focus();
    EXPECT_EQ(doneButtons(), 1u);
    host.find(byText(L10n::menu_done_button_text())).interactiveAncestor().tap();
    EXPECT_EQ(doneButtons(), 0u);
    EXPECT_EQ(*host.find(byIdentifier("second")).element().attribute("focused"), "false") << "the keyboard goes away";
    EXPECT_EQ(*host.find(byIdentifier("first")).element().attribute("focused"), "false");
    host.find(byIdentifier("first")).focus();
    EXPECT_EQ(doneButtons(), 1u) << "only the focused field's own button";
    host.find(byIdentifier("first")).focus(false);
    EXPECT_EQ(doneButtons(), 0u);
    resignFirstResponder();
}

} // namespace
} // namespace hvk
