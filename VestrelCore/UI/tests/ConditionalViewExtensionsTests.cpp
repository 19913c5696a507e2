/*
 * Builds small view trees from the conditional helpers, hosts them in a TestHost and reads back
 * what is on screen. Plain tables and counters show which branch was built and how many times each
 * closure ran. Branch identity is read from view state instead: TapCounter keeps its count there,
 * so a count that falls back to zero means the view was made anew. The last test counts the
 * children of a stack to show that a hidden view takes no slot.
 */
#include "VestrelCore/UI/ConditionalViewExtensions.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace hvk {
namespace {

// Leaves the text as it is and adds a colour, so a test finds the same row either way and reads
// from the colour whether the transform ran.
AnyView emphasised(const AnyView& view) {
    return view.foregroundColor(Color::red);
}

/// Counts its taps in view state, so a test can tell a kept view from a new one.
struct TapCounter {
    AnyView body(ViewContext& cx) const {
        auto& taps = cx.state<int>(0);
        // The closure copies the state handle instead of holding the reference; a write through
        // the copy still reaches the count that the next build shows.
        return Button("taps " + std::to_string(taps.get()), [taps] { taps.set(taps.get() + 1); });
    }
};

TEST(ConditionalViewExtensionsTest, EachFormBuildsExactlyTheCaseOfItsConditionAndCallsOneTransform) {
    struct Case {
        const char* name;
        bool condition;
        const char* shown;
        bool red;
    };
    const Case cases[] = {
        {"if true", true, "row", true},        {"if false", false, "row", false},
        {"ifElse true", true, "yes", false},   {"ifElse false", false, "no", false},
        {"ifLet some", true, "row 7", false},  {"ifLet none", false, "row", false},
        {"ifLetElse some", true, "row 7", false}, {"ifLetElse none", false, "none", false},
    };
    for (const auto& c : cases) {
        int first = 0, second = 0;
        const std::string name = c.name;
        // For the optional forms the condition column stands for presence: true gives 7, false
        // gives an empty optional.
        const std::optional<int> value = c.condition ? std::optional(7) : std::nullopt;
        AnyView row = Text("row");
        AnyView built;
        // The longer prefix has to be tested first. "ifLetElse none" also starts with "ifLet", and
        // taken there it would show "row" instead of "none".
        if (name.starts_with("ifLetElse"))
            built = ifLetElse(
                row, value, [&](const AnyView&, int v) { ++first; return Text("row " + std::to_string(v)); },
                [&](const AnyView&) { ++second; return Text("none"); });
        else if (name.starts_with("ifLet"))
            built = ifLet(row, value, [&](const AnyView&, int v) { ++first; return Text("row " + std::to_string(v)); });
        else if (name.starts_with("ifElse"))
            built = ifElse(
                row, c.condition, [&](const AnyView&) { ++first; return Text("yes"); },
                [&](const AnyView&) { ++second; return Text("no"); });
        else
            built = if_(row, c.condition, [&](const AnyView& v) { ++first; return emphasised(v); });

        TestHost host(built);
        auto text = host.find(byText(c.shown));
        EXPECT_EQ(text.foregroundColor().has_value(), c.red) << name;
        EXPECT_EQ(first, c.condition ? 1 : 0) << name;
        // The plain forms have no second closure, so "if false" expects 0 here while "ifElse
        // false" expects 1.
        EXPECT_EQ(second, !c.condition && (name.starts_with("ifElse") || name.starts_with("ifLetElse")) ? 1 : 0)
            << name;
    }
}

TEST(ConditionalViewExtensionsTest, ADeferredConditionIsEvaluatedOncePerBuildAndNotWhenWritten) {
    int conditionReads = 0, valueReads = 0;
    auto condition = [&conditionReads] { ++conditionReads; return true; };
    auto value = [&valueReads]() -> std::optional<std::string> { ++valueReads; return "IBAN"; };
    auto view = VStack({
        if_(Text("a"), condition, [](const AnyView& v) { return emphasised(v); }),
        ifLet(Text("b"), value, [](const AnyView&, const std::string& s) { return Text(s); }),
    });
    // The tree is already composed at this point, so a helper that called its condition on being
    // written would show up here.
    EXPECT_EQ(conditionReads, 0);
    EXPECT_EQ(valueReads, 0);
    TestHost host(view);
    EXPECT_EQ(conditionReads, 1);
    EXPECT_EQ(valueReads, 1);
    EXPECT_TRUE(host.find(byText("a")).foregroundColor().has_value());
    EXPECT_TRUE(host.exists(byText("IBAN")));
}

TEST(ConditionalViewExtensionsTest, AChangedConditionSwapsTheBranchesInsteadOfUpdatingOne) {
    struct Screen {
        AnyView body(ViewContext& cx) const {
            auto& selected = cx.state<bool>(false);
            return VStack({
                Button("switch", [selected] { selected.set(!selected.get()); }),
                if_(AnyView(TapCounter{}), selected.get(), [](const AnyView& v) { return v.padding(4); }),
            });
        }
    };
    TestHost host{AnyView(Screen{})};
    // The counter starts in the untransformed branch and is brought to 2. Switching shows the
    // padded branch at 0, one tap takes that to 1, and switching back shows 0 again, neither the 2
    // left behind nor the 1.
    host.find(byText("taps 0")).tap();
    host.find(byText("taps 1")).tap();
    ASSERT_TRUE(host.exists(byText("taps 2")));
    host.find(byText("switch")).tap();
    EXPECT_TRUE(host.exists(byText("taps 0"))) << "the transformed branch is a view of its own";
    host.find(byText("taps 0")).tap();
    host.find(byText("switch")).tap();
    EXPECT_TRUE(host.exists(byText("taps 0"))) << "and so is the unchanged one";
}

TEST(ConditionalViewExtensionsTest, VisibleAndHiddenLeaveNoGapWhenTheyShowNothing) {
    for (bool flag : {false, true}) {
        TestHost host(HStack({Text("left"), hidden(Text("middle"), flag), visible(Text("right"), flag)}));
        auto stack = host.find(byKind(ElementKind::hstack));
        // With flag false the stack holds left and middle, with flag true left and right. An empty
        // placeholder for the absent view would make it 3.
        EXPECT_EQ(stack.element().children.size(), 2u) << flag;
        EXPECT_EQ(host.exists(byText("middle")), !flag);
        EXPECT_EQ(host.exists(byText("right")), flag);
        EXPECT_TRUE(host.exists(byText("left")));
    }
}

} // namespace
} // namespace hvk
