// Answers of the IAM back-end as the client decodes them. Any text decodes or fails with a decoding
// error, without a crash; decoding the text agrees with decoding its free-form value (an equal
// answer, or the same kind of error), and every answer's own encoding decodes again and encodes to
// the same text once more, which decodes to an equal answer.
#include "FuzzRequire.h"
#include "VestrelAuthenticationCore/ZezizodAPI.h"
#include "VestrelAuthenticationCore/ZezizodMessages.h"
#include "VestrelAuthenticationCore/ZezizodResponseModels.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"
#include "json/JSONValue.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

void require(bool condition, const char* what, std::string_view input) {
    hvk::fuzzing::require(condition, "zezizod_answers", what, input);
}

template <class T> void roundTrip(std::string_view input) {
    std::optional<T> answer, fromTree;
    std::optional<hvk::DecodingError::Kind> textError, treeError;
    try {
        answer = hvk::ZezizodAPI::decoder().decode<T>(input);
    } catch (const hvk::DecodingError& error) {
        textError = error.kind();
    }
    hvk::JSONValue tree;
    try {
        tree = hvk::ZezizodAPI::decoder().decode<hvk::JSONValue>(input);
    } catch (const hvk::DecodingError&) {
        require(!answer, "an answer decodes from text that is no JSON", input);
        return;
    }
    try {
        fromTree = hvk::ZezizodAPI::decoder().decode<T>(tree);
    } catch (const hvk::DecodingError& error) {
        treeError = error.kind();
    }
    require(answer.has_value() == fromTree.has_value() && textError == treeError,
            "text and tree decoding disagree", input);
    if (!answer)
        return;
    require(*answer == *fromTree, "text and tree decoding give different answers", input);
    if (auto code = answer->firstErrorCode())
        (void)hvk::ZezizodAPIError::fromErrorCode(*code);
    // Written as the back-end writes dates (ISO 8601), which drops fractions of seconds: the first
    // round may change a date, from then on the text is stable.
    static const hvk::JSONEncoder encoder(hvk::JSONEncoder::DateEncodingStrategy::iso8601());
    std::string encoded;
    try {
        encoded = encoder.encode(*answer);
    } catch (const hvk::EncodingError&) {
        return; // text that is not UTF-8 inside a string is refused by the encoder
    }
    std::optional<T> again;
    try {
        again = hvk::ZezizodAPI::decoder().decode<T>(encoded);
    } catch (const hvk::DecodingError& error) {
        std::fprintf(stderr, "zezizod_answers: own encoding does not decode: %s\n%s\n", error.what(),
                     encoded.c_str());
        std::abort();
    }
    const std::string encodedAgain = encoder.encode(*again);
    require(encodedAgain == encoded, "encoding is not stable", encoded);
    require(hvk::ZezizodAPI::decoder().decode<T>(encodedAgain) == *again, "the re-decoded answer changed",
            encoded);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    roundTrip<hvk::ZezizodAuthenticationResponse>(input);
    roundTrip<hvk::AppUpdateZezizodResponse>(input);
    roundTrip<hvk::RetrieveTermsResponse>(input);
    roundTrip<hvk::MaintenanceZezizodResponse>(input);
    roundTrip<hvk::Zezizod2FADevicesResponse>(input);
    roundTrip<hvk::Zezizod2FAActivationChallengeResponse>(input);
    roundTrip<hvk::ZezizodDeviceActivationResponse>(input);
    roundTrip<hvk::ZezizodDeviceDeletionResponse>(input);
    return 0;
}
