#pragma once
// The windows of the application in the order they were made, observable as one object so that
// the host's root view re-renders when any of them is shown, hidden or given a new root.
#include "app/Window.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <memory>
#include <vector>

namespace hvk::app_detail {

class WindowStack final : public ObservableObject {
public:
    void add(Window& window);
    void remove(Window& window);
    /// Visible windows, lowest first, each with its serial (a stable identity for its view).
    std::vector<std::pair<std::size_t, Window*>> visible() const;
    Window* key() const noexcept { return key_; }
    std::vector<Window*> all() const;
    void setKey(Window& window);

private:
    struct Entry {
        Window* window;
        std::size_t serial;
        AnyCancellable subscription;
    };
    std::vector<Entry> entries_;
    std::size_t nextSerial_ = 0;
    Window* key_ = nullptr;
};

} // namespace hvk::app_detail
