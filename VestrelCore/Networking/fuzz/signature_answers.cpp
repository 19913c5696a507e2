// The answer of "sign/initiate" as the shared decoder reads it: any text decodes or fails with a
// decoding error, without a crash; a decoded answer's token types are among the known ones.
#include "VestrelCore/Networking/TransactionSigning.h"
#include "json/DecodingError.h"
#include "json/JSONDecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    try {
        auto answer = hvk::JSONDecoder::shared().decode<hvk::SignatureInitiateResponseBody>(input);
        if (hvk::tokenType(hvk::rawValue(answer.tokenType)) != answer.tokenType) {
            std::fprintf(stderr, "signature_answers: token type without its raw value\n");
            std::abort();
        }
    } catch (const hvk::DecodingError&) {
    }
    return 0;
}
