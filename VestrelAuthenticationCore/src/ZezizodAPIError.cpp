#include "VestrelAuthenticationCore/ZezizodAPIError.h"

#include "net/URLError.h"

#include <array>
#include <utility>

namespace hvk {

namespace {

using ErrorCase = ZezizodAPIError::Case;

constexpr std::array serverCodes{
    std::pair{std::string_view("AUTHENTICATION_FAILED"), ErrorCase::technicalTemporary},
    std::pair{std::string_view("CSRF_HEADER_MISSING"), ErrorCase::technicalTemporary},
    std::pair{std::string_view("CLIENT_CERTIFICATE_MISSING"), ErrorCase::technicalTemporary},
    std::pair{std::string_view("INVALID_REQUEST_FORMAT"), ErrorCase::technicalTemporary},
    std::pair{std::string_view("VALIDATION_FAILED"), ErrorCase::technicalTemporary},
    std::pair{std::string_view("CONCURRENT_ACCESS"), ErrorCase::technicalTemporary},
    std::pair{std::string_view("FLOW_START_NOT_ALLOWED"), ErrorCase::technicalTemporary},
    std::pair{std::string_view("FLOW_SESSION_EXPIRED"), ErrorCase::technicalTemporary},
    std::pair{std::string_view("UNEXPECTED_CALL"), ErrorCase::technicalTemporary},
    std::pair{std::string_view("CAPTCHA_CHECK_FAILED"), ErrorCase::technicalTemporary},
    std::pair{std::string_view("TECH_CLIENT_NOT_FOUND"), ErrorCase::technicalTemporary},
    std::pair{std::string_view("USER_LOCKED"), ErrorCase::userLocked},
    std::pair{std::string_view("USER_TEMPORARILY_LOCKED"), ErrorCase::userLocked},
    std::pair{std::string_view("USER_ROLE_MISSING"), ErrorCase::userLocked},
    std::pair{std::string_view("USER_NOT_UNIQUE"), ErrorCase::userLocked},
    std::pair{std::string_view("AUTH_METHOD_INACTIVE"), ErrorCase::technicalPermanent},
    std::pair{std::string_view("USER_INVALID"), ErrorCase::technicalPermanent},
    std::pair{std::string_view("USER_NOT_FOUND"), ErrorCase::technicalPermanent},
    std::pair{std::string_view("PIN_POLICY_VIOLATED"), ErrorCase::pinPolicyViolated},
    std::pair{std::string_view("UPDATE_REQUIRED"), ErrorCase::appUpdate},
    std::pair{std::string_view("DEVICE_TOKEN_VERIFICATION_FAILED"), ErrorCase::deactivated},
};

constexpr std::array caseNames{
    "appUpdate", "technicalPermanent", "technicalTemporary", "userLocked",  "passwordPolicyViolated",
    "pinPolicyViolated", "wrongPin", "offline", "deactivated", "unauthorized",
};

} // namespace

std::optional<ZezizodAPIError> ZezizodAPIError::fromErrorCode(std::string_view code) {
    for (const auto& [raw, kind] : serverCodes)
        if (raw == code)
            return ZezizodAPIError(kind);
    return std::nullopt;
}

ZezizodAPIError ZezizodAPIError::from(const Error& error) {
    if (const auto* own = error.as<ZezizodAPIError>())
        return *own;
    if (const auto* url = error.as<URLError>(); url && url->code == URLError::Code::notConnectedToInternet)
        return Case::offline;
    return Case::technicalTemporary;
}

std::string ZezizodAPIError::description() const {
    return std::string("ZezizodAPIError.") + caseNames[static_cast<std::size_t>(case_)];
}

AuthenticationError authenticationError(const ZezizodAPIError& error) {
    switch (error.kind()) {
    case ErrorCase::appUpdate:
        return AuthenticationError::appUpdate{error.appUpdateAttributes()};
    case ErrorCase::technicalPermanent:
    case ErrorCase::technicalTemporary:
        return AuthenticationError::technical{};
    case ErrorCase::userLocked:
        return AuthenticationError::userLocked{};
    case ErrorCase::passwordPolicyViolated:
        return AuthenticationError::passwordChange{};
    case ErrorCase::pinPolicyViolated:
        return AuthenticationError::canNotUsePin{};
    case ErrorCase::wrongPin:
        return AuthenticationError::wrongPin{};
    case ErrorCase::offline:
        return AuthenticationError::offline{};
    case ErrorCase::deactivated:
        return AuthenticationError::deactivated{};
    case ErrorCase::unauthorized:
        return AuthenticationError::unauthorized{};
    }
    return AuthenticationError::technical{};
}

AuthenticationError AuthenticationError::from(const Error& error) {
    if (const auto* own = error.as<AuthenticationError>())
        return *own;
    if (const auto* client = error.as<ZezizodAPIError>())
        return authenticationError(*client);
    return technical{};
}

std::string AuthenticationError::description() const {
    static constexpr const char* names[] = {
        "wrongPin", "termsNotAccepted", "appUpdate", "maintenance", "technical", "passwordChange",
        "pinChange", "canNotUsePin", "hardLock", "userLocked", "blocked", "offline",
        "termsAcceptanceRequired", "deactivated", "deviceChange", "invalidPhoneNumber", "unauthorized",
        "otpRequired", "phoneNumberChoiceRequired"};
    static_assert(std::size(names) == std::variant_size_v<Value>);
    return std::string("AuthenticationError.") + names[value_.index()];
}

} // namespace hvk
