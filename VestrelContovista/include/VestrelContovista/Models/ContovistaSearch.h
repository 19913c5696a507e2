#pragma once
// The finance-manager transaction search: its request body and its answer. The limit travels as
// a JSON string, as the back-end expects it.
#include "json/CodingKeys.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct ContovistaSearchBody {
    std::string query;
    std::string limit;

    friend bool operator==(const ContovistaSearchBody&, const ContovistaSearchBody&) = default;

    static constexpr auto codingKeys = json::keys(json::key("query", &ContovistaSearchBody::query),
                                                  json::key("limit", &ContovistaSearchBody::limit));
};

struct ContovistaSearchResponse {
    struct Result {
        std::string title;
        /// The route or web address the hit opens.
        std::string url;
        std::optional<std::string> summary;
        std::optional<std::string> value;
        /// Relative to the finance-manager address.
        std::optional<std::string> relativeIconUrl;

        friend bool operator==(const Result&, const Result&) = default;

        static constexpr auto codingKeys =
            json::keys(json::key("title", &Result::title), json::key("url", &Result::url),
                       json::key("summary", &Result::summary), json::key("value", &Result::value),
                       json::key("relativeIconUrl", &Result::relativeIconUrl));
    };

    std::optional<std::int64_t> total;
    std::optional<std::string> moreLink;
    std::vector<Result> results;

    friend bool operator==(const ContovistaSearchResponse&, const ContovistaSearchResponse&) = default;

    static constexpr auto codingKeys = json::keys(json::key("total", &ContovistaSearchResponse::total),
                                                  json::key("moreLink", &ContovistaSearchResponse::moreLink),
                                                  json::key("results", &ContovistaSearchResponse::results));
};

/// A signed address a finance-manager page asks to open, for the back-end to check.
struct VerifyUrlRequestBody {
    std::string url;
    std::string signature;

    friend bool operator==(const VerifyUrlRequestBody&, const VerifyUrlRequestBody&) = default;

    static constexpr auto codingKeys = json::keys(json::key("url", &VerifyUrlRequestBody::url),
                                                  json::key("signature", &VerifyUrlRequestBody::signature));
};

} // namespace hvk
