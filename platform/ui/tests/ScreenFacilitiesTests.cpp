// What screens ask of the layer beyond the basic views: what the reader is told (traits, values,
// containers, reading order, names of icon buttons), a colour scheme forced on one screen, the
// safe area, the keyboard for numbers and punctuation, the size class, context menus and row
// spacing, each as the test host sees it and as the page draws it.
#include "HtmlOf.h"
#include "ui/Accessibility.h"
#include "foundation/Locale.h"
#include "ui/EventDispatcher.h"
#include "ui/Geometry.h"
#include "ui/Menu.h"
#include "ui/Pasteboard.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {

// Plain substring search, case-sensitive, used for wanted and unwanted parts alike. A short part
// therefore covers more: "role=" as an unwanted part rules out a role of whatever value, while
// "role=\"button\"" asks for that one value.
bool screenMarkupContains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

/// The opening tag of the element with this test id.
std::string tagOf(const std::string& html, const std::string& testId) {
    // The closing quote is part of the search, so the id "b" does not match an element whose id
    // merely starts with b. An unknown id gives an empty string, in which no unwanted part could
    // be found; the trait and picture tests therefore assert that the tag is not empty before they
    // look into it.
    auto at = html.find("data-testid=\"" + testId + "\"");
    if (at == std::string::npos)
        return {};
    // The test id sits somewhere inside the tag, so the start is found by searching backwards and
    // the end by searching forwards. The + 1 keeps the closing bracket. This relies on attribute
    // values holding no bare angle brackets.
    auto start = html.rfind('<', at);
    return html.substr(start, html.find('>', at) - start + 1);
}

// Reduces the nodes to their labels in reading order, so that one comparison checks the order, the
// wording and that nothing is extra or missing.
std::vector<std::string> labels(const std::vector<AccessibilityNode>& nodes) {
    std::vector<std::string> out;
    for (const auto& n : nodes)
        out.push_back(n.label);
    return out;
}

TEST(UiAccessibility, TraitsValuesAndContainersReachThePageAsAria) {
    struct Case {
        const char* name;
        AnyView view;
        std::vector<std::string> expected; // parts of the element's opening tag
        // Parts that must not occur in the same tag. They show that one trait does not bring in
        // the attributes of another: the selected text gets aria-current but no role.
        std::vector<std::string> absent;
    };
    // Value and hint share one attribute, aria-description, with the value first: "3 of 5" and
    // "Swipe to change" become "3 of 5, Swipe to change". Removing a trait after adding it must
    // leave no trace in the tag, neither the role nor the heading level.
    const Case cases[] = {
        {"header", Text("Accounts").accessibilityAddTraits(AccessibilityTraits::isHeader),
         {"role=\"heading\"", "aria-level=\"2\""}, {"aria-current"}},
        {"button on a plain view", HStack({Text("Open")}).accessibilityAddTraits(AccessibilityTraits::isButton),
         {"role=\"button\""}, {}},
        {"selected", Text("CHF").accessibilityAddTraits(AccessibilityTraits::isSelected), {"aria-current=\"true\""},
         {"role="}},
        {"header and selected",
         Text("Today").accessibilityAddTraits(AccessibilityTraits::isHeader | AccessibilityTraits::isSelected),
         {"role=\"heading\"", "aria-current=\"true\""}, {}},
        {"removed again",
         Text("Plain")
             .accessibilityAddTraits(AccessibilityTraits::isHeader)
             .accessibilityRemoveTraits(AccessibilityTraits::isHeader),
         {}, {"role=", "aria-level"}},
        {"value before the hint", Text("Volume").accessibilityValue("3 of 5").accessibilityHint("Swipe to change"),
         {"aria-description=\"3 of 5, Swipe to change\""}, {}},
        {"value alone", Text("Volume").accessibilityValue("3 of 5"), {"aria-description=\"3 of 5\""}, {}},
        {"container", VStack({Text("One"), Text("Two")}).accessibilityElement(AccessibilityChildBehavior::contain),
         {"role=\"group\"", "data-hvk-a11y-element=\"contain\""}, {"aria-hidden"}},
    };
    for (const auto& c : cases) {
        // The id is attached here, outside the modifiers under test, so that all cases can be
        // looked up by the same name.
        auto html = htmlOf(c.view.accessibilityIdentifier("subject"));
        auto tag = tagOf(html, "subject");
        ASSERT_FALSE(tag.empty()) << c.name << ": " << html;
        for (const auto& part : c.expected)
            EXPECT_TRUE(screenMarkupContains(tag, part)) << c.name << ": " << tag;
        for (const auto& part : c.absent)
            EXPECT_FALSE(screenMarkupContains(tag, part)) << c.name << ": " << tag;
    }
    // A container's children stay readable one by one.
    auto contained = htmlOf(VStack({Text("One"), Text("Two")}).accessibilityElement(AccessibilityChildBehavior::contain));
    // The whole markup is searched, not just the container's tag, because the attribute would sit
    // on the children if they were hidden.
    EXPECT_FALSE(screenMarkupContains(contained, "aria-hidden")) << contained;
}

