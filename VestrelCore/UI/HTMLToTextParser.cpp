/*
 * Turns an HTML fragment into styled runs through parser callbacks. Rendering swaps named entities
 * for characters, wraps the fragment in a paragraph and parses it. The element callbacks keep the
 * open tags and a count of pending line breaks, and the text callback reads both to style and
 * place each piece. That callback also removes tags it has used, so the list is not a strict
 * nesting stack. A failed parse falls back to the fragment as plain text.
 */
#include "VestrelCore/UI/HTMLToTextParser.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/StringUtilities.h"

#include <algorithm>
#include <array>
#include <utility>

namespace hvk {

namespace {

constexpr std::array<std::pair<TagType, std::string_view>, 9> tagRawValues{{
    {TagType::bold, "b"},
    {TagType::strong, "strong"},
    {TagType::breakLine, "br"},
    {TagType::italic, "i"},
    {TagType::paragraph, "p"},
    {TagType::underlined, "u"},
    {TagType::link, "a"},
    {TagType::headline1, "h1"},
    {TagType::listItem, "li"},
}};

// One pass per entity, so a fragment full of entities costs linear time.
std::string replacingEvery(std::string_view text, std::string_view entity, std::string_view replacement) {
    // Resumes after each matched entity, so inserted text is not searched again. For "a&cent;b"
    // the match is at 1, `from` becomes 7 and the tail "b" is appended last. The entity must not
    // be empty, or `from` would never advance.
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (auto at = text.find(entity); at != std::string_view::npos; at = text.find(entity, from)) {
        out.append(text, from, at - from);
        out += replacement;
        from = at + entity.size();
    }
    out.append(text, from);
    return out;
}

// The fragment as it was given, for display: bytes that are no UTF-8 cannot be shown and become
// U+FFFD, so that the text still reaches the screen.
std::string displayableText(const std::string& text) {
    if (isValidUtf8(text))
        return text;
    std::string out;
    // A multi-byte sequence is copied only if it fits and validates as a whole; otherwise a single
    // byte is replaced and the scan moves on by one. "A" followed by a cut-off E2 82 gives "A" and
    // two U+FFFD.
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead >= 0xC2 && lead <= 0xF4)
            length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (length > 1 && i + length <= text.size() && isValidUtf8(std::string_view(text).substr(i, length))) {
            out.append(text, i, length);
            i += length;
        } else if (lead < 0x80) {
            out += text[i++];
        } else {
            out += "\uFFFD";
            ++i;
        }
    }
    return out;
}

} // namespace

std::string_view rawValue(TagType tag) noexcept {
    for (const auto& [type, raw] : tagRawValues)
        if (type == tag)
            return raw;
    return {};
}

std::optional<TagType> tagType(std::string_view raw) noexcept {
    for (const auto& [type, value] : tagRawValues)
        if (value == raw)
            return type;
    return std::nullopt;
}

const std::map<std::string, std::string, std::less<>>& HTMLToTextParser::entityReplacements() {
    // These go in before parsing, so a replacement must not contain a less-than sign or an
    // ampersand, which would be read as markup.
    static const std::map<std::string, std::string, std::less<>> table{
        {"&copy;", "\u00A9"},  {"&reg;", "\u00AE"},   {"&trade;", "\u2122"}, {"&euro;", "\u20AC"},
        {"&pound;", "\u00A3"}, {"&cent;", "\u00A2"},  {"&bull;", "\u2022"},  {"&middot;", "\u00B7"},
        {"&deg;", "\u00B0"},   {"&dollar;", "$"},     {"&hellip;", "..."},   {"&quot;", "\""},
        {"&apos;", "'"},       {"&ldquo;", "\u201C"}, {"&rdquo;", "\u201D"}, {"&lsquo;", "\u2018"},
        {"&rsquo;", "\u2019"}, {"&nbsp;", " "},       {"&shy;", ""},         {"&zwj;", ""},
        {"&zwnj;", ""},        {"&lrm;", ""},         {"&rlm;", ""},
    };
    return table;
}

