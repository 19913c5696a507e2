/*
 * Turns small JSON texts into custody answers and compares the decoded fields with expected
 * values, or expects a DecodingError. Position cases start from one valid object, change a key or
 * two, are written out as text and go into an answer behind an untouched valid position, so a
 * failure can be put down to the change. Account details reuse the same position object, while
 * asset trends and the stock filter work on literal texts. Cases that compare money amounts first
 * put a currency table in place, because amounts are rounded on decoding.
 */
#include "VestrelAccounts/Custody/CustodyModels.h"

#include "Models/AssetsTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace hvk {
namespace custody_model_tests {

using assets_fixtures::at;
using assets_fixtures::CurrencyTableScope;
using assets_fixtures::decoded;
using assets_fixtures::encoded;

using assets_fixtures::dec;

// A JSON object built from key and raw-value pairs, so that a case can change or drop one key.
class JSONObject {
public:
    // Values are raw JSON and are neither quoted nor checked here: a text must bring its own
    // quotes, as in R"("CHF")", while "120" stands for a number. Duplicate keys given here are all
    // kept and written out.
    JSONObject(std::initializer_list<std::pair<std::string, std::string>> fields)
        : fields_(fields) {}
    // Removes the old entry before adding the new one, so the key occurs once in the result and
    // moves to the end. The object itself stays unchanged, which lets many cases branch off the
    // same constant.
    JSONObject with(const std::string& key, const std::string& raw) const {
        JSONObject copy = without(key);
        copy.fields_.emplace_back(key, raw);
        return copy;
    }
    // A key that does not occur gives back an equal copy without complaint, so a misspelt key
    // leaves the object valid and a case that expects an error then fails.
    JSONObject without(const std::string& key) const {
        JSONObject copy = *this;
        std::erase_if(copy.fields_, [&](const auto& field) { return field.first == key; });
        return copy;
    }
    std::string text() const {
        // The size is above 1 once a field follows the brace, and only then is a comma written:
        // fields a=1 and b=2 give {"a": 1, "b": 2}, and no fields give {}.
        std::string out = "{";
        for (const auto& [key, raw] : fields_)
            out += (out.size() > 1 ? ", \"" : "\"") + key + "\": " + raw;
        return out + "}";
    }

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

// Holds just the keys a security can't do without, plus none of the optional ones. It must stay
// above the position below, whose initialiser calls text() on it: objects at namespace scope are
// initialised in the order they are defined in a file.
const JSONObject security{
    {"id", R"("SEC-1")"},
    {"domicileCurrency", R"("CHF")"},
    {"isin", R"("CH0012005267")"},
    {"business", R"("SHARE")"},
    {"defaultTradingCurrencyId", R"("CHF")"},
    {"description", R"("Registered shares")"},
    {"numberOfTheSecurity", R"("1200526")"},
    {"ratingImageName", R"("rating_a")"},
    {"shortDescription", R"("Alpine Pharma N")"},
    {"kindOfTheAsset", R"("Shares")"},
    {"calculationType", R"("QUANTITY")"},
};

// The trading place is an empty object and not left out, because the key itself is required even
// though nothing inside it is.
const JSONObject position{
    {"id", R"("POS-1")"},   {"custodyId", R"("CUST-9")"}, {"investmentCurrencyId", R"("CHF")"},
    {"stock", "120"},       {"scheduledStock", "120.5"},  {"security", security.text()},
    {"tradingPlace", "{}"},
};

// The valid position comes first and the element under test second, so tests read index 1. A
// broken element therefore also shows that the good one before it doesn't save the answer.
std::string positionsAnswer(const JSONObject& element) {
    return R"({"accountPositions": [)" + position.text() + ", " + element.text() + "]}";
}

TEST(CustodyPositions, AMinimalPositionDecodesWithEveryOptionalFieldAbsent) {
    const auto answer = decoded<AccountPositionsResponse>(positionsAnswer(position));
    ASSERT_EQ(answer.accountPositions.size(), 2u);
    const Position& p = answer.accountPositions[0];
    EXPECT_EQ(p.id, "POS-1");
    EXPECT_EQ(p.custodyId, "CUST-9");
    EXPECT_EQ(p.investmentCurrencyId, "CHF");
    EXPECT_EQ(p.stock, dec("120"));
    // The scheduled stock is compared with a plain floating-point number, unlike the stock above,
    // which is a decimal. 120.5 has an exact binary form, so comparing for equality is sound.
    EXPECT_EQ(p.scheduledStock, 120.5);
    EXPECT_FALSE(p.acquisition || p.cost || p.exchangeRateData || p.foreignExchangeProfit || p.marketResult ||
                 p.performance || p.positionValue || p.accruedInterest || p.priceInPercent);
    // An empty object leaves the trading place equal to a default-constructed one.
    EXPECT_EQ(p.tradingPlace, AccountTradingPlace{});
    EXPECT_EQ(p.security.shortDescription, "Alpine Pharma N");
    EXPECT_EQ(p.security.calculationType, CalculationType::QUANTITY);
    EXPECT_FALSE(p.security.symbol || p.security.hasBibDocument || p.security.isBibRelevant ||
                 p.security.tradingAllowed || p.security.kindIdOfTheAsset);

    // An empty list is a valid answer, but a missing list is an error and is not read as having no
    // positions.
    EXPECT_TRUE(decoded<AccountPositionsResponse>(R"({"accountPositions": []})").accountPositions.empty());
    EXPECT_THROW(decoded<AccountPositionsResponse>("{}"), DecodingError);
}

TEST(CustodyPositions, AFullPositionDecodesEveryField) {
    // Has to be in place before the decoding below, since the amounts take their rounding from it.
    CurrencyTableScope table({{"CHF", 2}, {"USD", 2}});
    const auto full =
        position
            .with("acquisition", R"({"change": 1.25, "priceBrutto": {"value": 80.505, "currency": "CHF"},
                                        "priceNet": {"value": 80, "currency": "CHF"}})")
            .with(
                "cost",
                R"({"costValue": {"value": 9600, "currency": "USD"}, "costValuePortfolioCurrency": {"value": 8800, "currency": "CHF"}})")
            .with("exchangeRateData", R"({"exchangeRate": 0.9123, "exchangeRateDate": "2026-12-17"})")
            .with("foreignExchangeProfit", R"({"value": -12.5, "currency": "CHF"})")
            .with("marketResult", R"({"value": 410, "currency": "CHF"})")
            .with(
                "performance",
                R"({"performanceAmount": {"value": 300, "currency": "CHF"}, "performanceInPercent": 3.125})")
            .with(
                "positionValue",
                R"({"value": {"value": 10000, "currency": "USD"}, "valueIncludingAccruedInterest": {"value": 10010, "currency": "USD"}})")
            .with("accruedInterest", R"({"value": 10, "currency": "USD"})")
            .with("priceInPercent", "99.75")
            .with("tradingPlace",
                  R"({"rate": 83.3333, "rateDateTime": "2026-12-17T16:30:00Z", "tradingCurrency": "USD",
                                     "valorDataProviderUrl": "https://quotes.example/CH0012005267"})")
            .with("security", security.with("symbol", R"("APH")")
                                  .with("hasBibDocument", "true")
                                  .with("isBibRelevant", "false")
                                  .with("tradingAllowed", "false")
                                  .with("kindIdOfTheAsset", "1")
                                  .text());
    // With at(), a missing second element raises an exception instead of reading past the end of
    // the list.
    const Position p = decoded<AccountPositionsResponse>(positionsAnswer(full)).accountPositions.at(1);
    ASSERT_TRUE(p.acquisition);
    EXPECT_EQ(p.acquisition->change, 1.25);
    // 80.505 CHF becomes 80.51: amounts are rounded to two places and this tie goes up, where
    // rounding to even would give 80.50. Decimals without a currency keep all their digits, such
    // as the 3.125 percent and the rate 83.3333 below.
    EXPECT_EQ(p.acquisition->priceBrutto, Amount(dec("80.51"), "CHF"));
    EXPECT_EQ(p.acquisition->priceNet, Amount(dec("80"), "CHF"));
    // The outer parentheses are needed: the preprocessor would otherwise split the braced value at
    // its commas and pass the macro too many arguments.
    EXPECT_EQ(p.cost, (Cost{Amount(dec("9600"), "USD"), Amount(dec("8800"), "CHF")}));
    // A date without a time is read as midnight UTC.
    EXPECT_EQ(p.exchangeRateData, (ExchangeRateData{0.9123, at("2026-12-17T00:00:00Z")}));
    EXPECT_EQ(p.foreignExchangeProfit, Amount(dec("-12.5"), "CHF"));
    EXPECT_EQ(p.marketResult, Amount(dec("410"), "CHF"));
    EXPECT_EQ(p.performance, (Performance{Amount(dec("300"), "CHF"), dec("3.125")}));
    EXPECT_EQ(p.positionValue, (PositionValue{Amount(dec("10000"), "USD"), Amount(dec("10010"), "USD")}));
    EXPECT_EQ(p.accruedInterest, Amount(dec("10"), "USD"));
    EXPECT_EQ(p.priceInPercent, dec("99.75"));
    EXPECT_EQ(p.tradingPlace.rate, dec("83.3333"));
    EXPECT_EQ(p.tradingPlace.rateDateTime, at("2026-12-17T16:30:00Z"));
    EXPECT_EQ(p.tradingPlace.tradingCurrency, "USD");
    EXPECT_EQ(p.tradingPlace.valorDataProviderUrl, "https://quotes.example/CH0012005267");
    EXPECT_EQ(p.security.symbol, "APH");
    EXPECT_EQ(p.security.hasBibDocument, true);
    // Compares with false and not by EXPECT_FALSE, which an absent flag would pass as well.
    EXPECT_EQ(p.security.isBibRelevant, false);
    EXPECT_EQ(p.security.tradingAllowed, false);
    EXPECT_EQ(p.security.kindIdOfTheAsset, 1);