TEST(UiAccessibility, TheTestHostReadsTraitsValuesAndTheReadingOrder) {
    // Siblings are read from the highest priority down, and equal ones in their written order.
    // Title has 2, Footer -1 and the others the default 0, so Title comes first, Footer last, and
    // Body, the combined row, Group and Pay keep their places between them. Inner A has 1 but is
    // still read after Body: a priority counts among the siblings inside its own container, not
    // across the whole screen.
    TestHost host(VStack({
        Text("Footer").accessibilitySortPriority(-1),
        Text("Title").accessibilityAddTraits(AccessibilityTraits::isHeader).accessibilitySortPriority(2),
        Text("Body"),
        Text("Secret").accessibilityHidden(),
        HStack({Text("Balance"), Text("CHF 10")}).accessibilityElement(AccessibilityChildBehavior::combine),
        VStack({Text("Inner B").accessibilitySortPriority(0), Text("Inner A").accessibilitySortPriority(1)})
            .accessibilityElement(AccessibilityChildBehavior::contain)
            .accessibilityLabel("Group"),
        Button("Pay", [] {}).accessibilityValue("CHF 5"),
    }));
    auto nodes = accessibilityElements(host.tree());
    // The hidden text is missing. The combined row is one stop with its texts joined by a space,
    // whereas the containing stack is a stop of its own, followed by its children.
    EXPECT_EQ(labels(nodes), (std::vector<std::string>{"Title", "Body", "Balance CHF 10", "Group", "Inner A",
                                                       "Inner B", "Pay", "Footer"}));
    // The comparison above does not end the test when it fails, so the size is asserted before the
    // nodes are read by index.
    ASSERT_EQ(nodes.size(), 8u);
    EXPECT_EQ(nodes[0].traits, AccessibilityTraits::isHeader);
    // The button has this trait without being given it, and the comparison is exact, so no further
    // trait may be set.
    EXPECT_EQ(nodes[6].traits, AccessibilityTraits::isButton);
    EXPECT_EQ(nodes[6].value, "CHF 5");
    // The text search finds the title inside the button. The value was set on the button itself,
    // hence the step up to the interactive ancestor.
    EXPECT_EQ(accessibilityValue(host.find(byText("Pay")).interactiveAncestor().element()), "CHF 5");
    EXPECT_EQ(accessibilitySortPriority(host.find(byText("Title")).element()), 2);
}

