#pragma once
// The medium general button without icon that the full-screen feedback pages place at their
// bottom; nothing when the page has no such button.
#include "VestrelCore/Design/ButtonScheme.h"
#include "VestrelCore/Models/StartupRecords.h"
#include "ui/View.h"

#include <optional>

namespace hvk {

AnyView feedbackButton(const std::optional<ButtonConfiguration>& configuration, ButtonScheme scheme);

} // namespace hvk
