/*
 * Builds small view trees in a `TestHost` and checks how information moves through them against
 * the flow from parent to child. Measures reported to a geometry reader come back as rendered
 * text, preferences written by descendants are merged on their way to an `onPreferenceChange`
 * callback, and ids let a scroll proxy reach a row. The tests find an element, tap it or report
 * geometry to it, then compare the text, the recorded values or the scroll requests.
 */
#include "ui/Geometry.h"
#include "ui/HtmlRenderer.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace hvk {
namespace {

// Has no `reduce`, so among siblings the last write wins: true followed by false gives false.
struct UpdatedKey {
    using Value = bool;
    static Value defaultValue() { return false; }
};
struct WidestKey {
    using Value = double;
    static Value defaultValue() { return 0; }
    // Taking the maximum makes the result independent of sibling order: 30, 80 and 50 give 80.
    static void reduce(Value& value, Value next) { value = std::max(value, next); }
};

TEST(UiGeometry, AReaderRendersAgainOnlyWhenItsMeasuresChange) {
    TestHost host(GeometryReader([](const GeometryProxy& proxy) {
        // The global frame carries the reported position while the local one starts at the
        // reader's own origin, so a report at y 120 prints "at 120 local 0".
        auto global = proxy.frame(CoordinateSpace::global);
        auto local = proxy.frame(CoordinateSpace::local);
        return Text(std::to_string(int(proxy.size.width)) + "x" + std::to_string(int(proxy.size.height)) + " at " +
                    std::to_string(int(global.minY())) + " local " + std::to_string(int(local.minY())));
    }));
    EXPECT_TRUE(host.exists(byText("0x0 at 0 local 0")));
    auto reader = host.find(byKind(ElementKind::geometryReader));
    reader.reportGeometry(390, 200, {0, 120});
    EXPECT_TRUE(host.exists(byText("390x200 at 120 local 0"))) << host.dump();
    // Taken after the first report, so the comparison covers only the repeated one.
    auto renders = host.renderCount();
    reader.reportGeometry(390, 200, {0, 120});
    EXPECT_EQ(host.renderCount(), renders) << "the same measures are no change";
    reader.reportGeometry(390, 200, {0, 100});
    EXPECT_TRUE(host.exists(byText("390x200 at 100 local 0"))) << "a move alone is a change";
}

/// A row that raises `UpdatedKey` when its button is tapped.
struct Child {
    AnyView body(ViewContext& cx) const {
        auto updated = cx.state<bool>(false);
        // The preference is written from the state's current value, so a tap reaches the reader
        // only once `body` has run again with true.
        return Button("Update", [updated] { updated.set(true); }).preference<UpdatedKey>(*updated);
    }
};

TEST(UiPreferences, ValuesTravelUpAndTheReaderHearsEachChangeOnce) {
    // Declared before the host because the callback holds it by reference and must not outlive it.
    std::vector<bool> heard;
    TestHost host(VStack({Child(), Text("other")}).onPreferenceChange<UpdatedKey>([&](bool v) { heard.push_back(v); }));
    EXPECT_EQ(heard, std::vector<bool>{false}) << "the first value is heard";
    host.find(byText("other")); // renders nothing new
    host.viewHost().render();
    EXPECT_EQ(heard, std::vector<bool>{false}) << "an unchanged value is not heard again";
    host.find(byText("Update")).tap();
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST(UiPreferences, GatheringFollowsTheKeysRuleAndTheInnermostWriterIsReplaced) {
    struct Case {
        const char* name;
        AnyView view;
        double widest;
        bool updated;
    };
    auto cell = [](double w) { return Text("cell").preference<WidestKey>(w); };
    std::vector<Case> cases;
    cases.push_back({"reduce over siblings", HStack({cell(30), cell(80), cell(50)}), 80, false});
    cases.push_back({"nothing written: the default", HStack({Text("x")}), 0, false});
    cases.push_back({"last write wins without reduce",
                     VStack({Text("a").preference<UpdatedKey>(true), Text("b").preference<UpdatedKey>(false)}), 0,
                     false});
    // The outer 10 wins although 300 is larger: a write on a container replaces what its content
    // gathered and is not passed through `reduce`.
    cases.push_back({"an outer write replaces the content's",
                     HStack({cell(300)}).preference<WidestKey>(10), 10, false});
    // Replacement is per key: 40 gives way to 20, while the true under `UpdatedKey` still arrives.
    cases.push_back({"other keys pass an outer write",
                     VStack({cell(40).preference<UpdatedKey>(true)}).preference<WidestKey>(20), 20, true});
    cases.push_back({"values pass an inner reader on their way up",
                     VStack({cell(70)}).onPreferenceChange<WidestKey>([](double) {}), 70, false});
    // The items 5 and 15 write 10 and 30, and the larger one is expected.
    cases.push_back({"inside presented-free groups and ForEach",
                     Group({ForEach(std::vector<int>{5, 15}, [](int i) { return i; },
                                    [&](int i) { return Text("r").preference<WidestKey>(i * 2.0); })}),
                     30, false});
    for (auto& c : cases) {
        std::vector<double> widest;
        std::vector<bool> updated;
        TestHost host(c.view.onPreferenceChange<WidestKey>([&](double v) { widest.push_back(v); })
                          .onPreferenceChange<UpdatedKey>([&](bool v) { updated.push_back(v); }));
        // Exactly one call shows that the siblings were merged before the reader heard anything.
        // The assertion also keeps `back()` off an empty vector.
        ASSERT_EQ(widest.size(), 1u) << c.name;
        EXPECT_EQ(widest.back(), c.widest) << c.name;
        EXPECT_EQ(updated.back(), c.updated) << c.name;
    }
}

struct FarRows {
    std::shared_ptr<std::vector<int>> rows;
    AnyView body(ViewContext& cx) const {
        // Starting at 50 means row 40 exists from the outset and row 51 does not.
        auto count = cx.state<int>(50);
        return ScrollViewReader([rows = rows, count](const ScrollViewProxy& proxy) {
            std::vector<int> ids;
            for (int i = 1; i <= *count; ++i)
                ids.push_back(i);
            return ScrollView({
                Button("To 40", [proxy] { proxy.scrollTo(40, UnitPoint::center, true); }),
                Button("Add and go", [proxy, count] {
                    count.set(*count + 1);
                    // `*count` is read after the set and is expected to give 51, a row that no
                    // render has made yet, so the request has to be resolved after the next
                    // render. The id is passed as a string here although the rows are tagged with
                    // ints, so both forms must match.
                    proxy.scrollTo(std::to_string(*count));
                }),
                Button("Nowhere", [proxy] { proxy.scrollTo("missing"); }),
                ForEach(ids, [](int i) { return i; },
                        [](int i) { return Text("Row " + std::to_string(i)).padding(12).id(i); }),
            });
        });
    }
};

TEST(UiScrollViewReader, ScrollsToTheViewWithTheIdIncludingOneMadeByTheSameAction) {
    TestHost host(FarRows{});
    host.find(byText("To 40")).tap();
    ASSERT_EQ(host.scrollRequests().size(), 1u);
    EXPECT_EQ(host.scrollRequests().back().anchorName(), "center");
    EXPECT_TRUE(host.scrollRequests().back().animated);
    auto target = host.lastScrollTarget();
    EXPECT_EQ(target.text(), "Row 40");
    auto html = renderHtml(host.tree());
    EXPECT_NE(html.find("data-hvk-id=\"" + target.id() + "\""), std::string::npos) << "the page finds it by id";

    host.find(byText("Add and go")).tap();
    EXPECT_EQ(host.lastScrollTarget().text(), "Row 51") << "resolved after the render that made it";
    // This button passes no anchor, so the request reports the default one.
    EXPECT_EQ(host.scrollRequests().back().anchorName(), "nearest");

    host.find(byText("Nowhere")).tap();
    // Tapping with an unknown id does not fail by itself; the error appears when the target is
    // looked up.
    EXPECT_THROW(host.lastScrollTarget(), UiTestFailure);
}

TEST(UiScrollViewReader, IdsOutsideAReaderStayPlainElements) {
    TestHost host(VStack({Text("alone").id("a")}));
    // An id alone, with no scroll reader around it, must not turn plain text into an interactive
    // element.
    EXPECT_FALSE(host.find(byText("alone")).element().isInteractive());
}

} // namespace
} // namespace hvk
