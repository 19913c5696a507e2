#pragma once
// Full-screen error pages in place of a screen while its bound error is set:
// `GeneralErrorModifier` (any error), `InternalServerErrorModifier` (status 500),
// `OfflineErrorModifier` (no connection), and `MultiPurposeErrorModifier`, which picks one of
// them from the kind of the error and leaves a 401 to the session handling. Every button of a
// page first clears the bound error, so the screen comes back, and then does what the screen's
// `ErrorModifierAction` says.
#include "VestrelCore/Models/StartupRecords.h"
#include "foundation/Error.h"
#include "ui/Binding.h"
#include "ui/Environment.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace hvk {

class NavigationModel;

struct ErrorModifierAction {
    /// "generic_close_voice": runs the closure when there is one.
    struct customClose {
        std::function<void()> action;
    };
    /// "generic_back": runs the closure when there is one.
    struct customBack {
        std::function<void()> action;
    };
    /// "offline_error_retry_button_text": runs the closure.
    struct retry {
        std::function<void()> action;
    };
    /// "generic_close_voice": closes the presentation that contains the screen.
    struct defaultClose {};
    /// "generic_back": closes the presentation that contains the screen.
    struct defaultBack {};

    std::variant<customClose, customBack, retry, defaultClose, defaultBack> value;

    bool isRetry() const noexcept { return std::holds_alternative<retry>(value); }
    /// The page's primary button: its text, and an effect that first clears `error`.
    ButtonConfiguration primaryButton(const std::shared_ptr<NavigationModel>& navigationModel,
                                      Binding<std::optional<Error>> error, DismissAction dismiss) const;
};

struct GeneralErrorModifier {
    Binding<std::optional<Error>> error;
    ErrorModifierAction primaryAction;

    AnyView body(const AnyView& content, ViewContext& cx) const;
};

struct InternalServerErrorModifier {
    Binding<std::optional<Error>> error;
    ErrorModifierAction primaryAction;

    AnyView body(const AnyView& content, ViewContext& cx) const;
};

struct OfflineErrorModifier {
    Binding<std::optional<Error>> error;
    ErrorModifierAction primaryAction;

    AnyView body(const AnyView& content, ViewContext& cx) const;
};

struct MultiPurposeErrorModifier {
    Binding<std::optional<Error>> error;
    bool shouldHandleOfflineError = false;
    ErrorModifierAction offlineErrorPrimaryAction;
    bool shouldHandleInternalServerError = false;
    ErrorModifierAction internalServerErrorPrimaryAction;
    bool shouldHandleGeneralErrors = false;
    ErrorModifierAction generalErrorPrimaryAction;
    /// Shown in place of the screen for an error that no enabled page handles.
    std::optional<AnyView> customView;

    AnyView body(const AnyView& content) const;
};

AnyView multiPurposeError(const AnyView& view, Binding<std::optional<Error>> error, bool shouldHandleOfflineError,
                          ErrorModifierAction offlineErrorPrimaryAction, bool shouldHandleInternalServerError,
                          ErrorModifierAction internalServerErrorPrimaryAction, bool shouldHandleGeneralErrors,
                          ErrorModifierAction generalErrorPrimaryAction);
/// General errors are not handled: what no enabled page handles shows `customView`.
AnyView multiPurposeErrorWithCustomView(const AnyView& view, Binding<std::optional<Error>> error,
                                        bool shouldHandleOfflineError, ErrorModifierAction offlineErrorPrimaryAction,
                                        bool shouldHandleInternalServerError,
                                        ErrorModifierAction internalServerErrorPrimaryAction, AnyView customView);
AnyView generalError(const AnyView& view, Binding<std::optional<Error>> error, ErrorModifierAction primaryAction);
AnyView internalServerError(const AnyView& view, Binding<std::optional<Error>> error,
                            ErrorModifierAction primaryAction);
AnyView offlineError(const AnyView& view, Binding<std::optional<Error>> error, ErrorModifierAction primaryAction);

} // namespace hvk
