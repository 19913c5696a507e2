/*
 * Models a list of time deposits, each with its dates, account numbers, interest terms and money
 * figures. The response holds the list next to its own partial-success notes, and a deposit nests
 * the smaller structs for its interest, counterparty and transaction type. Every struct maps its
 * members to JSON keys in its codingKeys table, while the deposit type gets its JSON texts from
 * the table at the end.
 */
#pragma once
// Time deposits (money-market deposits and medium-term notes), as the combined-assets answer
// carries them. Data only: the details screen derives its texts itself.
#include "VestrelAccounts/FinancialOverview/SuccessfulAdditionalInfo.h"
#include "VestrelAccounts/Models/Account.h"
#include "VestrelCore/Models/Amount.h"
#include "foundation/Date.h"
#include "foundation/Decimal.h"
#include "json/CodingKeys.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hvk {

// The name is the back-end contract's own spelling.
enum class TiemDepositType { mediumTermNote, moneyMarket };

// Either part can be absent on its own, so a counterparty that is present may still have no name
// to show.
struct CounterParty {
    std::optional<std::string> country;
    std::optional<std::string> name;

    static constexpr auto codingKeys =
        json::keys(json::key("country", &CounterParty::country), json::key("name", &CounterParty::name));
};

struct Interest {
    std::string frequency; // shown verbatim
    std::optional<Date> nextPaymentDate;
    // As a factor this is the hundredth part: 1.25 becomes 0.0125.
    Decimal rate; // 1.25 means 1.25 %

    // No other struct in this header has an equality operator. A defaulted one on TimeDeposit
    // would first need one on CounterParty and TransactionType.
    friend bool operator==(const Interest&, const Interest&) = default;

    static constexpr auto codingKeys = json::keys(json::key("frequency", &Interest::frequency),
                                                  json::key("nextPaymentDate", &Interest::nextPaymentDate),
                                                  json::key("rate", &Interest::rate));
};

struct TransactionType {
    std::optional<std::string> description;
    std::optional<std::string> id;

    static constexpr auto codingKeys = json::keys(json::key("description", &TransactionType::description),
                                                  json::key("id", &TransactionType::id));
};

struct TimeDeposit {
    std::string id; // matches the `id` of the account of type timeDepositSummary
    std::string accountId;
    std::optional<std::string> accountOwnerId;
    std::string accountOwnerName;
    std::string acquisitionAccountNo;
    std::string interestAccountNo;
    // Unlike the acquisition and interest account numbers this can be absent, so test it before
    // use.
    std::optional<std::string> repaymentAccountNo;
    Date startDate;
    // Test this before working out a remaining term; the start date is a plain value, the end is
    // not.
    std::optional<Date> endDate;
    std::string contractNo;
    std::string period;
    // The braces give a default-built deposit the first enumerator, mediumTermNote, instead of an
    // indeterminate value, so that type alone does not show that one was received.
    TiemDepositType type{};
    std::optional<CounterParty> counterParty;
    std::optional<Decimal> exchangeRate;
    Interest interest;
    std::optional<std::string> periodOfNotice;
    // Kept as text, so a state with new wording fits without a code change, while a new deposit
    // type needs an enumerator and a pair in RawValues.
    std::string state;
    std::optional<TransactionType> transactionType;
    std::optional<Account::Group> group;
    // This and the next two sums each carry their own currency; compare currencies before adding
    // or subtracting them.
    Amount amount;
    Amount amountContractCurrency;
    Amount accruedInterest;

    // A field added above also needs a key here to take part in the coding. The table has to
    // follow the fields it points to.
    static constexpr auto codingKeys = json::keys(
        json::key("id", &TimeDeposit::id), json::key("accountId", &TimeDeposit::accountId),
        json::key("accountOwnerId", &TimeDeposit::accountOwnerId),
        json::key("accountOwnerName", &TimeDeposit::accountOwnerName),
        json::key("acquisitionAccountNo", &TimeDeposit::acquisitionAccountNo),
        json::key("interestAccountNo", &TimeDeposit::interestAccountNo),
        json::key("repaymentAccountNo", &TimeDeposit::repaymentAccountNo),
        json::key("startDate", &TimeDeposit::startDate), json::key("endDate", &TimeDeposit::endDate),
        json::key("contractNo", &TimeDeposit::contractNo), json::key("period", &TimeDeposit::period),
        json::key("type", &TimeDeposit::type), json::key("counterParty", &TimeDeposit::counterParty),
        json::key("exchangeRate", &TimeDeposit::exchangeRate), json::key("interest", &TimeDeposit::interest),
        json::key("periodOfNotice", &TimeDeposit::periodOfNotice), json::key("state", &TimeDeposit::state),
        json::key("transactionType", &TimeDeposit::transactionType), json::key("group", &TimeDeposit::group),
        json::key("amount", &TimeDeposit::amount),
        json::key("amountContractCurrency", &TimeDeposit::amountContractCurrency),
        json::key("accruedInterest", &TimeDeposit::accruedInterest));
};

/// An absent list and an empty one are kept apart.
struct TimeDepositsResponse {
    std::optional<std::vector<SuccessfulAdditionalInfo>> additionalInfo;
    // Within the combined answer a reader meets three separate cases: no time deposits response, a
    // response without this list, and a list with no entries.
    std::optional<std::vector<TimeDeposit>> timeDeposits;

    static constexpr auto codingKeys =
        json::keys(json::key("additionalInfo", &TimeDepositsResponse::additionalInfo),
                   json::key("timeDeposits", &TimeDepositsResponse::timeDeposits));
};

} // namespace hvk

// Stands outside the namespace under its qualified name, and must be seen before any code that
// instantiates the template for this enum.
template <> struct hvk::json::RawValues<hvk::TiemDepositType> {
    using enum hvk::TiemDepositType;
    // The array's type is deduced, so all pairs must have the same type; a bare literal in place
    // of a string_view would break the deduction.
    static constexpr std::array cases{std::pair{mediumTermNote, std::string_view("MEDIUM_TERM_NOTE")},
                                      std::pair{moneyMarket, std::string_view("MONEY_MARKET")}};
};
