/*
 * Runs libxml2's push parser over data_ and forwards its namespace-aware events to the optional
 * delegate. parse() stores the parser in the context's _private field, from which the callbacks
 * recover it, and the error callback fills error_ and errorLine_. Events go out while parsing is
 * still under way, so a delegate may have seen part of a document for which parse() then returns
 * false.
 */
#include "xml/XMLParser.h"

#include "LibXml.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <memory>

namespace hvk {

struct XMLParserCallbacks {
    static XMLParser& parser(void* context) {
        return *static_cast<XMLParser*>(static_cast<xmlParserCtxtPtr>(context)->_private);
    }

    static void startElement(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar*, int,
                             const xmlChar**, int attributeCount, int, const xmlChar** attributes) {
        auto& self = parser(context);
        if (!self.delegate)
            return;
        XMLAttributes list;
        // Five pointers per attribute: local name, prefix, URI, value start, value end.
        for (int i = 0; i < attributeCount; ++i) {
            const xmlChar** attribute = attributes + 5 * i;
            // The value is not null-terminated; the start and end pointers bound it. For id='1'
            // they lie one character apart.
            list.insert_or_assign(xml::qualifiedName(attribute[1], attribute[0]),
                                  std::string(xml::text(attribute[3]), xml::text(attribute[4])));
        }
        self.delegate->didStartElement(self, xml::qualifiedName(prefix, localName), list);
    }

    static void endElement(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar*) {
        auto& self = parser(context);
        if (self.delegate)
            self.delegate->didEndElement(self, xml::qualifiedName(prefix, localName));
    }

    static void characters(void* context, const xmlChar* characters, int length) {
        auto& self = parser(context);
        if (self.delegate && length > 0)
            self.delegate->foundCharacters(self, std::string_view(xml::text(characters), static_cast<std::size_t>(length)));
    }

    static void ignore(void*, const xmlChar*, int) {}

    // libxml2 2.12 made the error argument const.
    template <class Error> static void error(void* context, Error error) {
        // Warnings rank below XML_ERR_ERROR and are dropped, so they never become the parser's
        // message.
        if (!context || !error || error->level < XML_ERR_ERROR)
            return;
        auto& self = parser(context);
        // The first error is kept, since later ones are often only its consequences.
        if (!self.error_.empty())
            return;
        self.error_ = error->message ? error->message : "malformed XML";
        // libxml2 ends its messages with a line feed, which callers should not see.
        while (!self.error_.empty() && self.error_.back() == '\n')
            self.error_.pop_back();
        self.errorLine_ = error->line;
    }
};

XMLParser::XMLParser(std::string data)
    : data_(std::move(data)) {}

bool XMLParser::parse() {
    xml::initialize();
    // Resetting both fields keeps an earlier run's error out of this one, as the error callback
    // writes only while error_ is empty.
    error_.clear();
    errorLine_ = 0;

    xmlSAXHandler handler{};
    handler.initialized = XML_SAX2_MAGIC;
    handler.startElementNs = &XMLParserCallbacks::startElement;
    handler.endElementNs = &XMLParserCallbacks::endElement;
    handler.characters = &XMLParserCallbacks::characters;
    // Text outside elements and white space between them are both character data here.
    handler.ignorableWhitespace = &XMLParserCallbacks::characters;
    // CDATA sections would otherwise reach `characters`; they add nothing.
    handler.cdataBlock = &XMLParserCallbacks::ignore;
    handler.serror = &XMLParserCallbacks::error;

    // The context's own user data is the context, so the error callback finds the parser too.
    std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> context(
        xmlCreatePushParserCtxt(&handler, nullptr, nullptr, 0, nullptr), &xmlFreeParserCtxt);
    if (!context) {
        error_ = "the XML parser could not be created";
        return false;
    }
    context->_private = this;
    context->userData = context.get();
    // No entity substitution, no DTD, no network: nothing outside the data takes part.
    xmlCtxtUseOptions(context.get(), XML_PARSE_NONET);

    std::string_view rest = data_;
    bool failed = false;
    // Empty data still makes one call with the terminate flag, which lets libxml2 report the
    // missing document. The flag goes with the last piece only, and a failing piece ends the loop,
    // so later pieces are never parsed.
    do {
        const auto piece = rest.substr(0, std::min(rest.size(), chunkSize));
        rest.remove_prefix(piece.size());
        if (xmlParseChunk(context.get(), piece.data(), static_cast<int>(piece.size()), rest.empty() ? 1 : 0) != 0)
            failed = true;
    } while (!failed && !rest.empty());
    const bool wellFormed = !failed && context->wellFormed != 0;
    if (!wellFormed && error_.empty())
        error_ = "malformed XML";
    // libxml2 reports a namespace error, such as an undeclared prefix, without clearing
    // wellFormed, so a successful parse may have stored a message that has to go.
    if (wellFormed)
        error_.clear();
    return wellFormed;
}

} // namespace hvk
