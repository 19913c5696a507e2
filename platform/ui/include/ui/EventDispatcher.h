#pragma once
// Turns the page's event messages (see web/PROTOCOL.md) into calls of the element handlers of
// a `ViewHost`, and makes the messages the page gets back. Call on the main queue. Unknown,
// stale and malformed events are dropped with a debug message; an edit or a refresh is answered
// even then, as the page waits for that answer.
#include "ui/ViewHost.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

class EventDispatcher {
public:
    explicit EventDispatcher(ViewHost& host)
        : host_(host) {}

    /// Handles one message; returns the replies (an edit result, a render after `hello`).
    std::vector<std::string> handle(std::string_view message);
    /// A render message with the next revision number.
    std::string renderMessage();
    /// What the page waits for when `message` is not handled (dropped before it reached the
    /// main queue, say): a refused edit result for an edit, the end of a refresh for a refresh;
    /// none for anything else. Safe on any thread.
    static std::optional<std::string> refusal(std::string_view message);

private:
    ViewHost& host_;
    std::uint64_t revision_ = 0;
};

} // namespace hvk
