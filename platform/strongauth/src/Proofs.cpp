#include "Proofs.h"

#include "OneTimePassword.h"
#include "security/Digest.h"

namespace hvk::strongauth {
namespace {

void appendField(std::string& message, std::string_view field) {
    message += std::to_string(field.size());
    message += ':';
    message += field;
}

} // namespace

std::string canonicalExtraInfo(const StrongAuthExtraInfo& extraInfo) {
    std::string text;
    for (const auto& [key, value] : extraInfo) {
        appendField(text, key);
        appendField(text, value);
    }
    return text;
}

Data answerProof(ByteView secret, std::string_view purpose, std::initializer_list<std::string_view> fields) {
    std::string message;
    appendField(message, purpose);
    for (auto field : fields)
        appendField(message, field);
    return hmacSHA256(secret, byteView(message));
}

std::string offlineVerificationCode(ByteView secret, std::string_view nonce,
                                    const StrongAuthExtraInfo& extraInfo) {
    std::string challenge;
    appendField(challenge, nonce);
    appendField(challenge, canonicalExtraInfo(extraInfo));
    const auto digest = SHA256::hash(challenge).bytes();
    std::uint64_t factor = 0;
    for (std::size_t i = 0; i < 8; ++i)
        factor = (factor << 8) | digest[i];
    return hotp(secret, factor, offlineCodeDigits, OtpHash::sha256);
}

} // namespace hvk::strongauth