    // What is written reads back as the same position.
    EXPECT_EQ(decoded<Position>(encoded(p)), p);
}

TEST(CustodyPositions, OnePositionThatBreaksARuleFailsTheWholeAnswer) {
    struct Case {
        const char* name;
        JSONObject element;
    };
    // Each row breaks the valid position in one place. Required keys fail when missing, and for
    // scheduledStock and tradingPlace null is shown to fail too. Optional blocks may be left out,
    // but one that is present has to be complete: a cost without costValuePortfolioCurrency is an
    // error, not a position without cost. Numbers and flags written as text are not converted, and
    // 1.5 is not cut down to a whole kind id.
    const Case cases[] = {
        {"no scheduledStock", position.without("scheduledStock")},
        {"null scheduledStock", position.with("scheduledStock", "null")},
        {"no tradingPlace", position.without("tradingPlace")},
        {"null tradingPlace", position.with("tradingPlace", "null")},
        {"stock as text", position.with("stock", R"("120")")},
        {"no stock", position.without("stock")},
        {"no id", position.without("id")},
        {"no custodyId", position.without("custodyId")},
        {"no investmentCurrencyId", position.without("investmentCurrencyId")},
        {"no security", position.without("security")},
        {"exchange rate without its date", position.with("exchangeRateData", R"({"exchangeRate": 1.1})")},
        {"exchange rate date day first",
         position.with("exchangeRateData", R"({"exchangeRateDate": "17.12.2026"})")},
        {"acquisition with only the change", position.with("acquisition", R"({"change": 1})")},
        {"performance without its amount", position.with("performance", R"({"performanceInPercent": 1})")},
        {"cost without the portfolio currency",
         position.with("cost", R"({"costValue": {"value": 1, "currency": "CHF"}})")},
        {"amount without currency", position.with("marketResult", R"({"value": 1})")},
        {"rate as text", position.with("tradingPlace", R"({"rate": "1.5"})")},
        {"rate time day first", position.with("tradingPlace", R"({"rateDateTime": "17.12.2026"})")},
        {"kind id as text", position.with("security", security.with("kindIdOfTheAsset", R"("1")").text())},
        {"kind id with a fraction",
         position.with("security", security.with("kindIdOfTheAsset", "1.5").text())},
        {"unknown calculation type",
         position.with("security", security.with("calculationType", R"("UNITS")").text())},
        {"flag as text", position.with("security", security.with("hasBibDocument", R"("true")").text())},
        {"security without isin", position.with("security", security.without("isin").text())},
        {"security without ratingImageName",
         position.with("security", security.without("ratingImageName").text())},
    };
    for (const auto& c : cases)
        EXPECT_THROW(decoded<AccountPositionsResponse>(positionsAnswer(c.element)), DecodingError) << c.name;
}

