/*
 * Checks how a currency gets its decimal places, when two currencies are equal, and how the
 * server's currency list is coded. A currency made without digits takes them from the shared
 * `CurrenciesStore` at construction and keeps them; digits given explicitly or sent by the server
 * are used as they are. Tests swap the shared table through a scoped override, which must exist
 * before the currency is made. The built-in currencies live for the whole process, so their first
 * use fixes their digits for later tests too.
 */
#include "VestrelPayments/Models/Reference/Currency.h"
#include "VestrelPayments/Models/Reference/PaymentsCurrenciesResponse.h"

#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/CurrenciesStore.h"
#include "dispatch/ImmediateScheduler.h"
#include "reactive/Sources.h"

#include "../PaymentsModelsTestCoding.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace hvk {
namespace {
// The using-declarations and helpers stay with this file when test files share one unity batch.
namespace reference_currency {

using payments_models_testing::decoded;
using payments_models_testing::encoded;
using payments_models_testing::replaced;

// Returns a filled store but does not install it; the caller needs a `SharedOverride` for
// currencies to see it. No caller waits for the load, so it has to finish on the immediate
// scheduler before this returns.
std::shared_ptr<CurrenciesStore> currencyTableWith(CurrenciesStore::CurrencyDecimals decimals) {
    auto store = CurrenciesStore::make(ImmediateScheduler::shared());
    store->load(Just(std::move(decimals)));
    return store;
}

TEST(CurrencyEquality, IsTheIsoCodeAlone) {
    struct Case {
        const char* name;
        Currency a;
        Currency b;
        bool equal;
    };
    // Description, digits and priority play no part, so EUR with 2 and EUR with 3 digits are
    // equal. Codes are compared as written, without folding case.
    const std::vector<Case> cases{
        {"same code, other description, digits and priority", Currency("EUR", "Euro", 2, 2),
         Currency("EUR", "Euro (EU)", 3, 7), true},
        {"letter case counts", Currency("EUR", "Euro", 2, 2), Currency("eur", "Euro", 2, 2), false},
        {"other code, same rest", Currency("CHF", "Franc", 2, 1), Currency("CHE", "Franc", 2, 1), false},
        {"empty codes", Currency("", "a", 0, 0), Currency("", "b", 1, 1), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
    EXPECT_EQ(Currency("USD", "Dollar", 2, 5).id(), "USD");
}

// The constructor without digits looks them up: 0 for JPY, 3 for BHD, and 2 for a code the table
// lacks.
TEST(CurrencyFromTheTable, TakesTheDigitsOnceAndKeepsThem) {
    auto store = currencyTableWith({{"JPY", 0}, {"BHD", 3}});
    CurrenciesStore::SharedOverride table(store);
    const Currency yen("JPY", "Yen", 10);
    const Currency dinar("BHD", "Dinar", 11);
    const Currency unknown("XYZ", "Unknown", 12);
    EXPECT_EQ(yen.decimalPlaces, 0);
    EXPECT_EQ(dinar.decimalPlaces, 3);
    EXPECT_EQ(unknown.decimalPlaces, 2);
    EXPECT_EQ(yen.isoCode, "JPY");
    EXPECT_EQ(yen.description, "Yen");
    EXPECT_EQ(yen.priority, 10);

    // Another table later: the currency made before does not follow it.
    auto later = currencyTableWith({{"JPY", 4}});
    // Takes over from the first override, which is still in scope. `yen` keeps its 0 digits, while
    // a yen made now gets 4.
    CurrenciesStore::SharedOverride laterTable(later);
    EXPECT_EQ(yen.decimalPlaces, 0);
    EXPECT_EQ(Currency("JPY", "Yen", 10).decimalPlaces, 4);
}

// The only test that touches the built-in currencies: their first use must fall before any table.
TEST(BuiltInCurrencies, AreBuiltOnceAtFirstUseBeforeTheTableLoads) {
    // Never loaded, so the built-in currencies fall back to two digits. Had a table with other
    // digits for CHF or EUR been installed at their first use, the checks below would fail.
    auto empty = CurrenciesStore::make(ImmediateScheduler::shared());
    {
        CurrenciesStore::SharedOverride table(empty);
        // First use from several threads at once: one value, seen by all.
        std::vector<const Currency*> francs(6), euros(6);
        {
            // The inner block matters: a `jthread` joins when destroyed, so all six threads have
            // finished before the pointers are read.
            std::vector<std::jthread> threads;
            // Each thread writes only its own elements, so no lock is needed. The index is
            // captured by value because the loop goes on changing it.
            for (std::size_t i = 0; i < francs.size(); ++i)
                threads.emplace_back([&, i] {
                    francs[i] = &Currency::swissFranc();
                    euros[i] = &Currency::euro();
                });
        }
        const Currency& franc = Currency::swissFranc();
        const Currency& euro = Currency::euro();
        // Compares addresses, not values: equal codes would also hold for separate copies, while
        // equal pointers prove a single object.
        for (std::size_t i = 0; i < francs.size(); ++i) {
            EXPECT_EQ(francs[i], &franc);
            EXPECT_EQ(euros[i], &euro);
        }
        EXPECT_EQ(franc.isoCode, "CHF");
        EXPECT_EQ(franc.description, L10n::payment_wizard_swiss_franc());
        EXPECT_EQ(franc.decimalPlaces, 2);
        EXPECT_EQ(franc.priority, 9999);
        EXPECT_EQ(euro.isoCode, "EUR");
        EXPECT_EQ(euro.description, L10n::payment_wizard_euro());
        EXPECT_EQ(euro.decimalPlaces, 2);
        EXPECT_EQ(euro.priority, 2);
        EXPECT_FALSE(franc.description.empty());
    }
    // The table now says 3 and 4, but the built-in currencies stay at 2. The fresh CHF in the last
    // check gets 3, which proves that the new table is in force.
    auto loaded = currencyTableWith({{"CHF", 3}, {"EUR", 4}});
    CurrenciesStore::SharedOverride table(loaded);
    EXPECT_EQ(Currency::swissFranc().decimalPlaces, 2);
    EXPECT_EQ(Currency::euro().decimalPlaces, 2);
    EXPECT_EQ(&Currency::swissFranc(), &Currency::swissFranc());
    EXPECT_EQ(Currency("CHF", "Franc", 1).decimalPlaces, 3);
}

// The repeated USD stays, so each code's position matches that of its currency.
TEST(CurrencyIsoCodes, KeepOrderAndLength) {
    EXPECT_TRUE(isoCodes({}).empty());
    const std::vector<Currency> currencies{Currency("USD", "Dollar", 2, 5), Currency("CHF", "Franc", 2, 9999),
                                           Currency("USD", "Dollar again", 2, 1)};
    EXPECT_EQ(isoCodes(currencies), (std::vector<std::string>{"USD", "CHF", "USD"}));
}

// The digits 2 and 5 each occur once, so cases can replace them bare to reach the decimal places
// and the priority.
const std::string currencyJSON =
    R"({"isoCode": "USD", "description": "US-Dollar", "decimalPlaces": 2, "priority": 5})";

TEST(PaymentsCurrenciesResponseDecoding, KeepsServerOrderAndEveryField) {
    const auto chf =
        replaced(replaced(replaced(currencyJSON, "USD", "CHF"), "US-Dollar", "Franken"), "5", "9999");
    const auto eur = replaced(replaced(replaced(currencyJSON, "USD", "EUR"), "US-Dollar", "Euro"), "5", "2");
    const auto answer = decoded<PaymentsCurrenciesResponse>(R"({"currencies": [)" + chf + "," + currencyJSON +
                                                            "," + eur + "," + currencyJSON + "]}");
    // USD was sent twice and appears twice; the list is neither sorted by priority nor freed of
    // duplicates.
    EXPECT_EQ(isoCodes(answer.currencies), (std::vector<std::string>{"CHF", "USD", "EUR", "USD"}));
    EXPECT_EQ(answer.currencies[0].description, "Franken");
    EXPECT_EQ(answer.currencies[0].priority, 9999);
    EXPECT_EQ(answer.currencies[2].priority, 2);
    EXPECT_EQ(answer.currencies[1].decimalPlaces, 2);
    EXPECT_TRUE(decoded<PaymentsCurrenciesResponse>(R"({"currencies": []})").currencies.empty());
    EXPECT_EQ(decoded<PaymentsCurrenciesResponse>(
                  R"({"currencies": [)" + replaced(currencyJSON, "decimalPlaces", "decimal_places") + "]}")
                  .currencies.at(0)
                  .decimalPlaces,
              2);
}

// The table gives USD 3 digits and the server sends 2, so the result shows which source was used.
TEST(PaymentsCurrenciesResponseDecoding, TheServersDigitsWinOverTheTable) {
    auto store = currencyTableWith({{"USD", 3}});
    CurrenciesStore::SharedOverride table(store);
    EXPECT_EQ(decoded<PaymentsCurrenciesResponse>(R"({"currencies": [)" + currencyJSON + "]}")
                  .currencies.at(0)
                  .decimalPlaces,
              2);
}

// An intact currency precedes the damaged one, so skipping bad entries would not pass. The list of
// keys then renames each field in turn, since none has a default, not even the decimal places that
// the table could supply.
TEST(PaymentsCurrenciesResponseDecoding, OneBadCurrencyFailsTheWholeList) {
    const auto bad = [](std::string_view from, std::string_view to) {
        return R"({"currencies": [)" + currencyJSON + "," + replaced(currencyJSON, from, to) + "]}";
    };
    struct Case {
        const char* name;
        std::string json;
    };
    std::vector<Case> cases{
        {"no currencies key", "{}"},
        {"currencies null", R"({"currencies": null})"},
        {"decimal places as text", bad("2", R"("2")")},
        {"priority with fraction", bad("5", "5.5")},
        {"priority null", bad("5", "null")},
        {"iso code a number", bad(R"("USD")", "840")},
    };
    for (const char* key : {"isoCode", "description", "decimalPlaces", "priority"}) {
        const std::string quoted = std::string("\"") + key + "\"";
        cases.push_back({key, bad(quoted, R"("unused")")});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(decoded<PaymentsCurrenciesResponse>(c.json), DecodingError);
    }
}

TEST(PaymentsCurrenciesResponseEncoding, WritesEveryFieldInOrder) {
    const PaymentsCurrenciesResponse answer{{Currency("EUR", "Euro", 2, 2)}};
    const std::string json = encoded(answer);
    EXPECT_EQ(json,
              R"({"currencies":[{"isoCode":"EUR","description":"Euro","decimalPlaces":2,"priority":2}]})");
    const auto again = decoded<PaymentsCurrenciesResponse>(json);
    ASSERT_EQ(again.currencies.size(), 1u);
    // Compares the texts because equality of currencies looks at the code alone and would miss a
    // lost description, digit count or priority.
    EXPECT_EQ(encoded(again), json);
}

} // namespace reference_currency
} // namespace
} // namespace hvk
