// Text in the small HTML subset of the bank's messages (error details, notices), shown as plain
// text: what is left holds no tag, stripping again changes nothing, and nothing is added.
#include "FuzzRequire.h"
#include "VestrelCore/Extensions/StringUtilities.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void require(bool condition, const char* what, std::string_view text) {
    hvk::fuzzing::require(condition, "html_text", what, text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view html(reinterpret_cast<const char*>(data), size);
    const std::string text = hvk::strippingHtmlTags(html);
    require(text.size() <= html.size(), "stripping made the text longer", html);
    const auto open = text.find('<');
    require(open == std::string::npos || text.find('>', open) == std::string::npos, "a tag is left", html);
    require(hvk::strippingHtmlTags(text) == text, "stripping twice changes the text", html);
    return 0;
}
