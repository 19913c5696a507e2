#include "CardFeatures/CardDetails/CardDetailsInfoRow.h"

#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/UI/PlainButtonStyle.h"
#include "VestrelCore/UI/ShareSheets.h"
#include "ui/Views.h"

#include <vector>

namespace hvk {

AnyView CardDetailsInfoRow::body(ViewContext& cx) const {
    auto& isShareSheetPresented = cx.state<bool>(false);
    std::vector<AnyView> label{Text(value)
                                   .multilineTextAlignment(TextAlignment::trailing)
                                   .font(Typography::bodyMediumS())
                                   .foregroundColor(ColorAssets::typographyText())};
    if (isShareable)
        label.push_back(assetImage("Icons/Actions/Share/Outlined-20")
                            .foregroundColor(ColorAssets::graphicsIconStandard()));
    const State<bool> presented = isShareSheetPresented;
    auto button =
        Button([presented] { presented.set(true); }, HStack({.alignment = VAlign::center}, std::move(label)))
            .buttonStyle(PlainButtonStyle::shared())
            .accessibilityLabel(accessibilityValue)
            .disabled(!isShareable)
            .accessibilityIdentifier(identifier);
    auto row =
        HStack({.alignment = VAlign::center}, {Text(attribute)
                                                   .font(Typography::bodyRegularS())
                                                   .foregroundColor(ColorAssets::typographyTextSecondary())
                                                   .fixedSize(),
                                               Spacer(), std::move(button)});
    return mediumDetentsShareSheet(row, presented.binding(), {value});
}

} // namespace hvk
