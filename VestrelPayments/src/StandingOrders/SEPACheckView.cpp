/*
 * Renders the SEPA conditions of a payment as a list, one row for each condition with its result
 * below the name. The list view decides which rows appear and in which order, then hands each row
 * a finished boolean. The row only turns that boolean into icon, text and colour, so the results
 * must be settled before the view is built.
 */
#include "VestrelPayments/StandingOrders/SEPACheckView.h"

#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/SectionExtensions.h"
#include "ui/Views.h"

#include <vector>

namespace hvk {

AnyView SEPACheckRow::body(ViewContext&) const {
    // The icon is hidden from accessibility because the text beside it already says whether the
    // condition is met.
    auto result = isSubcheckFulfilled
                      ? HStack({.alignment = VAlign::center},
                               {assetImage("Icons/Indicators/Checkmark/Outlined-20").accessibilityHidden(),
                                Text(L10n::payment_sepa_check_subcheck_fulfilled())})
                      : HStack({.alignment = VAlign::center},
                               {assetImage("Icons/Actions/Close/Outlined-20").accessibilityHidden(),
                                Text(L10n::payment_sepa_check_subcheck_not_fulfilled()).fixedSize()});
    return VStack({.alignment = HAlign::leading, .spacing = 2},
                  {HStack({.alignment = VAlign::center}, {Text(subcheck).font(Typography::bodyMediumM())})
                       .padding(Edges::top, paddingSize),
                   result.padding(Edges::bottom, paddingSize)
                       .foregroundColor(isSubcheckFulfilled ? ColorAssets::semanticPositive500()
                                                            : ColorAssets::semanticNegative500())});
}

AnyView SEPACheckView::body(ViewContext&) const {
    std::vector<AnyView> rows{AnyView(SEPACheckRow{L10n::payment_sepa_check_iban_subcheck(), ibanSubcheck}),
                              AnyView(SEPACheckRow{L10n::payment_sepa_check_currency_subcheck(), currencySubcheck})};
    // The execution date counts only for express payments. A result that is still absent is shown
    // as not fulfilled: with express allowed and an empty expressPaymentSubcheck the row gets
    // false. Pushing it here keeps it between the currency and the bank charges.
    if (expressPaymentsAllowed)
        rows.push_back(AnyView(SEPACheckRow{L10n::payment_sepa_check_execution_date_subcheck(),
                                            expressPaymentSubcheck.value_or(false)}));
    rows.push_back(AnyView(SEPACheckRow{L10n::payment_sepa_check_bank_charges_subcheck(), bankChargeSubcheck}));
    rows.push_back(
        AnyView(SEPACheckRow{L10n::payment_sepa_check_bank_instructions_subcheck(), bankInstructionSubcheck}));
    auto header = plainTextCase(Text(L10n::payment_sepa_check_message()).font(Typography::bodyRegularXS()));
    return List({Section(std::move(rows), header)}).accessibilityIdentifier("sepa_check");
}

} // namespace hvk
