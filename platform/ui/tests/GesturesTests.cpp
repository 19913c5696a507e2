/*
 * Drives taps, drags, long presses, button presses and geometry reports through a test host, then
 * checks the callbacks that ran, the text the views show and the HTML they render to. The first
 * three tests act on elements found in the host, the table test compares markup, and the last
 * feeds JSON messages to an EventDispatcher. An event runs a callback, the callback writes state
 * or a log, and the test then looks the text up again. Bindings made by a test live outside the
 * views, so the test calls render itself after setting one.
 */
#include "ui/EventDispatcher.h"
#include "ui/Geometry.h"
#include "ui/Gestures.h"
#include "ui/HtmlRenderer.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace hvk {
namespace {

// The cast drops the fraction towards zero, so 12.5 gives "12", 7.9 gives "7" and -3 gives "-3".
// Expected strings in this file count on that, not on rounding.
std::string whole(double v) {
    return std::to_string(static_cast<long>(v));
}

/// A thumb dragged along a bar that measures itself: the offset is clamped to the bar, and a
/// release at 95 % of the width confirms (after the gesture, on the main queue).
struct SwipeConfirmSlider {
    Binding<bool> disabled;
    std::function<void()> confirmed;
    // The inset counts at both ends of the bar, so thumb and insets take 55 of the width and leave
    // the rest as travel.
    static constexpr double thumb = 45, inset = 5;
    AnyView body(ViewContext& cx) const {
        auto offset = cx.state<double>(0);
        // Copied to a local so that the closures below hold the callback itself and not a pointer
        // to this view value.
        auto done = confirmed;
        return GeometryReader([offset, done](const GeometryProxy& proxy) {
                   double width = proxy.size.width;
                   auto drag = DragGesture(0)
                                   .onChanged([offset, width](const DragGesture::Value& v) {
                                       // The largest offset is width - 45 - 10, which is 245 for a
                                       // bar of 300. The inner max keeps the upper bound from
                                       // going below the lower one, which std::clamp forbids: an
                                       // unmeasured width of 0 would otherwise give -55.
                                       offset.set(std::clamp(v.translation().x, 0.0,
                                                             std::max(0.0, width - thumb - 2 * inset)));
                                   })
                                   .onEnded([offset, width, done](const DragGesture::Value&) {
                                       // Uses the offset left by the last change, already clamped,
                                       // and ignores the value of the release. At width 300 an
                                       // offset of 230 gives (5 + 230 + 45 + 5) * 100 / 300 = 95
                                       // and confirms; 229 falls just short. The test for width
                                       // comes first because it guards the division.
                                       if (width > 0 && (inset + *offset + thumb + inset) * 100 / width >= 95)
                                           done();
                                       else
                                           offset.set(0);
                                   });
                   // The text makes the offset and the measured width readable from outside, which
                   // is how the test follows the drag.
                   return VStack({Text("offset " + whole(*offset) + " of " + whole(width)),
                                  AnyView(Color::accentColor).frame(thumb, thumb).gesture(drag).accessibilityIdentifier(
                                      "thumb")});
               })
            .disabled(disabled.get());
    }
};

TEST(UiGestures, DragMovesAThumbWithinTheMeasuredBarAndConfirmsAtTheThreshold) {
    int confirmations = 0;
    auto disabled = Binding<bool>::variable(false);
    TestHost host(SwipeConfirmSlider{disabled, [&] { ++confirmations; }});
    auto reader = host.find(byKind(ElementKind::geometryReader));
    EXPECT_TRUE(host.exists(byText("offset 0 of 0"))) << "unmeasured readers read zero";

    // Stands in for the measurement: the reader builds its content again with this size, and the
    // drag closures capture the new width.
    reader.reportGeometry(300, 52);
    ASSERT_TRUE(host.exists(byText("offset 0 of 300"))) << host.dump();

    auto thumb = host.find(byIdentifier("thumb"));
    // The translation is negative here, so the clamp holds the offset at its lower bound.
    thumb.drag({20, 20}, {-80, 25});
    EXPECT_TRUE(host.exists(byText("offset 0 of 300"))) << "a drag to the left stays at 0";

    thumb.drag({20, 20}, {229, 20}, 3); // 5 + 229 + 45 + 5 = 284 < 285: short of 95 %
    EXPECT_TRUE(host.exists(byText("offset 0 of 300"))) << "released short: back to rest";
    EXPECT_EQ(confirmations, 0);

    // At the clamped offset of 245 the sum is 300, or 100 % of the width. The confirming branch
    // leaves the offset alone, so the thumb stays at the end.
    thumb.drag({20, 20}, {900, 40});
    EXPECT_TRUE(host.exists(byText("offset 245 of 300"))) << "beyond the bar: width - 45 - 10";
    EXPECT_EQ(confirmations, 1);

    disabled.set(true);
    host.viewHost().render();
    // The thumb is looked up afresh after the render, and the drag on it has to fail in the test
    // host instead of being silently ignored.
    EXPECT_THROW(host.find(byIdentifier("thumb")).drag({0, 0}, {10, 0}), UiTestFailure)
        << "a disabled control carries no gesture";
}

// One log takes the entries of both rows, so the final comparison checks their order as well as
// their text.
TEST(UiGestures, TapsCarryTheirLocationAndCountLongPressesReportPressing) {
    std::vector<std::string> log;
    auto add = [&](std::string entry) { log.push_back(std::move(entry)); };
    TestHost host(VStack({
        Text("Cell")
            .onTapGesture(2, [&](Point p) { add("double at " + whole(p.x) + "," + whole(p.y)); })
            .onTapGesture([&] { add("single"); }),
        Text("Row").onLongPressGesture(
            0.8, [&] { add("long press"); }, [&](bool pressing) { add(pressing ? "down" : "up"); }),
    }));
    // A tap with count 2 reaches the double-tap handler alone: no "single" follows it in the
    // expected log.
    host.find(byText("Cell")).tap(Point{12.5, 30}, 2);
    host.find(byText("Cell")).tap(Point{1, 1});
    // A whole long press reports the pressing state before and after the action, hence "down",
    // "long press", "up".
    host.find(byText("Row")).longPress();
    EXPECT_EQ(log, (std::vector<std::string>{"double at 12,30", "single", "down", "long press", "up"}));

    // The text itself carries no gesture; the area wrapped around it does, so the test climbs from
    // the text to its interactive ancestor.
    const auto& area = host.find(byText("Cell")).interactiveAncestor().element();
    EXPECT_EQ(area.kind, ElementKind::gestureArea);
    ASSERT_NE(area.attribute("tap"), nullptr);
    EXPECT_EQ(*area.attribute("tap"), "2 1") << "both taps on one area";
    // The duration is given in seconds and stored in whole milliseconds: 0.8 becomes "800".
    EXPECT_EQ(*host.find(byText("Row")).interactiveAncestor().element().attribute("longPress"), "800");
}

// Turns the pressed flag of the configuration into text, so a test can read the pointer state from
// the tree.
struct ShowsPress final : ButtonStyle {
    AnyView makeBody(const Configuration& configuration, ViewContext&) const override {
        return HStack({configuration.label, Text(configuration.isPressed ? "pressed" : "idle")});
    }
};

TEST(UiGestures, AStyledButtonSeesThePointerDown) {
    int taps = 0;
    auto enabled = Binding<bool>::variable(true);
    // A local struct cannot capture the test's variables, so it is given a pointer to the counter
    // and a copy of the binding. The body reads the binding on each run, which lets a later render
    // see the button disabled.
    struct Screen {
        int* taps;
        Binding<bool> enabled;
        AnyView body() const {
            return Button("Pay", [t = taps] { ++*t; })
                .disabled(!enabled.get())
                .buttonStyle(std::make_shared<ShowsPress>());
        }
    };
    TestHost host(Screen{&taps, enabled});
    auto button = host.find(byKind(ElementKind::button));
    EXPECT_TRUE(host.exists(byText("idle")));
    button.press(true);
    EXPECT_TRUE(host.exists(byText("pressed"))) << host.dump();
    // Press and release change the look without running the action; the tap below accounts for the
    // single count.
    button.press(false);
    button.tap();
    EXPECT_TRUE(host.exists(byText("idle")));
    EXPECT_EQ(taps, 1);
    EXPECT_NE(renderHtml(host.tree()).find("data-hvk-press"), std::string::npos);

    // The button is disabled while the pointer is still down, so the press has to be dropped
    // without a release arriving.
    button.press(true);
    enabled.set(false);
    host.viewHost().render();
    EXPECT_TRUE(host.exists(byText("idle"))) << "a disabled button never looks pressed";
    EXPECT_EQ(renderHtml(host.tree()).find("data-hvk-press"), std::string::npos);
}

// Each case renders one view and looks for fragments of markup that must or must not occur. The
// order of modifiers is what differs: those applied after the gesture act on the area, not on the
// text in it.
TEST(UiGestures, AreasKeepTheLayoutOfTheirContentAndTakeLaterModifiersInABox) {
    struct Case {
        const char* name;
        AnyView view;
        std::vector<std::string> present, absent;
    };
    std::vector<Case> cases;
    cases.push_back({"plain area has no box of its own",
                     Text("a").onTapGesture([] {}),
                     {"class=\"gesture-area contents\"", "data-hvk-tap=\"1\"", "<span class=\"text\">a</span>"},
                     {"gesture-area box"}});
    cases.push_back({"opacity after the gesture gives the area a box",
                     Text("a").onTapGesture([] {}).opacity(0.5),
                     {"class=\"gesture-area box\"", "opacity:0.5"},
                     {}});
    cases.push_back({"padding after the gesture wraps the area",
                     Text("a").gesture(DragGesture(10).onChanged([](const DragGesture::Value&) {})).padding(8),
                     {"class=\"box\"", "padding:8px 8px 8px 8px", "class=\"gesture-area contents\"",
                      "data-hvk-drag=\"10\""},
                     {}});
    // The simultaneous tap has an attribute of its own, data-hvk-tap-with. The absent fragment
    // therefore ends in "=", as the bare name data-hvk-tap would match that attribute too. Without
    // a pressing callback there is no data-hvk-pressing.
    cases.push_back({"simultaneous tap and long press",
                     Text("a").simultaneousGesture(TapGesture().onEnded([](Point) {})).gesture(LongPressGesture(0.5)),
                     {"data-hvk-tap-with=\"1\"", "data-hvk-long-press=\"500\""},
                     {"data-hvk-pressing", "data-hvk-tap="}});
    cases.push_back({"disabled outside the gesture: no area",
                     Text("a").onTapGesture([] {}).disabled(),
                     {},
                     {"gesture-area"}});
    // Disabling reaches down through the stack to gestures on its children.
    cases.push_back({"disabled further out: no area either",
                     VStack({Text("a").onTapGesture([] {})}).disabled(),
                     {},
                     {"gesture-area"}});
    cases.push_back({"geometry reader",
                     GeometryReader([](const GeometryProxy&) { return Text("in"); }),
                     {"class=\"geometry-reader\"", "data-hvk-geometry", "data-hvk-id="},
                     {}});
    for (auto& c : cases) {
        TestHost host(c.view);
        auto html = renderHtml(host.tree());
        // The name of the case goes into the message because the loop carries on after a failed
        // expectation.
        for (const auto& f : c.present)
            EXPECT_NE(html.find(f), std::string::npos) << c.name << ": missing " << f << "\n" << html;
        for (const auto& f : c.absent)
            EXPECT_EQ(html.find(f), std::string::npos) << c.name << ": unexpected " << f << "\n" << html;
    }
}

// Sends malformed messages first and expects a debug line and no callback for each, then sends
// well-formed ones to the same elements to show that they still respond.
TEST(UiDispatcher, GestureAndGeometryEventsCheckTheirNumbers) {
    std::vector<std::string> seen;
    std::vector<std::string> debug;
    // The sink refers to a local vector, so it has to be taken out again before the test returns.
    setUiDebugSink([&](const std::string& m) { debug.push_back(m); });
    auto record = [&](std::string s) { seen.push_back(std::move(s)); };
    TestHost host(VStack({
        Text("tap").onTapGesture(1, [&](Point p) { record("tap " + whole(p.x) + "," + whole(p.y)); }),
        Text("drag").gesture(DragGesture(0)
                                 .onChanged([&](const DragGesture::Value& v) {
                                     record("changed " + whole(v.translation().x) + "," + whole(v.translation().y));
                                 })
                                 .onEnded([&](const DragGesture::Value& v) {
                                     record("ended " + whole(v.predictedEndTranslation().x));
                                 })),
        Text("hold").onLongPressGesture(
            0.5, [&] { record("long"); }, [&](bool p) { record(p ? "pressing" : "released"); }),
        GeometryReader([&](const GeometryProxy& g) {
            return Text("size " + whole(g.size.width) + "x" + whole(g.size.height) + " at " + whole(g.origin.y));
        }),
    }));
    EventDispatcher dispatcher(host.viewHost());
    auto area = [&](const char* text) { return host.find(byText(text)).interactiveAncestor().id(); };
    auto tap = area("tap"), drag = area("drag"), hold = area("hold");
    auto reader = host.find(byKind(ElementKind::geometryReader)).id();
    // The rest is either empty or begins with its own comma, since it is put straight after the
    // id: an empty one gives {"t":"long-press","id":"..."}.
    auto msg = [](const std::string& type, const std::string& id, const std::string& rest) {
        return R"({"t":")" + type + R"(","id":")" + id + "\"" + rest + "}";
    };

