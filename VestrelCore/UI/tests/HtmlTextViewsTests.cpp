/*
 * Checks two ways of turning HTML into drawn text: HTMLToTextParser, whose runs HtmlAttributedText
 * shows, and HtmlStringView, which puts one font and one colour on its text. The parser tests
 * compare whole lists of runs built by small helpers, so the places where text is split count as
 * much as the text. The view tests find the view by its accessibility identifier and then read its
 * drawing, tap it or open its links. The two differ on bad input: the parser falls back to the
 * plain source, while the string view keeps the text it showed before.
 */
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/FontProvider.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/UI/HTMLToTextParser.h"
#include "VestrelCore/UI/HtmlAttributedText.h"
#include "VestrelCore/UI/HtmlStringView.h"
#include "di/Container.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {

class HtmlTextViewsTest : public ::testing::Test {
protected:
    // The container is shared by the whole process and SetUp runs before each test, so the
    // provider is registered only if none is there yet.
    void SetUp() override {
        if (!Container::shared().optional<FontProvider>())
            registerFontProvider(Container::shared());
    }
};

// Sets nothing but the text, so a style or colour that the parser adds by mistake makes the
// comparison fail.
TextRun plainRun(std::string text) {
    return TextRun{.text = std::move(text)};
}
TextRun boldRun(std::string text) {
    return TextRun{.text = std::move(text), .bold = true};
}
TextRun headlineRun(std::string text) {
    return TextRun{.text = std::move(text), .font = Typography::titleRegularL(), .color = ColorAssets::typographyTitle()};
}
// The look of "b" when boldInAccent is true. The table below expects "strong" to stay without the
// accent colour even then.
TextRun accentRun(std::string text) {
    return TextRun{.text = std::move(text), .bold = true, .color = ColorAssets::standardAccent500()};
}
// The line break belongs to the bullet, so the first item of a list also starts with one, even
// when no text comes before it.
const char* const bullet = "\n  \u2022  ";

// The flag has three states, but the first two cases of the table expect the same runs for an
// absent flag and for false.
std::vector<TextRun> rendered(const std::string& html, std::optional<bool> boldInAccent = std::nullopt) {
    return HTMLToTextParser::render(html, boldInAccent).runs();
}

