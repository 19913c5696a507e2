/*
 * Places a round icon button in the bottom trailing corner, pushed there by spacers and held 25
 * off both edges by padding.
 */
#include "VestrelSecureMail/Pickers/FloatingButton.h"

#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "ui/Shapes.h"
#include "ui/Views.h"

namespace hvk {

AnyView FloatingButton::body() const {
    // The 30 by 30 icon sits centred in a filled circle of 54 by 54, which leaves 12 on each side.
    auto label =
        VStack({.alignment = HAlign::center}, {assetImage(icon).resizable().frame(30, 30).foregroundColor(
                                                  ColorAssets::componentsButtonPrimaryOn())})
            .frame(54, 54)
            .background(ColorAssets::componentsButtonPrimaryFill(), Edges::all)
            .clipShape(Circle());
    // The handler holds its own copy of the action and so does not depend on this view living on.
    // An unset action makes a tap do nothing.
    auto button = Button(
                      [action = action] {
                          if (action)
                              action();
                      },
                      std::move(label))
                      .accessibilityIdentifier(std::string(identifier))
                      .padding(Edges::trailing, 25)
                      .padding(Edges::bottom, 25);
    return VStack({.alignment = HAlign::center},
                  {Spacer(), HStack({.alignment = VAlign::center}, {Spacer(), button})});
}

} // namespace hvk
