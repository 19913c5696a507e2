#pragma once
// What the device and the service both compute from an account's secret: the HMAC that proves an answer
// came from the enrolled device, and the verification code of an offline challenge.
#include "security/Bytes.h"
#include "strongauth/StrongAuthTypes.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace hvk::strongauth {

/// HMAC-SHA256 under `secret` of the length-prefixed `purpose` and `fields`, so no two field lists
/// give the same message.
Data answerProof(ByteView secret, std::string_view purpose, std::initializer_list<std::string_view> fields);
/// The same for a list of extra-info rows, as one field.
std::string canonicalExtraInfo(const StrongAuthExtraInfo& extraInfo);

/// Six digits: HOTP-SHA256 of the account secret with a moving factor taken from the SHA-256 of the
/// challenge's nonce and its extra info, so altered rows give another code.
std::string offlineVerificationCode(ByteView secret, std::string_view nonce,
                                    const StrongAuthExtraInfo& extraInfo);

inline constexpr int offlineCodeDigits = 6;

} // namespace hvk::strongauth
