/*
 * Checks that the input is strict UTF-8, then feeds it in chunks to libxml2's push HTML parser,
 * whose callbacks pass the events on to the delegate. The delegate travels in the context's
 * _private field, and userData points back at the context so that the callbacks can reach it. All
 * delegate calls happen before parseHTML returns. Faulty markup does not change the result,
 * because the return value of each chunk is ignored.
 */
#include "xml/HTMLParser.h"

#include "LibXml.h"

#include <libxml/HTMLparser.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace hvk {

namespace {

// Decodes each sequence to its scalar value and checks that: 0xC3 0xBC gives (0x03 << 6) | 0x3C =
// 0xFC.
bool isValidUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size;) {
        const unsigned char lead = bytes[i];
        std::size_t length = 0;
        std::uint32_t scalar = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, scalar = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, scalar = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, scalar = lead & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end is refused before its missing bytes are read; i < size
        // holds here, so the subtraction cannot wrap.
        if (size - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80)
                return false;
            scalar = (scalar << 6) | (bytes[i + k] & 0x3F);
        }
        // The lowest scalar each length may encode, indexed by length. 0xC0 0xAF decodes to 0x2F,
        // below 0x80, and is refused as overlong.
        static constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (scalar < smallest[length] || scalar > 0x10FFFF || (scalar >= 0xD800 && scalar <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

HTMLParserDelegate& delegateOf(void* context) {
    return *static_cast<HTMLParserDelegate*>(static_cast<htmlParserCtxtPtr>(context)->_private);
}

void htmlStart(void* context, const xmlChar* name, const xmlChar** attributes) {
    XMLAttributes list;
    // Names and values alternate up to a null name; an attribute without a value has a null one
    // and becomes "".
    for (const xmlChar** at = attributes; at && at[0]; at += 2)
        list.insert_or_assign(xml::text(at[0]), at[1] ? xml::text(at[1]) : "");
    delegateOf(context).didStartElement(name ? xml::text(name) : "", list);
}

void htmlEnd(void* context, const xmlChar* name) {
    delegateOf(context).didEndElement(name ? xml::text(name) : "");
}

void htmlCharacters(void* context, const xmlChar* characters, int length) {
    if (length > 0)
        delegateOf(context).foundCharacters(std::string_view(xml::text(characters), static_cast<std::size_t>(length)));
}

void htmlIgnore(void*, const xmlChar*, int) {}
// libxml2 2.12 made the error argument const.
template <class Error> void htmlNoError(void*, Error) {}

} // namespace

bool parseHTML(std::string_view html, HTMLParserDelegate& delegate) {
    if (!isValidUtf8(html))
        return false;
    xml::initialize();
    htmlSAXHandler handler{};
    handler.startElement = &htmlStart;
    handler.endElement = &htmlEnd;
    handler.characters = &htmlCharacters;
    handler.ignorableWhitespace = &htmlCharacters;
    // The raw text of script and style elements arrives here.
    handler.cdataBlock = &htmlIgnore;
    handler.serror = &htmlNoError;
    // libxml2 uses serror only when this marker is set.
    handler.initialized = XML_SAX2_MAGIC;

    std::unique_ptr<htmlParserCtxt, decltype(&htmlFreeParserCtxt)> context(
        htmlCreatePushParserCtxt(&handler, nullptr, nullptr, 0, nullptr, XML_CHAR_ENCODING_UTF8), &htmlFreeParserCtxt);
    if (!context)
        return false;
    context->_private = &delegate;
    context->userData = context.get();
    htmlCtxtUseOptions(context.get(), HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                                          HTML_PARSE_IGNORE_ENC);
    std::string_view rest = html;
    // The body runs once even for empty input, so the parser still gets its terminating call.
    do {
        const auto piece = rest.substr(0, std::min(rest.size(), XMLParser::chunkSize));
        rest.remove_prefix(piece.size());
        htmlParseChunk(context.get(), piece.data(), static_cast<int>(piece.size()), rest.empty() ? 1 : 0);
    } while (!rest.empty());
    return true;
}

} // namespace hvk
