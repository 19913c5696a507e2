/*
 * Builds the order entry's route data, either from individual values or from a security's details.
 * The details constructor picks what it needs from the response and delegates to the full one, so
 * members are set in one place. Parameters taken by value are moved into their members, while
 * texts read from the details are copied because that object is const.
 */
#include "VestrelCore/Models/TradingPositionData.h"

#include <utility>

namespace hvk {

// The initializers follow the declaration order of the members, which C++ uses whatever order the
// list has; hence `linkedAccountId` is the fourth parameter but is set after
// `custodyAccountPositionId`. Five optional texts stand side by side in the parameters, so two
// swapped arguments would still compile.
TradingPositionData::TradingPositionData(
    std::string accountId, std::string securityId, bool retirementCustodyAccountTrade,
    std::optional<std::string> linkedAccountId, std::optional<std::string> tradingCurrency,
    std::optional<std::string> investmentCurrencyId, std::optional<std::string> positionName,
    std::optional<std::string> custodyAccountPositionId, CalculationType calculationType,
    std::optional<std::int64_t> kindIdOfTheAsset, std::optional<Accounts> accounts,
    bool isSearchAndBuySecurityFlow, std::vector<AccountType> allowedAccountTypes,
    std::optional<std::string> valorDataProviderUrl)
    : accountId(std::move(accountId))
    , securityId(std::move(securityId))
    , retirementCustodyAccountTrade(retirementCustodyAccountTrade)
    , tradingCurrency(std::move(tradingCurrency))
    , investmentCurrencyId(std::move(investmentCurrencyId))
    , positionName(std::move(positionName))
    , custodyAccountPositionId(std::move(custodyAccountPositionId))
    , linkedAccountId(std::move(linkedAccountId))
    , calculationType(calculationType)
    , kindIdOfTheAsset(kindIdOfTheAsset)
    , accounts(std::move(accounts))
    , isSearchAndBuySecurityFlow(isSearchAndBuySecurityFlow)
    , allowedAccountTypes(std::move(allowedAccountTypes))
    , valorDataProviderUrl(std::move(valorDataProviderUrl)) {}

// The parameter order differs from the full constructor: the linked account comes second and the
// accounts precede the position identifier. The security's description becomes `positionName`.
// Each parameter is moved from once and no other argument reads it, so the unspecified evaluation
// order of the arguments does no harm.
TradingPositionData::TradingPositionData(
    std::string accountId, std::optional<std::string> linkedAccountId, bool retirementCustodyAccountTrade,
    const SecurityDetailsResponse& securityDetails, std::optional<Accounts> accounts,
    std::optional<std::string> custodyAccountPositionId, bool isSearchAndBuySecurityFlow,
    std::optional<std::string> investmentCurrencyId, std::vector<AccountType> allowedAccountTypes,
    std::optional<std::string> valorDataProviderUrl)
    : TradingPositionData(std::move(accountId), securityDetails.id, retirementCustodyAccountTrade,
                          std::move(linkedAccountId), securityDetails.defaultTradingCurrencyId,
                          std::move(investmentCurrencyId), securityDetails.description,
                          std::move(custodyAccountPositionId), securityDetails.preferredCalculationType(),
                          securityDetails.kindId, std::move(accounts), isSearchAndBuySecurityFlow,
                          std::move(allowedAccountTypes), std::move(valorDataProviderUrl)) {}

} // namespace hvk
