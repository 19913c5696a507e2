#include "CardFeatures/CardNumber/CardInfoRow.h"

#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/UI/PlainButtonStyle.h"
#include "VestrelCore/UI/ShareSheets.h"
#include "ui/Views.h"

#include <vector>

namespace hvk {

namespace {

struct TextLook {
    Font font;
    Color color;
};

TextLook attributeLook(CardInfoRow::Look look) {
    if (look == CardInfoRow::Look::cardDetails)
        return {Typography::bodyRegularS(), ColorAssets::typographyTextSecondary()};
    return {Typography::bodyMediumM(), ColorAssets::typographyText()};
}

TextLook valueLook(CardInfoRow::Look look) {
    if (look == CardInfoRow::Look::cardDetails)
        return {Typography::bodyMediumS(), ColorAssets::typographyText()};
    return {Typography::bodyRegularM(), ColorAssets::typographyTextSecondary()};
}

} // namespace

AnyView CardInfoRow::body(ViewContext& cx) const {
    auto& isShareSheetPresented = cx.state<bool>(false);
    const auto valueText = valueLook(look);
    // A number broken into single groups is misread, and one cut is useless: a shareable value
    // (number, date, IBAN) too long for the row at a large text size takes two lines, split
    // between its groups, and shrinks a little where even that is too wide. A name may break.
    AnyView valueView = Text(value)
                            .multilineTextAlignment(TextAlignment::trailing)
                            .font(valueText.font)
                            .foregroundColor(valueText.color);
    // A value without blanks (an IBAN as delivered) has no groups to break between, and cut where
    // the row ends it left its last digit alone on the second line: it shrinks onto one instead.
    const bool grouped = value.find(' ') != std::string::npos;
    if (isShareable)
        valueView = valueView.lineLimit(grouped ? 2 : 1).minimumScaleFactor(0.6);
    std::vector<AnyView> label{std::move(valueView)};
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
    const auto attributeText = attributeLook(look);
    auto row = HStack({.alignment = VAlign::center},
                      {Text(attribute).font(attributeText.font).foregroundColor(attributeText.color),
                       Spacer(), std::move(button)});
    // The plain card number leaves the app here when the user shares it: the sheet gets the value
    // as it is shown, and what the receiving app does with it is beyond this screen.
    return mediumDetentsShareSheet(row, presented.binding(), {value});
}

} // namespace hvk
