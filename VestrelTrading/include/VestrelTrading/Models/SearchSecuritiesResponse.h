#pragma once
// The securities that match a search text, in the order the back-end lists them. "totalMatches"
// is kept but not used for paging. Two results are equal when all six fields are; the search list
// compares result lists to decide whether it animates.
#include "VestrelCore/Models/Hasher.h"
#include "json/CodingKeys.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct SearchSecuritiesResponse {
    struct Result {
        std::string id;
        std::optional<std::string> description; // the security's name
        std::optional<std::string> symbol;
        std::optional<std::string> kind;
        std::optional<std::string> isin;
        std::optional<std::int64_t> number; // the security number (valor)

        friend bool operator==(const Result&, const Result&) = default;

        static constexpr auto codingKeys =
            json::keys(json::key("id", &Result::id), json::key("description", &Result::description),
                       json::key("symbol", &Result::symbol), json::key("kind", &Result::kind),
                       json::key("isin", &Result::isin), json::key("number", &Result::number));
    };

    std::int64_t totalMatches = 0;
    std::vector<Result> results;

    friend bool operator==(const SearchSecuritiesResponse&, const SearchSecuritiesResponse&) = default;

    static constexpr auto codingKeys =
        json::keys(json::key("totalMatches", &SearchSecuritiesResponse::totalMatches),
                   json::key("results", &SearchSecuritiesResponse::results));
};

} // namespace hvk

template <> struct std::hash<hvk::SearchSecuritiesResponse::Result> {
    std::size_t operator()(const hvk::SearchSecuritiesResponse::Result& result) const noexcept {
        return hvk::Hasher()
            .combine(result.id)
            .combine(result.description)
            .combine(result.symbol)
            .combine(result.kind)
            .combine(result.isin)
            .combine(result.number)
            .finalize();
    }
};