TEST(UiAccessibility, TheReaderVisitsSiblingsByPriorityWhileTheScreenKeepsTheirPlace) {
    // The views are written in the opposite order to their priorities, so that the order on screen
    // and the order of reading can be told apart.
    auto html = htmlOf(VStack({
                           Text("Second").accessibilityIdentifier("b"),
                           Text("First").accessibilitySortPriority(1).accessibilityIdentifier("a"),
                       })
                           .accessibilityIdentifier("stack"));
    // Shown in their order ...
    EXPECT_LT(html.find(">Second<"), html.find(">First<")) << html;
    // ... read by priority: the stack owns its children in that order, each named by an id.
    auto stack = tagOf(html, "stack");
    auto owns = stack.find("aria-owns=\"");
    ASSERT_NE(owns, std::string::npos) << stack;
    // 11 is the length of aria-owns=" including its quote, so the ids start at owns + 11 and run
    // to the next quote. The last argument is a length, which is why the start is subtracted from
    // the position of that quote.
    auto ids = stack.substr(owns + 11, stack.find('"', owns + 11) - owns - 11);
    // The attribute holds two ids separated by a space. The one before the space must belong to
    // "a", which has priority 1, and the one after it to "b", although "b" is written first.
    auto first = ids.substr(0, ids.find(' ')), second = ids.substr(ids.find(' ') + 1);
    EXPECT_TRUE(screenMarkupContains(tagOf(html, "a"), "id=\"" + first + "\"")) << html;
    EXPECT_TRUE(screenMarkupContains(tagOf(html, "b"), "id=\"" + second + "\"")) << html;

    // Without priorities nothing changes.
    auto plain = htmlOf(VStack({Text("Second"), Text("First")}));
    EXPECT_FALSE(screenMarkupContains(plain, "aria-owns")) << plain;
}

TEST(UiAccessibility, AnIconButtonIsNamedAfterItsIcon) {
    struct Case {
        const char* name;
        AnyView button;
        std::string label; // "" : named by its text, no label of its own
    };
    // A name comes from the nearest source that has one. A label on the button beats one on the
    // image, and that beats a name made from the symbol or the asset path. "xmark" has a word of
    // its own, whereas "arrow.up.right.square" is read from its parts without the final shape. For
    // an asset the folder before the variant counts, split at capitals: "CreditCard/Filled-24"
    // gives "Credit card".
    const Case cases[] = {
        {"known symbol", Button([] {}, Image::system("xmark")), "Close"},
        {"other symbol", Button([] {}, Image::system("arrow.up.right.square")), "Arrow up right"},
        {"asset path", Button([] {}, Image::asset("Icons/Indicators/Information/Outlined-20")), "Information"},
        {"camel-case asset", Button([] {}, Image::asset("Icons/Actions/CreditCard/Filled-24")), "Credit card"},
        {"icon-only label", Button([] {}, Label("Share IBAN", Image::system("square.and.arrow.up")).labelStyle(LabelStyle::iconOnly)),
         "Share IBAN"},
        {"labelled image", Button([] {}, Image::system("gear").accessibilityLabel("Preferences")), "Preferences"},
        {"own label wins", Button([] {}, Image::system("xmark")).accessibilityLabel("Dismiss"), "Dismiss"},
        {"text names it", Button("Continue", [] {}), ""},
        {"text beside an icon", Button([] {}, HStack({Image::system("plus"), Text("New")})), ""},
    };
    for (const auto& c : cases) {
        TestHost host(c.button.accessibilityIdentifier("subject"));
        auto button = host.find(byIdentifier("subject"));
        // The name is checked twice, here on the element and below in the markup, because the test
        // host and the page must agree on what is read.
        EXPECT_EQ(accessibilityName(button.element()), c.label) << c.name;
        auto tag = tagOf(renderHtml(host.tree()), "subject");
        // An aria-label replaces the content of a button for the reader, so a button that already
        // shows text must not carry one.
        if (c.label.empty())
            EXPECT_FALSE(screenMarkupContains(tag, "aria-label")) << c.name << ": " << tag;
        else
            EXPECT_TRUE(screenMarkupContains(tag, "aria-label=\"" + c.label + "\"")) << c.name << ": " << tag;
    }
}

/// Icon after the title, both inside a row of its own.
struct TitleFirstLabelStyle final : CustomLabelStyle {
    // The title and icon arrive as finished views and the style merely arranges them. The
    // identifier marks the row, which is how the test below tells that this style was used and
    // where to look for its children.
    AnyView makeBody(const Configuration& configuration) const override {
        return HStack({.spacing = 5}, {configuration.title, configuration.icon})
            .accessibilityIdentifier("styled");
    }
};

