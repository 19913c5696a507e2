/*
 * Builds the row for one account: an icon, then a column of texts. The column is filled from top
 * to bottom, so the order of the push_back calls is the order on screen: owner, name, prominent
 * amount, IBAN or account number, ordinary amount. Apart from the name, each entry depends on the
 * display flags, on the account's data or on both. The texts set their own accessibility labels
 * before the finished column goes through accessibilityCombiningLabels.
 */
#include "VestrelCore/UI/AccountListItem.h"

#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AmountView.h"
#include "VestrelCore/UI/CombinedAccessibility.h"
#include "ui/Views.h"

#include <utility>
#include <vector>

namespace hvk {

// A null account is accepted here; body deals with it. Inside the parentheses of each initialiser
// the name means the parameter, not the member, so the moves empty only the parameters.
AccountListItem::AccountListItem(std::shared_ptr<const AccountProtocol> account, bool isShowingOwner,
                                 bool isAmountProminent, bool isIbanPreferred, bool showAmount,
                                 std::optional<Font> amountFont, std::optional<Font> categoryFont,
                                 AccountOwnerAlignment accountOwnerAlignment)
    : account(std::move(account))
    , amountFont(std::move(amountFont))
    , categoryFont(std::move(categoryFont))
    , accountOwnerAlignment(accountOwnerAlignment)
    , isShowingOwner(isShowingOwner)
    , isAmountProminent(isAmountProminent)
    , isIbanPreferred(isIbanPreferred)
    , showAmount(showAmount) {}

namespace {

// Used for both positions of the amount, so the two get the same colour arguments; body adds the
// font and spacing that differ.
AnyView accountBalanceView(const Amount& balance) {
    return AmountView(balance.value, balance.currency, false, false, false, false,
                      ColorAssets::semanticNegative500(), ColorAssets::typographyText());
}

} // namespace

AnyView AccountListItem::body(ViewContext& cx) const {
    // Has to come first, since everything below reads from the account.
    if (!account)
        return EmptyView();
    // Any redaction reason counts as a placeholder. Here it changes only the icon; the texts are
    // built from the account as usual.
    const bool placeholder = cx.environment<RedactionReasonsKey>() != RedactionReasons::none;
    // If the conditional yields a temporary, binding it to this const reference keeps it alive to
    // the end of the function.
    const auto& nameFont = categoryFont ? *categoryFont : Typography::bodyMediumM();
    const auto owner = account->accountOwnerName();
    const auto balance = account->balance();

    // The circle gets a fixed frame of 40 by 40; the illustration is used without a frame set
    // here.
    auto icon = placeholder ? AnyView(Circle()).frame(40, 40).opacity(0.4) : assetImage(account->illustration());

    std::vector<AnyView> column;
    // The vertical owner goes in before the name row and so stands above it. The horizontal one
    // joins the name row below; the alignment has one value, so the owner cannot appear twice.
    if (isShowingOwner && accountOwnerAlignment == AccountOwnerAlignment::vertical)
        column.push_back(Text(owner)
                             .font(Typography::bodyRegularXXS())
                             .foregroundColor(ColorAssets::typographyTextSecondary())
                             .padding(Edges::top, 5)
                             .accessibilityLabel(L10n::generic_account_owner_voice(owner)));

    std::vector<AnyView> nameRow{Text(account->displayCategory())
                                     .font(nameFont)
                                     .foregroundColor(ColorAssets::typographyText())
                                     .lineLimit(1)
                                     .fixedSize(false, true)
                                     .accessibilityLabel(L10n::generic_account_name_voice(account->displayCategory()))};
    // The spoken label takes the bare owner name, without the "- " that separates the two texts on
    // screen.
    if (isShowingOwner && accountOwnerAlignment == AccountOwnerAlignment::horizontal)
        // Wraps under a large text size, at the height its lines need, instead of pushing
        // the row wider than the card it sits in.
        nameRow.push_back(Text("- " + owner)
                              .font(nameFont)
                              .foregroundColor(ColorAssets::typographyTextSecondary())
                              .fixedSize(false, true)
                              .accessibilityLabel(L10n::generic_account_owner_voice(owner)));
    column.push_back(HStack({.alignment = VAlign::center}, std::move(nameRow)));

    // This condition and the one at the end of the column differ in isAmountProminent, so the
    // amount appears in one place at most. Without a balance, or with showAmount off, it appears
    // in neither.
    if (balance && isAmountProminent && showAmount) {
        auto amount = accountBalanceView(*balance);
        // Without an amountFont the view keeps the font it came with.
        column.push_back(amountFont ? amount.font(*amountFont) : amount);
    }

    if (isIbanPreferred) {
        // A missing or empty IBAN adds no line. The account number does not take its place,
        // because the else belongs to isIbanPreferred and not to this check.
        if (const auto iban = account->iban(); iban && !iban->empty())
            column.push_back(Text(*iban)
                                 .font(Typography::bodyRegularXS())
                                 .foregroundColor(ColorAssets::typographyTextSecondary())
                                 .minimumScaleFactor(0.6)
                                 .fixedSize(false, true)
                                 .accessibilityLabel(L10n::generic_iban_voice(insertingSeparator(*iban, 1, " "))));
    } else if (const auto number = account->accountNumber(); !number.empty()) {
        // The copy with separators goes only into the spoken label; the number on screen stays as
        // the account gives it.
        column.push_back(Text(number)
                             .font(Typography::bodyRegularXS())
                             .foregroundColor(ColorAssets::typographyTextSecondary())
                             .accessibilityLabel(L10n::accounts_financial_overview_account_number_voice(
                                 insertingSeparator(number, 1, " "))));
    }

    // The ordinary amount comes last, under the IBAN or number, with a small fixed font;
    // amountFont applies only to the prominent one.
    if (balance && !isAmountProminent && showAmount)
        column.push_back(accountBalanceView(*balance)
                             .font(Typography::bodyRegularS())
                             .foregroundColor(ColorAssets::typographyText())
                             .padding(Edges::bottom, 5));

    // The icon is hidden from accessibility, so only the column is announced. The column is moved
    // from here and must not be used afterwards.
    return HStack({.alignment = VAlign::center},
                  {
                      icon.accessibilityHidden(),
                      accessibilityCombiningLabels(VStack({.alignment = HAlign::leading, .spacing = 2}, std::move(column))),
                  })
        .padding(Edges::vertical, 2);
}

} // namespace hvk
