/*
 * Fits any content into a square and, on request, lays a circle behind it.
 */
#include "VestrelCore/UI/IconView.h"

#include "ui/Shapes.h"
#include "ui/Views.h"

namespace hvk {

AnyView IconView::body() const {
    auto framed = view.frame(FrameSpec{.width = size, .height = size, .alignment = Alignment::center})
                      .aspectRatio(ContentMode::fit);
    if (background != true)
        return framed;
    // The padding shrinks the circle, not the icon: size 24 gives 20 across.
    return framed.background(Circle().fill(Color::gray.opacity(0.2)).padding(Edges::top, 4), Alignment::center);
}

} // namespace hvk