TEST(UiLabelStyles, TheStyleSetNearestToALabelLaysItOut) {
    const auto custom = std::make_shared<const TitleFirstLabelStyle>();
    const auto share = [] { return Label("Share", Image::system("square.and.arrow.up")); };
    struct Case {
        const char* name;
        AnyView view;
        std::vector<ElementKind> shown; // the kinds inside the label's own row, in order
    };
    // The innermost labelStyle decides. With iconOnly applied first and the custom style around
    // it, just the image is shown; the other way round, the custom row appears with text before
    // image. A style set on a stack reaches a label that has none itself.
    const Case cases[] = {
        {"own style", share().labelStyle(custom), {ElementKind::text, ElementKind::image}},
        {"own style from around a stack",
         VStack({share()}).labelStyle(custom),
         {ElementKind::text, ElementKind::image}},
        {"icon only inside the own style",
         share().labelStyle(LabelStyle::iconOnly).labelStyle(custom),
         {ElementKind::image}},
        {"own style inside icon only",
         share().labelStyle(custom).labelStyle(LabelStyle::iconOnly),
         {ElementKind::text, ElementKind::image}},
        {"built-in", share(), {ElementKind::image, ElementKind::text}},
    };
    for (const auto& c : cases) {
        TestHost host(c.view);
        const auto& label = host.find(byKind(ElementKind::label)).element();
        // The label keeps its title even when the icon alone is shown, so a name for the reader is
        // still at hand.
        EXPECT_EQ(label.text, "Share") << c.name;
        const bool styled = host.exists(byIdentifier("styled"));
        // With the custom style the children sit in the row it built; with a built-in style they
        // sit directly in the label.
        const auto& row = styled ? host.find(byIdentifier("styled")).element() : label;
        std::vector<ElementKind> kinds;
        for (const auto& child : row.children)
            kinds.push_back(child.kind);
        EXPECT_EQ(kinds, c.shown) << c.name;
        // Among these cases text comes first just where the custom style lays out the label, so
        // the first expected kind also says whether its row must exist.
        EXPECT_EQ(styled, c.shown.front() == ElementKind::text) << c.name;
    }
    // Beside its title a named icon is a decoration, also inside the style's row: the reader
    // reads the title once.
    TestHost host(
        Label("Share", Image::system("square.and.arrow.up").accessibilityLabel("Upload")).labelStyle(custom));
    const auto html = renderHtml(host.tree());
    EXPECT_FALSE(screenMarkupContains(html, "Upload")) << html;
}

TEST(UiAccessibility, TheSystemsOwnNamesAreReadInTheUsersLanguage) {
    struct Case {
        const char* locale;
        const char* icon;
        const char* back;
    };
    // German has its own words, while the French locale falls back to the English ones. Both kinds
    // of name are covered: the one for a symbol and the one for the back button.
    const Case cases[] = {{"de_CH", "Suchen", "Zurück"}, {"en_US", "Search", "Back"}, {"fr_CH", "Search", "Back"}};
    for (const auto& c : cases) {
        // The current locale is shared state and has to be set before the views are built and
        // rendered, since the names depend on it.
        Locale::setCurrent(Locale(c.locale));
        TestHost icon(Button([] {}, Image::system("magnifyingglass")).accessibilityIdentifier("subject"));
        EXPECT_EQ(accessibilityName(icon.find(byIdentifier("subject")).element()), c.icon) << c.locale;
        // A menu shown as an icon alone is read as an icon button is.
        TestHost menu(Menu(Image::system("magnifyingglass"), {Button("Go", [] {})}));
        const auto menuHtml = renderHtml(menu.tree());
        const auto opener = menuHtml.find("aria-haspopup=\"menu\"");
        ASSERT_NE(opener, std::string::npos) << menuHtml;
        // The piece runs from aria-haspopup to the end of the tag, not from its start, so the
        // label is found here because it is written after that attribute.
        const auto openerTag = menuHtml.substr(opener, menuHtml.find('>', opener) - opener);
        EXPECT_NE(openerTag.find(std::string("aria-label=\"") + c.icon + "\""), std::string::npos)
            << c.locale << ": " << openerTag;
        TestHost stack(NavigationStack(NavigationLink(Text("Open"), [] { return AnyView(Text("Pushed")); })));
        // The back button belongs to the pushed screen, so the link has to be followed before the
        // markup is drawn.
        stack.find(byText("Open")).tap();
        const auto html = renderHtml(stack.tree());
        EXPECT_TRUE(screenMarkupContains(html, std::string("aria-label=\"") + c.back + "\"")) << c.locale << ": " << html;
    }
    // Takes the choice back, so that tests run later in the same process do not inherit the last
    // locale of the table.
    Locale::setCurrent(std::nullopt);
}

