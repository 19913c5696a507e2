// What the IAM hands the device-token login: a device-token answer, whose challenge, when there is
// one, is signed into a token. Each answer is read or refused without a crash.
#include "VestrelAuthenticationCore/ZezizodAPI.h"
#include "VestrelZezizodTwoAppAuth/ECCGenerator.h"
#include "VestrelZezizodTwoAppAuth/ZezizodTwoAppModels.h"
#include "security/Keys.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto key = hvk::SecKey::of(hvk::PrivateKey::generate(hvk::KeyType::ecSecPrimeRandom, 256));
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    try {
        const auto answer = hvk::ZezizodAPI::decoder().decode<hvk::DeviceTokenResponse>(input);
        (void)answer.firstErrorCode();
        if (answer.data && answer.data->attributes && answer.data->attributes->challenge)
            (void)hvk::ECCGenerator().generateJWT(*answer.data->attributes->challenge, key);
    } catch (const hvk::DecodingError&) {
    }
    return 0;
}
