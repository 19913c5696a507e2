/*
 * Models the back-end's JSON answers as plain structs whose codingKeys tables drive the mapping.
 * ZezizodDocument is the generic envelope, and its constraints offer the step and terms readers
 * only where the plugged-in parts have the members they read. The second-factor and device answers
 * are separate structs without "meta", but they carry the same errors member and firstErrorCode(),
 * which is what PossibleErrorsResponse asks for. Error codes stay text inside an answer; the
 * raw-value table turns them into AuthenticationResponseErrorCode and back.
 */
#pragma once
// The answers of the IAM back-end: a JSON:API document of "meta", "data" and "errors", the error
// list with its codes, the authentication answer and the second-factor and device answers. Keys are
// matched exactly; a required key that is missing or null, an unknown step code or a list element
// that fails makes the whole answer fail.
#include "VestrelAuthenticationCore/AuthenticationCodes.h"
#include "json/Coding.h"
#include "json/CodingKeys.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hvk {

// Every member is optional, so an error object that carries only {"code": "USER_LOCKED"} still
// decodes, with id and status left empty.
struct ZezizodAuthenticationFlowErrorResponse {
    std::optional<std::string> id;
    std::optional<std::int64_t> status;
    /// Kept as text: an unknown code is no decoding failure.
    std::optional<std::string> code;

    static constexpr auto codingKeys =
        json::keys(json::key("id", &ZezizodAuthenticationFlowErrorResponse::id),
                   json::key("status", &ZezizodAuthenticationFlowErrorResponse::status),
                   json::key("code", &ZezizodAuthenticationFlowErrorResponse::code));
    friend bool operator==(const ZezizodAuthenticationFlowErrorResponse&,
                           const ZezizodAuthenticationFlowErrorResponse&) = default;
};

using ZezizodErrors = std::optional<std::vector<ZezizodAuthenticationFlowErrorResponse>>;

/// The "code" of the first error; none without errors or when the first one has no code.
inline std::optional<std::string> firstErrorCode(const ZezizodErrors& errors) {
    // Calling front() on an empty list is undefined, so a missing list and an empty one are both
    // ruled out before the first error is read.
    if (!errors || errors->empty())
        return std::nullopt;
    // Later errors are not searched: if the first has no code and the second has "USER_LOCKED",
    // the result is none.
    return errors->front().code;
}

/// The JSON:API document most answers share: "meta", "data" and "errors", each optional. The
/// step and terms readers exist where the document's parts carry them.
template <class Meta, class Content> struct ZezizodDocument {
    // Absent when the answer has no "meta"; the readers below test it before they look inside.
    std::optional<Meta> meta;
    // For list content there are two empty states: a missing "data" leaves this without a value,
    // while "data": [] gives a value that is an empty list. Code that wants the first element has
    // to rule out both, as termsText() does.
    std::optional<Content> data;
    ZezizodErrors errors;

    static constexpr auto codingKeys = json::keys(json::key("meta", &ZezizodDocument::meta),
                                                  json::key("data", &ZezizodDocument::data),
                                                  json::key("errors", &ZezizodDocument::errors));
    // The hvk:: prefix is needed: inside the class the member of the same name hides the free
    // function, and an unqualified call with an argument would not compile.
    std::optional<std::string> firstErrorCode() const { return hvk::firstErrorCode(errors); }

    /// The step of "meta" when it names one, else that of the data's attributes, else none; a
    /// "nextStep" member is never consulted.
    std::optional<NextAuthStep> nextAuthStep() const
        requires requires(const Meta& m, const Content& c) {
            // These two expressions only have to compile; they are not evaluated. Meta must have a
            // nextAuthStep and Content an attributes member. A vector has no attributes, so
            // documents whose data is a list do not have this reader.
            m.nextAuthStep;
            c.attributes;
        }
    {
        // A "meta" without a step does not end the search. With a meta that has only a type and
        // attributes that name USERNAME_REQUIRED, the result is USERNAME_REQUIRED; if meta names a
        // step too, that one wins.
        if (meta && meta->nextAuthStep)
            return meta->nextAuthStep;
        // Both branches below dereference data, so its absence has to be settled first.
        if (!data)
            return std::nullopt;
        // Decided at compile time by the type of attributes. ZezizodAuthenticationResponseData
        // holds them as an optional, so the arrow compiles and this branch is taken; ZezizodData
        // holds them as a plain member, the arrow does not compile, and the other branch is used.
        if constexpr (requires { data->attributes->nextAuthStep; }) {
            if (data->attributes)
                return data->attributes->nextAuthStep;
            return std::nullopt;
        } else {
            // The attributes are certain to exist here. Their step may be a plain value, as in the
            // version answer, or an optional; both convert to the return type.
            return data->attributes.nextAuthStep;
        }
    }

    /// The "disclaimerText" of the first element's attributes; none when there is none.
    std::optional<std::string> termsText() const
        requires requires(const Content& c) { c.front().attributes->disclaimerText; }
    {
        // The order matters, since each test makes the next one valid: data must exist before
        // empty() is asked, and the list must have an element before front() is used.
        if (!data || data->empty() || !data->front().attributes)
            return std::nullopt;
        // Can still be none, because the text itself is optional within the attributes.
        return data->front().attributes->disclaimerText;
    }

    // Compares member by member, so comparing two documents needs an equality on Meta and on
    // Content; the structs used as parts declare their own for this.
    friend bool operator==(const ZezizodDocument&, const ZezizodDocument&) = default;
};

