#pragma once
// Turns one of the bank's short HTML fragments into styled text: nine tags style or place the runs
// of text, a fixed table of named entities is replaced before parsing, everything else in the
// markup is ignored, and markup that the XML parser rejects comes back as its own plain text.
// Only the HTML text views use it.
#include "ui/RichText.h"
#include "xml/XMLParser.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

/// The known tags; the raw value is the element name, matched exactly (case-sensitive).
enum class TagType { bold, strong, breakLine, italic, paragraph, underlined, link, headline1, listItem };

std::string_view rawValue(TagType tag) noexcept;
std::optional<TagType> tagType(std::string_view rawValue) noexcept;

class HTMLToTextParser : public XMLParser, private XMLParserDelegate {
public:
    /// The styled text of `html`; bold runs also in the accent colour when `boldInAccent` is true.
    static AttributedText render(const std::string& html, std::optional<bool> boldInAccent = std::nullopt);

    /// The named entities replaced before parsing, built once and shared.
    static const std::map<std::string, std::string, std::less<>>& entityReplacements();

    explicit HTMLToTextParser(std::string data);

    std::vector<TagType> tags;
    int newLines = 0;
    AttributedText resultText;
    std::optional<bool> boldInAccent;

private:
    void didStartElement(XMLParser&, std::string_view elementName, const XMLAttributes&) override;
    void didEndElement(XMLParser&, std::string_view elementName) override;
    void foundCharacters(XMLParser&, std::string_view characters) override;

    bool isOpen(TagType tag) const;
    void removeFirst(TagType tag);
};

} // namespace hvk
