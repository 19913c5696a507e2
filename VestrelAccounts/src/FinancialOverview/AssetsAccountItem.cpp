/*
 * Draws one account as a row of the assets overview: an optional icon beside a column with name
 * and balance, account number and, if there is one, a debit card line. body() settles the amount
 * first, then stacks the lines built by the helpers and puts the icon in front. Visible text and
 * spoken text are set separately, so a change to one usually needs a look at the other.
 */
#include "VestrelAccounts/FinancialOverview/AssetsAccountItem.h"

#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/AccountType.h"
#include "VestrelCore/UI/AmountView.h"
#include "ui/Views.h"

namespace hvk {

namespace {

// The account's one naming rule: its category, else its group name; an empty category shows no name.
std::string accountName(const Account& account) {
    return account.displayCategory();
}

// An account without a name gets an empty view in the name's place. The spacer stays, so the
// balance still stands at the trailing edge.
AnyView nameLine(const Account& account, const Amount& amount) {
    const auto name = accountName(account);
    auto nameText = name.empty() ? EmptyView()
                                 : Text(name)
                                       .font(Typography::bodyMediumM())
                                       .foregroundColor(ColorAssets::typographyText())
                                       .lineLimit(2)
                                       .accessibilityLabel(L10n::generic_account_name_voice(name));
    // The children are ignored for accessibility so that the balance is spoken as one phrase from
    // the label, not as separate pieces of value and currency.
    auto amountView = AnyView(AmountView(amount.value, amount.currency, false, false, false, false,
                                         ColorAssets::semanticNegative500(), ColorAssets::typographyText()))
                          .font(Typography::bodyMediumM())
                          .accessibilityElement(AccessibilityChildBehavior::ignore)
                          .accessibilityLabel(L10n::generic_account_balance_voice(amount.description(), ""));
    return HStack({.alignment = VAlign::center}, {nameText, Spacer(), amountView});
}

AnyView numberLine(const Account& account) {
    // The IBAN wins over the account number when both exist. The spoken form comes from the
    // account itself and does not follow this choice.
    const auto iban = account.iban();
    const auto number = iban ? *iban : account.accountNumber();
    return HStack({.alignment = VAlign::center}, {Text(number)
                                                      .foregroundColor(ColorAssets::typographyTextSecondary())
                                                      .font(Typography::bodyRegularS())
                                                      .lineLimit(1)
                                                      .minimumScaleFactor(0.6)
                                                      .accessibilityLabel(account.numberVoiceOverText()),
                                                  Spacer()});
}

// Icon and text count as one element with its own spoken label, because the visible word alone
// does not say that it refers to this account.
AnyView debitCardLine() {
    return HStack({.alignment = VAlign::center},
                  {assetImage("Icons/Card/Generic/Outlined-30"), Text(L10n::generic_cards())})
        .accessibilityElement(AccessibilityChildBehavior::ignore)
        .accessibilityLabel(L10n::accounts_financial_overview_account_has_debit_card_voice())
        .font(Typography::bodyRegularS())
        .foregroundColor(ColorAssets::typographyTextSecondary())
        .accessibilityIdentifier("assets_account_item_debit_card");
}

} // namespace

AnyView AssetsAccountItem::body() const {
    // An account without a balance shows the amount supplied by the caller, so the row has a
    // figure in any case.
    const Amount amount = account.balance().value_or(emptyAmount);
    std::vector<AnyView> column{nameLine(account, amount), numberLine(account)};
    if (hasDebitCard)
        column.push_back(debitCardLine());
    // Combining merges the lines into one spoken element. The icon is added outside this stack and
    // therefore keeps its own label.
    auto texts = VStack({.alignment = HAlign::leading, .spacing = 5}, std::move(column))
                     .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading})
                     .padding(Edges::vertical, 10)
                     .accessibilityElement(AccessibilityChildBehavior::combine);
    std::vector<AnyView> row;
    // An unset flag counts as false, so the icon is shown unless the caller asks to hide it.
    if (!hideIcon.value_or(false))
        row.push_back(assetImage(account.illustration())
                          .tint(ColorAssets::componentsMainNavigationFillGradient())
                          .accessibilityLabel(voiceOverLabel(account.type()))
                          .accessibilityIdentifier("assets_account_item_illustration"));
    row.push_back(texts);
    return HStack({.alignment = VAlign::center}, std::move(row)).accessibilityIdentifier("assets_account_item");
}

} // namespace hvk
