#pragma once
// What the back-end offers for a card order: one option with its code, text and charge; the
// reasons for blocking or unblocking a card; and the replacement information with its addresses
// and order options. Decoded only, strictly: one broken option fails the whole answer.
#include "VestrelCore/Models/Amount.h"
#include "json/CodingKeys.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct CardProcessingOption {
    /// The option's identity in lists; options without one share the identity "none".
    std::optional<std::string> id;
    std::optional<Amount> charge;
    std::int64_t code = 0;
    std::string description;

    static constexpr auto codingKeys = json::keys(
        json::key("id", &CardProcessingOption::id), json::key("charge", &CardProcessingOption::charge),
        json::key("code", &CardProcessingOption::code),
        json::key("description", &CardProcessingOption::description));
};

struct CardBlockStateReasonResponse {
    std::vector<CardProcessingOption> reasons;

    static constexpr auto codingKeys =
        json::keys(json::key("reasons", &CardBlockStateReasonResponse::reasons));
};

struct CardReplacementInfoResponse {
    /// Address lines as the back-end holds them; a replacement order sends them back unchanged.
    std::vector<std::string> addressAccountOwner;
    std::vector<std::string> addressCardOwner;
    bool orderNewPin = false;
    std::vector<CardProcessingOption> orderOptions;

    static constexpr auto codingKeys =
        json::keys(json::key("addressAccountOwner", &CardReplacementInfoResponse::addressAccountOwner),
                   json::key("addressCardOwner", &CardReplacementInfoResponse::addressCardOwner),
                   json::key("orderNewPin", &CardReplacementInfoResponse::orderNewPin),
                   json::key("orderOptions", &CardReplacementInfoResponse::orderOptions));
};

} // namespace hvk
