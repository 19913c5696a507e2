/*
 * Drives both parsers with small documents and compares the events they report, which Recorder
 * turns into lines of text. One Recorder serves both delegate interfaces, so XML and HTML
 * expectations read alike. xmlEvents and htmlEvents wrap the usual run, while tests of failing
 * input set up the parser themselves. Text may arrive in several pieces, so some tests join the
 * pieces before comparing.
 */
#include "xml/HTMLParser.h"
#include "xml/XMLParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace hvk {
namespace {

// Every event as one line: "<name a=v>", "</name>", "'text'".
struct Recorder : XMLParserDelegate, HTMLParserDelegate {
    std::vector<std::string> events;

    // Attributes follow the iteration order of XMLAttributes, and the expected lines depend on it.
    void start(std::string_view name, const XMLAttributes& attributes) {
        std::string line = "<" + std::string(name);
        for (const auto& [key, value] : attributes)
            line += " " + key + "=" + value;
        events.push_back(line + ">");
    }
    void didStartElement(XMLParser&, std::string_view name, const XMLAttributes& attributes) override {
        start(name, attributes);
    }
    void didEndElement(XMLParser&, std::string_view name) override { events.push_back("</" + std::string(name) + ">"); }
    void foundCharacters(XMLParser&, std::string_view text) override { events.push_back("'" + std::string(text) + "'"); }
    void didStartElement(std::string_view name, const XMLAttributes& attributes) override { start(name, attributes); }
    void didEndElement(std::string_view name) override { events.push_back("</" + std::string(name) + ">"); }
    void foundCharacters(std::string_view text) override { events.push_back("'" + std::string(text) + "'"); }
};

using Events = std::vector<std::string>;

// Returns the events of a failed parse too, so a test can see what was reported before the fault.
// The recorder is declared first and so outlives the parser that points to it.
Events xmlEvents(const std::string& text, bool expectWellFormed = true) {
    Recorder recorder;
    XMLParser parser(text);
    parser.delegate = &recorder;
    EXPECT_EQ(parser.parse(), expectWellFormed) << text << ": " << parser.parserError();
    return recorder.events;
}

// An empty element such as <br/> gives a start and an end event, just like <br></br>.
TEST(XMLParser, ReportsElementsAttributesAndTextInOrder) {
    EXPECT_EQ(xmlEvents(R"(<p>a<b class="x" id='1'>b</b><br/>c</p>)"),
              (Events{"<p>", "'a'", "<b class=x id=1>", "'b'", "</b>", "<br>", "</br>", "'c'", "</p>"}));
}

// Each reference comes as a call of its own, so a delegate that wants the whole text must join the
// pieces.
TEST(XMLParser, SplitsTextAtPredefinedEntitiesAndDecodesThem) {
    EXPECT_EQ(xmlEvents("<p>a &amp; b &lt;&gt;&quot;&apos;&#65;</p>"),
              (Events{"<p>", "'a '", "'&'", "' b '", "'<'", "'>'", "'\"'", "'''", "'A'", "</p>"}));
}

// The prefix x is never declared, yet the parse has to succeed and the name has to keep its
// prefix.
TEST(XMLParser, KeepsWhiteSpaceAndNamesAsWritten) {
    EXPECT_EQ(xmlEvents("<p> \n <B>x</B> <x:b>y</x:b></p>"),
              (Events{"<p>", "' \n '", "<B>", "'x'", "</B>", "' '", "<x:b>", "'y'", "</x:b>", "</p>"}));
}

// The CDATA section disappears with its content, and what is left out still splits the text, so
// 'a' and 'e' stay two events.
TEST(XMLParser, LeavesOutCommentsCdataAndProcessingInstructions) {
    EXPECT_EQ(xmlEvents("<p>a<!-- c --><![CDATA[<b>d</b>]]><?pi x?>e</p>"), (Events{"<p>", "'a'", "'e'", "</p>"}));
}

// The samples cover a bare ampersand, an unclosed and a mismatched tag, an entity that HTML knows
// but XML does not predefine, a second root element, empty input, a forbidden control character
// and a byte that is not UTF-8.
TEST(XMLParser, FailsOnMalformedMarkupAndStopsReporting) {
    const struct {
        const char* text;
    } malformed[] = {{"<p>a & b</p>"}, {"<p>a<br>b</p>"}, {"<p><b>x</i></p>"}, {"<p>&hearts;</p>"},
                     {"<p>x</p><p>y</p>"}, {""}, {"<p>\x01</p>"}, {"<p>\xff</p>"}};
    for (const auto& sample : malformed) {
        Recorder recorder;
        XMLParser parser(sample.text);
        parser.delegate = &recorder;
        EXPECT_FALSE(parser.parse()) << sample.text;
        EXPECT_FALSE(parser.parserError().empty()) << sample.text;
    }
    // Nothing after the fault: the text behind the bare ampersand never arrives.
    auto events = xmlEvents("<p>a<b>x &  y</b>z</p>", false);
    EXPECT_EQ(std::count(events.begin(), events.end(), "'z'"), 0);
}

TEST(XMLParser, NeverLoadsExternalEntitiesOrDocumentTypes) {
    // A document type with an external entity: whether or not the parse succeeds, the entity's
    // file is never read into the text.
    for (const char* text : {"<?xml version=\"1.0\"?><!DOCTYPE p [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><p>&x;</p>",
                             "<!DOCTYPE p SYSTEM \"file:///etc/passwd\"><p>a</p>"}) {
        Recorder recorder;
        XMLParser parser(text);
        parser.delegate = &recorder;
        parser.parse();
        // The password file normally has an entry for root, so that word in an event would show
        // that the file was read.
        for (const auto& event : recorder.events)
            EXPECT_EQ(event.find("root"), std::string::npos) << text;
    }
}

TEST(XMLParser, ParsesDocumentsLargerThanOneChunk) {
    // The text alone exceeds one chunk by 17 characters, so parse() has to go round its loop at
    // least twice.
    const std::string text(XMLParser::chunkSize + 17, 'x');
    Recorder recorder;
    XMLParser parser("<p>" + text + "</p>");
    parser.delegate = &recorder;
    ASSERT_TRUE(parser.parse());
    // The number of text events is left open; only their joined content counts, with the
    // recorder's quotes cut off: "'xx'" has size 4 and gives 2 characters.
    std::string joined;
    for (const auto& event : recorder.events)
        if (event.starts_with('\''))
            joined += event.substr(1, event.size() - 2);
    EXPECT_EQ(joined, text);
}

// The callbacks have to check for a null delegate, and success must leave no error message.
TEST(XMLParser, ParsesWithoutDelegate) {
    XMLParser parser("<p>x</p>");
    EXPECT_TRUE(parser.parse());
    EXPECT_TRUE(parser.parserError().empty());
}

Events htmlEvents(std::string_view html) {
    Recorder recorder;
    EXPECT_TRUE(parseHTML(html, recorder)) << html;
    return recorder.events;
}

// The parser adds the missing html and body elements, gives the void br an end event, and closes
// the open b before the p that contains it.
TEST(HTMLParser, MendsTagsAndLowerCasesNames) {
    EXPECT_EQ(htmlEvents("<P>a<B>b<br>c</P>"),
              (Events{"<html>", "<body>", "<p>", "'a'", "<b>", "'b'", "<br>", "</br>", "'c'", "</b>", "</p>", "</body>",
                      "</html>"}));
}

TEST(HTMLParser, DecodesCharacterReferencesAndKeepsAttributes) {
    auto events = htmlEvents(R"(<a HREF="https://bank.example/?a=1&amp;b=2">x&nbsp;&copy;</a>)");
    // Stops the test before events[2] could be read out of range; html and body come first, so the
    // link is the third event.
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events[2], "<a href=https://bank.example/?a=1&b=2>");
    std::string text;
    for (const auto& event : events)
        if (event.starts_with('\''))
            text += event.substr(1, event.size() - 2);
    EXPECT_EQ(text, "x\u00A0\u00A9");
}

// Only the text is checked, so start and end events for script and style are allowed. Finding 'b'
// shows that parsing went on after them.
TEST(HTMLParser, LeavesOutScriptAndStyleTextAndComments) {
    auto events = htmlEvents("<p>a<script>alert(1)</script><style>p{}</style><!-- c -->b</p>");
    for (const auto& event : events) {
        EXPECT_EQ(event.find("alert"), std::string::npos);
        EXPECT_EQ(event.find("p{}"), std::string::npos);
        EXPECT_EQ(event.find(" c "), std::string::npos);
    }
    EXPECT_NE(std::find(events.begin(), events.end(), "'b'"), events.end());
}

TEST(HTMLParser, IgnoresEncodingHintsAndRefusesInvalidUtf8) {
    // Were the charset hint followed, the two UTF-8 bytes of this letter would arrive as two
    // Latin-1 characters.
    auto events = htmlEvents("<meta charset=\"iso-8859-1\"><p>\u00FC</p>");
    EXPECT_NE(std::find(events.begin(), events.end(), "'\u00FC'"), events.end());
    Recorder recorder;
    // 0xC3 announces a two-byte sequence, but the next byte is '<', which is no continuation byte.
    EXPECT_FALSE(parseHTML("<p>\xC3</p>", recorder));
    EXPECT_FALSE(parseHTML("<p>\xED\xA0\x80</p>", recorder)); // a UTF-16 surrogate
    EXPECT_FALSE(parseHTML("<p>\xC0\xAF</p>", recorder));     // an overlong form
    // The check of the encoding comes before any parsing, so not even the valid <p> was reported.
    EXPECT_TRUE(recorder.events.empty());
}

} // namespace
} // namespace hvk
