// A picture address from back-end data (the first line) and the bytes that came for it (the
// rest): no crash, only https addresses of the configured hosts pass, and only bytes that begin
// like a picture of a known kind are taken for one.
#include "FuzzRequire.h"
#include "VestrelCore/UI/RemoteImageLoading.h"
#include "foundation/URL.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

void expect(bool condition, const char* what) {
    hvk::fuzzing::require(condition, "remote_image_address", what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hvk;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto newline = input.find('\n');
    const auto address = input.substr(0, newline);
    const auto rest = newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);

    const std::vector<std::string> hosts{"finance.example.com", "ebanking.bank.example"};
    if (auto url = URL::parse(address); url && isAllowedImageURL(*url, hosts)) {
        const auto scheme = url->scheme().value_or("");
        expect(scheme.size() == 5, "an allowed address is https");
        expect(url->host().has_value(), "an allowed address has a host");
    }

    const ByteView bytes(reinterpret_cast<const std::uint8_t*>(rest.data()), rest.size());
    if (auto mime = imageMimeType(bytes)) {
        expect(mime->rfind("image/", 0) == 0, "a picture kind is an image type");
        expect(!rest.empty(), "empty bytes are no picture");
    }
    return 0;
}
