#pragma once
// `DocumentsParameters`: which documents a paged list asks for. The period goes into the path
// unchanged ("/documents/<timePeriod>"), the rest into the query. Never coded to JSON.
#include "VestrelCore/Models/SortingOrder.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace hvk {

struct DocumentsParameters {
    enum class SortField { amount, creationDate, accountInfo, documentName, expiryDate };
    enum class Status { all, read, unread, custom };

    std::string timePeriod;
    std::int64_t groupsWithDetails = 0;
    SortField sortField = SortField::creationDate;
    SortingOrder sortOrder = SortingOrder::descending;
    Status status = Status::all;

    friend bool operator==(const DocumentsParameters&, const DocumentsParameters&) = default;

    /// The query items: "groupsWithDetails", "sortField", "sortOrder" and "status".
    std::map<std::string, std::string, std::less<>> queryItems() const;
};

/// The raw values ("AMOUNT", ...); construction takes exactly these texts, letter case counting.
std::string_view rawValue(DocumentsParameters::SortField field);
std::string_view rawValue(DocumentsParameters::Status status);
std::optional<DocumentsParameters::SortField> documentsSortField(std::string_view rawValue);
std::optional<DocumentsParameters::Status> documentsStatus(std::string_view rawValue);

} // namespace hvk
