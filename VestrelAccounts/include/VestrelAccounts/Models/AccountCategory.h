#pragma once
// Account categories: the list the category picker offers, and the body that sets one.
#include "VestrelCore/Models/SanityValue.h"
#include "json/CodingKeys.h"

#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct AccountCategory {
    std::optional<std::string> id;
    std::string text; // display text

    friend bool operator==(const AccountCategory&, const AccountCategory&) = default;

    static constexpr auto codingKeys =
        json::keys(json::key("id", &AccountCategory::id), json::key("text", &AccountCategory::text));
};

struct AccountCategoriesResponse {
    SanityValue sanityValue{};
    std::vector<AccountCategory> categories; // in the back-end's order

    friend bool operator==(const AccountCategoriesResponse&, const AccountCategoriesResponse&) = default;

    static constexpr auto codingKeys =
        json::keys(json::key("sanityValue", &AccountCategoriesResponse::sanityValue),
                   json::key("categories", &AccountCategoriesResponse::categories));
};

/// Without a category id the body is "{}" (the category is reset).
struct UpdateAccountCategoryRequestBody {
    std::optional<std::string> categoryId;

    friend bool operator==(const UpdateAccountCategoryRequestBody&,
                           const UpdateAccountCategoryRequestBody&) = default;

    static constexpr auto codingKeys =
        json::keys(json::key("categoryId", &UpdateAccountCategoryRequestBody::categoryId));
};

} // namespace hvk