TEST(UiAccessibility, APictureWithoutItsImageTraitIsReadByItsNameAsText) {
    constexpr auto image = AccessibilityTraits::isImage;
    struct Case {
        const char* name;
        AnyView view;
        std::string readAsText; // the name the reader reads as text after the picture, "" when none
        bool readAsImage;       // the picture itself is read, by its name
    };
    // Three outcomes are possible. With the trait the picture is read by its name; without it the
    // name is read as text beside a hidden picture; without a name, or when hidden, nothing is
    // read. The traits are applied in order, so adding the trait after removing it brings back the
    // first outcome.
    const Case cases[] = {
        {"a named picture", Image::asset("Accounts/Savings").accessibilityLabel("Savings account"), "", true},
        {"its trait removed",
         Image::asset("Accounts/Savings")
             .accessibilityRemoveTraits(image)
             .accessibilityLabel("Savings account"),
         "Savings account", false},
        {"removed, then added back",
         Image::asset("Accounts/Savings")
             .accessibilityRemoveTraits(image)
             .accessibilityAddTraits(image)
             .accessibilityLabel("Savings account"),
         "", true},
        {"a symbol without the trait",
         Image::system("star").accessibilityRemoveTraits(image).accessibilityLabel("Favourite"), "Favourite",
         false},
        {"without a name", Image::asset("Accounts/Savings").accessibilityRemoveTraits(image), "", false},
        {"hidden",
         Image::asset("Accounts/Savings")
             .accessibilityRemoveTraits(image)
             .accessibilityLabel("Savings account")
             .accessibilityHidden(),
         "", false},
    };
    for (const auto& c : cases) {
        // The neighbouring text gives the row something after the picture, so the name has to come
        // directly behind the picture and not merely somewhere in the row.
        auto html = htmlOf(HStack({c.view.accessibilityIdentifier("subject"), Text("Privat")}));
        auto tag = tagOf(html, "subject");
        ASSERT_FALSE(tag.empty()) << c.name << ": " << html;
        // What follows the opening tag. An image element has no closing tag, but a symbol is drawn
        // as a span, so its seven characters of closing tag are taken off first. After that both
        // kinds must go on with the text for the reader.
        auto after = html.substr(html.find(tag) + tag.size());
        if (after.rfind("</span>", 0) == 0) // a symbol's closing tag
            after.erase(0, 7);
        if (c.readAsImage) {
            EXPECT_FALSE(screenMarkupContains(tag, "aria-hidden")) << c.name << ": " << tag;
            // The name can be written out because the cases read as an image all use this one.
            EXPECT_TRUE(screenMarkupContains(tag, "aria-label=\"Savings account\"")) << c.name << ": " << tag;
        } else if (!c.readAsText.empty()) {
            // The picture must be silent in all ways at once, by its role, label and alternative
            // text, or the name would be heard twice. An empty alt is still allowed, since the
            // search includes the first letter of the name.
            EXPECT_TRUE(screenMarkupContains(tag, "aria-hidden=\"true\"")) << c.name << ": " << tag;
            EXPECT_FALSE(screenMarkupContains(tag, "aria-label")) << c.name << ": " << tag;
            EXPECT_FALSE(screenMarkupContains(tag, "role=\"img\"")) << c.name << ": " << tag;
            EXPECT_FALSE(screenMarkupContains(tag, "alt=\"S")) << c.name << ": " << tag;
        }
        if (c.readAsText.empty())
            EXPECT_FALSE(screenMarkupContains(html, "reader-text")) << c.name << ": " << html;
        else
            EXPECT_EQ(after.rfind("<span class=\"reader-text\">" + c.readAsText + "</span>", 0), 0u)
                << c.name << ", the name follows the picture: " << html;

        // The test host's reader: one stop with the name, an image only while it keeps the trait.
        TestHost host(VStack({c.view}));
        auto nodes = accessibilityElements(host.tree());
        if (!c.readAsImage && c.readAsText.empty()) {
            EXPECT_TRUE(nodes.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(nodes.size(), 1u) << c.name;
        EXPECT_EQ(nodes[0].label, c.readAsImage ? "Savings account" : c.readAsText) << c.name;
        EXPECT_EQ(nodes[0].traits.contains(image), c.readAsImage) << c.name;
    }
}

class FilledStyle final : public ButtonStyle {
public:
    // The configuration holds the label, which is given a background and nothing else; this style
    // does not dim a disabled button itself.
    AnyView makeBody(const Configuration& configuration, ViewContext&) const override {
        return configuration.label.background(Color::named("componentsDividerLine"));
    }
};

TEST(UiDisabledButtons, OnlyButtonsWithoutAStyleOfTheirOwnAreDimmedByThePage) {
    auto styled = htmlOf(Button("Pay", [] {}).buttonStyle(std::make_shared<FilledStyle>()).disabled().accessibilityIdentifier("b"));
    // The closing quote belongs to the check: "button styled" and "button" are told apart by it,
    // so the plain button below cannot pass with the extra class.
    EXPECT_TRUE(screenMarkupContains(tagOf(styled, "b"), "class=\"button styled\"")) << styled;
    auto plain = htmlOf(Button("Pay", [] {}).disabled().accessibilityIdentifier("b"));
    EXPECT_TRUE(screenMarkupContains(tagOf(plain, "b"), "class=\"button\"")) << plain;
    EXPECT_TRUE(screenMarkupContains(tagOf(plain, "b"), " disabled")) << plain;
}

struct SchemeProbe {
    // Shows the scheme from the environment as text, so that a test can ask for the word "dark" or
    // "light" instead of comparing colours.
    AnyView body(ViewContext& cx) const {
        return Text(cx.environment<ColorSchemeKey>() == ColorScheme::dark ? "dark" : "light")
            .foregroundColor(Color::named("typographyText"));
    }
};

TEST(UiColorScheme, AScreenForcesItsSchemeOnItsViewsItsBarAndItsNamedColours) {
    // The device is explicitly light, so a dark result can only come from the screen's own
    // preference.
    const auto device = EnvironmentValues{}.with<ColorSchemeKey>(ColorScheme::light);
    // On a navigation screen: the screen, bar and all, is marked; the views inside read it.
    TestHost host(NavigationStack(VStack({AnyView(SchemeProbe{})})
                                      .navigationTitle("Scanner")
                                      .preferredColorScheme(ColorScheme::dark)),
                  device);
    EXPECT_TRUE(host.exists(byText("dark"))) << host.dump();
    auto screen = host.find(byKind(ElementKind::navigationScreen));
    // The attribute is returned as a pointer that is null when unset, so it is asserted before it
    // is read.
    ASSERT_NE(screen.element().attribute("colorScheme"), nullptr) << host.dump();
    EXPECT_EQ(*screen.element().attribute("colorScheme"), "dark");
    auto html = renderHtml(host.tree());
    auto at = html.find("class=\"navigation-screen");
    ASSERT_NE(at, std::string::npos) << html;
    // The search is limited to the tag of the navigation screen, because the mark has to sit there
    // to cover the bar as well as the content.
    EXPECT_TRUE(screenMarkupContains(html.substr(at, html.find('>', at) - at), "data-appearance=\"dark\""))
        << html;

    // Without a navigation stack the layer it is on is marked; light can be forced as well.
    TestHost light(Text("x").preferredColorScheme(ColorScheme::light),
                   EnvironmentValues{}.with<ColorSchemeKey>(ColorScheme::dark));
    auto lightHtml = renderHtml(light.tree());
    EXPECT_TRUE(screenMarkupContains(lightHtml, "class=\"screen vstack\"")) << lightHtml;
    EXPECT_TRUE(screenMarkupContains(lightHtml, "data-appearance=\"light\"")) << lightHtml;

    // A screen that forces nothing follows the device.
    TestHost plain(NavigationStack(AnyView(SchemeProbe{})), device);
    EXPECT_TRUE(plain.exists(byText("light")));
    EXPECT_FALSE(screenMarkupContains(renderHtml(plain.tree()), "data-appearance"))
        << renderHtml(plain.tree());
    // An empty preference is the same as none: the modifier is present but leaves no mark.
    auto none = htmlOf(Text("x").preferredColorScheme(std::nullopt));
    EXPECT_FALSE(screenMarkupContains(none, "data-appearance")) << none;
}

TEST(UiGeometry, AReaderReadsHowFarTheUnsafeEdgesReachIntoIt) {
    TestHost host(GeometryReader([](const GeometryProxy& g) {
        return Text("top " + std::to_string(int(g.safeAreaInsets.top)) + " bottom " +
                    std::to_string(int(g.safeAreaInsets.bottom)));
    }));
    EXPECT_TRUE(host.exists(byText("top 0 bottom 0")));
    // The insets are listed top, leading, bottom, trailing, so 47 and 34 are the ones the text
    // shows. The report makes the reader build its content again with the new values.
    host.find(byKind(ElementKind::geometryReader)).reportGeometry(390, 844, {}, EdgeInsets{47, 0, 34, 0});
    EXPECT_TRUE(host.exists(byText("top 47 bottom 34"))) << host.dump();

    // From the page: the insets are optional, and one that is no length drops the report.
    EventDispatcher dispatcher(host.viewHost());
    auto reader = host.find(byKind(ElementKind::geometryReader)).id();
    // Builds a geometry report whose size and position are valid, so that the insets alone decide
    // its fate. The rest is placed before the closing brace and must be empty or begin with a
    // comma.
    auto msg = [&](const std::string& rest) {
        return R"({"t":"geometry","id":")" + reader + R"(","width":390,"height":700,"x":0,"y":0)" + rest + "}";
    };
    // Takes the debug output of the reports that are dropped on purpose; it is reset at the end of
    // the test.
    setUiDebugSink([](const std::string&) {});
    // The report is dropped as a whole, not just the bad inset: the valid bottom of 0 must not
    // replace the 34 from before. The next one is dropped because its top is a string, even though
    // it holds a number.
    dispatcher.handle(msg(R"(,"safeTop":-3,"safeBottom":0)"));
    dispatcher.handle(msg(R"(,"safeTop":"47")"));
    // Pending updates are run before looking. Otherwise the old text could still be there simply
    // because the new one had not been built yet.
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText("top 47 bottom 34"))) << host.dump();
    // A missing inset counts as 0 and does not keep its last value, so the bottom goes from 34 to
    // 0 here and the top follows in the next report.
    dispatcher.handle(msg(R"(,"safeTop":47)"));
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText("top 47 bottom 0"))) << host.dump();
    dispatcher.handle(msg(""));
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText("top 0 bottom 0"))) << host.dump();
    setUiDebugSink(nullptr);
}

