/*
 * Supplies a matching set of test data for one order: the security, both accounts, the limit type,
 * the trading place and the request that names them by id. The ids agree across the functions, for
 * example "CUST-1" in the custody account and in summaryOrder(), so a change to one has to be made
 * in the other too. Every call builds a new value, so a test may alter its copy without touching
 * another test. The functions are inline because several source files can include the header.
 */
#pragma once
// Orders, securities and accounts of the check-order and summary tests.
#include "TradingTestSupport.h"
#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelCore/Models/SecurityDetailsResponse.h"
#include "VestrelTrading/Models/CreateTradingOrder.h"
#include "VestrelTrading/Models/RateLimitsResponse.h"
#include "VestrelTrading/Models/TradingPlaceResponse.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace hvk::summarytest {

// An account with fixed answers, apart from the four values given at creation. It is immutable, so
// it can be shared as a pointer to const.
class SummaryAccount final : public AccountProtocol {
public:
    SummaryAccount(std::string id, std::string category, std::optional<std::string> iban, AccountType type)
        : id_(std::move(id))
        , category_(std::move(category))
        , iban_(std::move(iban))
        , type_(type) {}

    std::string id() const override { return id_; }
    // The same balance for every account, custody accounts included.
    std::optional<Amount> balance() const override { return Amount(Decimal(25000), "CHF"); }
    std::string groupName() const override { return "Accounts"; }
    std::int64_t groupId() const override { return 1; }
    std::optional<std::string> category() const override { return category_; }
    std::string accountOwnerName() const override { return "Anna Muster"; }
    // Derived from the id, so the two accounts differ: "0815-CUST-1" and "0815-CASH-1".
    std::string accountNumber() const override { return "0815-" + id_; }
    std::optional<std::string> iban() const override { return iban_; }
    std::optional<std::string> linkedAccountId() const override { return std::nullopt; }
    bool canDebitAccountTransfer() const override { return true; }
    bool canCreditAccountTransfer() const override { return true; }
    bool canDebitPayment() const override { return true; }
    bool stockExchangeAllowed() const override { return true; }
    // Both custody questions are answered from the type, so they cannot contradict it or each
    // other.
    bool isCustody() const override { return type_ == AccountType::custodyAccount; }
    bool isCustodyAccount() const override { return type_ == AccountType::custodyAccount; }
    bool isRetirementCustody() const override { return false; }
    std::string accountOwnerId() const override { return "OWNER-1"; }
    std::string illustration() const override { return ""; }
    std::string icon() const override { return ""; }
    AccountType type() const override { return type_; }
    std::string typeVoiceOverText() const override { return "account"; }
    std::string numberVoiceOverText() const override { return accountNumber(); }
    std::string displayCategory() const override { return category_; }
    bool useEBills() const override { return false; }
    bool viewSalaryBooking() const override { return false; }
    bool isSavingsGroup() const override { return false; }
    bool eligibleForPaymentApproval() const override { return false; }
    std::optional<Portfolio> portfolio() const override { return std::nullopt; }
    bool isPillar3aAccount() const override { return false; }
    bool isTimeDeposit() const override { return false; }
    // Gives an independent copy and ignores the portfolio passed in; portfolio() of the result is
    // still empty.
    std::shared_ptr<const AccountProtocol> withPortfolio(const std::optional<Portfolio>&) const override {
        return std::make_shared<SummaryAccount>(*this);
    }

private:
    std::string id_;
    std::string category_;
    // Empty for an account without an IBAN, such as the custody account below.
    std::optional<std::string> iban_;
    AccountType type_;
};

// Its id is the custodyAccountId of summaryOrder().
inline std::shared_ptr<const AccountProtocol> custodyAccount() {
    return std::make_shared<SummaryAccount>("CUST-1", "Custody account", std::nullopt, AccountType::custodyAccount);
}

// Its id is the accountId of summaryOrder(), the cash side of the order.
inline std::shared_ptr<const AccountProtocol> cashAccount() {
    return std::make_shared<SummaryAccount>("CASH-1", "Private account", "CH93 0076 2011 6238 5295 7",
                                            AccountType::account);
}

// Takes text rather than a double, since a value such as 120.1 has no exact binary form. The text
// must be a valid number, as the result is unwrapped without a check.
inline Decimal summaryDec(const char* text) {
    return Decimal::parse(text).value();
}

/// A share quoted in units unless other calculation items are given; `extra` adds JSON members.
inline SecurityDetailsResponse summarySecurity(const std::string& calculationTypes = "[]",
                                               const std::string& extra = "") {
    // The JSON is joined from pieces, so calculationTypes must be a complete array, and extra must
    // start with a comma because it follows that array directly before the closing brace. With the
    // defaults the array is empty and no member is added.
    return tradingtest::decoded<SecurityDetailsResponse>(
        R"({"id": "SEC-1201", "description": "Nestle N", "isin": "CH0038863350", "number": "3886335",
            "tradingAllowed": true, "isBibRelevant": false, "hasBibDocument": false, "allowedAccountTypes": [],
            "securityCurrencyId": "CHF", "calculationTypes": )" +
        calculationTypes + extra + "}");
}

/// A buy of 10 units with a rate limit of 120.5 CHF, valid until revoked.
inline CreateTradingOrderRequest summaryOrder() {
    // quantityAmount and validToDate are left unset. A test that wants an order by amount has to
    // change calculationType, clear quantityUnits and set quantityAmount together.
    return CreateTradingOrderRequest{.accountId = "CASH-1",
                                     .calculationType = "QUANTITY",
                                     .custodyAccountId = "CUST-1",
                                     .limitTypeId = "LIMIT",
                                     .orderKind = "BUY",
                                     .securityId = "SEC-1201",
                                     .tradingCurrency = "CHF",
                                     .tradingPlaceId = "SWX",
                                     .quantityUnits = Decimal(10),
                                     .rateLimit = summaryDec("120.5")};
}

// The id stays "LIMIT" whatever the flags, so the result always fits the limitTypeId of
// summaryOrder(). The flags are independent: both, one or neither may be set.
inline RateLimit summaryLimit(bool rateLimit, bool triggerLimit) {
    return RateLimit{.id = "LIMIT", .name = "Limit order", .rateLimit = rateLimit, .triggerLimit = triggerLimit};
}

// Only the trading currency varies; id and code remain "SWX", and summaryOrder() keeps its own
// currency.
inline TradingPlace summaryPlace(std::string currency = "CHF") {
    // The rate of 120.10 differs from the order's limit of 120.5, so a text that shows the wrong
    // one of the two can be told apart.
    return TradingPlace{.id = "SWX",
                        .name = "Zurich Exchange",
                        .tradingCurrency = std::move(currency),
                        .tradingPlaceCode = "SWX",
                        .rate = summaryDec("120.10"),
                        .rateDateTime = tradingtest::at("2026-12-23T16:30:00Z")};
}

} // namespace hvk::summarytest
