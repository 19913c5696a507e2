#pragma once
// `AccountSearchAggregation`: an account among the document search's values, kept with what the
// filter shows of it. The search names an account by a phrase that starts with its number; the
// filter matches accounts only by that number.
#include "VestrelDocuments/Search/DocumentsSearchFormats.h"

#include <optional>
#include <string>

namespace hvk {

class AccountProtocol;

struct AccountSearchAggregation {
    DocumentsSearchResponse::SearchAggregation account;
    std::optional<std::string> categoryName;
    std::optional<std::string> groupName;
    std::optional<std::string> iban;
    std::string accountNumber;

    friend bool operator==(const AccountSearchAggregation&, const AccountSearchAggregation&) = default;

    /// The pill's text: the last 5 characters of the IBAN (white space removed), else the
    /// account number (its tail of 5 characters besides dots when longer than 4), then a space
    /// and the category, else the group name, else nothing.
    std::string pillName() const;
};

/// The first word of the phrase of an "accountDescription" aggregation (runs of spaces count as
/// one, leading ones are skipped); none for other aggregations or a phrase without words.
std::optional<std::string> accountNumber(const DocumentsSearchResponse::SearchAggregation& aggregation);

/// The phrase under which the search names an account: "number category (owner)".
std::string accountDescriptionPhrase(const AccountProtocol& account);

} // namespace hvk
