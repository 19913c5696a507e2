// Shapes, effects, attributed text, dynamic type and redaction: what the element tree holds
// (through the test host) and what the page is sent.
#include "ui/DynamicType.h"
#include "ui/EventDispatcher.h"
#include "ui/HtmlRenderer.h"
#include "ui/RichText.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include "HtmlOf.h"

#include <cmath>
#include <limits>

namespace hvk {
namespace {

// NaN compares unequal to everything, itself included, so the tests below look at what a NaN left
// behind (a kept 4, a delay of 0, no "nan" in the page) and do not compare with it.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The green is set on the stack, so it can reach the shapes by inheritance alone. The circle's red
// fill must win over it, and the ellipse, which has no paint of its own, must pick it up.
TEST(UiShapes, ShapesFillTakeTheForegroundOrStrokeAndKeepTheirGeometry) {
    TestHost host(VStack({
                             Circle().fill(Color::red).accessibilityIdentifier("circle"),
                             Capsule().stroke(Color::blue, 3).accessibilityIdentifier("capsule"),
                             AnyView(Ellipse()).accessibilityIdentifier("plain"),
                             UnevenRoundedRectangle({.topLeading = 4, .bottomTrailing = 12})
                                 .fill(LinearGradient({Color::white, Color::black}))
                                 .accessibilityIdentifier("uneven"),
                         })
                      .foregroundColor(Color::green));
    auto circle = host.find(byIdentifier("circle")).drawing();
    // ASSERT leaves the test here if either is missing, since the next lines dereference both.
    ASSERT_TRUE(circle.shape && circle.fill);
    EXPECT_EQ(circle.shape->kind, Shape::Kind::circle);
    EXPECT_EQ(circle.fill->color, Color::red);

    auto capsule = host.find(byIdentifier("capsule")).drawing();
    // The inherited green must not slip in as a fill behind the stroke: the foreground stands in
    // when a shape has neither fill nor stroke.
    EXPECT_FALSE(capsule.fill);
    EXPECT_EQ(capsule.strokeColor, Color::blue);
    EXPECT_EQ(capsule.lineWidth, 3);

    auto plain = host.find(byIdentifier("plain")).drawing();
    ASSERT_TRUE(plain.fill);
    EXPECT_EQ(plain.fill->color, Color::green) << "an unfilled shape takes the foreground colour";

    auto uneven = host.find(byIdentifier("uneven")).drawing();
    // Equality covers all four radii, so this also checks that the two corners not named stay at
    // their default.
    EXPECT_EQ(uneven.shape->radii, (CornerRadii{.topLeading = 4, .bottomTrailing = 12}));
    ASSERT_TRUE(uneven.fill && uneven.fill->gradient);
    // Colours given without locations are spread over 0 to 1. With two of them the first sits at 0
    // and the last at exactly 1, so the plain comparison holds.
    EXPECT_EQ(uneven.fill->gradient->stops.back().location, 1);
}

TEST(UiShapes, PathsWriteTheirCommandsAndDropNonFiniteSegments) {
    // The quad curve takes its end point first and its control point after, while SVG wants the
    // control first: (10, 10, 12, 5) is written "Q12 5 10 10". The cubic likewise moves its end
    // (0, 10) behind its two controls.
    auto path = Path()
                    .moveTo(0, 0)
                    .addLineTo(10.5, 0)
                    .addLineTo(nan, 3)
                    .addQuadCurve(10, 10, 12, 5)
                    .addCurve(0, 10, 8, 14, 2, 14)
                    .closeSubpath();
    // The line to (NaN, 3) goes as a whole, with no 0 put in place of the NaN, so the quad curve
    // starts from (10.5, 0).
    EXPECT_EQ(path.pathData, "M0 0 L10.5 0 Q12 5 10 10 C8 14 2 14 0 10 Z");

    // A full circle is two half arcs (one SVG arc cannot end where it starts).
    auto circle = Path().addArc(10, 10, 5, 0, 360, true);
    // The arc starts at angle 0, that is x = 10 + 5 = 15, passes the opposite point x = 10 - 5 =
    // 5, and comes back to 15. Both halves carry the same sweep flag 1, or the second would
    // retrace the first.
    EXPECT_EQ(circle.pathData, "M15 10 A5 5 0 0 1 5 10 A5 5 0 0 1 15 10");
    // An arc with an infinite radius adds nothing, not even the move to its start, so the path
    // data stays empty.
    EXPECT_EQ(Path().addArc(0, 0, std::numeric_limits<double>::infinity(), 0, 90, true).pathData, "");
}

TEST(UiEffects, ClipShapesCornersAndGeometryEffectsComposeOnTheElement) {
    TestHost host(VStack({
        Text("rounded").clipShape(RoundedRectangle(8, RoundedCornerStyle::continuous)),
        Text("circle").clipShape(Circle()).padding(4),
        Text("top").cornerRadius(10, RectCorners::top),
        Text("moved")
            .offset(3, 4)
            .offset(1, nan)
            .rotationEffect(30)
            .rotationEffect(15)
            .scaleEffect(2)
            .scaleEffect(1, 0.5),
        Text("blurred").blur(2).blur(-5).shadow(Color::black, 4, 0, 2),
    }));
    // A uniform rounded rectangle stays the corner radius other layers read.
    const auto& rounded = host.find(byText("rounded")).element();
    EXPECT_EQ(rounded.extras().cornerRadius, 8);
    // An element may have no drawing at all, so the pointer is tested first. Either way there must
    // be no clip, or the corners would be described in two places.
    EXPECT_FALSE(rounded.drawing && rounded.drawing->clip);

    // Padding after the clip is outside it: the clipped text sits in a box of its own.
    auto circle = host.find(byText("circle"));
    ASSERT_TRUE(circle.drawing().clip);
    EXPECT_EQ(circle.drawing().clip->kind, Shape::Kind::circle);
    // With the 4 points of padding on the text itself, the circle would be cut around the padded
    // box and come out larger than asked.
    EXPECT_TRUE(circle.element().padding.isZero());

    auto top = host.find(byText("top")).drawing();
    ASSERT_TRUE(top.clip);
    // A single corner radius cannot say that two corners are round and two are square, so this one
    // becomes a clip with the bottom radii left at zero.
    EXPECT_EQ(top.clip->radii, (CornerRadii{.topLeading = 10, .topTrailing = 10}));

    auto moved = host.find(byText("moved")).drawing();
    // Repeated offsets add up: 3 + 1 = 4.
    EXPECT_EQ(moved.offsetX, 4);
    // The second offset's NaN counts as 0 while its x still applies. Added as it is, it would turn
    // the whole sum into NaN.
    EXPECT_EQ(moved.offsetY, 4) << "a NaN offset moves nothing";
    // Turns add up as well: 30 + 15 = 45.
    EXPECT_EQ(moved.rotationDegrees, 45);
    // Scales multiply. The first sets both axes to 2, the second takes them times (1, 0.5), which
    // gives 2 * 1 = 2 across and 2 * 0.5 = 1 down.
    EXPECT_EQ(moved.scaleX, 2);
    EXPECT_EQ(moved.scaleY, 1);

    auto blurred = host.find(byText("blurred"));
    // A negative radius adds nothing, so 2 then -5 stays at 2 and does not become -3.
    EXPECT_EQ(blurred.drawing().blurRadius, 2);
    // The size is asserted first because the next line indexes the list.
    ASSERT_EQ(blurred.element().extras().shadows.size(), 1u);
    // The arguments are colour, radius, x and y, so this shadow has a blur of 4 and lies 2 below
    // the text.
    EXPECT_EQ(blurred.element().extras().shadows[0], (ShadowStyle{Color::black, 4, 0, 2}));
}

TEST(UiEffects, MaskTransitionAndAnimationAreKeptForThePage) {
    // The mask is a view of its own, and the banner's transition is two joined into one; both have
    // to come through the build with their parts intact.
    TestHost host(VStack({
        Text("masked").mask(Circle().fill(LinearGradient({Color::black, Color::clear}))),
        Text("banner")
            .transition(Transition::fade().combined(Transition::moving(Edge::top)))
            .animation(Animation::easeOut(0.2).delayed(nan)),
    }));
    auto masked = host.find(byText("masked")).drawing();
    ASSERT_TRUE(masked.mask);
    // The mask is kept as a built element and not flattened into the text, so the renderer can
    // look at its kind to choose how to write it.
    EXPECT_EQ(masked.mask->kind, ElementKind::shape);

    auto banner = host.find(byText("banner")).drawing();
    ASSERT_TRUE(banner.transition && banner.animation);
    // Combining keeps both parts side by side: opacity comes from the fade, the edge from the
    // move.
    EXPECT_TRUE(banner.transition->opacity);
    EXPECT_EQ(banner.transition->move, Edge::top);
    EXPECT_EQ(banner.animation->duration, 0.2);
    // The NaN delay falls back to 0 and leaves the duration beside it untouched.
    EXPECT_EQ(banner.animation->delay, 0);
}

// Built twice by the time a test looks at it: first at 180 degrees, then, once onAppear has set
// the state, at 540. The difference is 360, one full turn, so a repeat ends at the angle where it
// began.
struct TurnsOnAppear {
    AnyView body(ViewContext& cx) const {
        // The false is the value for the first build; later builds get what was set. The lambda
        // below captures a copy of this handle, as it runs after body has returned, and the copy
        // still sets the same state.
        auto& turned = cx.state<bool>(false);
        return Text("arc")
            .rotationEffect(*turned ? 540 : 180)
            .animation(Animation::linear(1).repeatForever(false))
            .onAppear([turned] { turned.set(true); })
            .accessibilityIdentifier("arc");
    }
};

TEST(UiEffects, ARepeatingAnimationKeepsTheLookItStartedFrom) {
    TestHost host(TurnsOnAppear{});
    auto arc = host.find(byIdentifier("arc"));
    // The host has already settled when its constructor returns, so the second build's angle is
    // the one in the tree and the first is gone from the element's own values.
    EXPECT_EQ(arc.drawing().rotationDegrees, 540);
    // This attribute is where the earlier look survives. It is null when nothing changed, hence
    // the ASSERT before it is searched.
    const auto* from = arc.element().attribute("animationFrom");
    ASSERT_TRUE(from) << "the change came with the first frame the page sees";
    EXPECT_NE(from->find("rotate:180deg;"), std::string::npos) << *from;
    // "repeat" is how repeatForever(false) is written. The page also gets the starting look as a
    // list of declarations, opacity first, because the style itself holds just the final one.
    auto html = renderHtml(host.tree());
    EXPECT_NE(html.find("data-animated=\"repeat\" data-hvk-from=\"opacity:1;rotate:180deg;"), std::string::npos)
        << html;
    // Without a change there is nothing to play.
    EXPECT_EQ(htmlOf(Text("still").animation(Animation::linear(1).repeatForever())).find("data-hvk-from"),
              std::string::npos);
}

TEST(UiRichText, LinksOpenThroughTheEnvironmentsAction) {
    // The action below holds this by reference, so it is declared before the host and outlives it.
    std::vector<std::string> opened;
    auto text = AttributedText()
                    .plain("Read the ")
                    .link("terms", "https://bank.example/terms")
                    .bold(" and ")
                    .link("fees", "https://bank.example/fees");
    // The action is handed down by the environment and not by the text, so one handler serves both
    // links.
    TestHost host(Text(text).environment<OpenURLKey>(
        OpenURLAction([&](const std::string& url) { opened.push_back(url); })));
    // The text is found by its runs joined together. They stay four separate runs in the drawing,
    // one for each call above.
    auto ref = host.find(byText("Read the terms and fees"));
    EXPECT_EQ(ref.drawing().runs.size(), 4u);
    // The index counts links, not runs: 1 is "fees", though it is the fourth run. Opening 1 before
    // 0 shows in the recorded order that the index is what decides.
    ref.openLink(1);
    ref.openLink(0);
    std::vector<std::string> debug;
    // The sink is global and this one refers to a local, so it has to be taken out again before
    // the test ends.
    setUiDebugSink([&](const std::string& m) { debug.push_back(m); });
    // An index past the last link is dropped with one debug message. It opens nothing and does not
    // throw, unlike a tap on a text that has no links.
    ref.openLink(7);
    setUiDebugSink(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://bank.example/fees", "https://bank.example/terms"}));
    EXPECT_EQ(debug.size(), 1u);

    // A text without links answers no link taps.
    TestHost plain(Text(AttributedText().bold("Only bold")));
    // Here there is no handler to call at all, so the host reports a test failure and does not
    // just log.
    EXPECT_THROW(plain.find(byText("Only bold")).openLink(0), UiTestFailure);
}

TEST(UiRichText, TheLinkEventReachesTheTextAndBadIndexesAreDropped) {
    std::vector<std::string> urls;
    TestHost host(
        Text(AttributedText().link("a", "https://a.example").link("b", "https://b.example"))
            .environment<OpenURLKey>(OpenURLAction([&](const std::string& url) { urls.push_back(url); })));
    // The dispatcher works on the same view host the test reads, so an event written as JSON takes
    // the path from the page down to the text's handler.
    EventDispatcher dispatcher(host.viewHost());
    auto id = host.find(byKind(ElementKind::text)).id();
    std::vector<std::string> debug;
    setUiDebugSink([&](const std::string& m) { debug.push_back(m); });
    // Each piece is put in right after the id: a negative index, a fraction, a number given as a
    // string, and no index at all. The leading comma belongs to the piece so that the last case is
    // still well-formed JSON.
    for (const char* bad : {R"(,"index":-1)", R"(,"index":1.5)", R"(,"index":"1")", ""}) {
        auto before = debug.size();
        dispatcher.handle(R"({"t":"link","id":")" + id + "\"" + bad + "}");
        // The count must grow with each bad event, by however many messages. A single check after
        // the loop could not tell which of the four was let through silently.
        EXPECT_GT(debug.size(), before) << bad;
    }
    // A good event after the bad ones shows that the dispatcher still works. As it is the one
    // address recorded, none of the earlier four opened anything.
    dispatcher.handle(R"({"t":"link","id":")" + id + R"(","index":1})");
    setUiDebugSink(nullptr);
    EXPECT_EQ(urls, (std::vector<std::string>{"https://b.example"}));
}

TEST(UiDynamicType, RelativeFontsFollowTheTextSizeUpToTheViewsLimit) {
    struct Case {
        DynamicTypeSize size;
        Font font;
        double expected;
    };
    // The custom font has a size of its own for the default setting and follows the body's growth:
    // body goes from 17 to 23, so 20 becomes 20 * 23 / 17 = 27.06, rounded to 27. A system font
    // given by number does not scale, even at the largest size.
    const Case cases[] = {
        {DynamicTypeSize::large, Font::body, 17},
        {DynamicTypeSize::xxxLarge, Font::body, 23},
        {DynamicTypeSize::xSmall, Font::footnote, 12},
        {DynamicTypeSize::accessibility5, Font::caption2, 40},
        {DynamicTypeSize::accessibility5, Font::system(15), 15}, // fixed sizes stay
        {DynamicTypeSize::xxxLarge, Font::custom("Brand", 20, TextStyle::body), 27},
    };
    for (const auto& c : cases) {
        // The size comes in through the root environment, and each case gets a host of its own so
        // that nothing carries over from the one before.
        TestHost host(Text("t").font(c.font), EnvironmentValues().with<DynamicTypeSizeKey>(c.size));
        auto font = host.find(byText("t")).font();
        ASSERT_TRUE(font);
        EXPECT_EQ(font->size, c.expected) << name(c.size) << " " << name(c.font.style);
    }
    // No font: the body style, scaled.
    TestHost unset(Text("t"), EnvironmentValues().with<DynamicTypeSizeKey>(DynamicTypeSize::xxxLarge));
    // A text with no font still reports one, equal to the body case at the same size above.
    EXPECT_EQ(unset.find(byText("t")).font()->size, 23);
    // dynamicTypeSize(upTo) caps what is inside it.
    TestHost capped(Text("t").font(Font::body).dynamicTypeSize(DynamicTypeSize::xLarge),
                    EnvironmentValues().with<DynamicTypeSizeKey>(DynamicTypeSize::accessibility3));
    // The surroundings ask for accessibility3, but the limit brings that down to xLarge, where
    // body is 19.
    EXPECT_EQ(capped.find(byText("t")).font()->size, 19);

    EXPECT_EQ(dynamicTypeSizeNamed("accessibility4"), DynamicTypeSize::accessibility4);
    // Names are matched with their case, so "Large" is unknown and gives no value; there is no
    // fallback to a default size.
    EXPECT_EQ(dynamicTypeSizeNamed("Large"), std::nullopt);
    // Walks the sizes by number, so it counts on them being consecutive from 0 with accessibility5
    // last. A size added after that one would not be covered until this bound is moved.
    for (int i = 0; i <= static_cast<int>(DynamicTypeSize::accessibility5); ++i)
        EXPECT_EQ(dynamicTypeSizeNamed(name(static_cast<DynamicTypeSize>(i))),
                  static_cast<DynamicTypeSize>(i));
}

TEST(UiRedaction, PlaceholderReachesTextsImagesAndShapesOfTheSubtree) {
    // The redaction is set once, on the stack. The frame also puts a box around the circle, so the
    // mark has to get through that to the shape.
    TestHost host(VStack({Text("name"), Image::system("star"), AnyView(Circle()).frame(10, 10)})
                      .redacted(RedactionReasons::placeholder));
    for (auto kind : {ElementKind::text, ElementKind::image, ElementKind::shape}) {
        auto* reason = host.find(byKind(kind)).element().attribute("redacted");
        ASSERT_NE(reason, nullptr) << name(kind);
        EXPECT_EQ(*reason, "placeholder");
    }
    auto html = renderHtml(host.tree());
    // A text is marked by a class and a symbol by a data attribute, so styles that cover redacted
    // content need both selectors.
    EXPECT_NE(html.find("class=\"text redacted\""), std::string::npos) << html;
    EXPECT_NE(html.find("class=\"symbol\" data-redacted data-symbol=\"star\""), std::string::npos) << html;
}

TEST(UiDrawingHtml, ShapesEffectsAndTextGiveExpectedFragments) {
    // Each fragment has to occur word for word, but anywhere in the page and in any order among
    // its fellows. Declarations joined in one fragment do pin their order.
    struct Case {
        const char* name;
        AnyView view;
        std::vector<std::string> fragments;
    };
    std::vector<Case> cases;
    // A shape is two boxes: the outer takes the frame, with flex:none so that a row cannot squeeze
    // it, and the inner carries the paint.
    cases.push_back(
        {"circle filled",
         Circle().fill(Color::red).frame(40, 40),
         {"<div class=\"shape circle\" style=\"width:40px;flex:none;height:40px;\" aria-hidden=\"true\">"
          "<div class=\"shape-body\" style=\"background:rgba(255,59,48,1);\"></div></div>"}});
    // A named colour is written as a CSS variable and not as numbers, which leaves its value to
    // the page's stylesheet.
    cases.push_back({"capsule stroked with a token",
                     Capsule().stroke(Color::named("componentsDividerLine"), 2),
                     {"class=\"shape capsule\"", "border:2px solid var(--color-componentsDividerLine);"}});
    // Logical corners swap sides by themselves in right-to-left text. The names read block side
    // first, then inline side: start-end is top trailing, so it gets 4, and end-start is bottom
    // leading, so it gets 2.
    cases.push_back(
        {"uneven radii as logical corners",
         UnevenRoundedRectangle({.topLeading = 1, .bottomLeading = 2, .bottomTrailing = 3, .topTrailing = 4})
             .fill(Color::white),
         {"border-start-start-radius:1px;border-start-end-radius:4px;border-end-start-radius:2px;"
          "border-end-end-radius:3px;"}});
    cases.push_back(
        {"gradient view, top to bottom",
         AnyView(LinearGradient({Color::white, Color::black})),
         {"background-image:linear-gradient(180deg,rgba(255,255,255,1) 0%,rgba(0,0,0,1) 100%);"}});
    // Locations become percentages, 0.25 giving 25%, and leading to trailing becomes 90deg, since
    // CSS counts its angles clockwise from upwards.
    cases.push_back(
        {"gradient stops leading to trailing as a background",
         Text("g").background(LinearGradient(std::vector<GradientStop>{{Color::red, 0.25}, {Color::blue, 1}},
                                             UnitPoint::leading, UnitPoint::trailing)),
         {"background-image:linear-gradient(90deg,rgba(255,59,48,1) 25%,rgba(0,122,255,1) 100%);"}});
    // An SVG fill cannot take a CSS gradient, so the gradient is written as an element of its own
    // and the path refers to it by id. The test pins the id's prefix and not what follows it. The
    // corner points become 0,0 and 1,1 in the units of the shape's box.
    cases.push_back(
        {"path with a gradient fill",
         Path().moveTo(0, 0).addLineTo(4, 4).closeSubpath().fill(
             LinearGradient({Color::red, Color::blue}, UnitPoint::topLeading, UnitPoint::bottomTrailing)),
         {"<svg class=\"shape-svg\"", "<linearGradient id=\"hvk-g-", "x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\"",
          "<stop offset=\"1\" style=\"stop-color:rgba(0,122,255,1)\"/>", "d=\"M0 0 L4 4 Z\"",
          "style=\"fill:url(#hvk-g-"}});
    // These are separate properties which the browser applies as translate, rotate, scale,
    // whatever order they are written in. One factor is written for both axes.
    cases.push_back({"geometry effects as individual transforms",
                     Text("m").offset(3, -4).rotationEffect(90).scaleEffect(1.5),
                     {"translate:3px -4px;rotate:90deg;scale:1.5 1.5;"}});
    // A second filter declaration would replace the first, so blur and shadow share one. The blur
    // is written first although the shadow was asked for first.
    cases.push_back({"blur joins the shadows in one filter",
                     Text("b").shadow(Color::black, 4, 0, 2).blur(3),
                     {"filter:blur(3px) drop-shadow(0px 2px 4px rgba(0,0,0,1));"}});
    // The capsule's 9999px relies on CSS shrinking radii that are too large until they fit, which
    // leaves round ends at any size. For the bottom corners the four values run clockwise from the
    // top left.
    cases.push_back({"clip paths",
                     VStack({Text("c").clipShape(Circle()), Text("p").clipShape(Capsule()),
                             Text("u").cornerRadius(6, RectCorners::bottom)}),
                     {"clip-path:circle(closest-side);", "clip-path:inset(0 round 9999px);",
                      "clip-path:inset(0 round 0px 0px 6px 6px);"}});
    // The mask works by opacity: black shows the text and clear hides it, so this one fades out
    // towards the bottom.
    cases.push_back({"mask by a gradient shape",
                     Text("m").mask(Rectangle().fill(LinearGradient({Color::black, Color::clear}))),
                     {"mask-image:linear-gradient(180deg,"}});
    // A shape masked by a picture shows only where the picture is opaque, the picture laid out
    // over it as it would be drawn there.
    cases.push_back({"mask by a fitted picture",
                     Rectangle().fill(Color::red).mask(Image::asset("Icons/Tick").resizable().aspectRatio(ContentMode::fit)),
                     {"-webkit-mask:url(assets/Icons/Tick) center / contain no-repeat;"
                      "mask:url(assets/Icons/Tick) center / contain no-repeat;"}});
    cases.push_back({"mask by a filling picture",
                     Rectangle().fill(Color::red).mask(Image::asset("Brand/Logo").resizable().aspectRatio(ContentMode::fill)),
                     {"mask:url(assets/Brand/Logo) center / cover no-repeat;"}});
    // Resizable without an aspect ratio means both axes are stretched to the box, hence 100% twice
    // where the two cases above keep the proportions.
    cases.push_back({"mask by a stretched picture",
                     Circle().fill(Color::blue).mask(Image::asset("Brand/Logo").resizable()),
                     {"mask:url(assets/Brand/Logo) center / 100% 100% no-repeat;"}});
    // A picture that is not resizable keeps its own size, which is auto. The space in its name is
    // written as %20, since an unquoted url() may not hold one.
    cases.push_back({"mask by a picture at its own size",
                     Rectangle().fill(Color::blue).mask(Image::asset("Icons/Tick 1")),
                     {"mask:url(assets/Icons/Tick%201) center / auto no-repeat;"}});
    // The scale needs a number, so it goes out as a variable, while the move is named in
    // data-transition together with its edge. An animation that does not repeat leaves
    // data-animated without a value.
    cases.push_back({"transition and animation",
                     Text("t")
                         .transition(Transition::moving(Edge::bottom).combined(Transition::scaled(0.5)))
                         .animation(Animation::linear(0.2)),
                     {"--hvk-animation-duration:0.2s;--hvk-animation-delay:0s;--hvk-animation-curve:linear;"
                      "--hvk-enter-scale:0.5;\" data-transition=\"move-bottom scale\" data-animated>"}});
    // Saturations multiply, 0.5 * 0.5 = 0.25, and a factor of 0 is still written because it turns
    // the text grey.
    cases.push_back({"saturation alone and with blur",
                     VStack({Text("grey").saturation(0), Text("soft").blur(2).saturation(0.5).saturation(0.5)}),
                     {"filter:saturate(0);", "filter:blur(2px) saturate(0.25);"}});
    // Double speed halves the time, 1s / 2 = 0.5s. Without an argument repeatForever runs back and
    // forth, which is written "alternate".
    cases.push_back({"an animation repeated forever, one way or back and forth",
                     VStack({Text("turn").rotationEffect(540).animation(Animation::linear(1).repeatForever(false)),
                             Text("swing").opacity(0.2).animation(Animation::easeInOut(1).speed(2).repeatForever())}),
                     {"--hvk-animation-duration:1s;--hvk-animation-delay:0s;--hvk-animation-curve:linear;\" "
                      "data-animated=\"repeat\">",
                      "--hvk-animation-duration:0.5s;--hvk-animation-delay:0s;--hvk-animation-curve:ease-in-out;\" "
                      "data-animated=\"alternate\">"}});
    cases.push_back({"one line ends in an ellipsis",
                     Text("long").lineLimit(1),
                     {"-webkit-line-clamp:1;display:block;white-space:nowrap;text-overflow:ellipsis;"}});
    // The inner span gives the page something to shift within the text's box, so that the end
    // stays visible and the start is cut. The scale factor goes out as data, since how far to
    // shrink depends on the measured width.
    cases.push_back({"head truncation",
                     Text("abcdef").truncationMode(TruncationMode::head).minimumScaleFactor(0.5),
                     {"class=\"text truncate-head\"",
                      "data-min-scale=\"0.5\"><span class=\"truncate-inner\">abcdef</span>"}});
    // The nearer factor replaces the inherited one: 12.50 keeps 0.8 and does not get 0.8 * 0.6 =
    // 0.48.
    cases.push_back({"every text of a row may shrink, one with a factor of its own keeps it",
                     HStack({Text("CHF"), Text("12.50").minimumScaleFactor(0.8)}).minimumScaleFactor(0.6),
                     {"data-min-scale=\"0.6\">CHF", "data-min-scale=\"0.8\">12.50"}});
    cases.push_back({"a one-line field's text may shrink as a text's does",
                     VStack({TextField("", Binding<std::string>::constant("1000")).minimumScaleFactor(0.5),
                             SecureField("", Binding<std::string>::constant("")).minimumScaleFactor(0.7)}),
                     {"data-min-scale=\"0.5\" type=\"text\" value=\"1000\"", "data-min-scale=\"0.7\" type=\"password\""}});
    // Five characters split as 5 / 2 = 2 and 3. In UTF-8 the accented letter takes two bytes, six
    // in all, so halving the bytes would cut at 3, through the middle of that letter.
    cases.push_back(
        {"middle truncation splits between characters",
         Text("ab\u00e9cd").truncationMode(TruncationMode::middle),
         {"<span class=\"truncate-start\">ab</span><span class=\"truncate-end\"><span>\u00e9cd</span>"}});
    // A plain run needs no span. The link is number 0 although it is the fifth run, and its & has
    // to be written as &amp; inside the attribute.
    cases.push_back(
        {"runs and links",
         Text(AttributedText()
                  .plain("a ")
                  .bold("b")
                  .italic("i")
                  .colored("c", Color::red)
                  .link("l", "https://x.example/?a=1&b=2")),
         {"a <span style=\"font-weight:700;\">b</span><span style=\"font-style:italic;\">i</span>",
          "<span style=\"color:rgba(255,59,48,1);\">c</span>",
          "<a class=\"text-link\" data-hvk-link=\"0\" href=\"https://x.example/?a=1&amp;b=2\" role=\"link\" "
          "tabindex=\"0\" style=\"text-decoration:underline;\">l</a>"}});
    // EXPECT lets the loop go on, so one run lists all the fragments that are missing, with the
    // case's name and the whole page.
    for (auto& c : cases) {
        auto html = htmlOf(c.view);
        for (const auto& fragment : c.fragments)
            EXPECT_NE(html.find(fragment), std::string::npos)
                << c.name << ": no " << fragment << "\nin " << html;
    }

    // Dynamic type: the scaled size follows the text style's variable.
    auto scaled = htmlOf(Text("t").font(Font::headline),
                         EnvironmentValues().with<DynamicTypeSizeKey>(DynamicTypeSize::accessibility1));
    // The font shorthand resets the size, so font-size has to come after it. The other way round
    // the 28px would be lost.
    EXPECT_NE(scaled.find("font:var(--font-headline);font-size:28px;"), std::string::npos) << scaled;
    // At the default size nothing is added, and the size in the variable holds.
    EXPECT_EQ(htmlOf(Text("t").font(Font::headline)).find("font-size"), std::string::npos);
}

TEST(UiDrawingHtml, LinksAndRunsFromDataCannotLeaveTheirAttributes) {
    // Closes a quoted attribute and its tag, then opens an element. It is used below as link text,
    // as run text and inside a longer run.
    const std::string evil = "\"><script>x</script>";
    // Text from data reaches the page by several ways, each with its own rules: element text, the
    // href, a colour name and a font name inside a style. The checks below take them one at a
    // time.
    auto html = htmlOf(Text(AttributedText()
                                .link(evil, "javascript:alert(1)")
                                .link("ok", "https://a.example/\" onclick=\"x")
                                .colored(evil, Color::named("x);background:url(evil)"))
                                .withFont(evil, Font::custom("F\"><i>", 12))));
    EXPECT_EQ(html.find("<script>"), std::string::npos) << html;
    EXPECT_EQ(html.find("javascript:"), std::string::npos) << "a script address gets no href: " << html;
    EXPECT_EQ(html.find("\" onclick"), std::string::npos) << html;
    EXPECT_EQ(html.find("url(evil)"), std::string::npos) << html;
    EXPECT_EQ(html.find("<i>"), std::string::npos) << html;
    // The second link keeps its address, with the quotes written as &quot;. Its index is 1 because
    // the first link still counts although it got no href.
    EXPECT_NE(html.find("data-hvk-link=\"1\" href=\"https://a.example/&quot; onclick=&quot;x\""),
              std::string::npos)
        << html;
}

// Puts a NaN or an infinity into the numbers of effects, colours, radii, gradient stops and
// points, and a path, then searches the page as a whole.
TEST(UiDrawingHtml, NonFiniteNumbersNeverReachTheStyle) {
    const double inf = std::numeric_limits<double>::infinity();
    auto html = htmlOf(VStack({
        Text("a").offset(nan, inf).rotationEffect(-inf).scaleEffect(nan).blur(inf).animation(
            Animation::easeIn(inf)),
        Text("b").transition(Transition::scaled(nan)).minimumScaleFactor(nan),
        RoundedRectangle(nan).fill(Color::rgba(nan, 0, 0, inf)),
        UnevenRoundedRectangle({.topLeading = -inf, .topTrailing = nan}).stroke(Color::red, nan),
        Path()
            .moveTo(nan, 0)
            .addCurve(1, 2, inf, 3, 4, 5)
            .addLineTo(1, 1)
            .fill(LinearGradient(std::vector<GradientStop>{{Color::red, nan}, {Color::blue, inf}},
                                 UnitPoint{nan, 0}, UnitPoint{inf, 1})),
        Text("c").background(LinearGradient({Color::red}, UnitPoint::center, UnitPoint::center)),
    }));
    // "e+" catches huge numbers written with an exponent, such as 1e+308. The search covers the
    // whole page, so no text or class name in these views may contain these letters: a
    // Text("info") would fail on "inf".
    for (const char* broken : {"nan", "inf", "NaN", "e+"})
        EXPECT_EQ(html.find(broken), std::string::npos) << broken << " in " << html;
    // The move with the NaN and the curve with the infinity leave none of their numbers behind, so
    // the line starts from 0 0.
    EXPECT_NE(html.find("d=\"M0 0 L1 1\""), std::string::npos)
        << "only the finite segment is drawn: " << html;
    // Both points are the centre, so there is no angle to work out and 180deg stands in. CSS wants
    // at least two stops, so the single colour is written twice.
    EXPECT_NE(html.find("linear-gradient(180deg,rgba(255,59,48,1) 50%,rgba(255,59,48,1))"), std::string::npos)
        << "a gradient without a direction runs downwards: " << html;
}

} // namespace
} // namespace hvk
