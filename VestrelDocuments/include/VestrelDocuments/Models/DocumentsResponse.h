#pragma once
// The answer of the document lists: the documents of the contract, flat or in period groups.
// One document that does not decode fails the whole answer; nothing is dropped silently.
#include "VestrelCore/Models/Amount.h"
#include "foundation/Date.h"
#include "json/CodingKeys.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct DocumentsResponse {
    struct Document {
        std::string id;
        std::optional<std::string> accountId;
        std::optional<NullableAmount> amount;
        /// One text, not a list.
        std::optional<std::string> categories;
        Date creationDate;
        std::string accountInfo;
        std::string documentOwner;
        std::string documentName;
        bool read = false;
        std::optional<Date> readExpiryDate;
        std::optional<Date> unreadExpiryDate;
        std::optional<std::string> iban;

        /// Documents group by month of their creation.
        std::optional<Date> groupingDate() const { return creationDate; }
        /// The account info without its first word, the other words joined by one space.
        std::string accountInfoText() const;

        friend bool operator==(const Document&, const Document&) = default;

        using D = Document;
        static constexpr auto codingKeys = json::keys(
            json::key("id", &D::id), json::key("accountId", &D::accountId), json::key("amount", &D::amount),
            json::key("categories", &D::categories), json::key("creationDate", &D::creationDate),
            json::key("accountInfo", &D::accountInfo), json::key("documentOwner", &D::documentOwner),
            json::key("documentName", &D::documentName), json::key("read", &D::read),
            json::key("readExpiryDate", &D::readExpiryDate),
            json::key("unreadExpiryDate", &D::unreadExpiryDate), json::key("iban", &D::iban));
    };

    /// One period of a paged list; `hasMore` says the period holds documents not sent yet.
    struct DocumentGroup {
        std::optional<std::int64_t> day;
        bool hasMore = false;
        std::optional<std::vector<Document>> documents;
        std::string timePeriod;
        std::optional<std::int64_t> month;
        std::int64_t numberOfDays = 0;
        std::string timeGroupId;
        std::optional<std::int64_t> year;

        using G = DocumentGroup;
        static constexpr auto codingKeys =
            json::keys(json::key("day", &G::day), json::key("hasMore", &G::hasMore),
                       json::key("documents", &G::documents), json::key("timePeriod", &G::timePeriod),
                       json::key("month", &G::month), json::key("numberOfDays", &G::numberOfDays),
                       json::key("timeGroupId", &G::timeGroupId), json::key("year", &G::year));
    };

    std::optional<std::vector<Document>> documents;
    std::optional<std::vector<DocumentGroup>> documentGroups;

    static constexpr auto codingKeys =
        json::keys(json::key("documents", &DocumentsResponse::documents),
                   json::key("documentGroups", &DocumentsResponse::documentGroups));
};

} // namespace hvk
