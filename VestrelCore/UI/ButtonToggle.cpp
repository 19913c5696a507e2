#include "VestrelCore/UI/ButtonToggle.h"

#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "ui/Shapes.h"
#include "ui/Views.h"

#include <vector>

namespace hvk {

AnyView ButtonToggle::ButtonToggleStyle::makeBody(const Configuration& configuration) const {
    std::vector<AnyView> row;
    if (image) // a template image: its shape in the switch's colour
        row.push_back(assetImage(*image)
                          .transformElements([](Element& e) { e.setAttribute("renderingMode", "template"); })
                          .foregroundColor(tintColor));
    row.push_back(configuration.label.lineLimit(1)
                      .font(Typography::bodyRegularM())
                      .foregroundColor(ColorAssets::typographyText())
                      .frame(FrameSpec{.minWidth = 0, .maxWidth = infinity, .alignment = Alignment::leading}));
    const auto outline = RoundedRectangle(8, RoundedCornerStyle::continuous);
    auto isOn = configuration.isOn;
    return HStack({.alignment = VAlign::center}, std::move(row))
        .padding(Edges::all, 8)
        .padding(Edges::horizontal, 8)
        // Transparent, but it makes the whole box tappable.
        .background(ColorAssets::backgroundSurface().opacity(0), Edges::all)
        .clipShape(outline)
        .overlay(outline.stroke(tintColor, 1))
        .onTapGesture([isOn] { isOn.set(!isOn.get()); })
        .transformElements([on = isOn.get()](Element& e) {
            e.setAttribute("accessibilityTraits", "toggle");
            e.setAttribute("accessibilityValue", on ? "1" : "0");
        });
}

AnyView ButtonToggle::body() const {
    const auto& colour = isOn.get() ? tintColor : ColorAssets::standardGrey500();
    // Without a label the switch's label is an empty text: the box still spans the row.
    return ButtonToggleStyle{image, colour}.makeBody({Text(label.value_or(std::string())), isOn});
}

} // namespace hvk
