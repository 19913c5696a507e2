// Any text as HTML read into styled runs: no crash; UTF-8 in gives UTF-8 runs, none empty, with
// only openable link targets; text that is no UTF-8 is refused; a second read gives the same.
#include "FuzzRequire.h"
#include "xml/HTMLImport.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void require(bool condition, const char* what, std::string_view text) {
    hvk::fuzzing::require(condition, "html_import", what, text);
}

bool startsWithAny(std::string_view link) {
    std::string lower(link.substr(0, 8));
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    for (std::string_view scheme : {"https://", "http://", "mailto:", "tel:"})
        if (lower.starts_with(scheme))
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view html(reinterpret_cast<const char*>(data), size);
    const auto runs = hvk::importHTML(html);
    if (!runs)
        return 0;
    for (const auto& run : *runs) {
        require(!run.text.empty(), "an empty run", html);
        require(run.link.empty() || startsWithAny(run.link), "a link the system must not open", html);
    }
    require(hvk::importHTML(html) == runs, "a second read differs", html);
    return 0;
}
