/*
 * Checks how time deposits are read from JSON and written back, and which faults make an answer
 * fail. A base deposit is held as a list of keys and raw values; with and without return changed
 * copies, object turns one into JSON text, and answer places it behind an unchanged deposit.
 * decodedDeposit then returns that second element. So each case states only its difference from
 * the base, and a faulty element is tried next to a good one. Unlike the lenient fields of a
 * booking, an optional field here must be readable once it is present.
 */
#include "VestrelAccounts/Models/TimeDeposit.h"

#include "Models/AssetsTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace hvk {
namespace time_deposit_tests {

using assets_fixtures::at;
using assets_fixtures::CurrencyTableScope;
using assets_fixtures::decoded;
using assets_fixtures::encoded;

using assets_fixtures::dec;

// The keys of one deposit as (key, raw JSON value), so that a case can change or drop one.
using Fields = std::vector<std::pair<std::string, std::string>>;

// The base deposit leaves out the optional keys and must decode as it stands, because answer()
// puts it in front of each tested element. The values are JSON source text, so a string carries
// its own quotes.
const Fields deposit{
    {"id", R"("TD-1")"},
    {"accountId", R"("ACC-7")"},
    {"accountOwnerName", R"("Anna Muster")"},
    {"acquisitionAccountNo", R"("1234-5678.01")"},
    {"interestAccountNo", R"("1234-5678.02")"},
    {"startDate", R"("2026-01-15")"},
    {"contractNo", R"("C-778")"},
    {"period", R"("12M")"},
    {"type", R"("MONEY_MARKET")"},
    {"interest", R"({"frequency": "at maturity", "rate": 1.25})"},
    {"state", R"("ACTIVE")"},
    {"amount", R"({"value": 50000, "currency": "CHF"})"},
    {"amountContractCurrency", R"({"value": 50000, "currency": "CHF"})"},
    {"accruedInterest", R"({"value": 312.5, "currency": "CHF"})"},
};

// Works on a copy, so the base stays as it is. Entries with exactly this key are removed before
// the new one is added at the end, which avoids a doubled key but moves the field to the last
// place. A snake case key does not replace its camel case twin. The raw text is not checked, so a
// case can pass in any JSON value.
Fields with(Fields fields, const std::string& key, const std::string& raw) {
    std::erase_if(fields, [&](const auto& field) { return field.first == key; });
    fields.emplace_back(key, raw);
    return fields;
}

// Removes the key from a copy; a key that is not there leaves the copy unchanged, so a misspelt
// name would test the base deposit.
Fields without(Fields fields, const std::string& key) {
    std::erase_if(fields, [&](const auto& field) { return field.first == key; });
    return fields;
}

std::string object(const Fields& fields) {
    std::string out = "{";
    // The size shows whether a field has been written yet: it is 1 while only the brace is there,
    // and after that a comma goes first. The fields a = 1 and b = 2 give {"a": 1, "b": 2}.
    for (const auto& [key, raw] : fields)
        out += (out.size() > 1 ? ", \"" : "\"") + key + "\": " + raw;
    return out + "}";
}

// The base deposit stands at index 0 and the tested one at index 1, the index that decodedDeposit
// reads. When decoding throws, the fault therefore lies in the second element.
std::string answer(const Fields& element) {
    return R"({"timeDeposits": [)" + object(deposit) + ", " + object(element) + "]}";
}

// Decodes the whole answer and not the bare deposit, so the list rules apply too. A decoding error
// leaves this function as an exception, which is why the failure cases call decoded directly.
TimeDeposit decodedDeposit(const Fields& fields) {
    return decoded<TimeDepositsResponse>(answer(fields)).timeDeposits.value().at(1);
}

TEST(TimeDeposits, AbsentAndEmptyListsStayApart) {
    // A missing list and an empty one are different results: the first leaves the optional without
    // a value, the second holds a list of size zero. Null counts as missing.
    const auto empty = decoded<TimeDepositsResponse>("{}");
    EXPECT_FALSE(empty.additionalInfo);
    EXPECT_FALSE(empty.timeDeposits);
    const auto emptyList = decoded<TimeDepositsResponse>(R"({"timeDeposits": []})");
    ASSERT_TRUE(emptyList.timeDeposits);
    EXPECT_TRUE(emptyList.timeDeposits->empty());
    EXPECT_FALSE(emptyList.additionalInfo);
    const auto nulls = decoded<TimeDepositsResponse>(R"({"timeDeposits": null, "additionalInfo": null})");
    EXPECT_FALSE(nulls.timeDeposits || nulls.additionalInfo);
    // Notes can arrive without a list of deposits, here under the snake case key.
    const auto info = decoded<TimeDepositsResponse>(
        R"({"additional_info": [{"message": {"type": "TIME_DEPOSITS_FAILURE"}}]})");
    ASSERT_TRUE(info.additionalInfo);
    ASSERT_EQ(info.additionalInfo->size(), 1u);
    EXPECT_TRUE(info.additionalInfo->at(0).message);
}

TEST(TimeDeposits, AMinimalDepositLeavesEveryOptionalFieldAbsent) {
    CurrencyTableScope table({{"CHF", 2}});
    const auto d = decodedDeposit(deposit);
    EXPECT_EQ(d.id, "TD-1");
    EXPECT_EQ(d.accountId, "ACC-7");
    EXPECT_EQ(d.accountOwnerName, "Anna Muster");
    EXPECT_EQ(d.acquisitionAccountNo, "1234-5678.01");
    EXPECT_EQ(d.interestAccountNo, "1234-5678.02");
    EXPECT_EQ(d.startDate, at("2026-01-15T00:00:00Z"));
    EXPECT_EQ(d.contractNo, "C-778");
    EXPECT_EQ(d.period, "12M");
    EXPECT_EQ(d.type, TiemDepositType::moneyMarket);
    // The empty member in the middle is the next payment date. The outer parentheses are needed
    // because the preprocessor would otherwise split the braces at their commas into extra macro
    // arguments.
    EXPECT_EQ(d.interest, (Interest{"at maturity", std::nullopt, dec("1.25")}));
    EXPECT_EQ(d.state, "ACTIVE");
    EXPECT_EQ(d.amount, Amount(dec("50000"), "CHF"));
    EXPECT_EQ(d.amountContractCurrency, Amount(dec("50000"), "CHF"));
    EXPECT_EQ(d.accruedInterest, Amount(dec("312.5"), "CHF"));
    EXPECT_FALSE(d.accountOwnerId || d.repaymentAccountNo || d.endDate || d.counterParty || d.exchangeRate ||
                 d.periodOfNotice || d.transactionType || d.group);
}

TEST(TimeDeposits, AFullDepositDecodesEveryFieldAlsoFromSnakeCase) {
    CurrencyTableScope table({{"CHF", 2}, {"EUR", 2}});
    Fields full = deposit;
    full = with(full, "account_owner_id", R"("OWN-1")");
    full = with(full, "repayment_account_no", R"("1234-5678.03")");
    full = with(full, "end_date", R"("2027-01-15T00:00:00Z")");
    full = with(full, "type", R"("MEDIUM_TERM_NOTE")");
    full = with(full, "counter_party", R"({"country": "CH", "name": "Cantonal Bank"})");
    full = with(full, "exchange_rate", "0.9412");
    // This replaces the base's interest, as the key is spelled the same. The payment time
    // 08:00:00.125 at +02:00 is 06:00:00.125 in UTC, which the check below builds from a whole
    // second and 0.125.
    full =
        with(full, "interest",
             R"({"frequency": "yearly", "next_payment_date": "2026-07-15T08:00:00.125+02:00", "rate": 2})");
    full = with(full, "period_of_notice", R"("3 months")");
    full = with(full, "transaction_type", R"({"description": "Fixed term", "id": "FT"})");
    full =
        with(full, "group", R"({"id": 4, "name": "Investments", "sortOrder": 2, "excludeFromTotal": false})");
    // The base already has amountContractCurrency in CHF, and this other spelling does not remove
    // it. The object thus holds both keys, and the check expects the one that comes later:
    // 53123.456 EUR, rounded to 53123.46.
    full = with(full, "amount_contract_currency", R"({"value": 53123.456, "currency": "EUR"})");
    const auto d = decodedDeposit(full);
    EXPECT_EQ(d.accountOwnerId, "OWN-1");
    EXPECT_EQ(d.repaymentAccountNo, "1234-5678.03");
    EXPECT_EQ(d.endDate, at("2027-01-15T00:00:00Z"));
    EXPECT_EQ(d.type, TiemDepositType::mediumTermNote);
    ASSERT_TRUE(d.counterParty);
    EXPECT_EQ(d.counterParty->country, "CH");
    EXPECT_EQ(d.counterParty->name, "Cantonal Bank");
    EXPECT_EQ(d.exchangeRate, dec("0.9412"));
    EXPECT_EQ(d.interest.nextPaymentDate, at("2026-07-15T06:00:00Z").addingTimeInterval(0.125));
    EXPECT_EQ(d.interest.rate, dec("2"));
    EXPECT_EQ(d.periodOfNotice, "3 months");
    ASSERT_TRUE(d.transactionType);
    EXPECT_EQ(d.transactionType->description, "Fixed term");
    EXPECT_EQ(d.transactionType->id, "FT");
    ASSERT_TRUE(d.group);
    EXPECT_EQ(d.group->id, 4);
    EXPECT_EQ(d.group->name, "Investments");
    EXPECT_EQ(d.amountContractCurrency, Amount(dec("53123.46"), "EUR"));
}

TEST(TimeDeposits, EmptyNestedObjectsDifferFromAbsentOnes) {
    // An empty object gives a present value whose members are absent, whereas null gives no value
    // at all. Code that only asks whether a counterparty exists gets a different answer in the two
    // cases.
    auto d = decodedDeposit(with(with(deposit, "counterParty", "{}"), "transactionType", "{}"));
    ASSERT_TRUE(d.counterParty);
    EXPECT_FALSE(d.counterParty->country || d.counterParty->name);
    ASSERT_TRUE(d.transactionType);
    EXPECT_FALSE(d.transactionType->description || d.transactionType->id);
    d = decodedDeposit(with(with(deposit, "counterParty", "null"), "transactionType", "null"));
    EXPECT_FALSE(d.counterParty || d.transactionType);
}

TEST(TimeDeposits, DateForms) {
    struct Case {
        const char* raw;
        Date instant;
    };
    // A date alone means midnight UTC. With an offset the time is converted: 09:30:00.500 at
    // +01:00 is 08:30:00.500 in UTC, written here as a whole second plus 0.5.
    const Case cases[] = {
        {R"("2026-01-15")", at("2026-01-15T00:00:00Z")},
        {R"("2026-01-15T09:30:00Z")", at("2026-01-15T09:30:00Z")},
        {R"("2026-01-15T09:30:00.500+01:00")", at("2026-01-15T08:30:00Z").addingTimeInterval(0.5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        // The required start date and the optional end date must accept the same forms, so each
        // form is tried on both.
        EXPECT_EQ(decodedDeposit(with(deposit, "startDate", c.raw)).startDate, c.instant);
        EXPECT_EQ(decodedDeposit(with(deposit, "endDate", c.raw)).endDate, c.instant);
    }
    EXPECT_FALSE(decodedDeposit(with(deposit, "endDate", "null")).endDate);
    try {
        // The try block is needed to look at the error itself. Its description carries the
        // rejected text, so changing that wording breaks this test.
        decoded<TimeDepositsResponse>(answer(with(deposit, "startDate", R"("15.01.2026")")));
        ADD_FAILURE() << "a day-first date decoded";
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.kind(), DecodingError::Kind::dataCorrupted);
        EXPECT_EQ(error.debugDescription(), "Invalid date: 15.01.2026");
    }
}

TEST(TimeDeposits, OneDepositThatBreaksARuleFailsTheWholeAnswer) {
    struct Case {
        const char* name;
        Fields element;
    };
    // Each element differs from the base in one key. The faults are missing required keys, null
    // for a required date, values of the wrong JSON type, unlisted deposit types and day-first
    // dates. Being optional does not help a malformed end date, exchange rate or counterparty
    // name. The rejected group lacks excludeFromTotal, which the group in the full deposit has.
    const Case cases[] = {
        {"type in lower case", with(deposit, "type", R"("money_market")")},
        {"another kind of deposit", with(deposit, "type", R"("CALL_DEPOSIT")")},
        {"null start date", with(deposit, "startDate", "null")},
        {"no start date", without(deposit, "startDate")},
        {"end date day first", with(deposit, "endDate", R"("15.01.2027")")},
        {"no accrued interest", without(deposit, "accruedInterest")},
        {"no amount in contract currency", without(deposit, "amountContractCurrency")},
        {"no interest", without(deposit, "interest")},
        {"interest without rate", with(deposit, "interest", R"({"frequency": "yearly"})")},
        {"interest without frequency", with(deposit, "interest", R"({"rate": 1})")},
        {"rate as text", with(deposit, "interest", R"({"frequency": "yearly", "rate": "1.25"})")},
        {"next payment day first",
         with(deposit, "interest", R"({"frequency": "y", "rate": 1, "nextPaymentDate": "1.2.2026"})")},
        {"exchange rate as text", with(deposit, "exchangeRate", R"("0.94")")},
        {"group the account rules reject",
         with(deposit, "group", R"({"id": 4, "name": "Investments", "sortOrder": 2})")},
        {"no id", without(deposit, "id")},
        {"no account id", without(deposit, "accountId")},
        {"no owner name", without(deposit, "accountOwnerName")},
        {"no acquisition account", without(deposit, "acquisitionAccountNo")},
        {"no interest account", without(deposit, "interestAccountNo")},
        {"no contract number", without(deposit, "contractNo")},
        {"no period", without(deposit, "period")},
        {"no state", without(deposit, "state")},
        {"amount without currency", with(deposit, "amount", R"({"value": 1})")},
        {"counterparty name as number", with(deposit, "counterParty", R"({"name": 7})")},
    };
    // The case name is printed on failure, as the JSON texts are long and differ in one place
    // only.
    for (const auto& c : cases)
        EXPECT_THROW(decoded<TimeDepositsResponse>(answer(c.element)), DecodingError) << c.name;
}

TEST(TimeDeposits, InterestEquality) {
    const Interest base{"yearly", std::nullopt, dec("1.5")};
    // Rates compare by value, so 1.50 equals 1.5. The frequency is compared letter by letter, and
    // a present payment date differs from an absent one.
    EXPECT_EQ(base, (Interest{"yearly", std::nullopt, dec("1.50")}));
    EXPECT_NE(base, (Interest{"yearly", at("2026-07-15T00:00:00Z"), dec("1.5")}));
    EXPECT_NE(base, (Interest{"Yearly", std::nullopt, dec("1.5")}));
    EXPECT_NE(base, (Interest{"yearly", std::nullopt, dec("1.51")}));
    EXPECT_EQ((Interest{"yearly", at("2026-07-15T00:00:00Z"), dec("1.5")}),
              (Interest{"yearly", at("2026-07-15T00:00:00Z"), dec("1.50")}));
}

TEST(TimeDeposits, TypeFromRawText) {
    EXPECT_EQ(json::enumFromRawValue<TiemDepositType>("MONEY_MARKET"), TiemDepositType::moneyMarket);
    EXPECT_EQ(json::enumFromRawValue<TiemDepositType>("MEDIUM_TERM_NOTE"), TiemDepositType::mediumTermNote);
    // An unlisted text gives an empty result here and no exception; when a whole deposit is
    // decoded, such a type is an error.
    EXPECT_FALSE(json::enumFromRawValue<TiemDepositType>("Money_Market"));
    EXPECT_EQ(json::rawValue(TiemDepositType::mediumTermNote), "MEDIUM_TERM_NOTE");
}

TEST(TimeDeposits, EncodingLeavesAbsentFieldsOutAndReadsBack) {
    CurrencyTableScope table({{"CHF", 2}});
    // Only the end date is added, so the other optional fields are absent and must leave no trace
    // in the text.
    const auto d = decodedDeposit(with(deposit, "endDate", R"("2027-01-15")"));
    const auto text = encoded(d);
    EXPECT_EQ(text.find("repaymentAccountNo"), std::string::npos);
    EXPECT_EQ(text.find("counterParty"), std::string::npos);
    // None of the values used here contains these letters, so a match would mean that an absent
    // field was written as null.
    EXPECT_EQ(text.find("null"), std::string::npos);
    // The end date came in without a time but is written in full, with midnight and Z, so the
    // encoder does not keep the form of the source.
    EXPECT_NE(text.find(R"("endDate":"2027-01-15T00:00:00Z")"), std::string::npos) << text;
    // The first 30 characters show that id comes first and accountId second.
    EXPECT_EQ(text.substr(0, 30), R"({"id":"TD-1","accountId":"ACC-)");
    const auto again = decoded<TimeDeposit>(text);
    EXPECT_EQ(again.endDate, d.endDate);
    EXPECT_EQ(again.interest, d.interest);
    EXPECT_EQ(again.accruedInterest, d.accruedInterest);
    // Comparing the texts covers the fields not compared above and shows that writing is stable
    // after one round trip.
    EXPECT_EQ(encoded(again), text);
}

} // namespace time_deposit_tests
} // namespace hvk
