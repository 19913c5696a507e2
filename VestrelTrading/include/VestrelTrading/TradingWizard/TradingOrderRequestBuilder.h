#pragma once
// What an order is built from, and the rules that turn it into the body of the create-order call:
// which calculation type it carries, which one of units, percent or amount holds the quantity,
// and which custody account it names. Also the reading of the back-end's refusals (confirmations
// asked with 428, a corrected field with 412). Pure functions, so every rule is tested apart from
// the wizard's state.
#include "VestrelCore/Models/CalculationType.h"
#include "VestrelCore/Models/OrderKind.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/UserMessage.h"
#include "VestrelTrading/Models/CreateTradingOrder.h"
#include "VestrelTrading/Models/RateLimitsResponse.h"
#include "VestrelTrading/Models/TradingPlaceResponse.h"
#include "foundation/Date.h"
#include "foundation/Decimal.h"

#include <optional>
#include <string>
#include <vector>

namespace hvk {

/// The wizard's choices and the order details at the moment the order is validated.
struct TradingOrderInputs {
    OrderKind orderKind = OrderKind::buy;
    // Of the position the order is for.
    std::string positionAccountId;
    std::string securityId;
    std::optional<std::string> custodyAccountPositionId;
    CalculationType positionCalculationType = CalculationType::QUANTITY;
    bool retirementCustodyAccountTrade = false;
    // Of the wizard.
    std::optional<std::string> debitCashAccountId;
    /// The custody account the screens show as the order's one; none before the accounts arrive.
    std::optional<std::string> chosenCustodyAccountId;
    bool chosenCustodyIsRetirement = false;
    // Of the order details.
    std::optional<TradingPlace> selectedTradingPlace;
    std::optional<RateLimit> selectedRateLimit;
    bool hasSeveralCalculationTypes = false;
    bool showQuantityKindPicker = false;
    bool valueInCurrencySelected = false;
    std::optional<Decimal> unitsQuantity;
    std::optional<Decimal> equivalentAmount;
    std::optional<Decimal> rateLimitInput;
    std::optional<Decimal> triggerLimitInput;
    std::optional<Date> validToDate;
};

/// "ORDER_CONFIRMED", "MESSAGES_CONFIRMED", "FIDLEG_WARNING_CONFIRMED", in this order.
const std::vector<std::string>& tradingOrderConfirmations();

/// The messages of a refusal: the user messages of every additional-info entry, in order (the
/// top-level messages are not used).
std::vector<UserMessage> tradingOrderErrorMessages(const APIError& error);
/// The stock-exchange messages those messages carry, in order.
std::vector<StockExchangeMessage> tradingOrderWrongStockExchangeMessages(const APIError& error);

/// The messages the wizard shows for a 428 answer: its warnings when there are any, else every
/// message but the plain order confirmations (ids 0 and 1). Empty: nothing needs the customer.
std::vector<UserMessage> tradingOrderShownMessages(const APIError& error);

/// The field a 412 answer corrects and its corrected text: the error's own, else the first
/// additional-info entry's. None when either is missing.
struct TradingOrderCorrection {
    std::string fieldName;
    std::string correctedValue;
};
std::optional<TradingOrderCorrection> tradingOrderCorrection(const APIError& error);
/// A corrected validity date, read as an internet date-time with fractional seconds.
std::optional<Date> tradingOrderCorrectedDate(const std::string& correctedValue);

/// The raw calculation type the body carries.
std::string tradingOrderCalculationType(const TradingOrderInputs& inputs);

/// The body of the create-order call. `acceptedRefusal` is the 428 answer whose confirmations the
/// customer accepted: the body then carries the confirmations and its stock-exchange messages.
CreateTradingOrderRequest buildTradingOrderRequest(const TradingOrderInputs& inputs,
                                                   const APIError* acceptedRefusal);

} // namespace hvk
