// The value of --open as a shell hands it over: any bytes. The command line is read without an
// exception; a value taken as a path is kept as it was given, and any other value taken is a URL
// without control characters or blanks.
#include "Options.h"
#include "foundation/URL.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>

namespace {

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "open_argument: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string value(reinterpret_cast<const char*>(data), size);
    for (const auto& arguments :
         {std::vector<std::string>{"--open", value}, std::vector<std::string>{"--open=" + value}}) {
        const auto parsed = hvk::parseOptions(arguments);
        if (std::holds_alternative<hvk::OptionsError>(parsed)) {
            require(!std::get<hvk::OptionsError>(parsed).message.empty(), "a refusal without a message");
            continue;
        }
        const auto& opened = std::get<hvk::Options>(parsed).openURL;
        require(opened.has_value(), "a value taken and lost");
        if (hvk::isFilePath(value)) {
            require(*opened == value, "a path not kept as it was given");
            continue;
        }
        require(std::none_of(opened->begin(), opened->end(),
                             [](unsigned char c) { return c <= ' ' || c == 0x7f; }),
                "a URL with a control character or a blank");
        require(hvk::URL::parse(*opened).has_value(), "a URL that does not parse");
    }
    return 0;
}
