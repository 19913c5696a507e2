#pragma once
// The texts of the shared login screens that depend on the authentication variant.
#include "VestrelCore/L10n/L10n.h"

#include <string>

namespace hvk {

class AuthenticationTextsConfigurationProtocol {
public:
    virtual ~AuthenticationTextsConfigurationProtocol() = default;
    /// Body of the dialog that offers reactivation when the app PIN is forgotten.
    virtual std::string authenticationForgotAppPinReactivationDialogDescription() const = 0;
};

struct AuthenticationTextsTwoAppConfiguration : AuthenticationTextsConfigurationProtocol {
    // The dialog shows the value as it stands: the default is the text, not its key.
    explicit AuthenticationTextsTwoAppConfiguration(
        std::string description = L10n::authentication_forgot_app_pin_reactivation_dialog_description_2())
        : description_(std::move(description)) {}
    std::string authenticationForgotAppPinReactivationDialogDescription() const override {
        return description_;
    }

private:
    std::string description_;
};

struct AuthenticationTextsOneAppConfiguration : AuthenticationTextsConfigurationProtocol {
    explicit AuthenticationTextsOneAppConfiguration(
        std::string description = L10n::authentication_forgot_app_pin_reactivation_dialog_description())
        : description_(std::move(description)) {}
    std::string authenticationForgotAppPinReactivationDialogDescription() const override {
        return description_;
    }

private:
    std::string description_;
};

/// For previews and tests: the text can be read and replaced.
struct AuthenticationTextsConfigurationProtocolMock : AuthenticationTextsConfigurationProtocol {
    explicit AuthenticationTextsConfigurationProtocolMock(std::string description)
        : description(std::move(description)) {}
    std::string authenticationForgotAppPinReactivationDialogDescription() const override {
        return description;
    }
    std::string description;
};

} // namespace hvk
