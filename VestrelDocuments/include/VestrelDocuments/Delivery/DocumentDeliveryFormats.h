#pragma once
// How the bank delivers a customer's documents: electronically ("EDOC"), by post ("POST") or both.
// The contract's default channel, the channels of each account with a change the bank has yet to
// carry out, and the per-account update request with its answer. Option texts are taken exactly
// ("edoc" fails the whole answer).
#include "json/CodingKeys.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hvk {

enum class DocumentDeliveryOption { eDoc, post };

/// The contract's default channel: answer of the default-delivery load and body of its update.
struct DefaultDeliverySetting {
    DocumentDeliveryOption defaultOption = DocumentDeliveryOption::eDoc;

    friend bool operator==(const DefaultDeliverySetting&, const DefaultDeliverySetting&) = default;

    static constexpr auto codingKeys =
        json::keys(json::key("defaultOption", &DefaultDeliverySetting::defaultOption));
};

/// The delivery setting of one account.
struct DocumentDeliverySettings {
    /// Only `id` links the entry to an account; the rest is decoded, never shown.
    struct DocumentDeliveryAccount {
        std::string id;
        std::string accountNumber;
        std::string accountOwnerName;
        std::optional<std::string> category;
        std::optional<std::string> type;

        friend bool operator==(const DocumentDeliveryAccount&, const DocumentDeliveryAccount&) = default;

        using A = DocumentDeliveryAccount;
        static constexpr auto codingKeys =
            json::keys(json::key("id", &A::id), json::key("accountNumber", &A::accountNumber),
                       json::key("accountOwnerName", &A::accountOwnerName),
                       json::key("category", &A::category), json::key("type", &A::type));
    };

    std::optional<DocumentDeliveryAccount> account;
    bool editable = false;
    /// A requested change the bank has not carried out yet.
    std::optional<std::vector<DocumentDeliveryOption>> newOptions;
    /// The channels in force.
    std::optional<std::vector<DocumentDeliveryOption>> selectedOptions;

    friend bool operator==(const DocumentDeliverySettings&, const DocumentDeliverySettings&) = default;

    using S = DocumentDeliverySettings;
    static constexpr auto codingKeys = json::keys(
        json::key("account", &S::account), json::key("editable", &S::editable),
        json::key("newOptions", &S::newOptions), json::key("selectedOptions", &S::selectedOptions));
};

/// Answer of the per-account delivery load.
struct DocumentDeliverySettingsResponseBody {
    std::vector<DocumentDeliverySettings> deliverySettings;

    friend bool operator==(const DocumentDeliverySettingsResponseBody&,
                           const DocumentDeliverySettingsResponseBody&) = default;

    static constexpr auto codingKeys =
        json::keys(json::key("deliverySettings", &DocumentDeliverySettingsResponseBody::deliverySettings));
};

/// One account's new channels; an absent `accountId` is left out of the body.
struct UpdateDocumentDeliverySettingsRequest {
    std::optional<std::string> accountId;
    std::vector<DocumentDeliveryOption> selectedOptions;

    friend bool operator==(const UpdateDocumentDeliverySettingsRequest&,
                           const UpdateDocumentDeliverySettingsRequest&) = default;

    using R = UpdateDocumentDeliverySettingsRequest;
    static constexpr auto codingKeys =
        json::keys(json::key("accountId", &R::accountId), json::key("selectedOptions", &R::selectedOptions));
};

/// Body of the per-account delivery update.
struct UpdateDocumentDeliverySettingsRequestBody {
    std::vector<UpdateDocumentDeliverySettingsRequest> documentDeliverySettings;

    friend bool operator==(const UpdateDocumentDeliverySettingsRequestBody&,
                           const UpdateDocumentDeliverySettingsRequestBody&) = default;

    static constexpr auto codingKeys = json::keys(json::key(
        "documentDeliverySettings", &UpdateDocumentDeliverySettingsRequestBody::documentDeliverySettings));
};

/// The outcome of an update for one account.
struct UpdateDocumentDeliverySettingsResponse {
    std::optional<std::string> accountId;
    /// Recorded, but in force only after the bank's check.
    bool delayedSaving = false;
    /// Not saved.
    bool saveError = false;
    std::vector<DocumentDeliveryOption> selectedOptions;

    friend bool operator==(const UpdateDocumentDeliverySettingsResponse&,
                           const UpdateDocumentDeliverySettingsResponse&) = default;

    using R = UpdateDocumentDeliverySettingsResponse;
    static constexpr auto codingKeys =
        json::keys(json::key("accountId", &R::accountId), json::key("delayedSaving", &R::delayedSaving),
                   json::key("saveError", &R::saveError), json::key("selectedOptions", &R::selectedOptions));
};

/// Answer of the per-account delivery update.
struct UpdateDocumentDeliverySettingsResponseBody {
    std::vector<UpdateDocumentDeliverySettingsResponse> documentDeliverySettings;

    friend bool operator==(const UpdateDocumentDeliverySettingsResponseBody&,
                           const UpdateDocumentDeliverySettingsResponseBody&) = default;

    static constexpr auto codingKeys = json::keys(json::key(
        "documentDeliverySettings", &UpdateDocumentDeliverySettingsResponseBody::documentDeliverySettings));
};

} // namespace hvk

template <> struct hvk::json::RawValues<hvk::DocumentDeliveryOption> {
    static constexpr std::array cases{std::pair{hvk::DocumentDeliveryOption::eDoc, std::string_view("EDOC")},
                                      std::pair{hvk::DocumentDeliveryOption::post, std::string_view("POST")}};
};
