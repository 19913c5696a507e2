// The query of a route as every module's deep-link reader takes it: the parameter table of
// "//route/path?...", and the table as the app writes it into a link. The first byte picks what
// the rest is: the query text of a link from outside (even), or name=value lines to write (odd).
// A table read from a link, written into a new link, reads back as the same table, by either
// writer; a table the app writes (names and values of any bytes) reads back as itself.
#include "FuzzRequire.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "foundation/URL.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace hvk;

void require(bool condition, const char* what, std::string_view input) {
    hvk::fuzzing::require(condition, "route_query", what, input);
}

void requireRoundTrip(const QueryParameters& table, std::string_view input) {
    static const URL base = urlFromStaticString("//route/path");
    const URL appended = appendingQueryParameters(base, table);
    require(queryParameters(appended) == table, "a written table does not read back", input);
    URL set = base;
    setQueryParameters(set, table);
    require(queryParameters(set) == table, "a table set as the query does not read back", input);
    const auto reparsed = URL::parse(appended.absoluteString());
    require(reparsed && queryParameters(*reparsed) == table, "a written link's text does not read back",
            input);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] % 2 == 0) {
        const auto url = URL::parse("//route/path?" + std::string(input));
        if (url)
            requireRoundTrip(queryParameters(*url), input);
        return 0;
    }
    QueryParameters table;
    std::size_t start = 0;
    while (start <= input.size()) {
        const auto end = std::min(input.find('\n', start), input.size());
        const auto line = input.substr(start, end - start);
        const auto equals = line.find('=');
        if (!line.empty())
            table[std::string(line.substr(0, equals))] =
                equals == std::string_view::npos ? std::string() : std::string(line.substr(equals + 1));
        start = end + 1;
    }
    requireRoundTrip(table, input);
    return 0;
}
