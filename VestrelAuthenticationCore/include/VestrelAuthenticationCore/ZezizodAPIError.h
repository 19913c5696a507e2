#pragma once
// The one failure type of every call to the IAM back-end, and how server codes and transport
// failures become it. Two values are equal when they are the same case.
#include "VestrelAuthenticationCore/AuthenticationError.h"
#include "VestrelAuthenticationCore/ZezizodMessages.h"
#include "foundation/Error.h"

#include <optional>
#include <string>
#include <string_view>

namespace hvk {

class ZezizodAPIError {
public:
    enum class Case {
        appUpdate,
        technicalPermanent,
        technicalTemporary,
        userLocked,
        passwordPolicyViolated,
        pinPolicyViolated,
        wrongPin,
        offline,
        deactivated,
        unauthorized,
    };

    ZezizodAPIError(Case kind) // NOLINT: a case converts to its error
        : case_(kind) {}
    /// Without attributes a mandatory update, with attributes an optional one.
    static ZezizodAPIError appUpdate(std::optional<AppUpdateZezizodResponseDataAttributes> attributes = std::nullopt) {
        ZezizodAPIError error(Case::appUpdate);
        error.attributes_ = std::move(attributes);
        return error;
    }

    /// The server's error code as a failure; none for a code the client leaves to its caller.
    static std::optional<ZezizodAPIError> fromErrorCode(std::string_view code);
    /// Any failure: itself unchanged, no connection `offline`, everything else `technicalTemporary`.
    static ZezizodAPIError from(const Error& error);

    Case kind() const { return case_; }
    /// The payload of `appUpdate`; none for every other case.
    const std::optional<AppUpdateZezizodResponseDataAttributes>& appUpdateAttributes() const { return attributes_; }

    std::string description() const;
    friend bool operator==(const ZezizodAPIError& a, const ZezizodAPIError& b) { return a.case_ == b.case_; }

private:
    Case case_;
    std::optional<AppUpdateZezizodResponseDataAttributes> attributes_;
};

/// The login screens' error for an IAM client error.
AuthenticationError authenticationError(const ZezizodAPIError& error);

} // namespace hvk
