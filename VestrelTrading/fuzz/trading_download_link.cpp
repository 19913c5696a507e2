// A download link from the back-end joined to the documents base. The first byte picks one of a
// few bases, the rest is the link. Whatever the link holds, an address that comes out names the
// base's scheme, host and port and carries no user information, so the session's headers never
// reach another peer.
#include "FuzzRequire.h"
#include "VestrelTrading/Api/VeslApiTrading.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void require(bool condition, const char* what) {
    hvk::fuzzing::require(condition, "trading_download_link", what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    static const std::array<hvk::URL, 4> bases{*hvk::URL::parse("https://docs.bank.example"),
                                               *hvk::URL::parse("https://docs.bank.example/"),
                                               *hvk::URL::parse("https://docs.bank.example:8443/edoc"),
                                               *hvk::URL::parse("http://127.0.0.1:9/documents")};
    const auto& base = bases[data[0] % bases.size()];
    const std::string_view link(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto address = hvk::VeslApiTrading::documentDownloadURL(base, link);
    if (!address)
        return 0;
    require(address->scheme() == base.scheme(), "another scheme");
    require(address->host() == base.host(), "another host");
    require(address->port() == base.port(), "another port");
    const auto& text = address->absoluteString();
    const auto authority = text.substr(text.find("://") + 3);
    require(authority.substr(0, authority.find_first_of("/?#")).find('@') == std::string::npos,
            "user information");
    require(text.starts_with(base.absoluteString()), "the base's text is not kept");
    return 0;
}
