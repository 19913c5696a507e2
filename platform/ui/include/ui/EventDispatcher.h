#pragma once
// Turns the page's event messages (see web/PROTOCOL.md) into calls of the element handlers of
// a `ViewHost`, and makes the messages the page gets back. Call on the main queue. Unknown,
// stale and malformed events are dropped with a debug message; an edit or a refresh is answered
// even then, as the page waits for that answer.
#include "ui/ViewHost.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

class EventDispatcher {
public:
    explicit EventDispatcher(ViewHost& host);

    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    /// Handles one message; returns the replies (an edit result, the whole screen after `hello`
    /// or `resync`, as a new revision with a fresh style sheet when the sheet holds rules the
    /// screen no longer names).
    std::vector<std::string> handle(std::string_view message);
    /// Whether messages of `type` are events of an element (carrying its id) that `handle` runs.
    static bool isElementEvent(std::string_view type);

    // Frames: each screen that differs from the one before gets the next revision number.

    /// The revision of the current screen (rendering it first when it changed).
    std::uint64_t revision();
    /// The current screen as a whole ("render").
    std::string renderMessage();
    /// The current screen as what changed since the revision before it ("patch"); none when
    /// only the whole screen will do.
    std::optional<std::string> patchMessage();
    /// What the page waits for when `message` is not handled (dropped before it reached the
    /// main queue, say): a refused edit result for an edit, the end of a refresh for a refresh;
    /// none for anything else. Safe on any thread.
    static std::optional<std::string> refusal(std::string_view message);
    /// For each control picked since the last call whose value the app did not take as the
    /// page showed it (refused, or changed to another), a "control-value" message with the
    /// value the app shows. A picked value the app leaves as it was changes no frame, so no
    /// patch would put the page right. Call after the renders that follow the picks.
    std::vector<std::string> controlCorrections();

private:
    void startSheetAfresh();
    struct Frames;
    ViewHost& host_;
    std::unique_ptr<Frames> frames_;
};

} // namespace hvk
