/*
 * Shows the result page after an address change: a success page with a title, the new address as
 * label and value rows, and an OK button. The title and the rows both come from the optional
 * address, so without one the page falls back to a general title and a description text. The rows
 * pass through one helper that turns blank text into a missing value, which the page then leaves
 * out. OK clears the link handed in by the caller, which is how the page asks to be closed.
 */
#include "VestrelMdm/Views/ChangeAddressSummaryView.h"

#include "VestrelCore/Design/ButtonScheme.h"
#include "VestrelCore/Design/ButtonSize.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ConfirmationView.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "ui/Views.h"

#include <utility>

namespace hvk {

namespace {

// Missing and empty text both come back as nullopt, so callers need a single test to decide
// whether there is something to show.
std::optional<std::string> summaryValue(const std::optional<std::string>& text) {
    if (!text || text->empty())
        return std::nullopt;
    return text;
}

} // namespace

// Only an address with a start date gets the "will change" title; a missing address and an address
// without a date share the "updated" one.
std::string ChangeAddressSummaryView::title() const {
    if (address && address->validFrom)
        return L10n::mdm_change_address_summary_address_will_change(dayMonthYearText(*address->validFrom));
    return L10n::mdm_change_address_summary_address_updated();
}

// The order here is the order on the page, and a missing part keeps its place with a nullopt value
// instead of being dropped. The body relies on that, because it numbers the rows by position.
// Without an address the list is empty.
std::vector<std::pair<std::string, std::optional<std::string>>> ChangeAddressSummaryView::entries() const {
    if (!address)
        return {};
    const auto& a = *address;
    // The separator is added only once something stands before it: zip code "3000" and city "Bern"
    // give "3000 Bern", the city alone gives "Bern" without a leading blank. With neither, the
    // text stays empty and summaryValue turns it into a missing row.
    std::string town;
    for (const auto* part : {&a.zipCode, &a.city})
        if (*part)
            town += (town.empty() ? "" : " ") + **part;
    return {
        {L10n::mdm_change_address_summary_country(),
         summaryValue(a.country ? std::optional<std::string>(a.country->description) : std::nullopt)},
        {L10n::mdm_change_address_summary_city(), summaryValue(town)},
        {L10n::mdm_change_address_summary_street(), summaryValue(a.street)},
        {L10n::mdm_change_address_summary_street_no(), summaryValue(a.streetNumber)},
        {L10n::mdm_change_address_summary_address_supplement(), summaryValue(a.addressSupplement)},
        {L10n::mdm_change_address_summary_postbox_no(), summaryValue(a.postOfficeBox)},
    };
}

AnyView ChangeAddressSummaryView::body(ViewContext& cx) const {
    const auto textSize = cx.environment<DynamicTypeSizeKey>();
    const double top = topPadding.value(textSize);
    // One width for all labels lines the values up in a column; it follows the text size, so
    // larger type gets its own width.
    const double labelWidth = addressRowWidth.value(textSize);
    AnyView addressPart;
    if (!address) {
        addressPart = VStack({.alignment = HAlign::leading, .spacing = 0},
                             {Text(L10n::mdm_change_address_summary_description())
                                  .font(Typography::bodyRegularM())
                                  .multilineTextAlignment(TextAlignment::center)
                                  .frame(FrameSpec{.maxHeight = infinity, .alignment = Alignment::top})
                                  .accessibilityIdentifier("mdm_change_address_summary_description")})
                          .padding(Edges::top, top)
                          .padding();
    } else {
        std::vector<AnyView> rows;
        // Counts left-out rows too, so an identifier belongs to a field and not to what happens to
        // be visible: without a country the first visible row is the city, still ending in "_1".
        int index = 0;
        for (const auto& [label, value] : entries()) {
            if (value)
                rows.push_back(
                    HStack({.alignment = VAlign::center},
                           {Text(label)
                                .foregroundColor(ColorAssets::typographyTextSecondary())
                                .fixedSize(false, true)
                                .frame(FrameSpec{.width = labelWidth, .alignment = Alignment::topLeading}),
                            Text(*value).foregroundColor(Color::primary).padding(Edges::leading), Spacer()})
                        .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading})
                        .padding(Edges::leading | Edges::top | Edges::bottom)
                        .background(ColorAssets::backgroundSurface())
                        .accessibilityElement(AccessibilityChildBehavior::combine)
                        .accessibilityIdentifier("mdm_change_address_summary_row_" + std::to_string(index)));
            // The divider stays with a left-out row, so two may follow each other.
            rows.push_back(Divider().padding(Edges::leading, 16));
            ++index;
        }
        addressPart = VStack({.alignment = HAlign::center, .spacing = 0}, std::move(rows))
                          .frame(FrameSpec{.maxWidth = infinity})
                          .padding(Edges::top, top);
    }
    // The link is copied into the action, so the tap does not depend on this view object still
    // being there.
    auto button =
        AnyView(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(), L10n::generic_ok(),
                                             [link = activeChangeAddressLink] { link.set(false); }))
            .padding()
            .accessibilityIdentifier("mdm_change_address_summary_ok");
    auto content = VStack({.alignment = HAlign::center, .spacing = 0},
                          {std::move(addressPart), Spacer(), std::move(button)});
    return AnyView(ConfirmationView(ConfirmationViewKind::success, title(), std::nullopt, std::nullopt,
                                    [&] { return content; }))
        .navigationBarHidden(true)
        .accessibilityIdentifier("mdm_change_address_summary");
}

} // namespace hvk
