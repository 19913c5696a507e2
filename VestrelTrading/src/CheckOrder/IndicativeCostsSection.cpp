/*
 * Builds the list section with the costs of an order. One row stacks the order total, the fee sum
 * and a show/hide button; a second row holds the debit amount. The figures come from the view
 * model, and one it returns as nullopt has its cell left out. The button flips showAllFees, which
 * the next pass of body reads to decide whether the single costs are listed too.
 */
#include "VestrelTrading/CheckOrder/IndicativeCostsSection.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/OrderTransactionCost.h"
#include "VestrelCore/UI/HorizontalDetailsCell.h"
#include "VestrelCore/UI/PlainButtonStyle.h"
#include "ui/Views.h"

#include <memory>
#include <utility>

namespace hvk {

namespace {

AnyView indicativeCostCell(std::string title, const Amount& amount, std::string identifier) {
    return AnyView(HorizontalDetailsCell{.title = std::move(title), .value = amount.description()})
        .accessibilityIdentifier(std::move(identifier));
}

} // namespace

AnyView IndicativeCostsSection::body(ViewContext& cx) const {
    const auto viewModel = cx.stateObject(makeViewModel);
    cx.observedObject(viewModel);
    const auto& model = *viewModel;
    const bool expanded = model.showAllFees.value();

    std::vector<AnyView> stack;
    if (model.amountExcludingFees)
        stack.push_back(indicativeCostCell(L10n::trading_check_order_indicative_cost_order_total(),
                                           *model.amountExcludingFees, "indicative_costs_order_total"));
    // No fee cell appears when there are no costs or when their currencies differ from the
    // order's, so unlike currencies are not added up.
    if (auto fees = model.totalFees())
        stack.push_back(indicativeCostCell(L10n::trading_check_order_indicative_cost_fees_stamp_duty(), *fees,
                                           "indicative_costs_fees"));
    // The single costs bring their own amounts, so they can be listed even where no sum could be
    // formed. They share one accessibility identifier; uniqueKey gives them their identity.
    if (expanded)
        for (const auto& cost : model.transactionCosts)
            stack.push_back(indicativeCostCell(cost.description, cost.costAmount, "indicative_costs_item")
                                .id(uniqueKey(cost)));
    // The action holds the model weakly, so the button does not keep it alive, and a tap after it
    // has gone does nothing.
    std::weak_ptr<IndicativeCostsSectionViewModel> weak = viewModel;
    stack.push_back(Button(
                        [weak] {
                            if (auto self = weak.lock())
                                self->showAllFees = !self->showAllFees.value();
                        },
                        Text(expanded ? L10n::trading_check_order_indicative_cost_hide_all_fees()
                                      : L10n::trading_check_order_indicative_cost_show_all_fees())
                            .foregroundColor(ColorAssets::componentsLinkColor())
                            .font(Typography::bodyRegularS()))
                        .buttonStyle(PlainButtonStyle::shared())
                        .accessibilityIdentifier("indicative_costs_toggle"));

    std::vector<AnyView> rows{VStack({.alignment = HAlign::leading, .spacing = 2}, std::move(stack))
                                  .listRowBackground(ColorAssets::backgroundSurface())};
    if (auto debit = model.debitAmount())
        rows.push_back(indicativeCostCell(L10n::trading_check_order_indicative_cost_debit_amount(), *debit,
                                          "indicative_costs_debit_amount")
                           .listRowBackground(ColorAssets::backgroundSurface()));
    return Section(std::move(rows), Text(L10n::trading_check_order_indicative_costs_title()))
        .accessibilityIdentifier("indicative_costs");
}

} // namespace hvk
