/*
 * Keeps one process-wide record of the focused field, which can be asked for its id or told to
 * give up focus.
 */
#include "ui/FirstResponder.h"

#include <utility>

namespace hvk {

namespace {

struct FocusedField {
    std::string id;
    std::function<void(bool)> handler;
};

FocusedField& currentFirstResponder() {
    static FocusedField field;
    return field;
}

} // namespace

void noteFocusChange(const std::string& id, std::function<void(bool)> handler, bool focused) {
    auto& field = currentFirstResponder();
    // A blur clears the record only if the ids match, so one arriving late cannot erase a newer
    // field.
    if (focused)
        field = {id, std::move(handler)};
    else if (field.id == id)
        field = {};
}

bool resignFirstResponder() {
    // Emptying the record first keeps a focus change made inside the handler from being wiped.
    auto field = std::exchange(currentFirstResponder(), FocusedField{});
    if (!field.handler)
        return false;
    field.handler(false);
    return true;
}

std::string firstResponderId() {
    return currentFirstResponder().id;
}

} // namespace hvk
