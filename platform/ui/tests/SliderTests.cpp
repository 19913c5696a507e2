/*
 * Pins down how a slider turns a requested position into a stored value, and how that value is
 * shown, spoken and sent from the page. The first test checks the arithmetic in
 * detail::sliderValue alone; the others build sliders on bindings and read them back through a
 * test host, rendered HTML or the accessibility stops. Moves come in either as slide() on a found
 * element or as JSON handed to an EventDispatcher, and both must end in the same stepped values.
 */
#include "ui/Accessibility.h"
#include "ui/EventDispatcher.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "HtmlOf.h"
#include "ValueModel.h"

namespace hvk {
namespace {
using fixtures::bind;
using fixtures::makeModel;
using fixtures::Observing;

TEST(UiSlider, KeepsMovedValuesToWholeStepsFromTheLowerBoundInsideTheRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double moved, lower, upper, step;
        // Empty where no value can be made from the move, so that nothing should be written.
        std::optional<double> expected;
    };
    // Steps are counted from the lower bound, not from zero: 260 is 1.6 steps above 100, so it
    // goes to step 2, which is 300. With 4950 as the upper bound the range is 48.5 steps long, so
    // the highest value is step 48, 4900. A step that is zero, negative or NaN counts as none.
    const std::vector<Case> cases = {
        {260, 100, 5000, 100, 300}, // nearest step
        {149, 100, 5000, 100, 100}, // rounds down below half a step
        {99999, 100, 5000, 100, 5000},
        {-5, 100, 5000, 100, 100},
        {4990, 100, 4950, 100, 4900}, // the upper bound is no whole step: the last step below it
        {4950, 100, 4950, 100, 4900},
        {3, 0, 1, 0.25, 1},
        {0.3, 0, 1, 0, 0.3}, // no step: continuous
        {0.3, 0, 1, -1, 0.3},
        {1.7, 1, 2, nan, 1.7},
        {0.6, 0.1, 1.0, 0.1, 0.6}, // counted from the bound, with binary steps
        {nan, 0, 1, 0.5, std::nullopt},
        {inf, 0, 1, 0.5, std::nullopt},
        {1, 2, 1, 0.5, std::nullopt}, // bounds the wrong way round
    };
    for (const auto& c : cases) {
        auto got = detail::sliderValue(c.moved, c.lower, c.upper, c.step);
        // Stops the test on a mismatch, so *c.expected below is read only when it holds a value.
        ASSERT_EQ(got.has_value(), c.expected.has_value())
            << c.moved << " in " << c.lower << "..." << c.upper;
        // Compared with a tolerance because a sum such as 0.1 plus five steps of 0.1 need not
        // equal 0.6 exactly in binary.
        if (got)
            EXPECT_NEAR(*got, *c.expected, 1e-9)
                << c.moved << " in " << c.lower << "..." << c.upper << " by " << c.step;
    }
}

TEST(UiSlider, ShowsItsValueUnchangedUntilMovedThenWritesSteppedValues) {
    auto model = makeModel(150.0);
    int writes = 0;
    TestHost host(
        Observing<double>{model, [&](Binding<double> value) {
                              // Wraps the model's binding so that each write is counted before it
                              // is passed on; reads go straight through.
                              Binding<double> counted([value] { return value.get(); },
                                                      [value, &writes](double v) {
                                                          ++writes;
                                                          value.set(v);
                                                      });
                              return Slider(counted, 100, 1000, {.step = 100}).accessibilityIdentifier("s");
                          }});
    auto slider = host.find(byIdentifier("s"));
    EXPECT_EQ(slider.value(), "150") << "a value between steps is shown as it is";
    // The share of the range, rounded: (150 - 100) / 900 is 5.6%, read as 6%.
    EXPECT_EQ(accessibilityValue(slider.element()), "6%");

    slider.slide(260);
    EXPECT_EQ(model->value.get(), 300);
    EXPECT_EQ(slider.value(), "300");
    slider.slide(5000);
    EXPECT_EQ(model->value.get(), 1000);
    EXPECT_EQ(accessibilityValue(slider.element()), "100%");
    slider.slide(1020); // lands on the value it has: nothing is written
    // The two writes are 300 and 1000.
    EXPECT_EQ(writes, 2);
}

TEST(UiSlider, CannotBeMovedWhenDisabledOrWithNothingToChoose) {
    auto value = Binding<double>::variable(500);
    struct Case {
        const char* what;
        AnyView view;
    };
    std::vector<Case> cases;
    cases.push_back({"equal bounds", Slider(value, 500, 500, {.step = 100})});
    cases.push_back({"bounds the wrong way round", Slider(value, 600, 500, {.step = 100})});
    // This range is a good one and 300 lies inside it, so only disabled() can be what refuses the
    // slide.
    cases.push_back({"disabled", Slider(value, 100, 1000, {.step = 100}).disabled(true)});
    for (auto& c : cases) {
        TestHost host(c.view);
        auto slider = host.find(byKind(ElementKind::slider));
        EXPECT_FALSE(slider.isEnabled()) << c.what;
        EXPECT_EQ(slider.value(), "500") << c.what;
        EXPECT_THROW(slider.slide(300), UiTestFailure) << c.what;
        auto html = renderHtml(host.tree());
        // The leading space keeps an attribute such as aria-disabled from matching.
        EXPECT_NE(html.find(" disabled"), std::string::npos) << c.what << ": " << html;
    }
    // The cases share one binding, so this covers every refused slide.
    EXPECT_EQ(value.get(), 500);
}

TEST(UiSlider, IsThePagesRangeControlWithItsBoundsStepAndSpokenValue) {
    auto value = Binding<double>::variable(250);
    auto html = htmlOf(Slider(value, 100, 400, {.step = 50}));
    // 250 is 150 of the 300 between the bounds, hence 50%. The class is matched without its
    // closing quote, so further classes may follow it.
    for (const char* part : {"<input class=\"slider", "type=\"range\"", "min=\"100\"", "max=\"400\"",
                             "step=\"50\"", "value=\"250\"", "aria-valuetext=\"50%\"", "data-hvk-id="})
        EXPECT_NE(html.find(part), std::string::npos) << part << " in " << html;
    EXPECT_EQ(html.find(" disabled"), std::string::npos) << html;

    // With no step given, the page's control must say "any", or the browser would fall back to
    // whole steps of 1.
    auto continuous = htmlOf(Slider(value, 0, 1000));
    EXPECT_NE(continuous.find("step=\"any\""), std::string::npos) << continuous;

    // A creator's own value replaces the share of the range, and is no description beside it.
    auto spoken = htmlOf(Slider(value, 100, 400, {.step = 50}).accessibilityValue("250 francs"));
    EXPECT_NE(spoken.find("aria-valuetext=\"250 francs\""), std::string::npos) << spoken;
    EXPECT_EQ(spoken.find("aria-description"), std::string::npos) << spoken;
}

TEST(UiSlider, ReadersStopAtItWithItsValue) {
    auto value = Binding<double>::variable(75);
    TestHost host(VStack({Text("Daily limit"), Slider(value, 0, 100, {.step = 5})}));
    auto stops = accessibilityElements(host.tree());
    // Has to hold before stops[1] is read.
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_EQ(stops[1].id, host.find(byKind(ElementKind::slider)).id());
    EXPECT_EQ(stops[1].value, "75%");
}

TEST(UiSlider, SlideEventsFromThePageMoveItAndBadOnesAreDropped) {
    auto model = makeModel(100.0);
    std::vector<std::string> debug;
    setUiDebugSink([&](const std::string& m) { debug.push_back(m); });
    TestHost host(
        Observing<double>{model, [](Binding<double> value) {
                              return VStack({Slider(value, 100, 1000, {.step = 100}), Button("Go", [] {})});
                          }});
    EventDispatcher dispatcher(host.viewHost());
    const auto sliderId = host.find(byKind(ElementKind::slider)).id();
    const auto buttonId = host.find(byKind(ElementKind::button)).id();
    // In turn: no value, a value that is a string, a number too large for a double, a target that
    // is no slider, and an id that no element has.
    for (const std::string& bad : std::vector<std::string>{
             R"({"t":"slide","id":")" + sliderId + R"("})",
             R"({"t":"slide","id":")" + sliderId + R"(","value":"700"})",
             R"({"t":"slide","id":")" + sliderId + R"(","value":1e999})",
             R"({"t":"slide","id":")" + buttonId + R"(","value":700})",
             std::string(R"({"t":"slide","id":"nope","value":700})"),
         }) {
        auto before = debug.size();
        dispatcher.handle(bad);
        host.runUntilIdle();
        // A dropped event must leave a message, not vanish silently.
        EXPECT_GT(debug.size(), before) << bad;
        EXPECT_EQ(model->value.get(), 100) << bad;
    }
    // 649.5 is 5.495 steps above 100, so it goes down to step 5, 600.
    dispatcher.handle(R"({"t":"slide","id":")" + sliderId + R"(","value":649.5})");
    host.runUntilIdle();
    EXPECT_EQ(model->value.get(), 600);
    EXPECT_EQ(host.find(byKind(ElementKind::slider)).value(), "600");
    // The sink writes to the local vector, so it must be gone before the vector is.
    setUiDebugSink(nullptr);
}

} // namespace
} // namespace hvk
