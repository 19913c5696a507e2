/*
 * Stacks a 50 by 5 capsule, centred between two side spacers, above a third spacer that takes the
 * remaining height and so holds the pill at the top edge.
 */
#include "VestrelCore/UI/DragHandle.h"

#include "ui/Shapes.h"
#include "ui/Views.h"

namespace hvk {

namespace {
AnyView capsule() {
    Capsule shape;
    shape.style = RoundedCornerStyle::continuous;
    return shape.body(); // in the foreground colour
}
} // namespace

AnyView DragHandle::body() const {
    return VStack({.alignment = HAlign::center},
                  {
                      HStack({.alignment = VAlign::center},
                             {Spacer(), capsule().frame(50, 5), Spacer()}),
                      Spacer(),
                  })
        .accessibilityIdentifier("drag_handle");
}

} // namespace hvk
