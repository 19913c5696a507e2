/*
 * Shows one account as an illustration beside a column of texts: owner name, category, number and
 * balance. The view model settles what is shown when data is missing, through `amount` and
 * `accountNumberText`, and `body` turns that into rows, leaving out most of those with nothing to
 * show. The balance has two possible places, at the end of the name row or on a line of its own at
 * the bottom, and `amountAlignment` selects between them. Both places share one spoken label,
 * built once at the start of `body`.
 */
#include "VestrelCore/UI/OverviewAccountItem.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AmountView.h"
#include "VestrelCore/UI/CombinedAccessibility.h"
#include "ui/Views.h"

#include <utility>
#include <vector>

namespace hvk {

OverviewAccountItemViewModel::OverviewAccountItemViewModel(std::shared_ptr<const AccountProtocol> account,
                                                           AmountAlignment amountAlignment, bool showAccountName,
                                                           bool isSelected, bool showAmount)
    : account(this, std::move(account))
    , showAccountName(showAccountName)
    , isSelected(isSelected)
    , amountAlignment(amountAlignment)
    , showAmount(showAmount) {}

// A missing account and an account without a balance both give `emptyAmount`, so the result does
// not tell them apart. `body` therefore asks the account again for the spoken balance.
Amount OverviewAccountItemViewModel::amount() const {
    const auto& current = account.get();
    if (!current)
        return emptyAmount;
    return current->balance().value_or(emptyAmount);
}

std::optional<std::string> OverviewAccountItemViewModel::accountNumberText() const {
    const auto& current = account.get();
    if (!current)
        return std::nullopt;
    // The IBAN takes precedence and the plain account number is read only when there is no IBAN.
    // An IBAN that is present but empty is returned as it is, and `body` then leaves the number
    // line out.
    if (auto iban = current->iban())
        return iban;
    return current->accountNumber();
}

namespace {

std::string accountTypeRawValue(AccountType type) {
    // Searches the JSON raw-value table for the type's text; a type not listed there gives an
    // empty string.
    for (const auto& [value, text] : json::RawValues<AccountType>::cases)
        if (value == type)
            return std::string(text);
    return {};
}

} // namespace

AnyView OverviewAccountItem::body(ViewContext& cx) const {
    auto& model = cx.observedObject(viewModel);
    const auto& account = model.account.get();
    const auto amount = model.amount();
    // Both amount views speak the balance label, not their own texts.
    std::string balanceText;
    // With no account or no balance the text stays empty, so the label is built around an empty
    // amount although the visible view still gets `emptyAmount`.
    if (account)
        if (const auto balance = account->balance())
            balanceText = balance->description();
    const auto balanceLabel = L10n::generic_account_balance_voice(balanceText, "");
    const auto withBalanceLabel = [&balanceLabel](AnyView view) {
        // The inner closure holds its own copy of the label, so it does not depend on the locals
        // of `body`. The outer one may refer to the label because it is used only within `body`.
        return view.transformElements([balanceLabel](Element& e) {
            e.setAttribute("accessibilityElement", "ignore");
            e.accessibilityLabel = balanceLabel;
        });
    };
    using AmountPlace = OverviewAccountItemViewModel::AmountAlignment;

    std::vector<AnyView> column;
    // The flag alone decides on this line: without an account it is still added, with an empty
    // text, unlike the name and number below.
    if (model.showAccountName)
        column.push_back(Text(account ? account->accountOwnerName() : std::string())
                             .font(Typography::bodyRegularXS())
                             .foregroundColor(ColorAssets::typographyTextSecondary()));

    const auto name = account ? account->displayCategory() : std::string();
    std::vector<AnyView> nameRow;
    if (!name.empty())
        nameRow.push_back(Text(name)
                              .font(Typography::bodyMediumM())
                              .foregroundColor(model.isSelected ? ColorAssets::standardGrey500()
                                                                : ColorAssets::typographyText())
                              .lineLimit(2)
                              .accessibilityLabel(L10n::generic_account_name_voice(name)));
    // Added even when there is no name, so that a trailing amount still sits at the far edge of
    // the row.
    nameRow.push_back(Spacer());
    if (model.amountAlignment == AmountPlace::trailing)
        nameRow.push_back(withBalanceLabel(AnyView(AmountView(amount.value, amount.currency, false, true, false, false,
                                                              ColorAssets::semanticNegative500(),
                                                              ColorAssets::typographyText()))
                                               .font(Typography::bodyMediumM())));
    column.push_back(HStack({.alignment = VAlign::center}, std::move(nameRow)).padding(Edges::vertical, 2));

    // A number exists only when there is an account, which is why `account` is used below without
    // a null test of its own.
    if (const auto number = model.accountNumberText(); number && !number->empty())
        column.push_back(HStack({.alignment = VAlign::center},
                                {
                                    Text(*number)
                                        .foregroundColor(ColorAssets::typographyTextSecondary())
                                        .font(Typography::bodyRegularM())
                                        .lineLimit(1)
                                        .minimumScaleFactor(0.6)
                                        .padding(Edges::bottom, 1)
                                        .accessibilityLabel(account->numberVoiceOverText()),
                                    Spacer(),
                                }));

    // `showAmount` is read only for this place; the trailing amount depends on the alignment
    // alone. Here both colour arguments are the same secondary colour, whereas the trailing amount
    // passes two different ones.
    if (model.showAmount && model.amountAlignment == AmountPlace::bottom)
        column.push_back(withBalanceLabel(AnyView(AmountView(amount.value, amount.currency, false, false, false, false,
                                                             ColorAssets::typographyTextSecondary(),
                                                             ColorAssets::typographyTextSecondary()))
                                              .font(Typography::bodyRegularM())
                                              .minimumScaleFactor(0.6)));

    std::vector<AnyView> row;
    // Without an account there is no illustration, and the text column becomes the first thing in
    // the row. The image is labelled with the raw value of the account type.
    if (account)
        row.push_back(assetImage(account->illustration()).accessibilityLabel(accountTypeRawValue(account->type())));
    // The column's texts are merged into one element for the screen reader, while the illustration
    // stays outside it with its own label.
    row.push_back(accessibilityCombiningLabels(VStack({.alignment = HAlign::leading}, std::move(column)))
                      .padding(Edges::vertical, 5));
    // The item spans the row it is put in, its texts from the leading edge.
    return HStack({.alignment = VAlign::center}, std::move(row))
        .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading});
}

} // namespace hvk