/// A decodable answer whose error list the request layer reads.
template <class T>
concept PossibleErrorsResponse = json::Model<T> && requires(const T& answer) {
    { answer.errors } -> std::convertible_to<ZezizodErrors>;
    { answer.firstErrorCode() } -> std::same_as<std::optional<std::string>>;
};

/// An answer that names the next authentication step.
template <class T>
concept NextStepProvider = requires(const T& answer) {
    { answer.nextAuthStep() } -> std::same_as<std::optional<NextAuthStep>>;
};

// The names here are the client's; the texts on the wire stand in the RawValues table below. A new
// case needs a pair there too, or it has no text to be matched by.
enum class AuthenticationResponseErrorCode {
    authenticationFailed,
    authMethodInactive,
    captchaCheckFailed,
    clientCertificateMissing,
    crontoDeviceAlreadyExists,
    crontoOtpWrong,
    concurrentAccess,
    csrfHeaderMissing,
    existingPasswordWrong,
    flowStartNotAllowed,
    flowSessionExpired,
    flowDisabled,
    gotoFailed,
    invalidRequestFormat,
    noValidToken,
    mtanOtpWrong,
    technicalIdPinWrong,
    passwordPolicyViolated,
    pinPolicyViolated,
    unexpectedCall,
    userInvalid,
    userLocked,
    userNotFound,
    userNotUnique,
    userRoleMissing,
    userTemporarilyLocked,
    usernamePasswordWrong,
    validationFailed,
    techClientNotFound,
    deviceTokenResponseRequired,
    updateRequired,
};

// This specialisation must be declared before anything uses the raw values of the enum, so it
// stays between the enum and the two functions that rely on it.
template <> struct json::RawValues<AuthenticationResponseErrorCode> {
    using C = AuthenticationResponseErrorCode;
    // Read in both directions: userLocked gives "USER_LOCKED", and "USER_LOCKED" gives userLocked.
    // Each text may therefore appear only once. The array's length is deduced from the entries, so
    // adding a pair needs no count to be changed.
    static constexpr std::array cases{
        std::pair{C::authenticationFailed, std::string_view("AUTHENTICATION_FAILED")},
        std::pair{C::authMethodInactive, std::string_view("AUTH_METHOD_INACTIVE")},
        std::pair{C::captchaCheckFailed, std::string_view("CAPTCHA_CHECK_FAILED")},
        std::pair{C::clientCertificateMissing, std::string_view("CLIENT_CERTIFICATE_MISSING")},
        std::pair{C::crontoDeviceAlreadyExists, std::string_view("CRONTO_DEVICE_ALREADY_EXISTS")},
        std::pair{C::crontoOtpWrong, std::string_view("CRONTO_OTP_WRONG")},
        std::pair{C::concurrentAccess, std::string_view("CONCURRENT_ACCESS")},
        std::pair{C::csrfHeaderMissing, std::string_view("CSRF_HEADER_MISSING")},
        std::pair{C::existingPasswordWrong, std::string_view("EXISTING_PASSWORD_WRONG")},
        std::pair{C::flowStartNotAllowed, std::string_view("FLOW_START_NOT_ALLOWED")},
        std::pair{C::flowSessionExpired, std::string_view("FLOW_SESSION_EXPIRED")},
        std::pair{C::flowDisabled, std::string_view("FLOW_DISABLED")},
        std::pair{C::gotoFailed, std::string_view("GOTO_FAILED")},
        std::pair{C::invalidRequestFormat, std::string_view("INVALID_REQUEST_FORMAT")},
        std::pair{C::noValidToken, std::string_view("NO_VALID_TOKEN")},
        std::pair{C::mtanOtpWrong, std::string_view("MTAN_OTP_WRONG")},
        std::pair{C::technicalIdPinWrong, std::string_view("TECHNICAL_ID_PIN_WRONG")},
        std::pair{C::passwordPolicyViolated, std::string_view("PASSWORD_POLICY_VIOLATED")},
        std::pair{C::pinPolicyViolated, std::string_view("PIN_POLICY_VIOLATED")},
        std::pair{C::unexpectedCall, std::string_view("UNEXPECTED_CALL")},
        std::pair{C::userInvalid, std::string_view("USER_INVALID")},
        std::pair{C::userLocked, std::string_view("USER_LOCKED")},
        std::pair{C::userNotFound, std::string_view("USER_NOT_FOUND")},
        std::pair{C::userNotUnique, std::string_view("USER_NOT_UNIQUE")},
        std::pair{C::userRoleMissing, std::string_view("USER_ROLE_MISSING")},
        std::pair{C::userTemporarilyLocked, std::string_view("USER_TEMPORARILY_LOCKED")},
        std::pair{C::usernamePasswordWrong, std::string_view("USERNAME_PASSWORD_WRONG")},
        std::pair{C::validationFailed, std::string_view("VALIDATION_FAILED")},
        std::pair{C::techClientNotFound, std::string_view("TECH_CLIENT_NOT_FOUND")},
        std::pair{C::deviceTokenResponseRequired, std::string_view("DEVICE_TOKEN_RESPONSE_REQUIRED")},
        std::pair{C::updateRequired, std::string_view("UPDATE_REQUIRED")},
    };
};

