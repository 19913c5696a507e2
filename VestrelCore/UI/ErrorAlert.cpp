/*
 * Wraps a view in a system alert driven by an optional error: `If` gets the alert branch only for
 * a qualifying error and the unchanged view otherwise.
 */
#include "VestrelCore/UI/ErrorAlert.h"

#include "VestrelCore/Extensions/NumberTexts.h"
#include "VestrelCore/Networking/APIError.h"
#include "ui/Views.h"

namespace hvk {

AnyView errorAlert(const AnyView& view, Binding<std::optional<Error>> error) {
    const auto current = error.get();
    if (!current || isHttpClientOrServerError(*current))
        return If(false, AnyView(), view);
    // Presented while the error is there; the dismiss button's false clears it, a true does nothing.
    Binding<bool> isPresented([error] { return error.get().has_value(); },
                              [error](bool presented) {
                                  if (!presented)
                                      error.set(std::nullopt);
                              });
    // Fallback texts, each replaced on its own: an `APIError` with a title but no detail shows its
    // title above the general description.
    std::string title = "Error";
    std::string message = current->description();
    if (auto* apiError = current->as<APIError>()) {
        if (apiError->title)
            title = *apiError->title;
        if (apiError->detail)
            message = *apiError->detail;
    }
    return If(true, view.alert(std::move(title), isPresented, {}, std::move(message)), AnyView());
}

} // namespace hvk