TEST(CustodyPositions, LenientWhereTheRulesAllow) {
    // Counterpart to the failing cases: null in an optional field counts as absent, a performance
    // may lack its percentage though not its amount, and an unknown key is ignored whatever it
    // holds. A stock of 0 and a flag of false are real values and must not be taken for missing
    // ones.
    const auto lenient =
        position.with("exchangeRateData", "null")
            .with("performance", R"({"performanceAmount": {"value": -5, "currency": "CHF"}})")
            .with("stock", "0")
            .with("newBackendField", R"({"anything": [1, 2]})")
            .with("security", security.with("hasBibDocument", "false").with("symbol", "null").text());
    const Position p = decoded<AccountPositionsResponse>(positionsAnswer(lenient)).accountPositions.at(1);
    EXPECT_FALSE(p.exchangeRateData);
    ASSERT_TRUE(p.performance);
    EXPECT_FALSE(p.performance->performanceInPercent);
    EXPECT_EQ(p.stock, dec("0"));
    EXPECT_EQ(p.security.hasBibDocument, false);
    EXPECT_FALSE(p.security.symbol);
}

TEST(CustodyPositions, SnakeCaseKeysFillTheSameFields) {
    // Each key of more than one word is given in snake case only, so a field that ignored that
    // spelling would be missing. The security mixes both styles in one object, which shows that
    // the choice is made key by key.
    const auto snake = JSONObject{
        {"id", R"("POS-2")"},
        {"custody_id", R"("CUST-9")"},
        {"investment_currency_id", R"("EUR")"},
        {"stock", "3"},
        {"scheduled_stock", "0"},
        {"security", security.without("shortDescription").with("short_description", R"("Snake AG")").text()},
        {"price_in_percent", "101.5"},
        {"trading_place", R"({"trading_currency": "EUR"})"},
    };
    const Position p = decoded<AccountPositionsResponse>(positionsAnswer(snake)).accountPositions.at(1);
    EXPECT_EQ(p.custodyId, "CUST-9");
    EXPECT_EQ(p.investmentCurrencyId, "EUR");
    EXPECT_EQ(p.security.shortDescription, "Snake AG");
    EXPECT_EQ(p.priceInPercent, dec("101.5"));
    EXPECT_EQ(p.tradingPlace.tradingCurrency, "EUR");
}

