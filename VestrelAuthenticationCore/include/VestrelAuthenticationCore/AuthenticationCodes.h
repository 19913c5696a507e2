/*
 * Ties the enums of the login exchange to their wire texts through compile-time tables, and
 * declares the context data of an answer. Text from the server goes through a lookup function such
 * as nextAuthStep into an optional enum case, and rawValue takes a case back to its text. Both
 * directions read the same json::RawValues table, so a text is spelled in one place. The tables
 * stand before the functions because a template specialisation has to be declared before the first
 * use that would instantiate it. The hash specialisations at the end build on rawValue and so come
 * last.
 */
#pragma once
// The step and option codes of the server-led authentication: each answer names the step the
// client takes next. Raw values are the wire texts, matched exactly and case-sensitively.
#include "json/Coding.h"
#include "json/CodingKeys.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace hvk {

// The single list of steps, expanded once into enumerators and once into table rows, so a step
// added here reaches both. The identifier is itself the wire text: renaming an entry changes what
// is matched and sent. Position sets the numeric value, from 0 for CRONTO_DEVICE_CHOICE_REQUIRED
// to 46 for NEW_PASSWORD_REQUIRED, so inserting in the middle shifts the later ones.
#define HVK_NEXT_AUTH_STEPS(X)                                                                         \
    X(CRONTO_DEVICE_CHOICE_REQUIRED)                                                                   \
    X(CRONTO_OTP_REQUIRED)                                                                             \
    X(DEVICE_TOKEN_RESPONSE_REQUIRED)                                                                  \
    X(EMAIL_OTP_REQUIRED)                                                                              \
    X(KOBIL_TMS_DEVICE_CHOICE_REQUIRED)                                                                \
    X(KOBIL_TMS_POLLING_REQUIRED)                                                                      \
    X(MANDATORY_PASSWORD_CHANGE)                                                                       \
    X(MANDATORY_PIN_CHANGE)                                                                            \
    X(MATRIX_RESPONSE_REQUIRED)                                                                        \
    X(MIGRATION_SELECTION_REQUIRED)                                                                    \
    X(MTAN_OTP_REQUIRED)                                                                               \
    X(MTAN_TOKEN_CHOICE_REQUIRED)                                                                      \
    X(NEXT_OATH_OTP_REQUIRED)                                                                          \
    X(NEXT_OTP_REQUIRED)                                                                               \
    X(OATH_OTP_REQUIRED)                                                                               \
    X(OTP_REQUIRED)                                                                                    \
    X(PASSWORD_REQUIRED)                                                                               \
    X(SELECTION_REQUIRED)                                                                              \
    X(VASCO_OTP_REQUIRED)                                                                              \
    X(CRONTO_ACTIVATION_START_REQUIRED)                                                                \
    X(CRONTO_ACTIVATION_START_WITHOUT_LETTER_REQUIRED)                                                 \
    X(CRONTO_ACTIVATION_COMPLETE_REQUIRED)                                                             \
    X(CRONTO_PUSH_ACTIVATION_POSSIBLE)                                                                 \
    X(MTAN_REGISTRATION_OTP_REQUIRED)                                                                  \
    X(MTAN_REGISTRATION_IAK_REQUIRED)                                                                  \
    X(PIN_REQUIRED)                                                                                    \
    X(TERMS_OF_SERVICES_RETRIEVAL_REQUIRED)                                                            \
    X(TERMS_OF_SERVICES_ACCEPT_REQUIRED)                                                               \
    X(SECRET_QUESTIONS_PROVISIONING_REQUIRED)                                                          \
    X(USER_DATA_EDIT_POSSIBLE)                                                                         \
    X(USER_DATA_EDIT_REQUIRED)                                                                         \
    X(ZEZIZOD_2FA_POLLING_OR_OFFLINE_REQUIRED)                                                         \
    X(ZEZIZOD_2FA_POLLING_REQUIRED)                                                                    \
    X(ZEZIZOD_2FA_PASSCODE_REQUIRED)                                                                   \
    X(ZEZIZOD_2FA_QR_CODE_OTP_REQUIRED)                                                                \
    X(ZEZIZOD_2FA_PASSCODE_OR_QR_CODE_OTP_REQUIRED)                                                    \
    X(ZEZIZOD_2FA_DEVICE_ACTIVATION_REQUIRED)                                                          \
    X(ZEZIZOD_2FA_DEVICE_ACTIVATION_POLLING_REQUIRED)                                                  \
    X(ZEZIZOD_2FA_DEVICE_EDIT_POSSIBLE)                                                                \
    X(ZEZIZOD_2FA_DEVICE_CHOICE_REQUIRED)                                                              \
    X(ZEZIZOD_2FA_DEVICE_REMOVAL_REQUIRED)                                                             \
    X(ZEZIZOD_2FA_MOBILE_ONLY_CHALLENGE_RETRIEVAL_REQUIRED)                                            \
    X(MESSAGE_ACKNOWLEDGMENT_REQUIRED)                                                                 \
    X(USERNAME_REQUIRED)                                                                               \
    X(APP_VERSION_DATA_REQUIRED)                                                                       \
    X(CONTINUE_REQUIRED)                                                                               \
    X(NEW_PASSWORD_REQUIRED)