inline std::string_view rawValue(AuthenticationResponseErrorCode code) { return json::rawValue(code); }
// The result is optional because the server's text may match no entry of the table; a caller has
// to handle that case.
inline std::optional<AuthenticationResponseErrorCode> authenticationResponseErrorCode(std::string_view raw) {
    return json::enumFromRawValue<AuthenticationResponseErrorCode>(raw);
}

// Serves as "meta" of both the authentication answer and the terms answer. The type is required
// once "meta" is present, while an answer without any "meta" is still valid.
struct ZezizodAuthenticationResponseMeta {
    std::optional<NextAuthStep> nextAuthStep;
    std::string type;
    // Has three states: the server allows resending, forbids it, or says nothing. Testing the
    // optional itself only tells whether the server said anything; the answer is the value inside.
    std::optional<bool> resendPossible;

    static constexpr auto codingKeys =
        json::keys(json::key("nextAuthStep", &ZezizodAuthenticationResponseMeta::nextAuthStep),
                   json::key("type", &ZezizodAuthenticationResponseMeta::type),
                   json::key("resendPossible", &ZezizodAuthenticationResponseMeta::resendPossible));
    friend bool operator==(const ZezizodAuthenticationResponseMeta&,
                           const ZezizodAuthenticationResponseMeta&) = default;
};

// Every member is optional, so one struct can take answers that fill different members, and an
// empty attributes object decodes too. Code that needs a particular member must test for it.
struct ZezizodAuthResponseDataAttributes {
    std::optional<NextAuthStep> nextAuthStep;
    /// A second step member the server may send; never read as the next step.
    std::optional<NextAuthStep> nextStep;
    std::optional<std::string> authUri;
    std::optional<std::string> appDeviceActivationUrl;
    std::optional<AuthContextData> contextData;
    // What ZezizodDocument::termsText() returns, taken from the first element of the terms answer.
    std::optional<std::string> disclaimerText;
    std::optional<std::string> phoneNumber;

    using A = ZezizodAuthResponseDataAttributes;
    static constexpr auto codingKeys = json::keys(
        json::key("nextAuthStep", &A::nextAuthStep), json::key("nextStep", &A::nextStep),
        json::key("authUri", &A::authUri), json::key("appDeviceActivationUrl", &A::appDeviceActivationUrl),
        json::key("contextData", &A::contextData), json::key("disclaimerText", &A::disclaimerText),
        json::key("phoneNumber", &A::phoneNumber));
    friend bool operator==(const A&, const A&) = default;
};

// Looser than ZezizodData below: id and attributes may be missing. This optional attributes member
// is what selects the first branch in ZezizodDocument::nextAuthStep().
struct ZezizodAuthenticationResponseData {
    std::optional<std::string> id;
    std::string type;
    std::optional<ZezizodAuthResponseDataAttributes> attributes;

    static constexpr auto codingKeys =
        json::keys(json::key("id", &ZezizodAuthenticationResponseData::id),
                   json::key("type", &ZezizodAuthenticationResponseData::type),
                   json::key("attributes", &ZezizodAuthenticationResponseData::attributes));
    friend bool operator==(const ZezizodAuthenticationResponseData&,
                           const ZezizodAuthenticationResponseData&) = default;
};

