/*
 * Ties each member of four flat records to its JSON key through a `codingKeys` table, and each
 * account type to its JSON text through `RawValues`. An identification goes out first; the data
 * record then has the account number, biller id and optional ESR reference that the subscription
 * request names again, and the last record tells the outcome.
 */
#pragma once
// The exchange that subscribes the user to a payment's recipient as an e-bill biller: the
// request for the biller's subscription data, that data, the subscription request and its answer.
#include "json/CodingKeys.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace hvk {

// The JSON texts are in `RawValues` at the end of the file, so a new case needs a pair there too.
enum class BillerAccountType { account, esr, iban, pcType };

struct GetSubscriptionDataRequestBody {
    BillerAccountType accountType = BillerAccountType::account;
    std::optional<std::string> esrReference;
    std::string identification;
    std::optional<std::int64_t> bankClearingNumber;

    // Written out because the constructor below would otherwise suppress the default one.
    GetSubscriptionDataRequestBody() = default;
    /// Without reference and clearing number.
    GetSubscriptionDataRequestBody(BillerAccountType accountType, std::string identification)
        : accountType(accountType)
        , identification(std::move(identification)) {}

    using B = GetSubscriptionDataRequestBody;
    // Stands after the members, since a static member's initializer can name only what is declared
    // above it.
    static constexpr auto codingKeys =
        json::keys(json::key("accountType", &B::accountType), json::key("esrReference", &B::esrReference),
                   json::key("identification", &B::identification),
                   json::key("bankClearingNumber", &B::bankClearingNumber));
};

struct SubscriptionData {
    std::string accountNumber;
    std::string billerId;
    std::string ebillId;
    std::optional<std::string> esrReference;

    static constexpr auto codingKeys = json::keys(
        json::key("accountNumber", &SubscriptionData::accountNumber),
        json::key("billerId", &SubscriptionData::billerId), json::key("ebillId", &SubscriptionData::ebillId),
        json::key("esrReference", &SubscriptionData::esrReference));
};

// Has three of the four members of `SubscriptionData` under the same names and types; `ebillId`
// has no place here.
struct SubscribeToBillerRequestBody {
    std::string accountNumber;
    std::string billerId;
    std::optional<std::string> esrReference;

    static constexpr auto codingKeys =
        json::keys(json::key("accountNumber", &SubscribeToBillerRequestBody::accountNumber),
                   json::key("billerId", &SubscribeToBillerRequestBody::billerId),
                   json::key("esrReference", &SubscribeToBillerRequestBody::esrReference));
};

struct BillerDataResponse {
    bool relationAdded = false;
    std::optional<std::string> url;

    static constexpr auto codingKeys =
        json::keys(json::key("relationAdded", &BillerDataResponse::relationAdded),
                   json::key("url", &BillerDataResponse::url));
};

} // namespace hvk

// `pcType` is sent as "PC".
template <> struct hvk::json::RawValues<hvk::BillerAccountType> {
    using enum hvk::BillerAccountType;
    // Each text is made a `string_view` explicitly: a bare literal would give a pair of another
    // type, and the array's element type could not be deduced.
    static constexpr std::array cases{
        std::pair{account, std::string_view("ACCOUNT")}, std::pair{esr, std::string_view("ESR")},
        std::pair{iban, std::string_view("IBAN")}, std::pair{pcType, std::string_view("PC")}};
};
