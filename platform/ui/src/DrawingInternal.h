#pragma once
// What the shape, effect and text sources share.
#include "Internal.h"
#include "ui/Drawing.h"

namespace hvk::detail {

/// The element's drawing, made or copied on first change (elements share it when copied).
ElementDrawing& drawingOf(Element& e);

/// Dynamic type and redaction of a primitive that shows text or an image, from the environment.
void applyTextEnvironment(Element& e, const EnvironmentValues& env);

} // namespace hvk::detail
