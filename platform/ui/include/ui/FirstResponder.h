#pragma once
// Which field has the keyboard focus, as the page (or a test host) reports it, so that editing
// can be ended from anywhere: the platform's "resign first responder, sent to no target".
// Call on the main queue.
#include <functional>
#include <string>

namespace hvk {

/// The field with element id `id` gained or lost the keyboard focus; `handler` is its focus
/// handler (what the page's focus events call).
void noteFocusChange(const std::string& id, std::function<void(bool)> handler, bool focused);

/// Ends editing wherever it is: the field that has the focus hears that it lost it (so its
/// focus binding turns false and the page closes the keyboard). False when no field had it.
bool resignFirstResponder();

/// The element id of the field with the focus; empty when none has it.
std::string firstResponderId();

} // namespace hvk
