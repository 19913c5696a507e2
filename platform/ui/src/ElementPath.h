#pragma once

#include "ui/Element.h"

#include <cstddef>
#include <string>
#include <vector>

namespace hvk::detail {

/// The element with `id` under `root` (itself included), among backgrounds, children and overlays.
const Element* elementWithId(const Element& root, const std::string& id);

/// Fills `path` with the elements from `root` down to the one with `id`; false when it is not there.
bool pathTo(const Element& root, const std::string& id, std::vector<const Element*>& path);

/// Whether the element with `id` lies on a presented layer that is leaving (its backgrounds and
/// overlays included): its screen was closed, and input on its way to it must not act on it again.
/// Under the window only the closing layers are looked through.
bool isOnClosingLayer(const Element& root, const std::string& id);

/// Elements looked at on this thread so far by the walks above: the work they cost, for tests
/// that check an event's dispatch does not grow with the rows on screen.
std::size_t elementPathWork() noexcept;

/// The element with `id`, or the nearest around it, whose handlers `answer`: a text inside a button
/// that carries handlers of its own (to be measured, say) leaves a tap to the button. Null when
/// neither it nor any around it answers, or it is not there.
const Element* nearestAnswering(const Element& root, const std::string& id, bool (*answer)(const ElementHandlers&));

} // namespace hvk::detail