TEST(UiKeyboards, EachKeyboardTypeGetsTheInputModeOfItsKeys) {
    struct Case {
        KeyboardType type;
        std::string expected;
    };
    // Where a case names two attributes they are compared as one piece, so they must stand side by
    // side in this order.
    const Case cases[] = {
        {KeyboardType::numbersAndPunctuation, "inputmode=\"numeric\" type=\"text\""},
        {KeyboardType::numberPad, "inputmode=\"numeric\""},
        {KeyboardType::decimalPad, "inputmode=\"decimal\""},
        {KeyboardType::phonePad, "type=\"tel\""},
        // A text field, not type="email", which rewrites an international domain while it is typed.
        {KeyboardType::emailAddress, "inputmode=\"email\" type=\"text\""},
        {KeyboardType::default_, "type=\"text\""},
    };
    for (const auto& c : cases) {
        auto html = htmlOf(TextField("House number", Binding<std::string>::constant("")).keyboardType(c.type));
        auto input = html.substr(html.find("<input"));
        // Cut to the input's own tag, so that an attribute of a surrounding element cannot satisfy
        // or spoil the checks.
        input = input.substr(0, input.find('>'));
        EXPECT_TRUE(screenMarkupContains(input, c.expected)) << input;
        // The expected part alone would also match a field with an input mode in front of its
        // type, so its absence is checked separately for the default keyboard.
        if (c.type == KeyboardType::default_)
            EXPECT_FALSE(screenMarkupContains(input, "inputmode")) << input;
    }
}

