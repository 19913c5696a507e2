/*
 * Reads what a response's headers say about its type, its length and the file name to save it
 * under. The constructor derives type and length once; the name is worked out on request. For the
 * name, Content-Disposition is split into parameters, an extended value is decoded, and the result
 * passes through safeFileName; the last part of the URL's path is the fallback.
 */
#include "net/URLResponse.h"

#include "foundation/AsciiText.h"
#include "foundation/SafeFileName.h"
#include "foundation/URL.h"

#include <vector>

namespace hvk {
namespace {

std::string trim(std::string_view text) {
    return std::string(ascii::trimmed(text, " \t"));
}

// Each byte from 0x80 up becomes two: 0xE9 gives 0xC3 0xA9. The loop variable is unsigned so that
// the comparison and the shift see 128 to 255, not negative numbers.
std::string latin1ToUTF8(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

struct Parameter {
    std::string name;
    std::string value;
};

/// The parameters after the disposition type; quoted values are unescaped.
std::vector<Parameter> parameters(std::string_view header) {
    std::vector<Parameter> result;
    std::size_t i = header.find(';');
    while (i != std::string_view::npos && i < header.size()) {
        ++i;
        auto equals = header.find('=', i);
        auto semicolon = header.find(';', i);
        // A piece without its own equals sign is skipped; when no semicolon follows, the index
        // becomes npos and the loop ends.
        if (equals == std::string_view::npos || (semicolon != std::string_view::npos && semicolon < equals)) {
            i = semicolon;
            continue;
        }
        Parameter parameter;
        parameter.name = ascii::lowercased(trim(header.substr(i, equals - i)));
        std::size_t j = equals + 1;
        while (j < header.size() && (header[j] == ' ' || header[j] == '\t'))
            ++j;
        if (j < header.size() && header[j] == '"') {
            ++j;
            while (j < header.size() && header[j] != '"') {
                // The character after a backslash is taken literally, so an escaped quote does not
                // end the value.
                if (header[j] == '\\' && j + 1 < header.size())
                    ++j;
                parameter.value += header[j++];
            }
            // The search starts at the closing quote, so in filename="a;b.txt" the inner semicolon
            // does not split the name.
            i = header.find(';', j);
        } else {
            semicolon = header.find(';', j);
            parameter.value =
                trim(header.substr(j, semicolon == std::string_view::npos ? header.npos : semicolon - j));
            i = semicolon;
        }
        result.push_back(std::move(parameter));
    }
    return result;
}

/// RFC 5987 ext-value: charset'language'percent-encoded.
std::optional<std::string> decodeExtendedValue(std::string_view value) {
    // For UTF-8''a%20b.txt the quotes are at 5 and 6: the charset is the first five characters,
    // the language is empty and ignored, and decoding starts at 7.
    auto first = value.find('\'');
    if (first == std::string_view::npos)
        return std::nullopt;
    auto second = value.find('\'', first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    std::string charset = ascii::lowercased(value.substr(0, first));
    auto decoded = removingPercentEncoding(value.substr(second + 1));
    if (!decoded)
        return std::nullopt;
    if (charset == "utf-8")
        return decoded;
    if (charset == "iso-8859-1")
        return latin1ToUTF8(*decoded);
    return std::nullopt;
}

} // namespace

std::optional<std::string> fileNameFromContentDisposition(std::string_view contentDisposition) {
    std::optional<std::string> plain, extended;
    for (const auto& parameter : parameters(contentDisposition)) {
        // A value that fails to decode leaves this empty, so a later filename* can still be used.
        if (parameter.name == "filename*" && !extended)
            extended = decodeExtendedValue(parameter.value);
        else if (parameter.name == "filename" && !plain)
            plain = parameter.value;
    }
    // The extended name wins wherever it stands in the header; if it is refused as a file name,
    // the plain one gets its turn.
    if (extended)
        if (auto name = safeFileName(*extended))
            return name;
    if (plain)
        return safeFileName(*plain);
    return std::nullopt;
}

std::optional<std::string> URLResponse::suggestedFilename() const {
    return safeFileName(url.lastPathComponent());
}

HTTPURLResponse::HTTPURLResponse(URL url, int statusCode, HTTPHeaders headers)
    : URLResponse(std::move(url), "")
    , statusCode(statusCode)
    , headers(std::move(headers)) {
    // The parameter of the same name has been moved from, so the member has to be read here.
    if (auto type = this->headers.value("Content-Type")) {
        // "Text/HTML; charset=utf-8" becomes "text/html"; without a semicolon the whole value is
        // taken.
        mimeType = ascii::lowercased(trim(type->substr(0, type->find(';'))));
    }
    if (auto length = this->headers.value("Content-Length")) {
        try {
            // Throws when the text does not start with a number or the number does not fit, which
            // ends in -1 below.
            expectedContentLength = std::stoll(*length);
        } catch (const std::exception&) {
            expectedContentLength = -1;
        }
    }
}

std::optional<std::string> HTTPURLResponse::suggestedFilename() const {
    if (auto disposition = headers.value("Content-Disposition"))
        if (auto name = fileNameFromContentDisposition(*disposition))
            return name;
    return URLResponse::suggestedFilename();
}

} // namespace hvk
