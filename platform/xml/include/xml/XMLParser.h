#pragma once
// `XMLParser`: an event-driven (SAX) parser of one XML document held in memory, reporting element
// starts and ends and runs of character data to its delegate. Well-formed XML 1.0 only: the five
// predefined entities are decoded, no DTD or external entity is ever loaded and nothing is fetched
// from the network. Comments, CDATA sections and processing instructions are not reported.
#include <map>
#include <string>
#include <string_view>

namespace hvk {

class XMLParser;

/// The attributes of an element, by qualified name.
using XMLAttributes = std::map<std::string, std::string, std::less<>>;

class XMLParserDelegate {
public:
    virtual ~XMLParserDelegate() = default;
    /// `elementName` is the qualified name as written ("b", "x:b").
    virtual void didStartElement(XMLParser&, std::string_view /*elementName*/, const XMLAttributes&) {}
    virtual void didEndElement(XMLParser&, std::string_view /*elementName*/) {}
    /// A run of text; one text may arrive in several runs (at an entity, at a buffer boundary).
    virtual void foundCharacters(XMLParser&, std::string_view /*characters*/) {}
};

class XMLParser {
public:
    /// A parser of `data` (UTF-8 unless the document declares another encoding).
    explicit XMLParser(std::string data);
    virtual ~XMLParser() = default;
    XMLParser(const XMLParser&) = delete;
    XMLParser& operator=(const XMLParser&) = delete;

    /// Not owned; events go nowhere while it is null.
    XMLParserDelegate* delegate = nullptr;

    /// Parses the whole document synchronously; true when it is well-formed. After a fault no
    /// further events arrive.
    bool parse();
    /// Why the last parse failed ("" after a success); line and column are 1-based.
    const std::string& parserError() const noexcept { return error_; }
    int errorLine() const noexcept { return errorLine_; }

    /// The bytes parsed per call of libxml2's push interface (its counts are `int`).
    static constexpr std::size_t chunkSize = 1 << 20;

private:
    friend struct XMLParserCallbacks;
    std::string data_;
    std::string error_;
    int errorLine_ = 0;
};

} // namespace hvk
