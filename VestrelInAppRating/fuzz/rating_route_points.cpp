// The query of an in-app rating route from outside (a deep link, a push message): any query reads
// as points without a crash, and the points are 1 unless the "points" item is exactly a whole
// decimal number of the 64-bit range, which they then equal.
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelInAppRating/InAppRatingModule.h"
#include "foundation/URL.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string query(reinterpret_cast<const char*>(data), size);
    const auto url = hvk::URL::parse("//in-app-rating/reward?" + query);
    if (!url)
        return 0;
    const auto points = hvk::InAppRatingModule::points(*url);
    if (points == 1)
        return 0;
    const auto items = hvk::queryParameters(*url);
    const auto found = items.find("points");
    std::string_view text = found == items.end() ? std::string_view() : std::string_view(found->second);
    if (text.starts_with('+') && text.size() > 1 && text[1] != '-')
        text.remove_prefix(1);
    std::int64_t expected = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), expected);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || expected != points) {
        std::fprintf(stderr, "rating_route_points: points that the query does not say\n");
        std::abort();
    }
    return 0;
}