TEST_F(HtmlTextViewsTest, TheParserStylesAndPlacesTheRunsOfItsNineTags) {
    struct Case {
        std::string html;
        std::optional<bool> boldInAccent;
        std::vector<TextRun> runs;
    };
    // Neighbouring runs are not joined, even when they look the same: "<b><b>x</b>y</b>z" has to
    // give "x" and "y" as two bold runs. Tags are matched by case, so "<B>" adds no weight and
    // "<BR/>" no line break, though their text is kept. Line breaks are written "<br/>", because
    // the input must be well-formed XML.
    const Case cases[] = {
        {"Plain <b>bold</b>", std::nullopt, {plainRun("Plain "), boldRun("bold")}},
        {"Plain <b>bold</b>", false, {plainRun("Plain "), boldRun("bold")}},
        {"<b>b</b><strong>s</strong>", true, {accentRun("b"), boldRun("s")}},
        {"one<br/>two", std::nullopt, {plainRun("one"), plainRun("\n"), plainRun("two")}},
        {"a<br/><br/>b", std::nullopt, {plainRun("a"), plainRun("\n\n"), plainRun("b")}},
        {"<h1>Title</h1>Text", std::nullopt, {headlineRun("Title"), plainRun("\n"), plainRun("Text")}},
        // Only the first run of a heading is styled and followed by the line break.
        {"<h1>a&amp;b</h1>", std::nullopt, {headlineRun("a"), plainRun("\n"), plainRun("&"), plainRun("b")}},
        {"<ul><li>one</li><li>two</li></ul>", std::nullopt,
         {plainRun(bullet), plainRun("one"), plainRun(bullet), plainRun("two")}},
        // The bullet takes the styles after the list item's step, not the weight of "b".
        {"<li><b>x</b></li>", std::nullopt, {plainRun(bullet), boldRun("x")}},
        {"<li><strong>x</strong></li>", std::nullopt, {boldRun(bullet), boldRun("x")}},
        {"<b><li>x</li></b>", true,
         {TextRun{.text = bullet, .color = ColorAssets::standardAccent500()}, accentRun("x")}},
        {"<li><i><u>x</u></i></li>", std::nullopt,
         {TextRun{.text = bullet, .italic = true, .underline = true},
          TextRun{.text = "x", .italic = true, .underline = true}}},
        // A heading's colour is set first and stays, as the innermost style wins.
        {"<h1><b>x</b></h1>", true,
         {TextRun{.text = "x", .bold = true, .font = Typography::titleRegularL(), .color = ColorAssets::typographyTitle()},
          plainRun("\n")}},
        // The wrapper's paragraph is open before the first text: two line breaks before a link.
        {"<a href=\"https://bank.example\">Link</a>", std::nullopt, {plainRun("\n\n"), plainRun("Link")}},
        {"Text <a>link</a>", std::nullopt, {plainRun("Text "), plainRun("\n"), plainRun("link")}},
        {"<p>x</p><a>l</a>", std::nullopt, {plainRun("x"), plainRun("\n"), plainRun("l")}},
        {"<b><b>x</b>y</b>z", std::nullopt, {boldRun("x"), boldRun("y"), plainRun("z")}},
        {"<B>x</B><BR/>y", std::nullopt, {plainRun("x"), plainRun("y")}},
        {"<span class=\"c\" style=\"color:red\">in</span>", std::nullopt, {plainRun("in")}},
        {"a<!-- c -->b<![CDATA[<b>c</b>]]><?pi x?>", std::nullopt, {plainRun("a"), plainRun("b")}},
        {"  a \n\t b  ", std::nullopt, {plainRun("  a \n\t b  ")}},
        {"", std::nullopt, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rendered(c.html, c.boldInAccent), c.runs) << c.html;
}

TEST_F(HtmlTextViewsTest, TheParserReplacesItsNamedEntitiesAndLeavesTheXmlOnesToTheParser) {
    // The names in the first four cases add up to 10 + 7 + 1 + 5 = 23, so a new replacement needs
    // a new case as well as a new count.
    EXPECT_EQ(HTMLToTextParser::entityReplacements().size(), 23u);
    const struct {
        std::string html, text;
    } cases[] = {
        {"&copy;&reg;&trade;&euro;&pound;&cent;&bull;&middot;&deg;&dollar;",
         "\u00A9\u00AE\u2122\u20AC\u00A3\u00A2\u2022\u00B7\u00B0$"},
        {"&hellip;&quot;&apos;&ldquo;&rdquo;&lsquo;&rsquo;", "...\"'\u201C\u201D\u2018\u2019"},
        {"a&nbsp;b", "a b"},
        {"a&shy;b&zwj;c&zwnj;d&lrm;e&rlm;f", "abcdef"},
        {"a &amp; b &lt;c&gt;", "a & b <c>"},
        // A decoded ampersand is not read again: the text shows the entity's name.
        {"&amp;nbsp;", "&nbsp;"},
        {"&NBSP;x", "&NBSP;x"}, // case-sensitive, and unknown to XML: the source as it was
    };
    for (const auto& c : cases)
        EXPECT_EQ(HTMLToTextParser::render(c.html).string(), c.text) << c.html;
    // The XML parser splits the text at an entity: three runs.
    EXPECT_EQ(rendered("a &amp; b"), (std::vector<TextRun>{plainRun("a "), plainRun("&"), plainRun(" b")}));
}

TEST_F(HtmlTextViewsTest, MarkupTheXmlParserRejectsIsShownAsItsPlainSource) {
    // Each string breaks XML in its own way, for example by a bare ampersand, an unclosed or
    // crossed tag, an unknown entity or a control character. "&copy; & x" also shows that the
    // fallback is the source before any entity was replaced: the result still reads "&copy;" and
    // not the sign.
    for (std::string html : {"a & b", "a<br>b", "<b>open", "<b><i>x</b></i>", "&copy; & x", "&hearts;",
                             "<p>a</p></p>", "<!DOCTYPE p><b>x</b>", "x\x01y"}) {
        auto runs = rendered(html);
        ASSERT_EQ(runs.size(), 1u) << html;
        EXPECT_EQ(runs[0], plainRun(html)) << html;
    }
    // Bytes that are no UTF-8 cannot be drawn: the rest of the source still is.
    EXPECT_EQ(rendered("a\xFF<b>"), (std::vector<TextRun>{plainRun("a\uFFFD<b>")}));
}

TEST_F(HtmlTextViewsTest, TheParserKnowsEachTagByItsRawValueOnly) {
    // Goes from the tag to its raw value and back, so two tags that shared a raw value would be
    // noticed.
    for (auto tag : {TagType::bold, TagType::strong, TagType::breakLine, TagType::italic, TagType::paragraph,
                     TagType::underlined, TagType::link, TagType::headline1, TagType::listItem})
        EXPECT_EQ(tagType(rawValue(tag)), tag);
    // "B" and "a " show that the lookup neither ignores case nor trims spaces.
    for (const char* other : {"B", "em", "h2", "ul", "", "a "})
        EXPECT_FALSE(tagType(other)) << other;
}

TEST_F(HtmlTextViewsTest, ALongFragmentFullOfEntitiesParsesInOnePass) {
    std::string html;
    // Each round adds 12 bytes, which makes 1,200,000 in all. Rescanning the whole text for each
    // of the 200,000 entities would make this test very slow.
    for (int i = 0; i < 100000; ++i)
        html += "&shy;x&nbsp;";
    // Each round leaves "x" and a one-byte space, 2 x 100,000 = 200,000 bytes. The soft hyphen
    // vanishes, and a real no-break space would take two bytes and give 300,000.
    EXPECT_EQ(HTMLToTextParser::render(html).string().size(), 200000u);
}

TEST_F(HtmlTextViewsTest, TheAttributedTextShowsTheParsedRunsAndTakesTheSurroundingFont) {
    TestHost host{AnyView(HtmlAttributedText{"Hello <b>you</b>&euro;", true}).font(Typography::bodyRegularM())};
    auto text = host.find(byIdentifier("html_attributed_text"));
    // The expected runs come from the same parser, so this checks that the view hands on both the
    // HTML and the flag and leaves the runs as they are. The surrounding font is read from the
    // element instead.
    EXPECT_EQ(text.drawing().runs, rendered("Hello <b>you</b>&euro;", true));
    EXPECT_EQ(text.font(), Typography::bodyRegularM());
    EXPECT_EQ(host.dump().find("<b>"), std::string::npos);
}

TEST_F(HtmlTextViewsTest, TheAttributedTextRunsItsActionOncePerTapAndNothingWithoutOne) {
    // Declared before the host, because the action holds it by reference.
    int taps = 0;
    {
        TestHost host{AnyView(HtmlAttributedText{"<a href=\"https://bank.example\">x</a>", std::nullopt, [&] { ++taps; }})};
        auto text = host.find(byIdentifier("html_attributed_text"));
        text.tap(Point{1, 1});
        EXPECT_EQ(taps, 1);
        text.tap(Point{2, 2});
        EXPECT_EQ(taps, 2);
        // The link is no link of its own.
        for (const auto& run : text.drawing().runs)
            EXPECT_TRUE(run.link.empty());
    }
    // Without an action a tap must do nothing, and the view must still be there afterwards.
    TestHost host{AnyView(HtmlAttributedText{"<b>x</b>"})};
    host.find(byIdentifier("html_attributed_text")).tap(Point{1, 1});
    EXPECT_TRUE(host.exists(byIdentifier("html_attributed_text")));
    // Equality looks at the HTML alone: these two differ in the flag and in the action and still
    // count as equal, while one extra space in the text makes a difference.
    EXPECT_EQ((HtmlAttributedText{"x", true, [&] { ++taps; }}), (HtmlAttributedText{"x", std::nullopt, nullptr}));
    EXPECT_NE((HtmlAttributedText{"x"}), (HtmlAttributedText{"x "}));
}

// Constants at this level are built before a SetUp has run, so they must not depend on the
// registered font provider.
const Font stringViewFont = Font::system(15);
const Color stringViewColor = Color::rgba(0.1, 0.2, 0.3);

TEST_F(HtmlTextViewsTest, TheStringViewImposesItsFontAndColourOnEveryRun) {
    TestHost host{AnyView(HtmlStringView{"<p><b>Bold</b> and <i>italic</i> and <u>under</u></p>", stringViewFont,
                                         stringViewColor})};
    auto text = host.find(byIdentifier("html_string_view"));
    EXPECT_EQ(text.text(), "Bold and italic and under");
    const auto& runs = text.drawing().runs;
    // With bold and italic taken away, "Bold and italic and " has a single look and becomes one
    // run. Underlining survives, so "under" is the second.
    ASSERT_EQ(runs.size(), 2u);
    for (const auto& run : runs) {
        EXPECT_FALSE(run.bold);
        EXPECT_FALSE(run.italic);
        EXPECT_EQ(run.font, stringViewFont);
        EXPECT_EQ(run.color, stringViewColor);
    }
    EXPECT_TRUE(runs[1].underline);
}

TEST_F(HtmlTextViewsTest, TheStringViewShowsNoScriptStyleOrResourceAndOpensItsLinks) {
    std::vector<std::string> opened;
    const std::string html = "<style>b{color:red}</style><script>alert('x')</script>"
                             "<p onclick=\"steal()\">See <a href=\"https://bank.example/terms\">terms</a>"
                             "<img src=\"https://tracker.example/p.gif\"> <a href=\"javascript:steal()\">now</a></p>";
    // The action in the environment records each address instead of opening it. The list is
    // declared before the host, since the lambda refers to it.
    TestHost host{AnyView(HtmlStringView{html, stringViewFont, stringViewColor})
                      .environment<OpenURLKey>(OpenURLAction([&](const std::string& url) { opened.push_back(url); }))};
    auto text = host.find(byIdentifier("html_string_view"));
    EXPECT_EQ(text.text(), "See terms now");
    const auto dump = host.dump();
    for (const char* absent : {"alert", "steal", "tracker", "color:red", "<script", "<img"})
        EXPECT_EQ(dump.find(absent), std::string::npos) << absent;
    // "now" keeps its text but loses its javascript address, so "terms" at index 0 is the only
    // link. The second call must change nothing, which leaves one recorded address.
    text.openLink(0);
    text.openLink(1); // there is no second link
    EXPECT_EQ(opened, std::vector<std::string>{"https://bank.example/terms"});
}

// The string view inside a screen that changes its HTML.
struct ChangingHtml {
    AnyView body(ViewContext& cx) const {
        // Both buttons write this state, and the body passes its current value to the view, so the
        // same view position receives one string after another.
        auto html = cx.state<std::string>("<p>first</p>");
        return VStack({
            HtmlStringView{*html, stringViewFont, stringViewColor},
            Button("broken", [html] { html.set("<p>\xC3 broken</p>"); }),
            Button("second", [html] { html.set("<p>second</p>"); }),
        });
    }
};

TEST_F(HtmlTextViewsTest, TheStringViewKeepsItsTextWhenAnImportFails) {
    TestHost host{AnyView(ChangingHtml{})};
    EXPECT_EQ(host.find(byIdentifier("html_string_view")).text(), "first");
    // The order matters: "first" must have been shown, or there would be no text to keep. The last
    // step proves that one failed import does not stop a later good one.
    host.find(byText("broken")).tap();
    EXPECT_EQ(host.find(byIdentifier("html_string_view")).text(), "first");
    host.find(byText("second")).tap();
    EXPECT_EQ(host.find(byIdentifier("html_string_view")).text(), "second");
}

} // namespace
} // namespace hvk
