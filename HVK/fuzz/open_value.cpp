// The `--open` argument: a route, a URL or the path of a file, as a shell hands it over. Parsing
// never throws; "--open VALUE" and "--open=VALUE" agree; a value that is taken is one the app can
// be opened with (a file's path, or text that parses as a URL) and is taken again as itself, so
// nothing is encoded twice.
#include "FuzzRequire.h"
#include "Options.h"

#include "foundation/URL.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

void require(bool condition, const char* what, std::string_view value) {
    hvk::fuzzing::require(condition, "open_value", what, value);
}

std::optional<std::string> opened(const std::vector<std::string>& arguments, bool& failed) {
    const auto result = hvk::parseOptions(arguments);
    failed = std::holds_alternative<hvk::OptionsError>(result);
    return failed ? std::nullopt : std::get<hvk::Options>(result).openURL;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string value(reinterpret_cast<const char*>(data), size);
    bool separateFailed = false, joinedFailed = false;
    const auto separate = opened({"--open", value}, separateFailed);
    const auto joined = opened({"--open=" + value}, joinedFailed);
    // A value that looks like an option is no value of the separate form.
    if (value.rfind("--", 0) != 0)
        require(separateFailed == joinedFailed && separate == joined, "the two forms of the option disagree",
                value);
    if (!joined)
        return 0;
    require(!joined->empty(), "an empty value was taken", value);
    require(hvk::isFilePath(*joined) || hvk::URL::parse(*joined).has_value(),
            "a taken value is no file and no URL", value);
    bool againFailed = false;
    const auto again = opened({"--open=" + *joined}, againFailed);
    require(!againFailed && again == joined, "a taken value is not taken again as itself", value);
    return 0;
}
