#pragma once
// `AccountFilter`: one account row of the document filter's account list, made from one of the
// user's accounts and the number of documents the search counts for it. `AccountFilterItem` is
// the row: icon, name, IBAN or number, the count and, when chosen, a check mark.
#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelDocuments/Search/AccountSearchAggregation.h"
#include "ui/Style.h"
#include "ui/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct AccountFilter {
    /// An image name; none when the account has no icon.
    std::optional<std::string> icon;
    std::optional<std::string> category;
    std::optional<std::string> groupName;
    std::optional<std::string> iban;
    std::string accountNumber;
    std::string accountOwnerName;
    std::int64_t docCount = 0;

    friend bool operator==(const AccountFilter&, const AccountFilter&) = default;

    static AccountFilter make(const AccountProtocol& account, std::int64_t docCount);
};

using AccountFilterAccounts = std::vector<std::shared_ptr<const AccountProtocol>>;

/// The first account whose number is `accountNumber`, exactly; none for no number.
std::shared_ptr<const AccountProtocol> firstAccount(const AccountFilterAccounts& accounts,
                                                    const std::optional<std::string>& accountNumber);
/// The rows of the account aggregations among `aggregations` whose account the user has, in
/// their order; other aggregations give no row.
std::vector<AccountFilter>
accountFilters(const std::vector<DocumentsSearchResponse::SearchAggregation>& aggregations,
               const AccountFilterAccounts& accounts);
/// One group per owner name, in the order the owners first occur; rows keep their order.
std::vector<std::vector<AccountFilter>> groupByOwner(const std::vector<AccountFilter>& rows);
/// The chosen account of a row: the first aggregation of `aggregations` with the row's account
/// number, with the row's texts; none when there is none.
std::optional<AccountSearchAggregation>
accountSearchAggregation(const std::vector<DocumentsSearchResponse::SearchAggregation>& aggregations,
                         const AccountFilter& row);

struct AccountFilterItem {
    AccountFilter accountFilter;
    std::function<void(const std::optional<AccountFilter>&)> updateSelectedOption;
    bool isSelected = false;
    /// Icon and name take `onSelectedColor` while the row is selected.
    bool changeForegroundColorOnSelect = false;
    Color onSelectedColor;

    /// The same row while it shows the same; the action is not compared (a list makes it the
    /// same way for every render), so a tap renders only the rows whose mark moved.
    bool operator==(const AccountFilterItem& other) const {
        return accountFilter == other.accountFilter && isSelected == other.isSelected &&
               changeForegroundColorOnSelect == other.changeForegroundColorOnSelect &&
               onSelectedColor == other.onSelectedColor;
    }
    AnyView body() const;
};

} // namespace hvk
