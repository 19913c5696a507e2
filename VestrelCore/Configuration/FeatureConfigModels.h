/*
 * Describes the feature settings as plain structs that are filled from JSON in one of two ways.
 * Structs with a `codingKeys` table pair each key with a member pointer and leave the work to the
 * json library, while those with a static `decode` build themselves from the container. The two
 * mix freely: the cards model is table-driven but nests an entry that decodes itself.
 */
#pragma once
// The feature configuration files "account_config", "app_config", "auth_config" and "cards_config".
// Keys are matched exactly; unknown keys are ignored.
#include "VestrelCore/Configuration/ApplicationLinkModel.h"
#include "foundation/URL.h"
#include "json/CodingKeys.h"
#include "json/Containers.h"

#include <cstdint>
#include <optional>
#include <string>

namespace hvk {

/// The back-end's account group numbers of the account categories.
struct AccountGroupIds {
    // Every number is optional, so a category without a group is none, which stays distinct from a
    // group numbered 0.
    std::optional<std::int64_t> payment;
    std::optional<std::int64_t> savings;
    std::optional<std::int64_t> financing;
    std::optional<std::int64_t> investment;
    std::optional<std::int64_t> investment2;
    std::optional<std::int64_t> pension;
    std::optional<std::int64_t> insurance;
    std::optional<std::int64_t> foreign;
    std::optional<std::int64_t> other;

    // A member that is missing from this table is not connected to any JSON key.
    static constexpr auto codingKeys = json::keys(
        json::key("payment", &AccountGroupIds::payment), json::key("savings", &AccountGroupIds::savings),
        json::key("financing", &AccountGroupIds::financing),
        json::key("investment", &AccountGroupIds::investment),
        json::key("investment2", &AccountGroupIds::investment2),
        json::key("pension", &AccountGroupIds::pension), json::key("insurance", &AccountGroupIds::insurance),
        json::key("foreign", &AccountGroupIds::foreign), json::key("other", &AccountGroupIds::other));
};

struct AccountConfigModel {
    AccountGroupIds accountGroupIds;
    bool creditsEnabled = false;

    // The nested group numbers are decoded through their own table, so `accountGroupIds` is a JSON
    // object here.
    static constexpr auto codingKeys =
        json::keys(json::key("accountGroupIds", &AccountConfigModel::accountGroupIds),
                   json::key("creditsEnabled", &AccountConfigModel::creditsEnabled));
};

struct AppConfigModel {
    URL appAppStoreUrl;
    // Optional so that an absent key can be told apart from an explicit false.
    std::optional<bool> enableTerminateContract;
    std::optional<std::string> tenantId;
    std::optional<std::string> deeplinkScheme;

    static AppConfigModel decode(json::KeyedDecodingContainer& container);
};

struct AuthConfigModel {
    URL authBaseUrl;

    static AuthConfigModel decode(json::KeyedDecodingContainer& container);
};

struct ExternalCardManagementModel {
    // Has no initialiser, so code that builds this struct without `decode` must set it.
    bool enabled;
    ApplicationLinkModel applicationLink;

    static ExternalCardManagementModel decode(json::KeyedDecodingContainer& container);
};

struct CardsConfigModel {
    std::int64_t unmaskedCardDetailsVisibilityDurationSeconds = 0;
    // None means there is no such entry at all; an entry that is present can still be switched off
    // by its own `enabled`.
    std::optional<ExternalCardManagementModel> externalCardManagement;
    std::optional<double> maxLimitIncreaseFactor;

    static constexpr auto codingKeys =
        json::keys(json::key("unmaskedCardDetailsVisibilityDurationSeconds",
                             &CardsConfigModel::unmaskedCardDetailsVisibilityDurationSeconds),
                   json::key("externalCardManagement", &CardsConfigModel::externalCardManagement),
                   json::key("maxLimitIncreaseFactor", &CardsConfigModel::maxLimitIncreaseFactor));
};

} // namespace hvk
