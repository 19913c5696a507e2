/*
 * Maps between the service's JSON and typed values: numeric exception codes, session state texts,
 * activation items and login responses. Unfamiliar exception codes are tolerated as a value of
 * their own, whereas a malformed session identifier is reported as corrupted data.
 */
#include "VestrelTolvoTwoAppAuth/TolvoTwoAppModels.h"

namespace hvk {

// A code outside the list never fails: 105 gives c105, while 103 gives unknown.
TolvoException::Code TolvoException::classify(std::int64_t code) {
    switch (code) {
    case 100:
        return Code::c100;
    case 101:
        return Code::c101;
    case 102:
        return Code::c102;
    case 105:
        return Code::c105;
    case 201:
        return Code::c201;
    case 202:
        return Code::c202;
    case 203:
        return Code::c203;
    case 204:
        return Code::c204;
    default:
        return Code::unknown;
    }
}

std::optional<SessionState> sessionState(std::string_view text) {
    return json::enumFromRawValue<SessionState>(text);
}

std::string_view rawValue(SessionState state) {
    return json::rawValue(state);
}

void TolvoActivationRequest::Item::encode(json::KeyedEncodingContainer& container) const {
    container.encode("publicKey", publicKey);
    // A missing password is written as an explicit null, so the key is present in either case.
    if (password)
        container.encode("password", *password);
    else
        container.encodeNil("password");
}

TolvoLoginResponse TolvoLoginResponse::decode(json::KeyedDecodingContainer& container) {
    TolvoLoginResponse response;
    if (auto text = container.decodeIfPresent<std::string>("sessionUuid")) {
        // An absent identifier is accepted and stays empty; a text such as "abc" is present but no
        // UUID and is reported.
        response.sessionUuid = UUID::parse(*text);
        if (!response.sessionUuid)
            container.fail(DecodingError::Kind::dataCorrupted, "sessionUuid",
                           "the session identifier is not a UUID");
    }
    response.exception_ = container.decodeIfPresent<TolvoException>("exception");
    response.sessionState_ = container.decodeIfPresent<SessionState>("sessionState");
    return response;
}

} // namespace hvk
