#include "VestrelAccounts/Transactions/TransactionDetailsView.h"

#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AmountView.h"
#include "VestrelCore/UI/CombinedAccessibility.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "ui/Views.h"

#include <utility>
#include <vector>

namespace hvk {

TransactionDetailsView::TransactionDetailsView(const Transaction& transaction)
    : TransactionDetailsView(
          [transaction] { return std::make_shared<TransactionDetailsViewModel>(transaction); }) {}

AnyView TransactionDetailItemView::body() const {
    AnyView value;
    if (item.amount)
        value = AnyView(AmountView(item.amount->value, item.amount->currency, false, false, false, false,
                                   std::nullopt, std::nullopt));
    else
        value = Text(item.value.value_or(""));
    return accessibilityCombiningLabels(
        VStack({.alignment = HAlign::leading, .spacing = 6},
               {
                   Text(item.label)
                       .font(Typography::bodyRegularS())
                       .foregroundColor(ColorAssets::typographyTextSecondary()),
                   value.font(Typography::bodyMediumM()),
               }));
}

AnyView TransactionDetailsView::body(ViewContext& cx) const {
    (void)cx.environmentObject<NavigationModel>();
    auto viewModel = cx.stateObject(makeViewModel);
    const auto& details = cx.observedObject(viewModel).details.value();

    std::vector<AnyView> rows;
    for (const auto& item : details) {
        if (item.isEmpty())
            continue;
        rows.push_back(
            AnyView(TransactionDetailItemView{item}).listRowBackground(ColorAssets::backgroundSurface()));
    }
    auto list = themedListStyle(List(std::move(rows)))
                    .navigationTitle(L10n::accounts_transaction_detail_title())
                    .accessibilityIdentifier("transaction_details_list");
    auto screen = dynamicToolbar(VStack({.alignment = HAlign::center}, {list}));
    return backport(screen.background(ColorAssets::backgroundDefault(), Edges::all)).listBackgroundHidden();
}

} // namespace hvk
