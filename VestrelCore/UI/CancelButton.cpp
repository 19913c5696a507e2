#include "VestrelCore/UI/CancelButton.h"

#include "VestrelCore/L10n/L10n.h"
#include "ui/Views.h"

#include <utility>

namespace hvk {

CancelButton::CancelButton(DismissAction dismiss, Title title)
    : modalURL(Binding<std::optional<URL>>::constant(std::nullopt))
    , dismiss(std::move(dismiss))
    , title(title) {}

CancelButton::CancelButton(Binding<std::optional<URL>> modalURL, Title title)
    : modalURL(std::move(modalURL))
    , title(title) {}

const std::string& text(CancelButton::Title title) {
    return title == CancelButton::Title::close ? L10n::generic_close_voice() : L10n::generic_cancel();
}

void CancelButton::cancel() const {
    if (modalURL.get()) {
        // The presentation that depends on the route closes with it.
        modalURL.set(std::nullopt);
        return;
    }
    if (dismiss)
        (*dismiss)();
}

AnyView CancelButton::body() const {
    return Button(text(title), [self = *this] { self.cancel(); });
}

} // namespace hvk
