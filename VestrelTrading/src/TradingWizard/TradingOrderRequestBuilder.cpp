/*
 * Turns the wizard's inputs into the request that creates an order, and reads the server's
 * refusals of such a request. On a first attempt the request is built without a refusal; when the
 * user accepts one, the same builder adds the confirmations and the stock exchange messages taken
 * from it. The functions keep no state, so the same inputs give the same request.
 */
#include "VestrelTrading/TradingWizard/TradingOrderRequestBuilder.h"

#include "foundation/ISO8601DateFormatter.h"

#include <algorithm>
#include <iterator>

namespace hvk {

namespace {

std::string tradingOrderRawCalculationType(CalculationType type) {
    switch (type) {
    case CalculationType::PERCENT:
        return "PERCENT";
    case CalculationType::QUANTITY:
        return "QUANTITY";
    case CalculationType::AMOUNT:
        return "AMOUNT";
    }
    // Reached only by a value outside the enum.
    return "QUANTITY";
}

bool tradingOrderIsSell(const TradingOrderInputs& inputs) {
    return inputs.orderKind == OrderKind::sell;
}

std::optional<std::string> tradingOrderPlaceCurrency(const TradingOrderInputs& inputs) {
    if (!inputs.selectedTradingPlace)
        return std::nullopt;
    return inputs.selectedTradingPlace->tradingCurrency;
}

/// Sets at most one of units, percent and amount.
void tradingOrderFillQuantity(const TradingOrderInputs& inputs, CreateTradingOrderRequest& request) {
    const auto currency = tradingOrderPlaceCurrency(inputs);
    // With the picker on screen the user's choice counts, not the position's own type. An amount
    // needs both a number and a currency: with value selected, 500 and "CHF" give the amount 500
    // CHF, but without a trading place there is no currency and the units are sent instead.
    if (inputs.showQuantityKindPicker) {
        if (inputs.valueInCurrencySelected && inputs.equivalentAmount && currency)
            request.quantityAmount = Amount(*inputs.equivalentAmount, *currency);
        else
            request.quantityUnits = inputs.unitsQuantity;
        return;
    }
    switch (inputs.positionCalculationType) {
    case CalculationType::PERCENT:
        // The nominal value is entered in the units field.
        request.quantityPercent = inputs.unitsQuantity;
        return;
    case CalculationType::QUANTITY:
        request.quantityUnits = inputs.unitsQuantity;
        return;
    case CalculationType::AMOUNT:
        // A sale from a retirement account goes by units even where the position is counted in
        // amounts. Otherwise a missing amount or currency leaves all three quantity fields unset,
        // with no fallback to units as in the picker's case.
        if (tradingOrderIsSell(inputs) && inputs.retirementCustodyAccountTrade) {
            request.quantityUnits = inputs.unitsQuantity;
        } else if (inputs.equivalentAmount && currency) {
            request.quantityAmount = Amount(*inputs.equivalentAmount, *currency);
        }
        return;
    }
}

} // namespace

const std::vector<std::string>& tradingOrderConfirmations() {
    static const std::vector<std::string> confirmations{"ORDER_CONFIRMED", "MESSAGES_CONFIRMED",
                                                        "FIDLEG_WARNING_CONFIRMED"};
    return confirmations;
}

std::vector<UserMessage> tradingOrderErrorMessages(const APIError& error) {
    std::vector<UserMessage> messages;
    if (!error.additionalInfo)
        return messages;
    // Collects the messages of all the infos in their order; infos without messages add nothing.
    for (const auto& info : *error.additionalInfo) {
        if (info.userMessages)
            messages.insert(messages.end(), info.userMessages->begin(), info.userMessages->end());
    }
    return messages;
}

std::vector<StockExchangeMessage> tradingOrderWrongStockExchangeMessages(const APIError& error) {
    std::vector<StockExchangeMessage> result;
    // Goes through all messages, not just those shown to the user, so an exchange message is sent
    // back even if it was filtered from the screen.
    for (const auto& message : tradingOrderErrorMessages(error)) {
        if (message.wrongStockExchangeMessage)
            result.push_back(*message.wrongStockExchangeMessage);
    }
    return result;
}

std::vector<UserMessage> tradingOrderShownMessages(const APIError& error) {
    const auto messages = tradingOrderErrorMessages(error);
    std::vector<UserMessage> warnings;
    std::ranges::copy_if(messages, std::back_inserter(warnings),
                         [](const UserMessage& m) { return m.level == UserMessage::Level::WARNING; });
    // Warnings push out everything else: with a warning of id 5 and another message of id 7, just
    // the first is shown. The id filter below does not apply to warnings. Without any, the ids 0,
    // 7 and none leave the last two.
    if (!warnings.empty())
        return warnings;
    std::vector<UserMessage> rest;
    // Ids 0 and 1 are the order's own confirmation, which the check-order screen asks anyway.
    std::ranges::copy_if(messages, std::back_inserter(rest),
                         [](const UserMessage& m) { return !m.id || (*m.id != 0 && *m.id != 1); });
    return rest;
}

std::optional<TradingOrderCorrection> tradingOrderCorrection(const APIError& error) {
    const MultipleMessagesAdditionalInfo* first =
        error.additionalInfo && !error.additionalInfo->empty() ? &error.additionalInfo->front() : nullptr;
    // Field and value fall back separately, so the name can come from the error itself and the
    // value from its first info. Later infos are not looked at, and the correction needs both
    // parts.
    auto fieldName = error.fieldName;
    if (!fieldName && first)
        fieldName = first->fieldName;
    auto correctedValue = error.correctedValue;
    if (!correctedValue && first)
        correctedValue = first->correctedValue;
    if (!fieldName || !correctedValue)
        return std::nullopt;
    return TradingOrderCorrection{*fieldName, *correctedValue};
}

std::optional<Date> tradingOrderCorrectedDate(const std::string& correctedValue) {
    return ISO8601DateFormatter::withFractionalSeconds().date(correctedValue);
}

std::string tradingOrderCalculationType(const TradingOrderInputs& inputs) {
    if (inputs.hasSeveralCalculationTypes)
        return inputs.valueInCurrencySelected ? "AMOUNT" : "QUANTITY";
    // This must come before the position's type is used: a position of type AMOUNT sold from a
    // chosen retirement account is sent as "QUANTITY" unless the user selected a value in
    // currency.
    if (tradingOrderIsSell(inputs) && inputs.chosenCustodyAccountId && inputs.chosenCustodyIsRetirement &&
        !inputs.valueInCurrencySelected)
        return "QUANTITY";
    return tradingOrderRawCalculationType(inputs.positionCalculationType);
}

// Checks nothing: a choice not made yet goes out as empty text, so completeness has to be ensured
// before the call. Pass a null refusal for a first attempt.
CreateTradingOrderRequest buildTradingOrderRequest(const TradingOrderInputs& inputs,
                                                   const APIError* acceptedRefusal) {
    CreateTradingOrderRequest request;
    request.accountId = inputs.debitCashAccountId.value_or("");
    request.calculationType = tradingOrderCalculationType(inputs);
    // The account the screens show is the one the order goes to.
    request.custodyAccountId = inputs.chosenCustodyAccountId.value_or(inputs.positionAccountId);
    request.limitTypeId = inputs.selectedRateLimit ? inputs.selectedRateLimit->id : std::string();
    request.orderKind = tradingOrderIsSell(inputs) ? "SELL" : "BUY";
    request.securityId = inputs.securityId;
    request.tradingCurrency = tradingOrderPlaceCurrency(inputs).value_or("");
    request.tradingPlaceId = inputs.selectedTradingPlace ? inputs.selectedTradingPlace->id : std::string();
    // The position lives in its own custody account: a sale from another account names none.
    if (tradingOrderIsSell(inputs) && request.custodyAccountId == inputs.positionAccountId)
        request.custodyAccountPositionId = inputs.custodyAccountPositionId;
    tradingOrderFillQuantity(inputs, request);
    // The inputs may still hold a limit typed before the user changed the limit type, so each is
    // sent only if the selected type uses it.
    if (inputs.selectedRateLimit && inputs.selectedRateLimit->rateLimit)
        request.rateLimit = inputs.rateLimitInput;
    if (inputs.selectedRateLimit && inputs.selectedRateLimit->triggerLimit)
        request.triggerLimit = inputs.triggerLimitInput;
    request.validToDate = inputs.validToDate;
    if (acceptedRefusal)
        request.meta = CreateTradingOrderMetaData{tradingOrderConfirmations(),
                                                  tradingOrderWrongStockExchangeMessages(*acceptedRefusal)};
    return request;
}

} // namespace hvk
