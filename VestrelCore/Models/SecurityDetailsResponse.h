#pragma once
// One security as the trading back-end describes it, with the checks the trading screens derive
// from it, and the answer of registering a security (notes only).
#include "VestrelCore/Models/AccountType.h"
#include "VestrelCore/Models/AdditionalInfo.h"
#include "VestrelCore/Models/CalculationType.h"
#include "VestrelCore/Models/Portfolio.h"
#include "foundation/Decimal.h"
#include "json/CodingKeys.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct SecurityDetailsResponse {
    /// The current price, kept with every digit sent (no currency rounding, unlike `Amount`).
    struct ActualPrice {
        Decimal value;
        std::string currency;

        static constexpr auto codingKeys = json::keys(json::key("value", &ActualPrice::value),
                                                      json::key("currency", &ActualPrice::currency));
    };

    /// A traffic-light band of a rating number from 1 (best) to 7 (worst).
    enum class InternalRating { green, yellow, red, none };
    static InternalRating internalRating(std::optional<std::int64_t> ratingValue);

    std::string id;
    std::optional<ActualPrice> actualPrice;
    std::optional<Decimal> priceInPercent;
    std::optional<std::vector<CalculationItem>> calculationTypes;
    std::optional<std::string> description;
    std::optional<std::string> symbol;
    std::optional<std::string> isin;
    std::optional<std::string> kind;
    std::optional<std::string> defaultTradingCurrencyId;
    std::optional<std::string> securityCurrencyId;
    std::optional<std::string> number;
    std::optional<Decimal> denomination;
    std::optional<std::int64_t> kindId;
    bool tradingAllowed = false;
    bool isBibRelevant = false;
    bool hasBibDocument = false;
    std::optional<std::string> dataProviderUrl;
    std::optional<ESGRating> esgRating;
    std::vector<AccountType> allowedAccountTypes;

    /// The selected items decide when there are any, otherwise the default ones.
    bool isAmountCalculation() const;
    bool isPercentCalculation() const;
    /// The calculation type an order for this security starts with.
    CalculationType preferredCalculationType() const;
    bool allowsCustodyAndRetirementCustody() const;
    bool hasRelevantBibDocument() const { return isBibRelevant && hasBibDocument; }
    /// Kind identifiers 8001 to 8024.
    bool isCryptoAsset() const { return kindId && *kindId >= 8001 && *kindId <= 8024; }

    using S = SecurityDetailsResponse;
    static constexpr auto codingKeys = json::keys(
        json::key("id", &S::id), json::key("actualPrice", &S::actualPrice),
        json::key("priceInPercent", &S::priceInPercent), json::key("calculationTypes", &S::calculationTypes),
        json::key("description", &S::description), json::key("symbol", &S::symbol),
        json::key("isin", &S::isin), json::key("kind", &S::kind),
        json::key("defaultTradingCurrencyId", &S::defaultTradingCurrencyId),
        json::key("securityCurrencyId", &S::securityCurrencyId), json::key("number", &S::number),
        json::key("denomination", &S::denomination), json::key("kindId", &S::kindId),
        json::key("tradingAllowed", &S::tradingAllowed), json::key("isBibRelevant", &S::isBibRelevant),
        json::key("hasBibDocument", &S::hasBibDocument), json::key("dataProviderUrl", &S::dataProviderUrl),
        json::key("esgRating", &S::esgRating), json::key("allowedAccountTypes", &S::allowedAccountTypes));
};

/// Decoded only; the app never writes it.
struct AddNewSecurityResponse {
    std::optional<std::vector<AdditionalInfo>> additionalInfo;

    static constexpr auto codingKeys =
        json::keys(json::key("additionalInfo", &AddNewSecurityResponse::additionalInfo));
};

} // namespace hvk