struct SizeClassProbe {
    // The size class is optional, and "none" keeps an unset value apart from the two real ones. It
    // would show up as a missing "compact" in the test below.
    AnyView body(ViewContext& cx) const {
        auto size = cx.environment<HorizontalSizeClassKey>();
        return Text(!size ? "none" : *size == UserInterfaceSizeClass::compact ? "compact" : "regular");
    }
};

TEST(UiSizeClass, ThePhoneIsCompactAcrossUnlessAScreenSaysOtherwise) {
    // The same probe stands twice in one stack. The first shows what the host supplies by itself,
    // the second that an override reaches just the view it is set on and not its sibling.
    TestHost host(VStack({AnyView(SizeClassProbe{}),
                          AnyView(SizeClassProbe{}).environment<HorizontalSizeClassKey>(UserInterfaceSizeClass::regular)}));
    EXPECT_TRUE(host.exists(byText("compact")));
    EXPECT_TRUE(host.exists(byText("regular")));
}

TEST(UiContextMenu, CopyPutsTheTextOnThePasteboardAndThePageOpensItOnALongPress) {
    // The general pasteboard is shared by the whole process, so it is emptied before the test and
    // again after it.
    Pasteboard::general().clear();
    std::vector<std::string> heard;
    // The observer holds a reference to a local vector, so it has to be removed before the test
    // ends, as is done below.
    Pasteboard::general().setObserver([&](const std::string& text) { heard.push_back(text); });
    const std::string iban = "CH93 0076 2011 6238 5295 7";
    TestHost host(Text(iban)
                      .contextMenu({Button("Copy", [iban] { Pasteboard::general().setString(iban); })})
                      .accessibilityIdentifier("iban"));
    // Building the menu must not run its action; the pasteboard stays empty until the item is
    // tapped. In the test host the item can be tapped without opening the menu first.
    EXPECT_FALSE(Pasteboard::general().string().has_value());
    host.find(byText("Copy")).tap();
    EXPECT_EQ(Pasteboard::general().string(), iban);
    // One tap is heard once, with the copied text; a second notification would make the vectors
    // differ.
    EXPECT_EQ(heard, std::vector<std::string>{iban});

    auto html = renderHtml(host.tree());
    auto tag = tagOf(html, "iban");
    EXPECT_TRUE(screenMarkupContains(tag, "data-hvk-context-menu=\"")) << html;
    EXPECT_TRUE(screenMarkupContains(html, "role=\"menu\"")) << html;
    // The text is shown before the menu, which is closed until the page opens it.
    EXPECT_LT(html.find(iban), html.find("role=\"menu\"")) << html;
    EXPECT_TRUE(screenMarkupContains(html, "<div popover class=\"menu-popover")) << html;
    Pasteboard::general().setObserver(nullptr);
    Pasteboard::general().clear();

    // No items: no menu.
    auto plain = htmlOf(Text(iban).contextMenu({}));
    EXPECT_FALSE(screenMarkupContains(plain, "data-hvk-context-menu")) << plain;
}

TEST(UiLists, ARowSpacingSetAboveAListSpacesItsRows) {
    auto spaced = htmlOf(List({Text("a"), Text("b")}).listRowSpacing(16));
    EXPECT_TRUE(screenMarkupContains(spaced, "--list-row-spacing:16px;")) << spaced;
    // Fractions survive as they are, while a whole number such as 16 is written without decimals.
    auto fraction = htmlOf(List({Text("a")}).listRowSpacing(2.5));
    EXPECT_TRUE(screenMarkupContains(fraction, "--list-row-spacing:2.5px;")) << fraction;
    // No value and a negative one have the same result: the property is left out entirely, not
    // written as 0.
    for (auto spacing : {std::optional<double>(), std::optional<double>(-4)}) {
        auto plain = htmlOf(List({Text("a"), Text("b")}).listRowSpacing(spacing));
        EXPECT_FALSE(screenMarkupContains(plain, "--list-row-spacing")) << plain;
    }
}

} // namespace
} // namespace hvk