/// Each case is named by its own wire code.
enum class NextAuthStep {
// The comma after the last case is legal in an enum, so the list needs no special final entry.
#define HVK_STEP_CASE(name) name,
    HVK_NEXT_AUTH_STEPS(HVK_STEP_CASE)
#undef HVK_STEP_CASE
};

// The names here differ from the wire texts, so the table below is written by hand. A new case
// needs its own row there; the array takes its size from the rows and compiles without it.
enum class AuthenticationOption { username, identifier, technicalIdPin, voluntarySetAppPin, doNotSetAppPin };

// The texts can't be worked out from the names: twoAppLogin travels as "vesl_login", but
// oneAppLogin as "mono_login".
enum class ApplicationIdOption { brelundLogin, oneAppLogin, twoAppLogin };

// Letter case differs between name and text: zezizod2fa stands for "Zezizod2FA".
enum class SecondFactorConfiguration { crontoSign, zezizod2fa, genericSecondFactor };

// Names and texts are the same here, but the texts are separate literals, so renaming a case
// leaves the wire text as it was.
enum class MultiContractState { addContract, switchContract };

template <> struct json::RawValues<NextAuthStep> {
    // For PIN_REQUIRED the # operator yields the row {NextAuthStep::PIN_REQUIRED, "PIN_REQUIRED"}.
    // The array deduces element type and length from its rows, which must all have one type; the
    // explicit std::string_view gives them that and keeps the length of the text.
    static constexpr std::array cases{
#define HVK_STEP_ENTRY(name) std::pair{NextAuthStep::name, std::string_view(#name)},
        HVK_NEXT_AUTH_STEPS(HVK_STEP_ENTRY)
#undef HVK_STEP_ENTRY
    };
};

template <> struct json::RawValues<AuthenticationOption> {
    // Underscores follow no common rule: "TECHIDPIN" has none, while "VOLUNTARY_SET_APP_PIN" does.
    // Copy the texts as they are rather than deriving them from the names.
    static constexpr std::array cases{
        std::pair{AuthenticationOption::username, std::string_view("USERNAME")},
        std::pair{AuthenticationOption::identifier, std::string_view("IDENTIFIER")},
        std::pair{AuthenticationOption::technicalIdPin, std::string_view("TECHIDPIN")},
        std::pair{AuthenticationOption::voluntarySetAppPin, std::string_view("VOLUNTARY_SET_APP_PIN")},
        std::pair{AuthenticationOption::doNotSetAppPin, std::string_view("DO_NOT_SET_APP_PIN")},
    };
};

template <> struct json::RawValues<ApplicationIdOption> {
    static constexpr std::array cases{
        std::pair{ApplicationIdOption::brelundLogin, std::string_view("vesl_4-0")},
        std::pair{ApplicationIdOption::oneAppLogin, std::string_view("mono_login")},
        std::pair{ApplicationIdOption::twoAppLogin, std::string_view("vesl_login")},
    };
};

template <> struct json::RawValues<SecondFactorConfiguration> {
    static constexpr std::array cases{
        std::pair{SecondFactorConfiguration::crontoSign, std::string_view("CrontoSign")},
        std::pair{SecondFactorConfiguration::zezizod2fa, std::string_view("Zezizod2FA")},
        std::pair{SecondFactorConfiguration::genericSecondFactor, std::string_view("GenericSecondFactor")},
    };
};

template <> struct json::RawValues<MultiContractState> {
    static constexpr std::array cases{
        std::pair{MultiContractState::addContract, std::string_view("addContract")},
        std::pair{MultiContractState::switchContract, std::string_view("switchContract")},
    };
};

