// Any typed or pasted text through the code field's reader: no crash, the code is the text with
// some of its characters left out (never one added), valid UTF-8 stays valid and reading its code
// again changes nothing, and "too long" means exactly more characters than the code has.
#include "FuzzRequire.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelOneApp/Activation/SecureCodeInput.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void require(bool condition, const char* what) {
    hvk::fuzzing::require(condition, "secure_code_input", what);
}

/// `part` is `whole` with some bytes left out, in order.
bool isSubsequence(std::string_view part, std::string_view whole) {
    std::size_t at = 0;
    for (const char c : whole)
        if (at < part.size() && part[at] == c)
            ++at;
    return at == part.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hvk;
    if (size < 1)
        return 0;
    // The first byte is the length of the code, the rest the text.
    const int total = data[0] % 24;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const auto input = readSecureCodeInput(text, total);
    require(isSubsequence(input.code, text), "the code is not taken from the text");
    require(!isValidUtf8(text) || isValidUtf8(input.code), "valid UTF-8 became invalid");
    // Bytes that are no UTF-8 may join into a separator once a blank between them goes.
    require(!isValidUtf8(text) || readSecureCodeInput(input.code, total) == input, "a second reading changes the code");
    require(input.tooLong == (characterCount(input.code) > static_cast<std::size_t>(total)), "wrong length verdict");
    return 0;
}
