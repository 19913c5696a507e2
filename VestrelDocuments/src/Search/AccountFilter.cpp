/*
 * Joins search aggregations with the known accounts to make the rows of the account filter, groups
 * those rows by owner and draws a single row. The account number is the key throughout: it finds
 * the account for an aggregation, and later leads from a chosen row back to its aggregation.
 */
#include "VestrelDocuments/Search/AccountFilter.h"

#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ControlAccessibility.h"
#include "VestrelDocuments/Search/DocumentFilterOptionRow.h"
#include "ui/Views.h"

#include <utility>

namespace hvk {

// An empty icon name is stored as no icon, which is what makes AccountFilterItem leave the image
// out.
AccountFilter AccountFilter::make(const AccountProtocol& account, std::int64_t docCount) {
    auto icon = account.icon();
    return AccountFilter{.icon = icon.empty() ? std::nullopt : std::optional(std::move(icon)),
                         .category = account.category(),
                         .groupName = account.groupName(),
                         .iban = account.iban(),
                         .accountNumber = account.accountNumber(),
                         .accountOwnerName = account.accountOwnerName(),
                         .docCount = docCount};
}

// The first match wins and null entries are skipped. A missing number gives null, just like a
// number no account has.
std::shared_ptr<const AccountProtocol> firstAccount(const AccountFilterAccounts& accounts,
                                                    const std::optional<std::string>& accountNumber) {
    if (!accountNumber)
        return nullptr;
    for (const auto& account : accounts)
        if (account && account->accountNumber() == *accountNumber)
            return account;
    return nullptr;
}

// Rows keep the order of the aggregations, not of the accounts. An aggregation whose account isn't
// known is dropped, and two aggregations with the same number make two rows. The count comes from
// the aggregation, the rest from the account.
std::vector<AccountFilter>
accountFilters(const std::vector<DocumentsSearchResponse::SearchAggregation>& aggregations,
               const AccountFilterAccounts& accounts) {
    std::vector<AccountFilter> rows;
    for (const auto& aggregation : aggregations)
        if (const auto account = firstAccount(accounts, accountNumber(aggregation)))
            rows.push_back(AccountFilter::make(*account, aggregation.docCount));
    return rows;
}

// owners[i] is the owner of groups[i], so both vectors must grow together. Groups appear in the
// order their owners are first met, and rows keep their order inside a group: owners A, B, A give
// one group with the first and third row, then one with the second. A group is created only when a
// row is about to go in, so none is empty.
std::vector<std::vector<AccountFilter>> groupByOwner(const std::vector<AccountFilter>& rows) {
    std::vector<std::vector<AccountFilter>> groups;
    std::vector<std::string> owners;
    for (const auto& row : rows) {
        std::size_t index = 0;
        while (index < owners.size() && owners[index] != row.accountOwnerName)
            ++index;
        if (index == owners.size()) {
            owners.push_back(row.accountOwnerName);
            groups.emplace_back();
        }
        groups[index].push_back(row);
    }
    return groups;
}

// Finds the way back from a tapped row to the aggregation it was made from. An aggregation without
// a number never matches, and no match gives no value.
std::optional<AccountSearchAggregation>
accountSearchAggregation(const std::vector<DocumentsSearchResponse::SearchAggregation>& aggregations,
                         const AccountFilter& row) {
    for (const auto& aggregation : aggregations)
        if (accountNumber(aggregation) == row.accountNumber)
            return AccountSearchAggregation{aggregation, row.category, row.groupName, row.iban,
                                            row.accountNumber};
    return std::nullopt;
}

namespace {

// A category that is set wins over the group name. The result refers into `row`, so the row must
// outlive it.
const std::optional<std::string>& accountFilterRowName(const AccountFilter& row) {
    return row.category ? row.category : row.groupName;
}

} // namespace

AnyView AccountFilterItem::body() const {
    // The name and icon take the selection colour only if both flags are set; the checkmark
    // further down depends on isSelected alone.
    const bool tinted = isSelected && changeForegroundColorOnSelect;
    std::vector<AnyView> label;
    if (accountFilter.icon) {
        auto icon = assetImage(*accountFilter.icon);
        label.push_back(tinted ? icon.foregroundColor(onSelectedColor) : icon);
    }
    std::vector<AnyView> lines;
    if (const auto& name = accountFilterRowName(accountFilter); name && !name->empty())
        lines.push_back(
            Text(*name)
                .foregroundColor(tinted ? onSelectedColor : ColorAssets::typographyText())
                .accessibilityLabel(L10n::generic_account_name_voice(accountFilter.groupName.value_or(""))));
    // The spoken label is built apart from the visible text: only the label passes the IBAN
    // through insertingSeparator. Without an IBAN both fall back to the account number.
    const auto numberLabel =
        accountFilter.iban
            ? L10n::generic_iban_voice(insertingSeparator(*accountFilter.iban, 1, " "))
            : L10n::accounts_financial_overview_account_number_voice(accountFilter.accountNumber);
    lines.push_back(Text(accountFilter.iban.value_or(accountFilter.accountNumber))
                        .lineLimit(1)
                        .minimumScaleFactor(0.6)
                        .foregroundColor(ColorAssets::typographyTextSecondary())
                        .accessibilityLabel(numberLabel));
    label.push_back(VStack({.alignment = HAlign::leading, .spacing = 3}, std::move(lines))
                        .accessibilityElement(AccessibilityChildBehavior::combine));
    label.push_back(
        Text(documentFilterCountText(accountFilter.docCount))
            .foregroundColor(ColorAssets::typographyTextSecondary())
            .accessibilityLabel(L10n::documents_filter_document_count_voice(accountFilter.docCount)));
    if (isSelected) {
        label.push_back(Spacer());
        label.push_back(Image::system("checkmark").foregroundColor(onSelectedColor));
    }
    // The button holds copies of the callback and the row, so a tap doesn't rely on this item
    // still existing. It hands over the row even when that row is already selected, so tapping
    // again doesn't clear the choice.
    auto row = Button(
        [update = updateSelectedOption, row = accountFilter] {
            if (update)
                update(row);
        },
        HStack({.alignment = VAlign::center}, std::move(label)).padding(Edges::vertical, 10));
    return isSelected ? accessibilitySelected(row) : row;
}

} // namespace hvk
