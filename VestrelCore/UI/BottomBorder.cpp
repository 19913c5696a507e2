#include "VestrelCore/UI/BottomBorder.h"

#include "ui/Shapes.h"
#include "ui/Views.h"

#include <limits>

namespace hvk {

AnyView BottomBorder::body(AnyView content, ViewContext& cx) const {
    AnyView line;
    if (cx.environment(IsEnabledKey{}))
        line = Rectangle()
                   .fill(borderColor)
                   // A shape takes the whole width the stack offers.
                   .frame(FrameSpec{.height = selected ? 2.0 : 1.0, .maxWidth = std::numeric_limits<double>::infinity()})
                   .accessibilityIdentifier("bottom_border")
                   .padding(Edges::bottom, selected ? 0 : 1);
    return VStack({.alignment = HAlign::center}, {content, line});
}

AnyView bottomBorder(const AnyView& view, Color borderColor, bool selected) {
    return view.modifier(BottomBorder{std::move(borderColor), selected});
}

} // namespace hvk
