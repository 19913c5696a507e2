#pragma once
// `TradingPositionData`: what the trading screens hand the order entry when they open it; it
// travels as route data and never goes to the back-end. `TradingSecurityType`: names of three
// kind identifiers of securities.
#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelCore/Models/AccountType.h"
#include "VestrelCore/Models/CalculationType.h"
#include "VestrelCore/Models/SecurityDetailsResponse.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct TradingPositionData {
    using Accounts = std::vector<std::shared_ptr<const AccountProtocol>>;

    std::string accountId;
    std::string securityId;
    bool retirementCustodyAccountTrade = false;
    std::optional<std::string> tradingCurrency;
    std::optional<std::string> investmentCurrencyId;
    std::optional<std::string> positionName;
    std::optional<std::string> custodyAccountPositionId;
    std::optional<std::string> linkedAccountId;
    CalculationType calculationType = CalculationType::AMOUNT;
    std::optional<std::int64_t> kindIdOfTheAsset;
    std::optional<Accounts> accounts;
    bool isSearchAndBuySecurityFlow = false;
    std::vector<AccountType> allowedAccountTypes;
    std::optional<std::string> valorDataProviderUrl;

    /// Every property; the linked account comes fourth.
    TradingPositionData(std::string accountId, std::string securityId, bool retirementCustodyAccountTrade,
                        std::optional<std::string> linkedAccountId,
                        std::optional<std::string> tradingCurrency,
                        std::optional<std::string> investmentCurrencyId,
                        std::optional<std::string> positionName,
                        std::optional<std::string> custodyAccountPositionId, CalculationType calculationType,
                        std::optional<std::int64_t> kindIdOfTheAsset, std::optional<Accounts> accounts,
                        bool isSearchAndBuySecurityFlow, std::vector<AccountType> allowedAccountTypes,
                        std::optional<std::string> valorDataProviderUrl);

    /// From a security's details. The details' own account kinds and data-provider address are
    /// not used: the caller passes the ones that apply to its screen.
    TradingPositionData(std::string accountId, std::optional<std::string> linkedAccountId,
                        bool retirementCustodyAccountTrade, const SecurityDetailsResponse& securityDetails,
                        std::optional<Accounts> accounts, std::optional<std::string> custodyAccountPositionId,
                        bool isSearchAndBuySecurityFlow, std::optional<std::string> investmentCurrencyId,
                        std::vector<AccountType> allowedAccountTypes,
                        std::optional<std::string> valorDataProviderUrl);
};

enum class TradingSecurityType : std::int64_t { bonds = 1, equity = 101, funds = 1201 };

/// The case with that raw value, or none.
constexpr std::optional<TradingSecurityType> tradingSecurityType(std::int64_t rawValue) {
    switch (rawValue) {
    case 1:
        return TradingSecurityType::bonds;
    case 101:
        return TradingSecurityType::equity;
    case 1201:
        return TradingSecurityType::funds;
    default:
        return std::nullopt;
    }
}

constexpr std::int64_t rawValue(TradingSecurityType type) {
    return static_cast<std::int64_t>(type);
}

} // namespace hvk