TEST(CustodyAccountDetails, RequiresPerformanceFiguresAndPositions) {
    CurrencyTableScope table({{"CHF", 2}});
    // A complete set of figures, kept as a fragment because the failing answers below need it
    // intact while something else is missing.
    const std::string figures =
        R"({"valuation": {"value": 1, "currency": "CHF"}, "costValue": {"value": 2, "currency": "CHF"},
        "unrealizedGain": {"value": -1, "currency": "CHF"}})";
    const auto details =
        decoded<CustodyAccountDetailsResponse>(R"({"performance": -1.5, "newPerformance": )" + figures +
                                               R"(, "positions": [)" + position.text() + "]}");
    EXPECT_EQ(details.performance, dec("-1.5"));
    EXPECT_EQ(details.newPerformance.unrealizedGain, Amount(dec("-1"), "CHF"));
    ASSERT_EQ(details.positions.size(), 1u);
    EXPECT_EQ(details.positions[0].id, "POS-1");
    EXPECT_TRUE(decoded<CustodyAccountDetailsResponse>(R"({"performance": 0, "newPerformance": )" + figures +
                                                       R"(, "positions": []})")
                    .positions.empty());

    // In turn these lack the performance, the new figures, the positions, and the trading place of
    // a position inside the list. The last one shows that the rules for a single position hold in
    // this answer too.
    const std::string answers[] = {
        R"({"newPerformance": )" + figures + R"(, "positions": []})",
        R"({"performance": 1, "positions": []})",
        R"({"performance": 1, "newPerformance": )" + figures + "}",
        R"({"performance": 1, "newPerformance": )" + figures + R"(, "positions": [)" +
            position.without("tradingPlace").text() + "]}",
    };
    for (const auto& json : answers)
        EXPECT_THROW(decoded<CustodyAccountDetailsResponse>(json), DecodingError) << json;
}

