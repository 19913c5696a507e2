// Answers of the IAM back-end as the client decodes them. Any text decodes or fails with a decoding
// error, without a crash; the answers that also encode give back an equal value when their own
// encoding is decoded again.
#include "VestrelAuthenticationCore/ZezizodAPI.h"
#include "VestrelAuthenticationCore/ZezizodMessages.h"
#include "VestrelAuthenticationCore/ZezizodResponseModels.h"
#include "json/JSONEncoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

template <class T> void decodeOnly(std::string_view input) {
    try {
        auto answer = hvk::ZezizodAPI::decoder().decode<T>(input);
        (void)answer.firstErrorCode();
        if (auto code = answer.firstErrorCode())
            (void)hvk::ZezizodAPIError::fromErrorCode(*code);
    } catch (const hvk::DecodingError&) {
    }
}

template <class T> void roundTrip(std::string_view input) {
    T answer;
    try {
        answer = hvk::ZezizodAPI::decoder().decode<T>(input);
    } catch (const hvk::DecodingError&) {
        return;
    }
    std::string encoded;
    try {
        encoded = hvk::JSONEncoder().encode(answer);
    } catch (const hvk::EncodingError&) {
        return; // text that is not UTF-8 inside a string is refused by the encoder
    }
    T again;
    try {
        again = hvk::ZezizodAPI::decoder().decode<T>(encoded);
    } catch (const hvk::DecodingError& error) {
        std::fprintf(stderr, "zezizod_answers: own encoding does not decode: %s\n%s\n", error.what(), encoded.c_str());
        std::abort();
    }
    if (!(again == answer)) {
        std::fprintf(stderr, "zezizod_answers: round trip changed the answer\n%s\n", encoded.c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    roundTrip<hvk::ZezizodAuthenticationResponse>(input);
    roundTrip<hvk::AppUpdateZezizodResponse>(input);
    roundTrip<hvk::RetrieveTermsResponse>(input);
    decodeOnly<hvk::MaintenanceZezizodResponse>(input);
    decodeOnly<hvk::Zezizod2FADevicesResponse>(input);
    decodeOnly<hvk::Zezizod2FAActivationChallengeResponse>(input);
    decodeOnly<hvk::ZezizodDeviceActivationResponse>(input);
    decodeOnly<hvk::ZezizodDeviceDeletionResponse>(input);
    return 0;
}
