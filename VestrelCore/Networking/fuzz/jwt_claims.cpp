// Bearer tokens whose claims the app reads without checking them. Any text gives claims or
// none, without a crash; and a token made from a JSON object (each key once) gives back exactly
// that object's members, whatever its signature.
#include "FuzzRequire.h"
#include "VestrelCore/Networking/JWT.h"
#include "json/JSONDecoder.h"
#include "json/JSONValue.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace {

void require(bool condition, const char* what, std::string_view text) {
    hvk::fuzzing::require(condition, "jwt_claims", what, text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    (void)hvk::JWTDecoder::decode(input);

    hvk::JSONValue payload;
    try {
        payload = hvk::JSONDecoder().decode<hvk::JSONValue>(input);
    } catch (const hvk::DecodingError&) {
        return 0;
    }
    const auto* members = payload.objectValue();
    if (!members)
        return 0;
    std::map<std::string, hvk::JSONValue> expected;
    for (const auto& member : *members)
        if (!expected.emplace(member.key, member.value).second)
            return 0; // a repeated key: which one counts is the JSON reader's business
    const std::string key = "k";
    const std::string token = hvk::signHS256(R"({"alg":"HS256","typ":"JWT"})", input,
                                             hvk::ByteView(reinterpret_cast<const std::uint8_t*>(key.data()), key.size()));
    require(hvk::JWTDecoder::decode(token) == expected, "the claims differ from the token's payload", input);
    return 0;
}
