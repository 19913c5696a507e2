#pragma once
// The rule of the loopback servers for a full server: the connection that has waited longest for a
// whole request head (idle between requests, silent, or dripping its head) gives its slot to a new
// one, so that slow clients cannot hold every slot. A connection busy with a request, or one that
// never waits for a head (a WebSocket), keeps its slot.
#include <memory>

namespace hvk {

/// `sessions` is a map of weak pointers to connections that offer `isWaiting()`,
/// `waitingSince()` and `giveWay()` (which closes the connection and frees its slot). Returns
/// false when none waits for a head; call it on the server's network thread.
template <typename Sessions> bool giveWayToANewConnection(Sessions& sessions) {
    decltype(std::begin(sessions)->second.lock()) longest;
    for (auto& entry : sessions) {
        auto session = entry.second.lock();
        if (session && session->isWaiting() &&
            (!longest || session->waitingSince() < longest->waitingSince()))
            longest = std::move(session);
    }
    if (!longest)
        return false;
    longest->giveWay();
    return true;
}

} // namespace hvk
