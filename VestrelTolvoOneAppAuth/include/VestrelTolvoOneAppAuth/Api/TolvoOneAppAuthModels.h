/*
 * Each body is a plain struct with a compile-time table that pairs JSON keys with its fields, and
 * with field-by-field equality. Enrolment, login and migration follow one pattern: the create
 * answer issues an attempt id, and the later requests of that flow send it back. The version
 * answer stands alone.
 */
#pragma once
// The bodies of the one-app back-end's calls: requests that the app only encodes and answers that
// it only decodes. Keys are the field names; every field is required.
#include "json/CodingKeys.h"

#include <cstdint>
#include <string>

namespace hvk {

// Requests.

struct EnrollmentAttemptCreateRequest {
    /// SHA-256 of the activation code's UTF-8 bytes, 64 upper-case hexadecimal digits.
    std::string activationCodeHash;
    /// DER SubjectPublicKeyInfo of the enrolment's device key, standard base64.
    std::string publicKey;
    // The compiler checks the field pointers but not the key texts, so a misspelt key shows up
    // only against the back-end. A new field needs its own entry here.
    static constexpr auto codingKeys =
        json::keys(json::key("activationCodeHash", &EnrollmentAttemptCreateRequest::activationCodeHash),
                   json::key("publicKey", &EnrollmentAttemptCreateRequest::publicKey));
    // Compares the fields in order of declaration; the static key table takes no part. A new field
    // joins the comparison without a change here.
    friend bool operator==(const EnrollmentAttemptCreateRequest&,
                           const EnrollmentAttemptCreateRequest&) = default;
};

// Carries only the attempt id: the app sends no phone number and gets one back only in masked
// form.
struct EnrollmentAttemptSendConfirmationCodeRequest {
    std::string enrollmentAttemptUuid;
    static constexpr auto codingKeys = json::keys(json::key(
        "enrollmentAttemptUuid", &EnrollmentAttemptSendConfirmationCodeRequest::enrollmentAttemptUuid));
    friend bool operator==(const EnrollmentAttemptSendConfirmationCodeRequest&,
                           const EnrollmentAttemptSendConfirmationCodeRequest&) = default;
};

struct EnrollmentAttemptSubmitConfirmationCodeRequest {
    // The id from `EnrollmentAttemptCreateResponse`, the same one that asked for the code.
    std::string enrollmentAttemptUuid;
    /// As typed: a text, leading zeros kept.
    std::string confirmationCode;
    // The code goes out as a JSON string: "004217" stays six characters, where a number would
    // arrive as 4217.
    static constexpr auto codingKeys = json::keys(
        json::key("enrollmentAttemptUuid",
                  &EnrollmentAttemptSubmitConfirmationCodeRequest::enrollmentAttemptUuid),
        json::key("confirmationCode", &EnrollmentAttemptSubmitConfirmationCodeRequest::confirmationCode));
    friend bool operator==(const EnrollmentAttemptSubmitConfirmationCodeRequest&,
                           const EnrollmentAttemptSubmitConfirmationCodeRequest&) = default;
};

// Can be filled only after the SDK enrolment, which yields the user id; the activation code and
// the SMS code are not repeated.
struct EnrollmentAttemptCompleteRequest {
    std::string enrollmentAttemptUuid;
    /// Of the account that the SDK enrolled.
    std::string userId;
    std::string deviceId;
    static constexpr auto codingKeys = json::keys(
        json::key("enrollmentAttemptUuid", &EnrollmentAttemptCompleteRequest::enrollmentAttemptUuid),
        json::key("userId", &EnrollmentAttemptCompleteRequest::userId),
        json::key("deviceId", &EnrollmentAttemptCompleteRequest::deviceId));
    friend bool operator==(const EnrollmentAttemptCompleteRequest&,
                           const EnrollmentAttemptCompleteRequest&) = default;
};

// Login starts from the device alone; the attempt id exists only once the answer has come.
struct AuthenticationAttemptCreateRequest {
    /// Of the current contract's SDK account.
    std::string deviceId;
    static constexpr auto codingKeys =
        json::keys(json::key("deviceId", &AuthenticationAttemptCreateRequest::deviceId));
    friend bool operator==(const AuthenticationAttemptCreateRequest&,
                           const AuthenticationAttemptCreateRequest&) = default;
};

struct AuthenticationAttemptCompleteRequest {
    // Taken from `AuthenticationAttemptCreateResponse`, so a login is completed under the id it
    // was created with.
    std::string authenticationAttemptUuid;
    /// SHA-256 of the SDK session's id, 64 upper-case hexadecimal digits.
    std::string sessionIdHash;
    // Only the hash of the session id is sent: 32 bytes written as two digits each give the 64
    // characters.
    static constexpr auto codingKeys =
        json::keys(json::key("authenticationAttemptUuid",
                             &AuthenticationAttemptCompleteRequest::authenticationAttemptUuid),
                   json::key("sessionIdHash", &AuthenticationAttemptCompleteRequest::sessionIdHash));
    friend bool operator==(const AuthenticationAttemptCompleteRequest&,
                           const AuthenticationAttemptCompleteRequest&) = default;
};

// Unlike enrolment, migration names the user at creation, because the account already exists. The
// contract whose key signs the call is a separate argument of the service and not part of this
// body.
struct MigrationAttemptCreateRequest {
    std::string userId;
    /// DER SubjectPublicKeyInfo of the migration's device key, standard base64.
    std::string publicKey;
    static constexpr auto codingKeys =
        json::keys(json::key("userId", &MigrationAttemptCreateRequest::userId),
                   json::key("publicKey", &MigrationAttemptCreateRequest::publicKey));
    friend bool operator==(const MigrationAttemptCreateRequest&,
                           const MigrationAttemptCreateRequest&) = default;
};

struct MigrationAttemptCompleteRequest {
    // Comes from `MigrationAttemptCreateResponse`; each migrated user has an attempt of its own.
    std::string migrationAttemptUuid;
    std::string userId;
    std::string deviceId;
    // Same shape as the completion of an enrolment except for the name of the attempt id, so the
    // two bodies are not interchangeable.
    static constexpr auto codingKeys =
        json::keys(json::key("migrationAttemptUuid", &MigrationAttemptCompleteRequest::migrationAttemptUuid),
                   json::key("userId", &MigrationAttemptCompleteRequest::userId),
                   json::key("deviceId", &MigrationAttemptCompleteRequest::deviceId));
    friend bool operator==(const MigrationAttemptCompleteRequest&,
                           const MigrationAttemptCompleteRequest&) = default;
};

// Answers.

struct EnrollmentAttemptCreateResponse {
    // Needed by the three later enrolment requests, so it has to be kept until the attempt is
    // completed or given up.
    std::string enrollmentAttemptUuid;
    // A duration, not a point in time: 90000 means 90 seconds. 64 bits leave room for long spans,
    // where a signed 32-bit count of milliseconds ends after about 24.8 days. The 0 is for objects
    // built in code; it does not stand in for a missing key.
    std::int64_t expiresInMilliseconds = 0;
    static constexpr auto codingKeys = json::keys(
        json::key("enrollmentAttemptUuid", &EnrollmentAttemptCreateResponse::enrollmentAttemptUuid),
        json::key("expiresInMilliseconds", &EnrollmentAttemptCreateResponse::expiresInMilliseconds));
    friend bool operator==(const EnrollmentAttemptCreateResponse&,
                           const EnrollmentAttemptCreateResponse&) = default;
};

struct EnrollmentAttemptSendConfirmationCodeResponse {
    /// The resend timer of the SMS code screen starts from it.
    std::int64_t confirmationCodeSendNextAttemptInMilliseconds = 0;
    /// Masked by the back-end, for display.
    std::string phoneNumberMasked;
    // The wait is also a remaining time in milliseconds, so 30000 allows the next SMS code 30
    // seconds later.
    static constexpr auto codingKeys = json::keys(
        json::key(
            "confirmationCodeSendNextAttemptInMilliseconds",
            &EnrollmentAttemptSendConfirmationCodeResponse::confirmationCodeSendNextAttemptInMilliseconds),
        json::key("phoneNumberMasked", &EnrollmentAttemptSendConfirmationCodeResponse::phoneNumberMasked));
    friend bool operator==(const EnrollmentAttemptSendConfirmationCodeResponse&,
                           const EnrollmentAttemptSendConfirmationCodeResponse&) = default;
};

struct EnrollmentAttemptCompleteResponse {
    // Plain text to the decoder, which does not look at its format.
    std::string certificate;
    static constexpr auto codingKeys =
        json::keys(json::key("certificate", &EnrollmentAttemptCompleteResponse::certificate));
    friend bool operator==(const EnrollmentAttemptCompleteResponse&,
                           const EnrollmentAttemptCompleteResponse&) = default;
};

struct AuthenticationAttemptCreateResponse {
    std::string authenticationAttemptUuid;
    /// Its query items "session_token" and "user_id" name the SDK's login session.
    std::string mobileAuthUri;
    // The URI is decoded as a string only, so text that is no valid URI or lacks the query items
    // still decodes; that shows only when the items are read.
    static constexpr auto codingKeys =
        json::keys(json::key("authenticationAttemptUuid",
                             &AuthenticationAttemptCreateResponse::authenticationAttemptUuid),
                   json::key("mobileAuthUri", &AuthenticationAttemptCreateResponse::mobileAuthUri));
    friend bool operator==(const AuthenticationAttemptCreateResponse&,
                           const AuthenticationAttemptCreateResponse&) = default;
};

struct MigrationAttemptCreateResponse {
    // The only thing the answer adds; user and device for the completion come from the app's side.
    std::string migrationAttemptUuid;
    static constexpr auto codingKeys =
        json::keys(json::key("migrationAttemptUuid", &MigrationAttemptCreateResponse::migrationAttemptUuid));
    friend bool operator==(const MigrationAttemptCreateResponse&,
                           const MigrationAttemptCreateResponse&) = default;
};

// The flags are decoded independently, so a recommended update without an available one is a
// readable answer. A mandatory update has no flag here: it arrives as a refusal of the call, which
// `TolvoAppUpdateCheck` handles separately.
struct CheckAppVersionResponse {
    bool updateAvailable = false;
    bool updateRecommended = false;
    static constexpr auto codingKeys =
        json::keys(json::key("updateAvailable", &CheckAppVersionResponse::updateAvailable),
                   json::key("updateRecommended", &CheckAppVersionResponse::updateRecommended));
    friend bool operator==(const CheckAppVersionResponse&, const CheckAppVersionResponse&) = default;
};

} // namespace hvk
