#pragma once
// The buttons of the signing outcome notices: with a session, one primary button; without one,
// the hint to close the app and a button that continues to the app.
#include "ui/View.h"

#include <functional>
#include <string>

namespace hvk {

/// Reads whether the user is logged in as it builds.
AnyView signingOutcomeButtons(std::string loggedInTitle, std::function<void()> action);

} // namespace hvk