// Follows the step list by itself, 47 at present, and is a constant expression, so it can size
// arrays.
inline constexpr std::size_t nextAuthStepCount = json::RawValues<NextAuthStep>::cases.size();

// Raw values and the raw-value initialisers: exact, case-sensitive; none for any other text.
inline std::string_view rawValue(NextAuthStep value) { return json::rawValue(value); }
// The json:: qualifier matters in these overloads: an unqualified call would pick the overload
// itself and recurse without end.
inline std::string_view rawValue(AuthenticationOption value) { return json::rawValue(value); }
inline std::string_view rawValue(ApplicationIdOption value) { return json::rawValue(value); }
inline std::string_view rawValue(SecondFactorConfiguration value) { return json::rawValue(value); }
inline std::string_view rawValue(MultiContractState value) { return json::rawValue(value); }
inline std::optional<NextAuthStep> nextAuthStep(std::string_view raw) {
    return json::enumFromRawValue<NextAuthStep>(raw);
}
// Needed for string literals, which convert equally well to std::string_view and to the optional
// string of the overload further down; without this exact match the call would be ambiguous. The
// pointer must not be null and the text must end in a zero byte.
inline std::optional<NextAuthStep> nextAuthStep(const char* raw) { return nextAuthStep(std::string_view(raw)); }
// With a single overload a literal converts straight to std::string_view, so no const char*
// version is needed here or for the enums below.
inline std::optional<AuthenticationOption> authenticationOption(std::string_view raw) {
    return json::enumFromRawValue<AuthenticationOption>(raw);
}
inline std::optional<ApplicationIdOption> applicationIdOption(std::string_view raw) {
    return json::enumFromRawValue<ApplicationIdOption>(raw);
}
inline std::optional<SecondFactorConfiguration> secondFactorConfiguration(std::string_view raw) {
    return json::enumFromRawValue<SecondFactorConfiguration>(raw);
}
inline std::optional<MultiContractState> multiContractState(std::string_view raw) {
    return json::enumFromRawValue<MultiContractState>(raw);
}
/// A step that travelled as text (the core's app-update screen holds it so); none for a text
/// that names no step, and for none.
inline std::optional<NextAuthStep> nextAuthStep(const std::optional<std::string>& raw) {
    // The explicit std::string_view selects the first overload; a bare std::string would fit both
    // that one and this one and not compile. An optional holding "OTP_REQUIRED" gives that step,
    // while an empty optional gives none without a lookup.
    return raw ? nextAuthStep(std::string_view(*raw)) : std::nullopt;
}

/// The context identifiers of an authentication answer. The server spells one key "adress2".
struct AuthContextData {
    std::optional<std::string> technicalId;
    std::optional<std::string> veslId;
    std::optional<std::string> address2;

    // Keys are bound to members by pointer, not by position, so this order may differ from the
    // declaration order. Correcting the spelling of "adress2" would break the match with the
    // server's key.
    static constexpr auto codingKeys = json::keys(json::key("technical_id", &AuthContextData::technicalId),
                                                  json::key("adress2", &AuthContextData::address2),
                                                  json::key("vesl_id", &AuthContextData::veslId));
    // Compares all three members; an absent value equals another absent one but differs from a
    // present empty string.
    friend bool operator==(const AuthContextData&, const AuthContextData&) = default;
};

} // namespace hvk

// Takes the place of the library's general enum hash for this type, and must be visible before the
// first unordered container keyed by a step.
template <> struct std::hash<hvk::NextAuthStep> {
    std::size_t operator()(hvk::NextAuthStep step) const noexcept {
        // Equal steps share one text and therefore one hash, as unordered containers require. The
        // value matches the hash of a std::string with the same text, but is only dependable
        // within one run of the program, so it should not be stored.
        return std::hash<std::string_view>{}(hvk::rawValue(step));
    }
};
// Same scheme as for the steps: username hashes as the text "USERNAME".
template <> struct std::hash<hvk::AuthenticationOption> {
    std::size_t operator()(hvk::AuthenticationOption option) const noexcept {
        return std::hash<std::string_view>{}(hvk::rawValue(option));
    }
};
// SecondFactorConfiguration and MultiContractState have no such specialisation here and fall back
// on the standard enum hash.
template <> struct std::hash<hvk::ApplicationIdOption> {
    std::size_t operator()(hvk::ApplicationIdOption option) const noexcept {
        return std::hash<std::string_view>{}(hvk::rawValue(option));
    }
};
