#pragma once
// A lenient, event-driven parser of HTML held in memory, as browsers read it: unclosed and
// misnested tags are mended, missing html and body elements implied, element and attribute names
// lower-cased, character references decoded. Nothing is fetched; the document's own encoding hints
// are ignored (the text is UTF-8). The raw text of script and style elements and comments is not
// reported.
#include "xml/XMLParser.h"

#include <string_view>

namespace hvk {

class HTMLParserDelegate {
public:
    virtual ~HTMLParserDelegate() = default;
    virtual void didStartElement(std::string_view /*elementName*/, const XMLAttributes&) {}
    virtual void didEndElement(std::string_view /*elementName*/) {}
    virtual void foundCharacters(std::string_view /*characters*/) {}
};

/// Parses `html`; false, with no event, when the text is not valid UTF-8.
bool parseHTML(std::string_view html, HTMLParserDelegate& delegate);

} // namespace hvk