TEST(AssetTrends, DecodesTheSeriesInOrderAndRequiresEveryField) {
    // The later entry is listed first, so sorting by date would be noticed. The dates come as a
    // bare day, with Z, and with fractions and an offset, and the keys are in snake case here but
    // in camel case in the next answer.
    const auto trends =
        decoded<AssetTrendsResponse>(R"({"start_date": "2026-01-01", "end_date": "2026-12-17T00:00:00Z",
        "time_series": [{"id": "2", "balance": 1050.123456, "date": "2026-12-17T00:00:00.000+00:00"},
                        {"id": "1", "balance": 1000, "date": "2026-01-01"}]})");
    EXPECT_EQ(trends.startDate, at("2026-01-01T00:00:00Z"));
    EXPECT_EQ(trends.endDate, at("2026-12-17T00:00:00Z"));
    ASSERT_EQ(trends.timeSeries.size(), 2u);
    EXPECT_EQ(trends.timeSeries[0].id, "2");
    // Compares the text form, so that every digit counts.
    EXPECT_EQ(trends.timeSeries[0].balance.description(), "1050.123456"); // not rounded
    EXPECT_EQ(trends.timeSeries[1].date, at("2026-01-01T00:00:00Z"));
    EXPECT_TRUE(decoded<AssetTrendsResponse>(
                    R"({"startDate": "2026-01-01", "endDate": "2026-01-02", "timeSeries": []})")
                    .timeSeries.empty());

    const char* answers[] = {
        R"({"startDate": "2026-01-01", "timeSeries": []})",
        R"({"startDate": "2026-01-01", "endDate": null, "timeSeries": []})",
        R"({"startDate": "31.01.2026", "endDate": "2026-01-02", "timeSeries": []})",
        R"({"startDate": "2026-01-01", "endDate": "2026-01-02"})",
        R"({"startDate": "2026-01-01", "endDate": "2026-01-02", "timeSeries": [{"id": "1", "balance": 1}]})",
        R"({"startDate": "2026-01-01", "endDate": "2026-01-02", "timeSeries": [{"id": "1", "balance": "1", "date": "2026-01-01"}]})",
    };
    for (const char* json : answers)
        EXPECT_THROW(decoded<AssetTrendsResponse>(json), DecodingError) << json;
    // EXPECT_THROW checks only the type of the exception, so the message is caught and compared by
    // hand. It has to quote the date as it was received. Without an exception, ADD_FAILURE keeps
    // the test from passing silently.
    try {
        decoded<AssetTrendsResponse>(
            R"({"startDate": "31.01.2026", "endDate": "2026-01-02", "timeSeries": []})");
        ADD_FAILURE() << "a day-first date decoded";
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.debugDescription(), "Invalid date: 31.01.2026");
    }
}

TEST(StockFilter, RawValuesAndTheirExactSpelling) {
    EXPECT_EQ(rawValue(Stock::all), "ALL_STOCK");
    EXPECT_EQ(rawValue(Stock::included), "WITH_STOCK");
    EXPECT_EQ(rawValue(Stock::excluded), "ZERO_STOCK");
    for (Stock stock : {Stock::all, Stock::included, Stock::excluded})
        EXPECT_EQ(stockFromRawValue(rawValue(stock)), stock);
    // Neither case nor surrounding spaces are forgiven: " ZERO_STOCK" gives no value instead of
    // being trimmed to a known one.
    for (const char* text : {"Zero_Stock", "zero_stock", " ZERO_STOCK", "ZERO_STOCK ", "", "STOCK"})
        EXPECT_FALSE(stockFromRawValue(text)) << text;
}

} // namespace custody_model_tests
} // namespace hvk
