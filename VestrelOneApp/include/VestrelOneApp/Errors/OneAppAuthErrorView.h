#pragma once
// The full-screen pages for a one-app failure. A screen keeps its last failure in an optional
// `OneAppAuthError` and applies `OneAppAuthErrorViewModifier`: while the error is set, the page
// for its case stands in place of the content. Retry buttons clear the error before they run
// the retry action, so the content is back when the retry starts.
#include "VestrelAuthenticationCore/Interfaces/OneAppAuthenticationProtocol.h"
#include "VestrelAuthenticationCore/WelcomeBack/HardLockTexts.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>

namespace hvk {

using OneAppErrorBinding = Binding<std::optional<OneAppAuthError>>;
using OneAppRetryAction = std::function<void()>;

struct OneAppAuthErrorViewModifier {
    OneAppErrorBinding error;
    OneAppRetryAction retryAction;

    AnyView body(const AnyView& content) const;
};

inline AnyView oneAppAuthError(const AnyView& content, OneAppErrorBinding error,
                               OneAppRetryAction retryAction = nullptr) {
    return content.modifier(OneAppAuthErrorViewModifier{std::move(error), std::move(retryAction)});
}

/// One page per case.
struct OneAppAuthErrorView {
    OneAppErrorBinding error;
    OneAppRetryAction retryAction;

    AnyView body() const;
};

/// Retry (with a retry action) or leave the activation (without); contact us.
struct OneAppTechicalErrorView {
    OneAppErrorBinding error;
    OneAppRetryAction retryAction;

    AnyView body(ViewContext& cx) const;
};

struct OneAppPermanentErrorView {
    AnyView body(ViewContext& cx) const;
};

/// The user is locked at the bank: only the hotline helps.
struct OneAppUserLockedErrorView {
    AnyView body(ViewContext& cx) const;
};

struct QRCodeExpiredErrorView {
    AnyView body(ViewContext& cx) const;
};

struct NoPhoneNumberErrorView {
    OneAppErrorBinding error;
    OneAppRetryAction retryAction;

    AnyView body(ViewContext& cx) const;
};

struct OneAppMaintenanceView {
    AnyView body(ViewContext& cx) const;
};

/// Clears all user activations when it comes on screen and again with its button, which leads
/// to the not-activated screen.
struct OneAppHardLockView {
    /// The container's `HardLockTextsProtocol` and `OneAppAuthenticationProtocol`.
    OneAppHardLockView();

    std::shared_ptr<HardLockTextsProtocol> textsConfig;
    std::shared_ptr<OneAppAuthenticationProtocol> authClient;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
