/*
 * Builds small views, renders each to HTML and searches the text for the pieces the page needs:
 * styles, classes, roles, names and marks. Most tests are tables of cases run through htmlOf,
 * which also compares the standalone markup with the frame sent to the page, so a case can fail
 * there even when its own pieces are found. Tests that must also ask the view tree keep a TestHost
 * of their own and call renderHtml on it. The last test goes the other way: it feeds messages to
 * an EventDispatcher and watches handlers, bindings, debug messages and replies. Checks are plain
 * substring searches, so the order of attributes inside an expected piece counts.
 */
#include "ui/Accessibility.h"
#include "ui/AsyncImage.h"
#include "ui/EventDispatcher.h"
#include "ui/Geometry.h"
#include "ui/HtmlRenderer.h"
#include "ui/Menu.h"
#include "ui/Shapes.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include "HtmlOf.h"

namespace hvk {
namespace {

// Each view is rendered once, and each of its fragments must occur somewhere in the markup.
// Fragments are searched separately, so their order among themselves is not checked, but the text
// within one fragment must match to the letter, attribute order included.
TEST(UiHtml, SmallViewsGiveExpectedFragments) {
    struct Case {
        const char* name;
        AnyView view;
        std::vector<std::string> fragments;
    };
    std::vector<Case> cases;
    cases.push_back(
        {"stack alignment and gap",
         VStack({.alignment = HAlign::leading, .spacing = 16}, {Text("a")}),
         {"class=\"vstack\" style=\"align-items:flex-start;gap:16px;\"", "<span class=\"text\">a</span>"}});
    // The spacer's minimum travels as a custom property, not as a width, so the style sheet
    // decides along which axis it applies.
    cases.push_back({"hstack spacer",
                     HStack({Text("a"), Spacer(8)}),
                     {"class=\"hstack\"", "class=\"spacer\" style=\"--hvk-spacer-min:8px;\""}});
    // A token is written as a reference to a CSS variable, its name unchanged after the prefix:
    // typographyText becomes --color-typographyText. The markup therefore never holds the token's
    // actual colour.
    cases.push_back({"token colour and text style",
                     Text("t").font(Font::footnote).foregroundColor(Color::named("typographyText")),
                     {"font:var(--font-footnote);", "color:var(--color-typographyText);"}});
    // The hex colour is split into its bytes: 0xff0000 gives 255, 0 and 0, and the opacity 0.5
    // becomes the alpha. The semibold weight is written as the number 600.
    cases.push_back(
        {"fixed font and rgba",
         Text("t").font(Font::system(15, Font::Weight::semibold)).foregroundColor(Color::hex(0xff0000, 0.5)),
         {"font-size:15px;font-weight:600;", "color:rgba(255,0,0,0.5);"}});
    // The value of a token is known only to the style sheet, so an opacity cannot be put into an
    // rgba() here. It is mixed with transparent instead, 0.2 becoming 20%.
    cases.push_back({"token with opacity",
                     Color::named("backgroundSurface").opacity(0.2),
                     {"color-mix(in srgb, var(--color-backgroundSurface) 20%, transparent)"}});
    cases.push_back({"accessibility",
                     Text("x").accessibilityLabel("Balance").accessibilityIdentifier("balance_value"),
                     {"aria-label=\"Balance\"", "data-testid=\"balance_value\""}});
    cases.push_back({"button is interactive",
                     Button("Pay", [] {}),
                     {"<button class=\"button\" data-hvk-id=\"", "type=\"button\""}});
    cases.push_back({"disabled button", Button("Pay", [] {}).disabled(), {" disabled>"}});
    // The share is written with six decimals in two places: aria-valuenow for the reader and the
    // custom property for the drawn bar. Both must carry the same number.
    cases.push_back({"determinate progress is a bar filled to its share",
                     ProgressView(0.25),
                     {"role=\"progressbar\"", "aria-valuenow=\"0.250000\"", "--hvk-progress:0.250000;"}});
    // CSS lists padding as top, right, bottom, left, so 16 on the horizontal edges gives 0, 16, 0,
    // 16. An infinite maximum width has no CSS length and turns into stretching over the whole
    // width.
    cases.push_back({"padding and frame",
                     Text("p").padding(Edges::horizontal, 16).frame({.maxWidth = infinity}),
                     {"padding:0px 16px 0px 16px;", "align-self:stretch;width:100%;"}});
    cases.push_back({"toggle",
                     Toggle("Push", Binding<bool>::constant(true)),
                     {"type=\"checkbox\" role=\"switch\" checked", "aria-label=\"Push\""}});
    // The option whose value equals the binding's is the checked one: the binding holds 1, so B is
    // checked and A is not.
    cases.push_back({"segmented picker",
                     Picker<int>("Mode", Binding<int>::constant(1), {{0, "A"}, {1, "B"}})
                         .pickerStyle(PickerStyle::segmented),
                     {"role=\"radiogroup\"", "value=\"1\" checked"}});
    // Both fragments run up to the closing bracket. The first thus shows that A, which is not
    // chosen, has no checked mark, and the second that B gets no aria-label, since its visible
    // title already names it.
    cases.push_back({"a segment speaks its own name where it has one",
                     Picker<int>("Mode", Binding<int>::constant(1), {{0, "A", "First choice"}, {1, "B"}})
                         .pickerStyle(PickerStyle::segmented),
                     {"value=\"0\" aria-label=\"First choice\">", "value=\"1\" checked>"}});
    cases.push_back({"list style",
                     List({Text("row")}).listStyle(ListStyleKind::plain),
                     {"class=\"list list-plain\"", "class=\"list-row\""}});
    // The modifier sits on the stack around the list, so the setting has to reach the list from
    // outside. The fragment also fixes the order of the classes.
    cases.push_back({"list background hidden from around it",
                     VStack({List({Text("row")}).listStyle(ListStyleKind::plain)}).scrollContentBackgroundHidden(),
                     {"class=\"list list-background-hidden list-plain\""}});
    // The list of actions is empty, yet the alert must offer a way out, so a button named OK is
    // expected.
    cases.push_back({"alert layer",
                     Text("s").alert("Title", Binding<bool>::constant(true), {}, "Body"),
                     {"class=\"alert-layer alert\"", "role=\"alertdialog\"",
                      "<h2 class=\"alert-title\">Title</h2>", ">OK</button>"}});
    // The binding is true from the start, so the sheet's content is built and drawn in the very
    // first render, with no event needed.
    cases.push_back({"sheet layer",
                     Text("s").sheet(Binding<bool>::constant(true), [] { return Text("in sheet"); }),
                     {"class=\"presentation vstack sheet\"", "role=\"dialog\"", "in sheet"}});
    // The family name loses its own double quotes, its ampersand becomes &amp;, and the single
    // quotes put around it become &#39;, because the style stands inside an attribute. So A&B
    // "Sans" ends up as a quoted A&amp;B Sans.
    cases.push_back({"custom family quoted and escaped",
                     Text("t").font(Font::custom("A&B \"Sans\"", 14)).lineLimit(2),
                     {"font-family:&#39;A&amp;B Sans&#39;;", "-webkit-line-clamp:2;"}});
    // Dots are encoded in pairs and slashes are kept: the segment ".." becomes %2E%2E, and in
    // "c...png" the first two dots are encoded while the third stays. The space becomes %20.
    cases.push_back({"asset path: spaces and dot pairs encoded",
                     Image::asset("a/../b c...png").resizable(),
                     {"class=\"image resizable\"", "src=\"assets/a/%2E%2E/b%20c%2E%2E.png\""}});
    cases.push_back(
        {"classes from role, redaction and separator",
         List({Button(
                   "Delete", [] {}, ButtonRole::destructive),
               Text("r").redacted(RedactionReasons::placeholder).listRowSeparator(Visibility::hidden)}),
         {"class=\"button destructive\"", "<span class=\"text redacted\">r</span>",
          "class=\"list-row no-separator\""}});
    // CSS takes no negative padding, so the -7 on the leading edge turns into a negative left
    // margin, while the 3 on the trailing edge remains right padding. Each of the two keeps zeros
    // for its other sides.
    cases.push_back({"negative padding moves the view",
                     Text("n").padding(Edges::leading, -7).padding(Edges::trailing, 3),
                     {"padding:0px 3px 0px 0px;", "margin:0px 0px 0px -7px;"}});
    // In CSS a min-height wins over a smaller height. The min-height:0 is what makes the 30 pixels
    // hold for a button even if the style sheet gives buttons a greater minimum.
    cases.push_back({"a fixed height is kept by a control",
                     Button("Back", [] {}).frame(80, 30),
                     {"width:80px;flex:none;height:30px;min-height:0;"}});
    // Both pictures get the same red, but only the one marked as a template is tinted: its file
    // becomes a mask through which the colour shows. The other stays an ordinary img, and the
    // colour in its style leaves the picture as it is.
    cases.push_back({"a template asset with a colour of its own is drawn in it",
                     VStack({Image::asset("Icons/Tick 1")
                                 .transformElements([](Element& e) { e.setAttribute("renderingMode", "template"); })
                                 .foregroundColor(Color::red),
                             Image::asset("Plain").foregroundColor(Color::red)}),
                     {"class=\"image tinted\"", "--hvk-tint-mask:url(assets/Icons/Tick%201);",
                      "<img class=\"image\" style=\"color:rgba(255,59,48,1);\" src=\"assets/Plain\""}});
    cases.push_back({"a menu picker takes its tint",
                     Picker<int>("Mode", Binding<int>::constant(1), {{0, "A"}, {1, "B"}}).tint(Color::red),
                     {"class=\"picker picker-menu hstack\" style=\"--tint:rgba(255,59,48,1);\""}});
    // 1774785600 is 20541 whole days of 86400 seconds plus 43200, which is noon on 29 March 2026
    // in UTC. The range has no upper end; only the lower one is checked.
    cases.push_back({"date range",
                     DatePicker("Day", Binding<Date>::constant(Date()),
                                DateRange{Date::fromTimeIntervalSince1970(1774785600) /* noon UTC: that day in most zones */, std::nullopt}),
                     {"type=\"date\"", "min=\"2026-03-29\""}});
    for (auto& c : cases) {
        auto html = htmlOf(c.view);
        for (const auto& fragment : c.fragments)
            EXPECT_NE(html.find(fragment), std::string::npos)
                << c.name << ": no " << fragment << "\nin " << html;
    }
}

// A stack grows along an axis when one of its layers has no size of its own there. A capsule with
// height 4 is still free in width, so its stack is wide but not tall; a circle framed to 100 by
// 100 frees neither. A frame on the stack itself wins over greedy layers, as the 48 by 48 case
// shows.
TEST(UiHtml, AnOverlayStackTakesAllTheRoomALayerOfColourOrShapeTakes) {
    struct Case {
        const char* name;
        AnyView stack;
        // Whether the stack is expected to stretch over the width and over the height it is
        // offered; the two are judged independently.
        bool wide, tall;
    };
    const Case cases[] = {
        {"colour under centred content", ZStack({Color::red, Circle().fill(Color::blue).frame(100, 100)}), true, true},
        {"unframed ring", ZStack({Text("5"), Circle().stroke(Color::blue, 1)}), true, true},
        {"a bar of fixed height", ZStack({Capsule().fill(Color::red).frame(FrameSpec{.height = 4})}), true, false},
        {"framed layers only", ZStack({Circle().fill(Color::blue).frame(100, 100), Text("x")}), false, false},
        {"the stack's own frame", ZStack({Color::red, Text("x")}).frame(48, 48), false, false},
        {"content only", ZStack({Text("a"), Text("b")}), false, false},
    };
    for (const auto& c : cases) {
        auto html = htmlOf(c.stack);
        const auto at = html.find("class=\"zstack\"");
        ASSERT_NE(at, std::string::npos) << c.name << "\n" << html;
        // Only the stack's own tag is kept, up to its first closing bracket. Its layers may
        // stretch as well, and their styles in the rest of the page would otherwise satisfy the
        // search.
        const auto tag = html.substr(at, html.find('>', at) - at);
        EXPECT_EQ(tag.find("align-self:stretch;width:100%;") != std::string::npos, c.wide) << c.name << ": " << tag;
        EXPECT_EQ(tag.find("flex:1 1 auto;height:100%;") != std::string::npos, c.tall) << c.name << ": " << tag;
    }
}

// The page lets a view reach under the home indicator at the screen's foot only where the app
// lets its background reach under the bottom safe area; any other view there stands above it.
TEST(UiHtml, AViewWhoseBackgroundReachesUnderTheBottomSafeAreaIsMarked) {
    struct Case {
        const char* name;
        AnyView view;
        bool marked;
    };
    // Writes the attribute straight onto the view's elements, with the edge set as a decimal
    // number in text. This gives cases for plain colours and texts, which have no background to
    // carry the edges.
    const auto asIgnoring = [](AnyView v, Edges edges) {
        return v.transformElements(
            [edges](Element& e) { e.setAttribute("ignoresSafeArea", std::to_string(edges.bits)); });
    };
    // The mark depends on the bottom edge alone: all edges contain it and give the mark, while the
    // top or the horizontal edges do not. A background without an edge set gives none.
    const Case cases[] = {
        {"background under all edges", VStack({Text("a")}).background(Color::red, Edges::all), true},
        {"background under the bottom", HStack({Text("a")}).background(Color::red, Edges::bottom), true},
        {"background under the top only", VStack({Text("a")}).background(Color::red, Edges::top), false},
        {"background in the safe area", HStack({Text("a")}).background(Color::red), false},
        {"colour filling the screen", asIgnoring(AnyView(Color::red), Edges::all), true},
        {"text under the side edges", asIgnoring(AnyView(Text("a")), Edges::horizontal), false},
        {"plain stack", VStack({Text("a")}), false},
    };
    for (const auto& c : cases) {
        const auto html = htmlOf(c.view);
        // The search starts with a space, so the mark has to stand as an attribute of its own and
        // not as the tail of a longer name.
        EXPECT_EQ(html.find(" data-hvk-ignores-safe-bottom") != std::string::npos, c.marked) << c.name << "\n" << html;
    }
}

// A screen whose bottom toolbar keeps out of the home indicator says so, and only such a screen:
// the page then keeps its content where it is, above the toolbar.
TEST(UiHtml, AScreenWithABottomToolbarIsMarked) {
    struct Case {
        const char* name;
        ToolbarPlacement placement;
        bool marked;
    };
    const Case cases[] = {
        {"bottom bar", ToolbarPlacement::bottomBar, true},
        {"trailing item", ToolbarPlacement::trailing, false},
        {"keyboard toolbar", ToolbarPlacement::keyboard, false},
    };
    for (const auto& c : cases) {
        // The toolbar is declared on the content inside the navigation stack, yet the mark
        // concerns the screen around it, so the whole page is searched.
        const auto html = htmlOf(NavigationStack(
            VStack({Text("content")}).toolbar({ToolbarItemAt(c.placement, Button("Edit", [] {}))})));
        // Two of the cases expect no mark. Without this check they would also pass if no screen
        // had been drawn at all.
        ASSERT_NE(html.find("navigation-screen"), std::string::npos) << c.name << "\n" << html;
        EXPECT_EQ(html.find(" data-hvk-bottom-toolbar") != std::string::npos, c.marked) << c.name << "\n" << html;
    }
}

// The page places an overlay by the classes of its wrapper; none leaves it in the middle.
TEST(UiHtml, AnOverlayCarriesWhereItsAlignmentPutsIt) {
    struct Case {
        const char* name;
        Alignment alignment;
        const char* wrapper;
    };
    // Each axis adds a class only when it is off centre, the vertical one before the horizontal.
    // Bottom leading thus gives at-bottom at-leading, bottom gives one class and centre gives
    // none. The closing quote in each string rules out further classes.
    const Case cases[] = {
        {"centre", Alignment::center, "class=\"decoration overlay\""},
        {"top trailing", Alignment::topTrailing, "class=\"decoration overlay at-top at-trailing\""},
        {"bottom", Alignment::bottom, "class=\"decoration overlay at-bottom\""},
        {"leading", Alignment::leading, "class=\"decoration overlay at-leading\""},
        {"bottom leading", Alignment::bottomLeading, "class=\"decoration overlay at-bottom at-leading\""},
    };
    for (const auto& c : cases) {
        const auto badge = Circle().fill(Color::red).frame(8, 8);
        // The same badge is laid over a framed colour and over a text, because the wrapper's
        // classes must depend on the alignment and not on the kind of view beneath.
        for (const auto& base : {AnyView(Color::blue).frame(44, 44), AnyView(Text("Inbox"))}) {
            const auto html = htmlOf(base.overlay(badge, c.alignment));
            EXPECT_NE(html.find(c.wrapper), std::string::npos) << c.name << "\n" << html;
        }
    }
}

// A picture holds no markup: one with a view behind or over it is drawn in a wrapper that takes
// its place in the stack (its key, frame and identifier) and holds the layers; the picture in it
// keeps its name for the reader. A bare picture keeps its own tag.
TEST(UiHtml, APictureWithAViewBehindOrOverItIsDrawnWithIt) {
    // One kind of picture with what is expected of its markup, both bare and decorated.
    struct Kind {
        const char* name;
        AnyView image;
        const char* tag;     // the picture's own opening
        const char* wrapper; // the classes of the wrapper that stands in its place
        const char* named;   // how the reader finds its name
    };
    // A symbol is a span and is known to the reader by its role, while the others are img tags and
    // carry the name in alt. The wrapper repeats the kind and, where it applies, resizable, but
    // the content mode fit stays on the picture alone.
    const Kind kinds[] = {
        {"symbol", Image::system("bell"), "<span class=\"symbol\"", "decorated-image symbol-frame",
         "role=\"img\""},
        {"asset", Image::asset("Icons/Bell"), "<img class=\"image\"", "decorated-image image",
         "alt=\"Bell\""},
        {"resizable asset", Image::asset("Icons/Bell").resizable().aspectRatio(ContentMode::fit),
         "<img class=\"image resizable fit\"", "decorated-image image resizable", "alt=\"Bell\""},
        {"data", Image::data("image/png", "iVBORw0KGgo="), "<img class=\"image\"", "decorated-image image",
         "alt=\"Bell\""},
    };
    enum class Layer { none, background, overlay };
    const std::pair<const char*, Layer> layers[] = {
        {"none", Layer::none}, {"background", Layer::background}, {"overlay", Layer::overlay}};
    for (const auto& k : kinds) {
        for (const auto& [layerName, layer] : layers) {
            // The checks below print only markup, so the trace adds the kind and the layer to
            // every failure of this round.
            SCOPED_TRACE(std::string(k.name) + " with " + layerName);
            // The frame is set before the layer is added, and the label and identifier after it.
            // The wrapper must collect the frame and the identifier from both sides of that step,
            // while the label goes to the picture.
            auto view = k.image.frame(40, 40);
            if (layer == Layer::background)
                view = view.background(Circle().fill(Color::red), Alignment::center);
            if (layer == Layer::overlay)
                view = view.overlay(Circle().fill(Color::red).frame(8, 8), Alignment::topTrailing);
            const auto html = htmlOf(view.accessibilityLabel("Bell").accessibilityIdentifier("bell"));
            const auto picture = html.find(k.tag);
            ASSERT_NE(picture, std::string::npos) << html;
            const auto pictureTag = html.substr(picture, html.find('>', picture) - picture);
            EXPECT_NE(pictureTag.find(k.named), std::string::npos) << pictureTag;
            // With nothing behind or over it the picture must do without a wrapper. The shortened
            // word "decorat" catches both decorated-image and decoration, and the frame and
            // identifier are then looked for on the picture's own tag.
            if (layer == Layer::none) {
                EXPECT_EQ(html.find("decorat"), std::string::npos) << html;
                EXPECT_NE(pictureTag.find("width:40px;"), std::string::npos) << pictureTag;
                EXPECT_NE(pictureTag.find("data-testid=\"bell\""), std::string::npos) << pictureTag;
                continue;
            }
            // The closing quote belongs to the search, so the wrapper must have exactly these
            // classes in this order.
            const auto wrapper = html.find(std::string("<span class=\"") + k.wrapper + "\"");
            ASSERT_NE(wrapper, std::string::npos) << html;
            ASSERT_LT(wrapper, picture) << html;
            const auto wrapperTag = html.substr(wrapper, html.find('>', wrapper) - wrapper);
            // The wrapper takes the frame's size in both directions. Its position:relative makes
            // it the box from which absolutely placed children are measured; without it such a
            // layer would be placed against some element further out.
            for (const char* part :
                 {"data-testid=\"bell\"", "width:40px;", "height:40px;", "position:relative;"})
                EXPECT_NE(wrapperTag.find(part), std::string::npos) << part << " in " << wrapperTag;
            // The picture only fills the wrapper: the frame and the identifier are the wrapper's.
            EXPECT_EQ(pictureTag.find("style="), std::string::npos) << pictureTag;
            // An identifier on both tags would make a lookup by it find two elements for one view.
            EXPECT_EQ(pictureTag.find("data-testid"), std::string::npos) << pictureTag;
            const auto decoration = html.find(
                layer == Layer::background ? "<div class=\"decoration background\" aria-hidden=\"true\">"
                                           : "<div class=\"decoration overlay at-top at-trailing\" "
                                             "aria-hidden=\"true\">");
            ASSERT_NE(decoration, std::string::npos) << html;
            // The place in the markup gives the drawing order when nothing else sets it: what
            // comes later is painted over what came before. A background must therefore precede
            // the picture and an overlay must follow it.
            EXPECT_TRUE(layer == Layer::background ? decoration < picture : decoration > picture) << html;
            // The search begins at the decoration, so the circle has to come after the layer's
            // opening tag.
            EXPECT_NE(html.find("shape circle", decoration), std::string::npos) << html;
        }
    }
}

// The reader passes a hidden picture by, also with a badge drawn over it.
TEST(UiHtml, AHiddenPictureWithABadgeStaysHidden) {
    const std::pair<AnyView, const char*> cases[] = {{Image::system("bell"), "<span class=\"symbol\""},
                                                     {Image::asset("Icons/Bell"), "<img class=\"image\""}};
    for (const auto& [image, tag] : cases) {
        // The view is hidden after the overlay has been added, so the setting falls on the picture
        // and badge together. It must still arrive on the inner picture tag, not just on the
        // wrapper.
        const auto html = htmlOf(image.overlay(Text("3"), Alignment::topTrailing).accessibilityHidden());
        const auto wrapper = html.find("<span class=\"decorated-image");
        const auto picture = html.find(tag);
        ASSERT_NE(wrapper, std::string::npos) << html;
        ASSERT_NE(picture, std::string::npos) << html;
        EXPECT_NE(html.substr(picture, html.find('>', picture) - picture).find("aria-hidden=\"true\""),
                  std::string::npos)
            << html;
        EXPECT_NE(html.find("<div class=\"decoration overlay at-top at-trailing\" aria-hidden=\"true\">"),
                  std::string::npos)
            << html;
    }
}

// The page lets a view of a higher priority keep its width in a row by this mark.
TEST(UiHtml, ALayoutPriorityAboveTheDefaultIsMarked) {
    struct Case {
        const char* name;
        AnyView view;
        bool marked;
    };
    // The number itself is not passed on: 1 and 0.5 both give the mark 1, so a fraction must not
    // be rounded down to 0. Zero and below give no mark, the same as setting no priority.
    const Case cases[] = {
        {"raised", Text("CHF 12.00").layoutPriority(1), true},
        {"a fraction", Text("CHF 12.00").layoutPriority(0.5), true},
        {"the default", Text("CHF 12.00").layoutPriority(0), false},
        {"lowered", Text("CHF 12.00").layoutPriority(-1), false},
        {"none", Text("CHF 12.00"), false},
    };
    for (const auto& c : cases) {
        // The view stands in a row next to a second text, since a priority matters only where
        // views compete for width.
        const auto html = htmlOf(HStack({c.view, Text("Household account")}));
        EXPECT_EQ(html.find("--hvk-priority:1;") != std::string::npos, c.marked) << c.name << "\n" << html;
    }
}

// Sends text full of markup characters through every way in that this view offers: visible text,
// label, identifier, field title and value, picture paths, a mask's url, a colour's name and an
// attribute name of a native view. Each forbidden piece is then searched for in its raw form.
TEST(UiHtml, EscapesTextAndAttributesFromData) {
    // Holds angle brackets, both kinds of quotes and, after a single quote, the start of another
    // attribute, so one string tries element content as well as values in either quoting.
    const std::string evil = "<script>alert(\"x\")</script>' onmouseover='y";
    auto html =
        htmlOf(VStack({Text(evil).accessibilityLabel(evil).accessibilityIdentifier(evil),
                       TextField(evil, Binding<std::string>::constant(evil)), Image::asset("../\"><script>"),
                       Image::asset("a);background:url(evil)\"><script>")
                           .transformElements([](Element& e) { e.setAttribute("renderingMode", "template"); })
                           .foregroundColor(Color::red),
                       Text("t").foregroundColor(Color::named("x);background:url(evil)")),
                       NativeView("webView", {{"url\" onload=\"x", evil}})}));
    EXPECT_EQ(html.find("<script>"), std::string::npos) << html;
    EXPECT_EQ(html.find("\"x\")"), std::string::npos) << html;
    EXPECT_EQ(html.find("' onmouseover"), std::string::npos) << html;
    // Both the template picture's path and the colour's name try to close their CSS value with a
    // bracket and add a declaration of their own.
    EXPECT_EQ(html.find("url(evil)"), std::string::npos) << html;
    // The key of the native view's attribute contains a quote and a space; unescaped it would
    // begin a new attribute.
    EXPECT_EQ(html.find(" onload"), std::string::npos) << html;
    // A path that starts by going up a directory must not appear as such after the assets prefix.
    EXPECT_EQ(html.find("src=\"assets/../"), std::string::npos) << html;
    // The checks above would also pass if the text had been dropped. This one demands that it is
    // still there in full, with each special character replaced by its entity.
    EXPECT_NE(html.find("&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;&#39; onmouseover=&#39;y"),
              std::string::npos);
}

// Pairs what must be in the markup with what must be missing, because a name in the wrong place is
// as much a failure as none. ARIA allows no name on a plain block, hence the role of group that
// several cases expect next to aria-label.
TEST(UiHtml, WhatTheReaderMeetsCarriesANameWhereItsRoleAllowsOne) {
    struct Case {
        const char* name;
        AnyView view;
        // Every string in present must be found and every one in absent must not, anywhere in the
        // page; an empty list checks nothing on that side.
        std::vector<std::string> present, absent;
    };
    std::vector<Case> cases;
    cases.push_back({"a labelled stack is a group, which may carry its name",
                     VStack({Text("a")}).accessibilityLabel("Loading").accessibilityIdentifier("screen"),
                     {"aria-label=\"Loading\" data-testid=\"screen\" role=\"group\""},
                     {}});
    cases.push_back({"a stack without a label stays a plain block",
                     VStack({Text("a")}).accessibilityIdentifier("screen"),
                     {"data-testid=\"screen\""},
                     {"role="}});
    // An empty alt marks a picture as decoration, so the reader says Home once, from the text. The
    // icon's own label is dropped as well, although the view sets it.
    cases.push_back({"the icon beside a label's title would only repeat it",
                     Label("Home", Image::asset("Icons/Home").accessibilityLabel("Home")),
                     {"src=\"assets/Icons/Home\" alt=\"\">", ">Home</span>"},
                     {"aria-label=\"Home\"", "alt=\"Home\""}});
    cases.push_back({"a label showing its icon alone is read by the icon's name",
                     Label("Home", Image::asset("Icons/Home").accessibilityLabel("Home")).labelStyle(LabelStyle::iconOnly),
                     {"aria-label=\"Home\"", "alt=\"Home\""},
                     {}});
    cases.push_back({"an image outside a label keeps its name",
                     HStack({Image::asset("Icons/Home").accessibilityLabel("Home"), Text("Home")}),
                     {"aria-label=\"Home\"", "alt=\"Home\""},
                     {}});
    // The title is set on the view inside the navigation stack, within the sheet's content, so the
    // dialog has to look down into what it presents to find its name.
    cases.push_back({"a sheet is named by the title of the screen on top",
                     Text("s").sheet(Binding<bool>::constant(true),
                                     [] { return NavigationStack(Text("in sheet").navigationTitle("Cards")); }),
                     {"role=\"dialog\" aria-modal=\"true\" aria-label=\"Cards\""},
                     {}});
    cases.push_back({"a cover without a title is a window of the app, called by the app's name",
                     Text("s").fullScreenCover(Binding<bool>::constant(true), [] { return AnyView(Text("in cover")); }),
                     {"role=\"dialog\" aria-modal=\"true\" aria-label=\"HVK\""},
                     {}});
    cases.push_back({"a labelled area that takes taps is a group, which may carry its name",
                     Text("t").onTapGesture([] {}).accessibilityLabel("Flashlight"),
                     {"aria-label=\"Flashlight\"", "role=\"group\""},
                     {}});
    cases.push_back({"a labelled reader of its geometry is a group, which may carry its name",
                     GeometryReader([](const GeometryProxy&) { return Text("bar"); }).accessibilityLabel("100%"),
                     {"aria-label=\"100%\"", "role=\"group\""},
                     {}});
    // The fragment runs from the end of one attribute through the name to the style with
    // anchor-name, which ties the name to the menu's own tag and not to the element around it.
    cases.push_back({"a menu inside an element made one is called by that element's name",
                     HStack({Text("Repetition"), Spacer(), Menu(Text("Monthly"), {Button("Weekly", [] {})})})
                         .accessibilityElement(AccessibilityChildBehavior::combine)
                         .accessibilityLabel("Repetition, Monthly"),
                     {"\" aria-label=\"Repetition, Monthly\" style=\"anchor-name:"},
                     {}});
    // The empty text does have a label, but it must not be written, or the reader would stop at
    // something that cannot be seen. The second text shows that labels on other texts in the same
    // stack still are.
    cases.push_back({"an empty text takes no room, and the reader passes it by",
                     VStack({Text("").accessibilityLabel("Account name "), Text("CH44").accessibilityLabel("IBAN")}),
                     {"aria-label=\"IBAN\""},
                     {"aria-label=\"Account name \""}});
    // The class is left open at its end so that further classes may follow. A tabindex of 0 puts
    // the region into the tab order, so it can be scrolled with the keys.
    cases.push_back({"a region that scrolls is reached by the keyboard, also with nothing to focus inside",
                     ScrollView({Text("a")}),
                     {"class=\"scroll vstack", "tabindex=\"0\""},
                     {}});
    cases.push_back({"a list scrolls and is reached by the keyboard", List({Text("a")}), {"tabindex=\"0\""}, {}});
    cases.push_back({"a region that does not scroll is no stop of the keyboard",
                     ScrollView({Text("a")}).scrollDisabled(),
                     {"scroll-disabled"},
                     {"tabindex"}});
    // A button can take the focus by nature. Hidden from the reader it would be a silent stop, so
    // tabindex -1 takes it out of the tab order.
    cases.push_back({"a button the reader skips is no stop of the keyboard either",
                     Button("x", [] {}).accessibilityHidden(),
                     {"aria-hidden=\"true\"", "tabindex=\"-1\""},
                     {}});
    // The switch has an empty view for a label and so no name of its own; it borrows the one given
    // to the combined element around it.
    cases.push_back({"a switch without a label inside an element made one acts for it and takes its name",
                     HStack({Text("Savings"), Toggle(Binding<bool>::constant(true), EmptyView())})
                         .accessibilityElement(AccessibilityChildBehavior::combine)
                         .accessibilityLabel("Savings account"),
                     {"role=\"switch\" checked aria-label=\"Savings account\""},
                     {}});
    // Nothing opens the menu here, so its items must be in the markup from the first render.
    cases.push_back({"a menu's item is a menu item", Menu("More", {Button("Share", [] {})}), {"role=\"menuitem\""}, {}});
    cases.push_back({"a picture loaded later is an image, which may carry its name",
                     AsyncImage("assets/page.png").accessibilityLabel("Page 1 of 2"),
                     {"aria-label=\"Page 1 of 2\"", "role=\"img\""},
                     {}});
    cases.push_back({"an alert is named by its title",
                     Text("s").alert("Title", Binding<bool>::constant(true), {}, "Body"),
                     {"role=\"alertdialog\" aria-modal=\"true\" aria-label=\"Title\""},
                     {}});
    for (auto& c : cases) {
        auto html = htmlOf(c.view);
        for (const auto& fragment : c.present)
            EXPECT_NE(html.find(fragment), std::string::npos) << c.name << ": no " << fragment << "\nin " << html;
        for (const auto& fragment : c.absent)
            EXPECT_EQ(html.find(fragment), std::string::npos) << c.name << ": " << fragment << "\nin " << html;
    }
}

TEST(UiHtml, ASpinnerWithoutALabelIsReadByTheAppsWordForLoading) {
    // The word comes from a function shared by all renders. It stays in force until it is
    // replaced, so the two views that depend on it are rendered before the reset below.
    setUnlabelledProgressName([] { return std::string("Loading, please wait"); });
    const auto unlabelled = htmlOf(ProgressView());
    const auto labelled = htmlOf(ProgressView().accessibilityLabel("Sending"));
    // Takes the function away again, both for the next render, which checks the page without it,
    // and for tests that run later in the same process.
    setUnlabelledProgressName(nullptr);
    const auto unnamed = htmlOf(ProgressView());
    EXPECT_NE(unlabelled.find("role=\"progressbar\" aria-label=\"Loading, please wait\""), std::string::npos) << unlabelled;
    EXPECT_NE(labelled.find("aria-label=\"Sending\""), std::string::npos) << labelled;
    // A label of the view's own replaces the app's word and is not added to it.
    EXPECT_EQ(labelled.find("Loading"), std::string::npos) << labelled;
    // Without the app's word the page writes no empty name.
    EXPECT_EQ(unnamed.find("aria-label"), std::string::npos) << unnamed;
}

// Combining normally hides the parts from the reader, since the element speaks for them. But
// aria-hidden covers everything inside a tag, so a part with a button in it must stay open, and
// the hiding moves down to the text beside the button.
TEST(UiHtml, APartOfAnAccessibilityElementThatHoldsAControlStaysOpenToTheReader) {
    auto html = htmlOf(VStack({Text("IBAN"), HStack({Text("CH93"), Button("Copy", [] {})}).accessibilityIdentifier("line")})
                           .accessibilityElement(AccessibilityChildBehavior::combine));
    const auto line = html.find("data-testid=\"line\"");
    ASSERT_NE(line, std::string::npos) << html;
    // Goes back to the bracket that opens the tag, because aria-hidden could also stand before the
    // identifier.
    const auto tag = html.rfind('<', line);
    EXPECT_EQ(html.substr(tag, html.find('>', line) - tag).find("aria-hidden"), std::string::npos)
        << "hiding the line would hide its button: " << html;
    EXPECT_NE(html.find("<span class=\"text\" aria-hidden=\"true\">CH93</span>"), std::string::npos) << html;
}

TEST(UiHtml, AnAccessibilityElementHidesItsPartsButNotItsControls) {
    auto html = htmlOf(HStack({Image::system("star"), Text("Saved"),
                               Button("Close", [] {}).accessibilityIdentifier("close")})
                           .accessibilityElement(AccessibilityChildBehavior::combine)
                           .accessibilityIdentifier("head"));
    // The element's name is put together from the texts of its parts, joined by a space: Saved and
    // Close give "Saved Close", and the star adds nothing.
    EXPECT_NE(html.find("aria-label=\"Saved Close\" data-testid=\"head\" role=\"group\" "
                        "data-hvk-a11y-element=\"combine\""),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("<span class=\"text\" aria-hidden=\"true\">Saved</span>"), std::string::npos) << html;
    // The button and the text inside it are read as the button.
    auto button = html.find("<button");
    ASSERT_NE(button, std::string::npos);
    EXPECT_EQ(html.substr(button, html.find('>', button) - button).find("aria-hidden"), std::string::npos) << html;
    // The button is the last part of the row, so everything from the end of its tag onwards is its
    // own content and closing tags. Nothing there may be hidden, or the button would lose its
    // name.
    EXPECT_EQ(html.find("aria-hidden", html.find('>', button)), std::string::npos) << html;

    // Outside it nothing is hidden, and the same list drawn again elsewhere is not either.
    auto plain = htmlOf(HStack({Text("Saved")}));
    EXPECT_EQ(plain.find("aria-hidden"), std::string::npos) << plain;
}

TEST(UiHtml, AccessibilityFocusIsMarkedWhileTheBindingIsTrue) {
    // Both values are tried, so a mark that is always or never written fails one of the two
    // rounds.
    for (bool focused : {true, false}) {
        auto html = htmlOf(Text("banner").accessibilityFocused(Binding<bool>::constant(focused)));
        EXPECT_EQ(html.find("data-hvk-a11y-focus") != std::string::npos, focused) << html;
    }
}

// Two screens, a root and a pushed one with details. Only the pushed screen hides its bar, and it
// has one item in the bar and one above the keyboard, so a test can tell which of them goes with
// the bar.
struct BarScreens {
    bool barHidden;
    AnyView body(ViewContext& cx) const {
        // The state begins as true, so the details screen is already pushed in the first render
        // and both bars exist without any tap.
        auto& pushed = cx.state<bool>(true);
        // The flag is copied into the closure by value. Capturing this instead would tie the
        // closure to the lifetime of the struct.
        return NavigationStack(Text("root").navigationTitle("Root").navigationDestination(pushed.binding(), [hidden = barHidden] {
            return Text("details")
                .navigationTitle("Details")
                .toolbar({ToolbarItem{ToolbarPlacement::trailing, Button("Edit", [] {}).node()},
                          ToolbarItem{ToolbarPlacement::keyboard, Button("Done", [] {}).node()}})
                .navigationBarHidden(hidden);
        }));
    }
};

// Whether the page's style sheet upper-cases the text: the innermost open element that is a
// section's header (upper-cased) or keeps the text case (as written) decides.
bool upperCasedInPage(const std::string& html, const std::string& text) {
    // The text must fill the space between two tags exactly, so Head does not match a longer word.
    // The position found is that of the bracket closing the innermost tag around it.
    const auto at = html.find(">" + text + "<");
    EXPECT_NE(at, std::string::npos) << text;
    std::vector<int> open; // per open element: 1 upper-cases, 0 keeps the case, -1 neither
    // Visits the tags in order up to and including the one that directly encloses the text; what
    // is left on the stack then is the chain of elements open around it.
    for (std::size_t i = html.find('<'); i != std::string::npos && i <= at; i = html.find('<', i + 1)) {
        // Takes the first closing bracket as the tag's end, which relies on attribute values
        // having theirs escaped.
        const auto end = html.find('>', i);
        const auto tag = html.substr(i, end - i + 1);
        // A closing tag removes the latest open element, which works as long as tags are properly
        // nested.
        if (tag.starts_with("</")) {
            if (!open.empty())
                open.pop_back();
            continue;
        }
        // These tags have no closing partner. Pushed onto the stack they would never be popped,
        // and later closing tags would remove the wrong elements.
        if (tag.starts_with("<img") || tag.starts_with("<input") || tag.starts_with("<br") || tag.ends_with("/>"))
            continue;
        open.push_back(tag.find("data-text-case=\"none\"") != std::string::npos ? 0
                       : tag.find("class=\"list-section-header\"") != std::string::npos ? 1
                                                                                          : -1);
    }
    // Goes from the innermost element outwards and stops at the first that has a say. With a
    // header (1), a stack that keeps its case (0) and a neutral span (-1), the span is passed over
    // and the stack's 0 gives false.
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (*it >= 0)
            return *it == 1;
    return false;
}

// Sets the attribute directly on the view's elements. The tree's query and the page's markup both
// have to respect it.
AnyView keepsCase(AnyView view) {
    return view.transformElements([](Element& e) { e.setAttribute("textCase", "none"); });
}

// Asks the same question twice for each text, once of the view tree and once of the page, so the
// two cannot drift apart unnoticed.
TEST(UiHtml, SectionHeadersShowInCapitalsUnlessTheyKeepTheirCase) {
    struct Case {
        const char* name;
        AnyView view;
        std::vector<std::pair<std::string, bool>> capitals; // text, shown in capitals
    };
    std::vector<Case> cases;
    cases.push_back({"plain header", List({Section({Text("Row")}, Text("Head"), Text("Foot"))}),
                     {{"Head", true}, {"Row", false}, {"Foot", false}}});
    cases.push_back({"header that keeps its case", List({Section({}, keepsCase(Text("Head")))}), {{"Head", false}}});
    // One setting on the outer stack must hold for texts at any depth below it, here directly
    // inside and one row further down.
    cases.push_back({"kept by the header's stack",
                     List({Section({}, keepsCase(VStack({Text("Inner"), HStack({Text("Deeper")})})))}),
                     {{"Inner", false}, {"Deeper", false}}});
    // Parts of one header are judged separately: Kept has its own mark inside the header, while
    // for Upper the header is the nearest element that decides.
    cases.push_back({"kept by one part of the header",
                     List({Section({}, VStack({keepsCase(Text("Kept")), Text("Upper")}))}),
                     {{"Kept", false}, {"Upper", true}}});
    // Here the setting lies outside the header. The header is closer to the text, so it wins and
    // the capitals stay.
    cases.push_back({"kept around the section", List({keepsCase(Section({}, Text("Head")))}), {{"Head", true}}});
    for (auto& c : cases) {
        // The host is kept here, since the texts are looked up in its tree after rendering; htmlOf
        // gives back nothing but the markup.
        TestHost host(c.view);
        const auto html = renderHtml(host.tree());
        for (const auto& [text, capitals] : c.capitals) {
            EXPECT_EQ(host.find(byText(text)).isShownInCapitals(), capitals) << c.name << ": " << text;
            EXPECT_EQ(upperCasedInPage(html, text), capitals) << c.name << ": " << text << "\n" << html;
        }
    }
}

TEST(UiNavigationBar, AHiddenBarTakesItsBackButtonAndItemsButNotTheKeyboardBar) {
    for (bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "hidden" : "shown");
        TestHost host(BarScreens{hidden});
        auto bars = host.findAll(byKind(ElementKind::navigationBar));
        // One bar for the root and one for the details screen, in that order. The count must hold
        // before the checks below index into the list.
        ASSERT_EQ(bars.size(), 2u);
        EXPECT_FALSE(bars[0].element().attribute("barHidden")); // the root screen keeps its own
        EXPECT_EQ(bars[1].element().attribute("barHidden") != nullptr, hidden);
        // Edit is placed in the bar and disappears with it. Done belongs to the keyboard's bar and
        // must exist in both rounds.
        EXPECT_EQ(host.exists(byText("Edit")), !hidden);
        EXPECT_TRUE(host.exists(byText("Done")));
        const auto html = renderHtml(host.tree());
        EXPECT_EQ(html.find("<header class=\"navigation-bar\" hidden") != std::string::npos, hidden) << html;
        // The root screen has nothing to go back to, so the only back button is that of the
        // details screen. Once its bar is hidden, none may be left in the page.
        EXPECT_EQ(html.find("navigation-back") != std::string::npos, !hidden) << html;
    }
}

// First sends messages that must have no effect, then good ones of the same kinds. Without the
// second half, a dispatcher that ignored everything would pass.
TEST(UiDispatcher, RunsHandlersAndDropsBadOrUnknownEvents) {
    int taps = 0;
    auto on = Binding<bool>::variable(false);
    std::vector<std::string> debug;
    // Collects what the dispatcher says about events it does not carry out; this is how the test
    // sees that a message was noticed and not silently lost.
    setUiDebugSink([&](const std::string& m) { debug.push_back(m); });
    TestHost host(VStack({Button("Go", [&] { ++taps; }), Toggle("T", on)}));
    EventDispatcher dispatcher(host.viewHost());
    // Events name their target by its id in the rendered tree, so the ids are read from the host
    // after its first render.
    auto buttonId = host.find(byKind(ElementKind::button)).id();
    auto toggleId = host.find(byKind(ElementKind::toggle)).id();

    // Goes from broken form to wrong meaning: no JSON, no object, no type, no id, an unknown id,
    // an id that is a number, a toggle without its value, then events sent to a button that it
    // cannot take. The last also has a number, 1e999, too large for a double.
    const std::vector<std::string> bad = {
        "not json",
        "[1,2]",
        R"({"id":"x"})",
        R"({"t":"tap"})",
        R"({"t":"tap","id":"nope"})",
        R"({"t":"tap","id":7})",
        R"({"t":"toggle","id":")" + toggleId + R"("})",
        R"({"t":"toggle","id":")" + buttonId + R"(","value":true})",
        R"({"t":"edit","id":")" + buttonId + R"(","seq":1,"start":0,"end":0,"replacement":"x"})",
        R"({"t":"scroll","id":")" + buttonId + R"(","top":1e999})",
    };
    for (const auto& message : bad) {
        // The count is taken anew for each message, so each one must add at least one debug
        // message of its own.
        auto before = debug.size();
        auto replies = dispatcher.handle(message);
        // Lets any queued work finish, so that a handler wrongly put off until later would still
        // show in the checks after the loop.
        host.runUntilIdle();
        EXPECT_GT(debug.size(), before) << message;
        // A bad message may go unanswered, but any reply it does get must be a refusal.
        for (const auto& r : replies)
            EXPECT_NE(r.find("refused"), std::string::npos) << message;
    }
    EXPECT_EQ(taps, 0);
    EXPECT_FALSE(on.get());

    dispatcher.handle(R"({"t":"tap","id":")" + buttonId + R"("})");
    dispatcher.handle(R"({"t":"toggle","id":")" + toggleId + R"(","value":true})");
    host.runUntilIdle();
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(on.get());

    // The page's greeting is answered with one message that holds the complete first picture.
    auto hello = dispatcher.handle(R"({"t":"hello","width":390})");
    ASSERT_EQ(hello.size(), 1u);
    // Searching backwards from position 0 can only match at the very start, so this is a test for
    // the prefix. The revision is 1 although a tap and a toggle were handled before.
    EXPECT_EQ(hello[0].rfind("{\"t\":\"render\",\"rev\":1,\"focusHeard\":0,\"styles\":{\"sheet\":", 0), 0u) << hello[0];
    // The rules count from 0, so the page gets the style sheet from its beginning and needs
    // nothing sent earlier.
    EXPECT_NE(hello[0].find(",\"from\":0,\"rules\":["), std::string::npos) << hello[0];
    // The styles object closes before the html begins, so the rules come ahead of the markup that
    // uses their classes.
    EXPECT_NE(hello[0].find("]},\"html\":\"<"), std::string::npos) << hello[0];
    setUiDebugSink(nullptr);
}

} // namespace
} // namespace hvk
