/*
 * Turns an optional button configuration into a styled text button or an empty view, so a page can
 * list both its button slots unconditionally.
 */
#include "VestrelCore/UI/FeedbackButton.h"

#include "VestrelCore/Design/ButtonStyles.h"
#include "ui/Views.h"

namespace hvk {

AnyView feedbackButton(const std::optional<ButtonConfiguration>& configuration, ButtonScheme scheme) {
    if (!configuration)
        return {};
    return Button(configuration->action, Text(configuration->text))
        .buttonStyle(std::make_shared<Styler::GeneralButton>(scheme, ButtonSize::medium()));
}

} // namespace hvk
