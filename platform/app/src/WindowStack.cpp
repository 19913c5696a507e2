/*
 * Keeps raw pointers to windows in the order they were added and passes each window's change
 * signal on as its own. Nothing here owns a window, so one must be removed before it ends.
 */
#include "WindowStack.h"

#include <algorithm>

namespace hvk::app_detail {

void WindowStack::add(Window& window) {
    // A second add, as from `makeKeyWindow`, must keep the window's serial and place.
    for (const auto& entry : entries_)
        if (entry.window == &window)
            return;
    objectWillChange().send();
    auto forward = window.objectWillChange().sink([this](const Void&) { objectWillChange().send(); });
    // Serials are not reused: after 0 and 1, removing 0 and adding another window gives 2.
    entries_.push_back({&window, nextSerial_++, std::move(forward)});
}

void WindowStack::remove(Window& window) {
    auto found =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.window == &window; });
    if (found == entries_.end())
        return;
    objectWillChange().send();
    entries_.erase(found);
    if (key_ == &window)
        key_ = nullptr;
}

std::vector<std::pair<std::size_t, Window*>> WindowStack::visible() const {
    std::vector<std::pair<std::size_t, Window*>> shown;
    for (const auto& entry : entries_)
        if (!entry.window->isHidden.value())
            shown.emplace_back(entry.serial, entry.window);
    return shown;
}

std::vector<Window*> WindowStack::all() const {
    std::vector<Window*> windows;
    for (const auto& entry : entries_)
        windows.push_back(entry.window);
    return windows;
}

void WindowStack::setKey(Window& window) {
    key_ = &window;
}

} // namespace hvk::app_detail
