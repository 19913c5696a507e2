/*
 * Each request struct describes its JSON body through a codingKeys table or a hand-written encode.
 * The three answer structs implement TolvoResponse, so code that receives an answer can look at
 * the refusal and the session state without knowing which call produced it. The fields specific to
 * one call, such as certificates, a session identifier or a token, stay optional beside those two.
 * Both the refusal and the session state may be absent, so a reader has to test them before use.
 * The texts of SessionState are tied to its cases by the RawValues table at the end.
 */
#pragma once
// The bodies the two-app device exchanges with its Tolvo authentication back-end: the activation,
// login and reactivation requests and answers, and the refusal and session state every answer may
// carry. Keys are written exactly as named here; answers are read with a plain decoder.
#include "VestrelAuthenticationCore/Activation/DeviceInfo.h"
#include "foundation/UUID.h"
#include "json/Coding.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

/// The back-end's refusal.
struct TolvoException {
    /// The refusal numbers the client knows; every other number is `unknown`.
    enum class Code { c100, c101, c102, c105, c201, c202, c203, c204, unknown };

    // The number is kept as received, so a refusal that classifies as unknown can still be
    // reported with its real code.
    std::int64_t code = 0;
    std::optional<std::string> message;
    std::int64_t status = 0;

    // Worked out from code on every call instead of being stored, so the two cannot disagree after
    // code is changed.
    Code classifiedCode() const { return classify(code); }
    static Code classify(std::int64_t code);

    // The classification is left out of the table: only the raw number travels in the JSON.
    static constexpr auto codingKeys =
        json::keys(json::key("code", &TolvoException::code), json::key("message", &TolvoException::message),
                   json::key("status", &TolvoException::status));
    // Compares the raw numbers, so two refusals with different codes are unequal even when both
    // classify as unknown.
    friend bool operator==(const TolvoException&, const TolvoException&) = default;
};

// A new case also needs a row in the RawValues table below, which holds its text.
enum class SessionState {
    activationSuccess,
    activationFailure,
    authenticationFailure,
    authenticationSuccess
};

/// The case written exactly as `text` (case-sensitive), or none.
std::optional<SessionState> sessionState(std::string_view text);
std::string_view rawValue(SessionState state);

/// What every answer of the back-end carries.
class TolvoResponse {
public:
    // Virtual so that an answer deleted through a TolvoResponse pointer runs the destructor of its
    // concrete struct.
    virtual ~TolvoResponse() = default;
    virtual const std::optional<TolvoException>& exception() const = 0;
    virtual const std::optional<SessionState>& sessionState() const = 0;
};

struct TolvoActivationRequest {
    struct Item {
        std::string publicKey;
        /// Written as null when absent, never left out.
        std::optional<std::string> password;
        // Item has no codingKeys table, so a field added to it is written only if this function
        // writes it.
        void encode(json::KeyedEncodingContainer& container) const;
    };
    DeviceInfo device;
    // A list, so one activation can submit several public keys, each with its own optional
    // password.
    std::vector<Item> publicKeyData;
    static constexpr auto codingKeys =
        json::keys(json::key("device", &TolvoActivationRequest::device),
                   json::key("publicKeyData", &TolvoActivationRequest::publicKeyData));
};

struct CertificateData {
    std::string publicKeySha256;
    std::string certificate;
    static constexpr auto codingKeys =
        json::keys(json::key("publicKeySha256", &CertificateData::publicKeySha256),
                   json::key("certificate", &CertificateData::certificate));
    friend bool operator==(const CertificateData&, const CertificateData&) = default;
};

struct TolvoActivationResponse final : TolvoResponse {
    // Optional around the vector keeps "no list" apart from "an empty list"; test for presence
    // before iterating.
    std::optional<std::vector<CertificateData>> certificateData;
    // The trailing underscore is needed because the accessor already has the plain name, and C++
    // allows no data member and function of the same name in one class. The codingKeys table maps
    // the field back to the key without underscore.
    std::optional<TolvoException> exception_;
    std::optional<SessionState> sessionState_;

    const std::optional<TolvoException>& exception() const override { return exception_; }
    const std::optional<SessionState>& sessionState() const override { return sessionState_; }
    static constexpr auto codingKeys =
        json::keys(json::key("certificateData", &TolvoActivationResponse::certificateData),
                   json::key("exception", &TolvoActivationResponse::exception_),
                   json::key("sessionState", &TolvoActivationResponse::sessionState_));
};

struct TolvoLoginRequest {
    DeviceInfo device;
    /// The app PIN; empty (not null) for a biometric login.
    std::string password;
    static constexpr auto codingKeys = json::keys(json::key("device", &TolvoLoginRequest::device),
                                                  json::key("password", &TolvoLoginRequest::password));
};

struct TolvoLoginResponse final : TolvoResponse {
    // Empty when the answer names no session, so check it before using the login as an open
    // session.
    std::optional<UUID> sessionUuid;
    std::optional<TolvoException> exception_;
    std::optional<SessionState> sessionState_;

    const std::optional<TolvoException>& exception() const override { return exception_; }
    const std::optional<SessionState>& sessionState() const override { return sessionState_; }
    /// By hand: the session identifier must be a UUID in its 8-4-4-4-12 text.
    static TolvoLoginResponse decode(json::KeyedDecodingContainer& container);
};

struct TolvoReactivationRequest {
    static constexpr std::string_view reactivationScope = "MOBILE_DEVICE_REACTIVATION";
    DeviceInfo device;
    std::string password;
    // A fresh request already asks for the reactivation scope; assigning to this vector replaces
    // that default, while push_back adds to it.
    std::vector<std::string> scopes{std::string(reactivationScope)};
    static constexpr auto codingKeys = json::keys(json::key("device", &TolvoReactivationRequest::device),
                                                  json::key("password", &TolvoReactivationRequest::password),
                                                  json::key("scopes", &TolvoReactivationRequest::scopes));
};

struct TolvoReactivationResponse final : TolvoResponse {
    std::optional<std::string> token;
    std::optional<TolvoException> exception_;
    std::optional<SessionState> sessionState_;

    const std::optional<TolvoException>& exception() const override { return exception_; }
    const std::optional<SessionState>& sessionState() const override { return sessionState_; }
    static constexpr auto codingKeys =
        json::keys(json::key("token", &TolvoReactivationResponse::token),
                   json::key("exception", &TolvoReactivationResponse::exception_),
                   json::key("sessionState", &TolvoReactivationResponse::sessionState_));
};

} // namespace hvk

// Stands after the enum and outside hvk because it names both with full qualification. It has to
// be visible before anything instantiates RawValues for SessionState, so keep it in this header.
// The pairs link case and text, for example activationSuccess with "ACTIVATION_SUCCESS".
template <> struct hvk::json::RawValues<hvk::SessionState> {
    static constexpr std::array cases{
        std::pair{hvk::SessionState::activationSuccess, std::string_view("ACTIVATION_SUCCESS")},
        std::pair{hvk::SessionState::activationFailure, std::string_view("ACTIVATION_FAILURE")},
        std::pair{hvk::SessionState::authenticationFailure, std::string_view("AUTHENTICATION_FAILURE")},
        std::pair{hvk::SessionState::authenticationSuccess, std::string_view("AUTHENTICATION_SUCCESS")},
    };
};