AttributedText HTMLToTextParser::render(const std::string& html, std::optional<bool> boldInAccent) {
    std::string replaced = html;
    for (const auto& [entity, replacement] : entityReplacements())
        if (replaced.find(entity) != std::string::npos)
            replaced = replacingEvery(replaced, entity, replacement);
    // XML needs a single root element, which the added paragraph provides even for bare text. It
    // also makes a paragraph the first open tag.
    HTMLToTextParser parser("<p>" + replaced + "</p>");
    parser.boldInAccent = boldInAccent;
    if (parser.parse())
        return std::move(parser.resultText);
    AttributedText plain;
    plain.plain(displayableText(html));
    return plain;
}

HTMLToTextParser::HTMLToTextParser(std::string data)
    : XMLParser(std::move(data)) {
    delegate = this;
}

bool HTMLToTextParser::isOpen(TagType tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// Does nothing when the tag is absent, as happens when the text callback has used it up before its
// end arrives.
void HTMLToTextParser::removeFirst(TagType tag) {
    if (auto at = std::find(tags.begin(), tags.end(), tag); at != tags.end())
        tags.erase(at);
}

void HTMLToTextParser::didStartElement(XMLParser&, std::string_view elementName, const XMLAttributes&) {
    const auto tag = tagType(elementName);
    if (!tag)
        return;
    tags.push_back(*tag);
    // Breaks are only counted here and written before the next text, so breaks at the end of a
    // fragment leave no trace.
    if (*tag == TagType::breakLine)
        ++newLines;
}

void HTMLToTextParser::didEndElement(XMLParser&, std::string_view elementName) {
    if (const auto tag = tagType(elementName))
        removeFirst(*tag);
}

void HTMLToTextParser::foundCharacters(XMLParser&, std::string_view characters) {
    if (characters.empty())
        return;
    // A styled text is one run, or the bullet and the run once a list item prefixes it; every
    // later step styles all of them. A colour or font once set stays, as the innermost style wins.
    std::vector<TextRun> text{TextRun{.text = std::string(characters)}};
    auto style = [&text](auto&& apply) {
        for (auto& run : text)
            apply(run);
    };
    // Comes before the bullet is inserted, so "b" leaves the bullet unbolded, whereas "strong"
    // below bolds it too.
    if (isOpen(TagType::bold))
        text.front().bold = true;
    if (isOpen(TagType::listItem))
        text.insert(text.begin(), TextRun{.text = "\n  \u2022  "});
    if (isOpen(TagType::strong))
        style([](TextRun& run) { run.bold = true; });
    if (isOpen(TagType::italic))
        style([](TextRun& run) { run.italic = true; });
    if (isOpen(TagType::underlined))
        style([](TextRun& run) { run.underline = true; });
    if (isOpen(TagType::headline1))
        style([](TextRun& run) {
            if (!run.font)
                run.font = Typography::titleRegularL();
            if (!run.color)
                run.color = ColorAssets::typographyTitle();
        });
    // An unset option does not equal true. A heading has already set its colour by now, so bold
    // text inside "h1" keeps the title colour.
    if (boldInAccent == true && isOpen(TagType::bold))
        style([](TextRun& run) {
            if (!run.color)
                run.color = ColorAssets::standardAccent500();
        });

    auto appendText = [this, &text] {
        for (auto& run : text)
            resultText.run(std::move(run));
    };
    // One branch runs per text, and pending breaks come first: after two "br" the text follows two
    // newlines. The list item is removed here so that later text in it gets no second bullet.
    if (newLines > 0) {
        resultText.plain(std::string(static_cast<std::size_t>(newLines), '\n'));
        appendText();
        newLines = 0;
        if (isOpen(TagType::listItem))
            removeFirst(TagType::listItem);
    } else if (isOpen(TagType::link)) {
        // A link that opens the fragment finds the added paragraph still open and gets two
        // newlines; after "See " has used up that paragraph, it gets one.
        resultText.plain(isOpen(TagType::paragraph) ? "\n\n" : "\n");
        appendText();
        removeFirst(TagType::link);
    } else if (isOpen(TagType::headline1)) {
        appendText();
        resultText.plain("\n");
        removeFirst(TagType::headline1);
    } else if (isOpen(TagType::paragraph)) {
        appendText();
        removeFirst(TagType::paragraph);
    } else if (isOpen(TagType::listItem)) {
        appendText();
        removeFirst(TagType::listItem);
    } else {
        appendText();
    }
}

} // namespace hvk
