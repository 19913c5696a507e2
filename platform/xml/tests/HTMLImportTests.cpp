/*
 * Checks what importHTML makes of markup: the line structure, the content it drops, the styles and
 * links it keeps, where spaces end up and what it refuses. Some tests join the runs and compare
 * plain text, while others compare whole runs, so that the borders between runs count too.
 */
#include "xml/HTMLImport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {

// Joins the runs and so hides where one ends. After a failed import value_or supplies an empty
// list, so the check is reported without reading a missing value.
std::string textOf(std::string_view html) {
    auto runs = importHTML(html);
    EXPECT_TRUE(runs) << html;
    std::string text;
    for (const auto& run : runs.value_or(std::vector<ImportedRun>{}))
        text += run.text;
    return text;
}

// Breaks stand between blocks and not after the last one: two paragraphs are parted by an empty
// line, two div elements by a single line feed. In a<br>b<br/><br>c each br counts, giving one
// line feed after a and two after b.
TEST(HTMLImport, GivesTheTextWithItsLineStructure) {
    const struct {
        const char* html;
        const char* text;
    } cases[] = {
        {"plain", "plain"},
        {"  many   spaces\n\tand lines  ", "many spaces and lines"},
        {"<p>one</p><p>two</p>", "one\n\ntwo"},
        {"a<br>b<br/><br>c", "a\nb\n\nc"},
        {"<h1>Head</h1>Body", "Head\n\nBody"},
        {"<ul><li>one</li><li>two</li></ul>", "\t\u2022\tone\n\t\u2022\ttwo"},
        {"<ol><li>one</li><li>two</li></ol>", "\t1.\tone\n\t2.\ttwo"},
        {"<div>a</div><div>b</div>", "a\nb"},
        {"<pre>  keep\n  this</pre>", "  keep\n  this"},
        {"a <b>b</b> c", "a b c"},
        {"x&nbsp;&amp;&lt;&copy;", "x\u00A0&<\u00A9"},
        {"", ""},
        {"end of line <br> next", "end of line\nnext"},
        {"<li> item </li>", "\t\u2022\titem"},
        {"<table><tr><td>a</td><td>b</td></tr></table>", "a b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(textOf(c.html), c.text) << c.html;
}

// Only the paragraph's own text survives; the title, the iframe's fallback, the noscript, the svg
// text and the button label must all vanish.
TEST(HTMLImport, DropsScriptsStylesResourcesAndHiddenContent) {
    const char* html = "<html><head><title>T</title><style>p{color:red}</style>"
                       "<script>alert(1)</script><link rel=stylesheet href=https://evil.example/x.css></head>"
                       "<body onload=\"steal()\"><p style=\"color:red\">Text<img src=\"https://evil.example/p.png\">"
                       "<iframe src=\"https://evil.example\">frame</iframe><noscript>ns</noscript></p>"
                       "<svg><text>svg</text></svg><form><button>b</button></form></body></html>";
    EXPECT_EQ(textOf(html), "Text");
}

TEST(HTMLImport, KeepsStylesAndOnlyLinksTheSystemOpens) {
    auto runs = importHTML("<b>B</b><i>I</i><u>U</u><a href=\" https://bank.example/a \">web</a>"
                           "<a href=\"javascript:alert(1)\">js</a><a href=\"tel:+41000\">call</a>"
                           "<a href=\"/relative\">rel</a><a href=\"DATA:text/html,x\">data</a>");
    ASSERT_TRUE(runs);
    // A refused link loses its target but keeps its text. "rel" and "data" then have equal
    // attributes and merge into one run, while "js" stays apart because the linked "call" follows
    // it. The spaces around the first address are trimmed.
    const std::vector<ImportedRun> expected{
        {.text = "B", .bold = true},
        {.text = "I", .italic = true},
        {.text = "U", .underline = true},
        {.text = "web", .link = "https://bank.example/a"},
        {.text = "js"},
        {.text = "call", .link = "tel:+41000"},
        {.text = "reldata"},
    };
    EXPECT_EQ(*runs, expected);
}

// The space after "now." is already there, so the one that opens the bold element is dropped;
// likewise the space after "Bold" stays bold and "end" starts without one.
TEST(HTMLImport, KeepsASpaceWithTheTextBeforeIt) {
    auto runs = importHTML("See the <a href=\"https://bank.example\">terms</a> now. <b> Bold </b> end");
    ASSERT_TRUE(runs);
    const std::vector<ImportedRun> expected{
        {.text = "See the "},
        {.text = "terms", .link = "https://bank.example"},
        {.text = " now. "},
        {.text = "Bold ", .bold = true},
        {.text = "end"},
    };
    EXPECT_EQ(*runs, expected);
}

TEST(HTMLImport, RefusesTextThatIsNoUtf8) {
    EXPECT_FALSE(importHTML("<p>\xFF</p>"));
}

} // namespace
} // namespace hvk
