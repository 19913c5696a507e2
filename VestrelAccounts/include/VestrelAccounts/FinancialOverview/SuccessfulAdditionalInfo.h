/*
 * Models the notes that a server answer can carry beside its data, and maps each kind of note to
 * its JSON string. An answer holds an optional list of entries, each entry an optional message,
 * and the message its kind with optional text and id. The `codingKeys` name the JSON fields, while
 * the `RawValues` table at the end gives the strings for the kinds. The hash goes through the same
 * strings, so a new kind needs its enumerator and its table row together.
 */
#pragma once
// `SuccessfulAdditionalInfo`: one note of the server on an asset answer that succeeded but is
// incomplete or carries a warning. The note's kind is a closed list: an unknown kind fails the
// answer that carries it.
#include "json/CodingKeys.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hvk {

struct SuccessfulAdditionalInfoMessage {
    enum class SuccessfulAdditionalInfoMessageType {
        rejectedIsoPayments,
        multiBankingDuplicate,
        multiBankingBrokenConnection,
        timeDepositsFailure,
        instantPaymentApproved,
        instantPaymentRejected,
        accounts,
        multiBankingAccounts,
        singleCredits,
        creditLines,
        combinedAssets,
        combinedAssetsGeneralInfo,
        // An ordinary kind with its own string, "UNKNOWN"; it is not a fallback for strings that
        // the table lacks.
        unknown,
    };

    // The braces give the enumerator with value 0, so a default-made message reads as
    // `rejectedIsoPayments`, not `unknown`. Reordering the enumerators changes that default.
    SuccessfulAdditionalInfoMessageType type{};
    std::optional<std::string> additionalMessage;
    std::optional<std::string> id;

    // Compares kind, text and id: two notes of one kind with different ids are unequal, and an
    // absent text differs from an empty one.
    friend bool operator==(const SuccessfulAdditionalInfoMessage&,
                           const SuccessfulAdditionalInfoMessage&) = default;

    static constexpr auto codingKeys =
        json::keys(json::key("type", &SuccessfulAdditionalInfoMessage::type),
                   json::key("additionalMessage", &SuccessfulAdditionalInfoMessage::additionalMessage),
                   json::key("id", &SuccessfulAdditionalInfoMessage::id));
};

using SuccessfulAdditionalInfoMessageType =
    SuccessfulAdditionalInfoMessage::SuccessfulAdditionalInfoMessageType;

struct SuccessfulAdditionalInfo {
    // May be absent even though the entry exists, so test it before reading the kind.
    std::optional<SuccessfulAdditionalInfoMessage> message;

    friend bool operator==(const SuccessfulAdditionalInfo&, const SuccessfulAdditionalInfo&) = default;

    static constexpr auto codingKeys = json::keys(json::key("message", &SuccessfulAdditionalInfo::message));
};

/// Whether a note of `type` is anywhere in `infos` (none: no notes).
bool containsMessage(const std::optional<std::vector<SuccessfulAdditionalInfo>>& infos,
                     SuccessfulAdditionalInfoMessageType type);

} // namespace hvk

// Has to stand before the first code that instantiates `RawValues` for this enum, such as the hash
// below.
template <> struct hvk::json::RawValues<hvk::SuccessfulAdditionalInfoMessageType> {
    using enum hvk::SuccessfulAdditionalInfoMessage::SuccessfulAdditionalInfoMessageType;
    // The array's size and element type are deduced from the rows, so all rows need the same pair
    // type. A bare literal in one row would make a pair with `const char*` and stop the deduction.
    static constexpr std::array cases{
        std::pair{rejectedIsoPayments, std::string_view("REJECTED_ISO_PAYMENTS")},
        std::pair{multiBankingDuplicate, std::string_view("MULTI_BANKING_DUPLICATE")},
        std::pair{multiBankingBrokenConnection, std::string_view("MULTI_BANKING_BROKEN_CONNECTION")},
        std::pair{timeDepositsFailure, std::string_view("TIME_DEPOSITS_FAILURE")},
        std::pair{instantPaymentApproved, std::string_view("INSTANT_PAYMENT_APPROVED")},
        std::pair{instantPaymentRejected, std::string_view("INSTANT_PAYMENT_REJECTED")},
        std::pair{accounts, std::string_view("ACCOUNTS")},
        std::pair{multiBankingAccounts, std::string_view("MULTI_BANKING_ACCOUNTS")},
        std::pair{singleCredits, std::string_view("SINGLE_CREDITS")},
        std::pair{creditLines, std::string_view("CREDIT_LINES")},
        std::pair{combinedAssets, std::string_view("COMBINED_ASSETS")},
        std::pair{combinedAssetsGeneralInfo, std::string_view("COMBINED_ASSETS_GENERAL_INFO")},
        std::pair{unknown, std::string_view("UNKNOWN")},
    };
};

/// Hashes the JSON string, as the kinds compare.
template <> struct std::hash<hvk::SuccessfulAdditionalInfoMessageType> {
    // `timeDepositsFailure` hashes as "TIME_DEPOSITS_FAILURE", not as its number 3, so reordering
    // the enumerators leaves the hashed text unchanged.
    std::size_t operator()(hvk::SuccessfulAdditionalInfoMessageType type) const noexcept {
        return std::hash<std::string_view>{}(hvk::json::rawValue(type));
    }
};
