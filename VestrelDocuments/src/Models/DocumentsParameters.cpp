/*
 * Converts the sort field and status of a document query to their text names and back, and
 * assembles the query items from them. Both directions read the same two tables, so a name that is
 * written can also be parsed.
 */
#include "VestrelDocuments/Models/DocumentsParameters.h"

#include <array>
#include <utility>

namespace hvk {

namespace {

// Each sort field needs a row here. One without a row would yield an empty name and so an empty
// "sortField" item, with no error raised.
constexpr std::array documentsSortFieldNames{
    std::pair{DocumentsParameters::SortField::amount, std::string_view("AMOUNT")},
    std::pair{DocumentsParameters::SortField::creationDate, std::string_view("CREATION_DATE")},
    std::pair{DocumentsParameters::SortField::accountInfo, std::string_view("ACCOUNT_INFO")},
    std::pair{DocumentsParameters::SortField::documentName, std::string_view("DOCUMENT_NAME")},
    std::pair{DocumentsParameters::SortField::expiryDate, std::string_view("EXPIRY_DATE")}};

// The same holds for statuses and the "status" item.
constexpr std::array documentsStatusNames{
    std::pair{DocumentsParameters::Status::all, std::string_view("ALL")},
    std::pair{DocumentsParameters::Status::read, std::string_view("READ")},
    std::pair{DocumentsParameters::Status::unread, std::string_view("UNREAD")},
    std::pair{DocumentsParameters::Status::custom, std::string_view("CUSTOM")}};

// The returned view points into a string literal, so it stays valid for the whole run. A value
// without a row gives an empty view.
template <class Table, class Value> std::string_view documentsNameOf(const Table& table, Value value) {
    for (const auto& [candidate, name] : table)
        if (candidate == value)
            return name;
    return {};
}

// The enum type is taken from the table's pairs, so one template serves both tables. The match is
// exact and case-sensitive: "READ" gives Status::read, while "read" gives no value.
template <class Table> auto documentsValueOf(const Table& table, std::string_view text) {
    using Value = typename Table::value_type::first_type;
    for (const auto& [value, name] : table)
        if (name == text)
            return std::optional<Value>(value);
    return std::optional<Value>();
}

} // namespace

std::string_view rawValue(DocumentsParameters::SortField field) {
    return documentsNameOf(documentsSortFieldNames, field);
}

std::string_view rawValue(DocumentsParameters::Status status) {
    return documentsNameOf(documentsStatusNames, status);
}

std::optional<DocumentsParameters::SortField> documentsSortField(std::string_view text) {
    return documentsValueOf(documentsSortFieldNames, text);
}

std::optional<DocumentsParameters::Status> documentsStatus(std::string_view text) {
    return documentsValueOf(documentsStatusNames, text);
}

// Any sort order other than ascending is written as "DESC".
std::map<std::string, std::string, std::less<>> DocumentsParameters::queryItems() const {
    return {{"groupsWithDetails", std::to_string(groupsWithDetails)},
            {"sortField", std::string(rawValue(sortField))},
            {"sortOrder", sortOrder == SortingOrder::ascending ? "ASC" : "DESC"},
            {"status", std::string(rawValue(status))}};
}

} // namespace hvk
