/*
 * Draws two kinds of credit rows and decides which amounts of a credit stand out. The smaller row
 * shows one position with its product text, balance, available amount and limit. The larger one
 * shows a mortgage's tranche or another credit's amounts, and ends in a cell that opens the
 * details screen. For the amounts, `CreditAmountLines::of` first picks a lead and the texts below
 * it as plain data, and `amountLines` then turns that choice into views.
 */
#include "VestrelAccounts/Credits/CreditListItems.h"

#include "VestrelAccounts/Credits/SingleCreditDetailsView.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/NumberTexts.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AmountView.h"
#include "VestrelCore/UI/DestinationCell.h"
#include "ui/Views.h"

#include <memory>
#include <utility>

namespace hvk {

namespace {

AnyView illustration(const std::string& name) {
    // Decorative: the texts beside it say what the row is.
    return assetImage(name)
        .tint(ColorAssets::componentsMainNavigationFillGradient())
        .accessibilityHidden(true);
}

AnyView shownAmount(const Amount& amount, bool bold) {
    return AnyView(AmountView(amount.value, amount.currency, false, bold, false, false,
                              ColorAssets::typographyText(), ColorAssets::typographyText()));
}

AnyView secondaryLine(std::string text, const Font& font) {
    return Text(std::move(text))
        .font(font)
        .foregroundColor(ColorAssets::typographyTextSecondary())
        .lineLimit(1)
        .minimumScaleFactor(0.6);
}

// A credit without amounts gives an empty stack that still carries its identifier.
AnyView amountLines(const BaseCredit& credit) {
    const auto lines = CreditAmountLines::of(credit);
    std::vector<AnyView> rows;
    if (lines.lead) {
        std::vector<AnyView> lead;
        // A lead without a label gets no text view, so no blank line is left above the amount.
        if (!lines.lead->label.empty())
            lead.push_back(Text(lines.lead->label)
                               .font(Typography::bodyRegularXS())
                               .foregroundColor(ColorAssets::typographyTextSecondary()));
        lead.push_back(shownAmount(lines.lead->amount, false)
                           .font(Typography::titleMediumL())
                           .foregroundColor(ColorAssets::typographyText()));
        rows.push_back(VStack({.alignment = HAlign::leading, .spacing = 0}, std::move(lead)));
    }
    for (const auto& text : lines.texts)
        rows.push_back(Text(text)
                           .font(Typography::bodyRegularXS())
                           .foregroundColor(ColorAssets::typographyTextSecondary()));
    return VStack({.alignment = HAlign::leading, .spacing = 4}, std::move(rows))
        .accessibilityIdentifier("credit_amounts");
}

// Without data the block is an empty stack. The description, the interest rate and the line of
// figures are added independently, so a tranche lacking one of them still shows the others.
AnyView trancheBlock(const std::optional<MortgagePositionsWithTranchesData>& data) {
    std::vector<AnyView> rows;
    if (data) {
        const auto& tranche = data->tranche;
        if (tranche.description)
            rows.push_back(Text(*tranche.description).font(Typography::titleMediumL()));
        if (tranche.condition && tranche.condition->interestRate)
            rows.push_back(
                Text(signedPercentText(*tranche.condition->interestRate)).font(Typography::titleMediumL()));
        // One branch is `nullopt`, so the conditional makes a temporary optional holding a copy of
        // the term. Binding it to a const reference keeps that copy alive to the end of the block.
        const auto& term = tranche.condition ? tranche.condition->termOfMaturity : std::nullopt;
        std::vector<AnyView> figures;
        if (tranche.amount)
            figures.push_back(secondaryLine(tranche.amount->description(), Typography::bodyRegularXS()));
        // The separator is added just when it has something on both sides: amount and term give
        // three views, either one alone gives one.
        if (tranche.amount && term)
            figures.push_back(secondaryLine(L10n::lookup("|"), Typography::bodyRegularXS()));
        if (term)
            figures.push_back(secondaryLine(*term, Typography::bodyRegularXS()));
        rows.push_back(HStack({.alignment = VAlign::center}, std::move(figures)));
    }
    return VStack({.alignment = HAlign::leading}, std::move(rows)).accessibilityIdentifier("credit_tranche");
}

} // namespace

// The lead is the first amount present in the order available, balance, limit; what remains
// becomes text, the limit before the balance. With available 500, balance 200 and limit 1000, the
// lead is 500 and the texts give 1000, then 200. Without the available amount, the lead is 200 and
// the one text gives 1000. With no amount at all, the lead stays unset and there are no texts.
CreditAmountLines CreditAmountLines::of(const BaseCredit& credit) {
    const auto& available = credit.available();
    const auto& balance = credit.balance();
    const auto& limit = credit.limit();
    CreditAmountLines lines;
    // These two lambdas dereference their optional without a test, so each call must stay behind a
    // check of the same amount.
    const auto limitText = [&] { return L10n::lm_single_credit_limit_prefix(limit->description()); };
    const auto balanceText = [&] { return L10n::lm_single_credit_balance_prefix(balance->description()); };
    if (available) {
        // The prefix text is formatted without an amount here, because the lead amount is drawn as
        // a view of its own below the label.
        lines.lead = Lead{L10n::lm_single_credit_available_prefix(""), *available};
        if (limit)
            lines.texts.push_back(limitText());
        if (balance)
            lines.texts.push_back(balanceText());
    } else if (balance) {
        lines.lead = Lead{L10n::lm_single_credit_balance_prefix(""), *balance};
        if (limit)
            lines.texts.push_back(limitText());
    } else if (limit) {
        lines.lead = Lead{L10n::lm_single_credit_limit_prefix(""), *limit};
    }
    return lines;
}

AnyView SingleCreditItem::body() const {
    const auto& position = singleCreditPosition;
    std::vector<AnyView> firstLine;
    // An empty product description is treated like a missing one. The spacer that follows is added
    // in either case, so the balance keeps its place at the trailing edge.
    if (position.productDescription && !position.productDescription->empty())
        firstLine.push_back(Text(*position.productDescription)
                                .foregroundColor(ColorAssets::typographyText())
                                .font(Typography::bodyMediumM())
                                .lineLimit(2));
    firstLine.push_back(Spacer());
    if (position.balance)
        firstLine.push_back(shownAmount(*position.balance, true)
                                .font(Typography::bodyMediumM())
                                .accessibilityElement(AccessibilityChildBehavior::ignore));
    std::vector<AnyView> lines{HStack(std::move(firstLine))};
    // Available amount and limit each get a line of their own under the first one, in this order,
    // and only when present. A position with neither is a single line.
    if (position.available)
        lines.push_back(
            HStack({secondaryLine(L10n::lm_single_credit_available_prefix(position.available->description()),
                                  Typography::bodyRegularM()),
                    Spacer()}));
    if (position.limit)
        lines.push_back(
            HStack({secondaryLine(L10n::lm_single_credit_limit_prefix(position.limit->description()),
                                  Typography::bodyRegularM()),
                    Spacer()}));
    return HStack({.alignment = VAlign::center},
                  {illustration("Illustrations/Assets/SingleCredit/48x48"),
                   VStack({.alignment = HAlign::leading, .spacing = 5}, std::move(lines))
                       .padding(Edges::vertical, 10)
                       .accessibilityElement(AccessibilityChildBehavior::combine)})
        .accessibilityIdentifier("single_credit_item");
}

AnyView CreditListItem::body() const {
    // Missing credit info and an unset mortgage flag both count as "not a mortgage". This one flag
    // chooses the icon as well as the content, so the two cannot disagree.
    const bool isMortgage = baseCreditInfo && baseCreditInfo->mortgage().value_or(false);
    const auto& icon = isMortgage ? trancheIcon : singleCreditIcon;
    // A mortgage shows its tranche block even when the tranche data is missing; it does not fall
    // back to the credit's own amounts. Without any credit info the place stays empty.
    std::vector<AnyView> top{isMortgage ? trancheBlock(mortgagePositionsWithTranchesData)
                                        : (baseCreditInfo ? amountLines(*baseCreditInfo) : EmptyView()),
                             Spacer()};
    if (icon)
        top.push_back(illustration(*icon));
    std::vector<AnyView> rows{HStack({.alignment = VAlign::top}, std::move(top)),
                              Divider().padding(Edges::leading)};
    // The details cell needs a credit to open. Without one the row ends after the divider.
    if (baseCreditInfo) {
        // The details' view model is made when the pushed screen first shows.
        auto destination = AnyView(
            SingleCreditDetailsView{[credit = *baseCreditInfo, owner = accountOwnerId, accounts = accounts,
                                     data = mortgagePositionsWithTranchesData, loading = loading] {
                // The captures are copies, so the factory does not depend on this row still
                // existing. Each call makes a new view model.
                return std::make_shared<SingleCreditDetailsViewModel>(credit, owner, accounts, data, loading);
            }});
        rows.push_back(DestinationCell(assetImage("Icons/Indicators/Information/Outlined-20"),
                                       ColorAssets::graphicsIconStandard(),
                                       L10n::accounts_account_details_account_details_label(), std::nullopt,
                                       std::move(destination), std::nullopt, Typography::bodyRegularM())
                           .body()
                           .accessibilityIdentifier("credit_details_cell"));
    }
    return VStack({.alignment = HAlign::center}, std::move(rows))
        .listRowBackground(ColorAssets::backgroundSurface())
        .accessibilityIdentifier("credit_list_item");
}

} // namespace hvk
