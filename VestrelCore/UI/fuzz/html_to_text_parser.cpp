// Any text as one of the bank's HTML fragments through the HTML-to-text parser: no crash, the
// result is displayable UTF-8 without empty runs, the same every time, and text without markup
// comes back as itself (its line ends as XML reads them, or verbatim when XML rejects it).
#include "FuzzRequire.h"
#include "VestrelCore/Design/FontProvider.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/UI/HTMLToTextParser.h"
#include "di/Container.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void require(bool condition, const char* what, std::string_view text) {
    hvk::fuzzing::require(condition, "html_to_text_parser", what, text);
}

std::string xmlLineEnds(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool fonts = [] {
        if (!hvk::Container::shared().optional<hvk::FontProvider>())
            hvk::registerFontProvider(hvk::Container::shared());
        return true;
    }();
    (void)fonts;
    const std::string html(reinterpret_cast<const char*>(data), size);
    const auto text = hvk::HTMLToTextParser::render(html, size % 2 == 0);
    for (const auto& run : text.runs())
        require(!run.text.empty(), "an empty run", html);
    const std::string all = text.string();
    require(hvk::isValidUtf8(all), "the text is no UTF-8", html);
    require(hvk::HTMLToTextParser::render(html, size % 2 == 0).runs() == text.runs(), "a second parse differs", html);
    if (html.find_first_of("<&") == std::string::npos && hvk::isValidUtf8(html))
        require(all == html || all == xmlLineEnds(html), "text without markup changed", html);
    return 0;
}