using ZezizodAuthenticationResponse = ZezizodDocument<ZezizodAuthenticationResponseMeta, ZezizodAuthenticationResponseData>;

/// The resource object of the second-factor and device answers: every member required.
template <class Attributes> struct ZezizodData {
    // The strictness applies only when the object is there. The answers that use this template
    // hold it in an optional "data", so an answer with nothing but "errors" still decodes.
    std::string id;
    std::string type;
    Attributes attributes;

    static constexpr auto codingKeys = json::keys(json::key("id", &ZezizodData::id),
                                                  json::key("type", &ZezizodData::type),
                                                  json::key("attributes", &ZezizodData::attributes));
    friend bool operator==(const ZezizodData&, const ZezizodData&) = default;
};

// Carries a single resource and has no step reader, so it meets PossibleErrorsResponse but not
// NextStepProvider.
struct Zezizod2FAActivationChallengeResponse {
    struct Attribute {
        std::string activationQrCode;
        static constexpr auto codingKeys = json::keys(json::key("activationQrCode", &Attribute::activationQrCode));
        friend bool operator==(const Attribute&, const Attribute&) = default;
    };
    // Empty when the server sent no "data", as an answer made up of errors may do; test it before
    // reading the QR code text.
    std::optional<ZezizodData<Attribute>> data;
    ZezizodErrors errors;

    static constexpr auto codingKeys =
        json::keys(json::key("data", &Zezizod2FAActivationChallengeResponse::data),
                   json::key("errors", &Zezizod2FAActivationChallengeResponse::errors));
    // Qualified for the same reason as in ZezizodDocument: the member hides the free function.
    std::optional<std::string> firstErrorCode() const { return hvk::firstErrorCode(errors); }
    friend bool operator==(const Zezizod2FAActivationChallengeResponse&,
                           const Zezizod2FAActivationChallengeResponse&) = default;
};

struct Zezizod2FADevicesResponse {
    struct Attributtes {
        std::string displayName;
        static constexpr auto codingKeys = json::keys(json::key("displayName", &Attributtes::displayName));
        friend bool operator==(const Attributtes&, const Attributtes&) = default;
    };
    // An empty list means the server named no device, while no value means it sent no "data" at
    // all; the two compare as different.
    std::optional<std::vector<ZezizodData<Attributtes>>> data;
    ZezizodErrors errors;

    static constexpr auto codingKeys = json::keys(json::key("data", &Zezizod2FADevicesResponse::data),
                                                  json::key("errors", &Zezizod2FADevicesResponse::errors));
    std::optional<std::string> firstErrorCode() const { return hvk::firstErrorCode(errors); }
    friend bool operator==(const Zezizod2FADevicesResponse&, const Zezizod2FADevicesResponse&) = default;
};

/// The device activation and deletion answers, which differ only in their type.
template <class Tag> struct ZezizodDeviceStepResponse {
    // Here the step arrives as "nextStep" and is the one that counts, whereas ZezizodDocument
    // ignores a member of that name. The reader is called nextStep() as well, so these answers do
    // not satisfy NextStepProvider.
    struct Attributes {
        std::optional<NextAuthStep> nextStep;
        static constexpr auto codingKeys = json::keys(json::key("nextStep", &Attributes::nextStep));
        friend bool operator==(const Attributes&, const Attributes&) = default;
    };
    std::optional<ZezizodData<Attributes>> data;
    ZezizodErrors errors;

    static constexpr auto codingKeys = json::keys(json::key("data", &ZezizodDeviceStepResponse::data),
                                                  json::key("errors", &ZezizodDeviceStepResponse::errors));
    std::optional<std::string> firstErrorCode() const { return hvk::firstErrorCode(errors); }
    /// The "nextStep" of the data's attributes; none without data.
    std::optional<NextAuthStep> nextStep() const { return data ? data->attributes.nextStep : std::nullopt; }
    friend bool operator==(const ZezizodDeviceStepResponse&, const ZezizodDeviceStepResponse&) = default;
};

// The tags hold nothing and ZezizodDeviceStepResponse never uses its parameter. They only make the
// two answers distinct types, so an activation answer cannot be passed where a deletion answer is
// expected.
struct DeviceActivationTag {};
struct DeviceDeletionTag {};
using ZezizodDeviceActivationResponse = ZezizodDeviceStepResponse<DeviceActivationTag>;
using ZezizodDeviceDeletionResponse = ZezizodDeviceStepResponse<DeviceDeletionTag>;

} // namespace hvk