    // The entries cover numbers that overflow or are out of range, wrong types, missing fields, an
    // unknown phase, and valid fields sent to an element that takes no such event.
    const std::vector<std::string> bad = {
        msg("gesture-tap", tap, R"(,"count":1,"x":1e999,"y":0)"),
        msg("gesture-tap", tap, R"(,"count":1,"x":"5","y":0)"),
        msg("gesture-tap", tap, R"(,"count":1,"y":0)"),
        msg("gesture-tap", tap, R"(,"count":0,"x":1,"y":1)"),
        msg("gesture-tap", tap, R"(,"count":1.5,"x":1,"y":1)"),
        msg("gesture-tap", tap, R"(,"count":10,"x":1,"y":1)"),
        msg("gesture-tap", tap, R"(,"count":1,"x":100001,"y":1)"),
        msg("gesture-tap", drag, R"(,"count":1,"x":1,"y":1)"),
        msg("drag", drag, R"(,"phase":"moved","x":1,"y":1,"startX":0,"startY":0)"),
        msg("drag", drag, R"(,"phase":"changed","x":1,"y":1,"startX":0)"),
        msg("drag", drag, R"(,"phase":"changed","x":1,"y":-1e6,"startX":0,"startY":0)"),
        msg("drag", drag, R"(,"phase":"ended","x":1,"y":1,"startX":0,"startY":0,"vx":1e300,"vy":0)"),
        msg("drag", drag, R"(,"phase":"ended","x":1,"y":1,"startX":0,"startY":0,"vx":null)"),
        msg("drag", tap, R"(,"phase":"changed","x":1,"y":1,"startX":0,"startY":0)"),
        msg("long-press", tap, ""),
        msg("pressing", hold, ""),
        msg("pressing", hold, R"(,"value":"yes")"),
        msg("geometry", reader, R"(,"width":-1,"height":10,"x":0,"y":0)"),
        msg("geometry", reader, R"(,"width":200,"height":1e7,"x":0,"y":0)"),
        msg("geometry", reader, R"(,"width":200,"height":10,"x":0)"),
        msg("geometry", tap, R"(,"width":200,"height":10,"x":0,"y":0)"),
    };
    for (const auto& message : bad) {
        auto before = debug.size();
        dispatcher.handle(message);
        // Lets queued work finish, so that a callback run late would still show up in the log
        // checked after the loop.
        host.runUntilIdle();
        EXPECT_GT(debug.size(), before) << message;
    }
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty vector.
    EXPECT_TRUE(seen.empty()) << seen.front();
    EXPECT_TRUE(host.exists(byText("size 0x0 at 0")));

    dispatcher.handle(msg("gesture-tap", tap, R"(,"count":1,"x":7.9,"y":-3)"));
    dispatcher.handle(msg("drag", drag, R"(,"phase":"changed","x":30,"y":14,"startX":10,"startY":4)"));
    // The translation is 30 - 10 = 20, and the velocity of 400 adds a quarter of itself, 100,
    // which gives the predicted 120.
    dispatcher.handle(msg("drag", drag, R"(,"phase":"ended","x":30,"y":14,"startX":10,"startY":4,"vx":400,"vy":0)"));
    // No message with the value false follows, so "released" is missing from the expected log.
    dispatcher.handle(msg("pressing", hold, R"(,"value":true)"));
    dispatcher.handle(msg("long-press", hold, ""));
    dispatcher.handle(msg("geometry", reader, R"(,"width":390.5,"height":120,"x":0,"y":88)"));
    host.runUntilIdle();
    EXPECT_EQ(seen, (std::vector<std::string>{"tap 7,-3", "changed 20,10", "ended 120", "pressing", "long"}));
    EXPECT_TRUE(host.exists(byText("size 390x120 at 88"))) << host.dump();
    setUiDebugSink(nullptr);
}

} // namespace
} // namespace hvk
