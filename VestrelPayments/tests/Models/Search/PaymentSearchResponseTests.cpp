/*
 * Checks how a search answer is decoded into hits and how a hit is identified. One complete hit
 * serves as a template: tests swap a piece of its text, wrap it in an answer and decode that. They
 * cover the values read, the variations accepted, the faults that fail the whole answer, and the
 * rounding of amounts by a currency table put in place for one test. The identity tests then
 * require that payment id, order id and beneficiary account stay separate parts in comparison,
 * ordering and hashing.
 */
#include "VestrelPayments/Models/Search/PaymentSearchResponse.h"

#include "VestrelCore/Models/CurrenciesStore.h"
#include "dispatch/ImmediateScheduler.h"
#include "reactive/Sources.h"

#include "../PaymentsModelsTestCoding.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

namespace hvk {
namespace {
// The using-declarations and helpers stay with this file when test files share one unity batch.
namespace search_response {

using payments_models_testing::at;
using payments_models_testing::decoded;
using payments_models_testing::replaced;

// The tests edit this text by searching for exact pieces of it, so spacing and line breaks matter.
// Each member stands on its own line, and paymentStateId comes last, without a comma. A change
// here has to be carried over to the pieces that the tests search for.
const std::string searchHitJSON = R"({
    "amount": {"value": 120.5, "currency": "CHF"},
    "beneficiaryAccount": "CH9300762011623852957",
    "beneficiaryAddress": ["Anna Muster", "Bahnhofstrasse 1", "8001 Zürich"],
    "creatorId": "U7",
    "debitAccount": {"accountDescription": "Private", "accountNumber": "100-1", "accountOwner": "Max", "id": "A1"},
    "executionDate": "2026-12-14T09:30:00Z",
    "individualReference": "Rent",
    "intermediaryAccount": "DE89370400440532013000",
    "notification": "December",
    "orderId": "O1",
    "paymentId": "P1",
    "paymentState": "PENDING",
    "paymentStateId": 3
})";

// Joins the text without looking at it, so a spoiled hit reaches the decoder just as the test
// wrote it.
std::string answerWith(const std::string& hit) {
    return R"({"payments": [)" + hit + "]}";
}

TEST(PaymentSearchResponseDecoding, ReadsEveryFieldOfAHit) {
    const auto answer = decoded<PaymentSearchResponse>(answerWith(searchHitJSON));
    // An assertion that ends the test, because reading element 0 of an empty list would be
    // undefined behaviour.
    ASSERT_EQ(answer.payments.size(), 1u);
    const auto& hit = answer.payments[0];
    // The JSON number 120.5 has to equal 120.50: the amount counts as a value, and the missing
    // final zero makes no difference.
    EXPECT_EQ(hit.amount, Amount(Decimal::parse("120.50").value(), "CHF"));
    EXPECT_EQ(hit.beneficiaryAccount, "CH9300762011623852957");
    // The extra parentheses are needed because the preprocessor does not treat braces as grouping
    // and would split the list at its commas into further macro arguments.
    EXPECT_EQ(hit.beneficiaryAddress,
              (std::vector<std::string>{"Anna Muster", "Bahnhofstrasse 1", "8001 Zürich"}));
    EXPECT_EQ(hit.creatorId, "U7");
    EXPECT_EQ(hit.debitAccount, (AccountInfo{"Private", "100-1", "Max", "A1"}));
    EXPECT_EQ(hit.executionDate, at("2026-12-14T09:30:00Z"));
    EXPECT_EQ(hit.individualReference, "Rent");
    EXPECT_EQ(hit.intermediaryAccount, "DE89370400440532013000");
    EXPECT_EQ(hit.notification, "December");
    EXPECT_EQ(hit.orderId, "O1");
    EXPECT_EQ(hit.paymentId, "P1");
    EXPECT_EQ(hit.paymentState, "PENDING");
    EXPECT_EQ(hit.paymentStateId, 3);
}

TEST(PaymentSearchResponseDecoding, AcceptsTheEdgesOfAGoodAnswer) {
    struct Case {
        const char* name;
        // An owned string, since most of these texts are put together at run time and a pointer
        // into a temporary would dangle.
        std::string json;
        std::size_t hits;
    };
    // The snake-case case proves more than tolerance: paymentStateId and beneficiaryAccount are
    // both required, so the hit decodes only if they are found under their other spelling. Unknown
    // keys are skipped with whatever they hold, nested objects included.
    const std::vector<Case> cases{
        {"empty list", R"({"payments": []})", 0},
        {"unknown keys",
         replaced(answerWith(searchHitJSON), R"("orderId")", R"("extra": {"a": [1]}, "orderId")"), 1},
        {"unknown key beside the list", R"({"total": 3, "payments": []})", 0},
        {"snake-case keys",
         replaced(replaced(answerWith(searchHitJSON), "paymentStateId", "payment_state_id"),
                  "beneficiaryAccount", "beneficiary_account"),
         1},
        {"empty address list",
         replaced(answerWith(searchHitJSON), R"(["Anna Muster", "Bahnhofstrasse 1", "8001 Zürich"])", "[]"),
         1},
        {"two hits", R"({"payments": [)" + searchHitJSON + "," + searchHitJSON + "]}", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Just the number of hits is compared. In the last case the same hit stands twice and has
        // to count as 2, so decoding does not merge duplicates.
        EXPECT_EQ(decoded<PaymentSearchResponse>(c.json).payments.size(), c.hits);
    }
}

TEST(PaymentSearchResponseDecoding, OptionalKeysMissingOrNullAreAbsent) {
    for (const char* key :
         {"creatorId", "individualReference", "intermediaryAccount", "notification", "paymentState"}) {
        // The quotes belong to the search text: with them "paymentState" cannot match the start of
        // "paymentStateId".
        const std::string keyText = std::string("\"") + key + "\"";
        // The key and its value: everything from the key to the end of its line.
        const auto from = searchHitJSON.find(keyText);
        const auto to = searchHitJSON.find('\n', from);
        // Takes the trailing comma along, for example "creatorId": "U7", as a whole. This works
        // because none of the five keys is the last member of the hit.
        const std::string entry = searchHitJSON.substr(from, to - from);
        // The first variant puts an unknown key in place of the entry, so the key is missing; the
        // second keeps the key with null. Both end in a comma, which keeps the JSON well formed.
        for (const auto& json : {replaced(searchHitJSON, entry, R"("ignored": 0,)"),
                                 replaced(searchHitJSON, entry, keyText + ": null,")}) {
            SCOPED_TRACE(json);
            // Copies the hit. The decoded answer is a temporary that ends with this statement, so
            // a reference to its element would dangle.
            const auto hit = decoded<PaymentSearchResponse>(answerWith(json)).payments.at(0);
            const std::string name = key;
            // The final else stands for paymentState. A key added to the list above needs its own
            // branch, or it would be checked against the wrong field.
            if (name == "creatorId")
                EXPECT_FALSE(hit.creatorId);
            else if (name == "individualReference")
                EXPECT_FALSE(hit.individualReference);
            else if (name == "intermediaryAccount")
                EXPECT_FALSE(hit.intermediaryAccount);
            else if (name == "notification")
                EXPECT_FALSE(hit.notification);
            else
                EXPECT_FALSE(hit.paymentState);
            // The required neighbour still has its value, so the edit removed one member and left
            // the rest of the hit readable.
            EXPECT_EQ(hit.paymentStateId, 3);
        }
    }
}

TEST(PaymentSearchResponseDecoding, OneBadHitFailsTheWholeAnswer) {
    struct Case {
        const char* name;
        std::string json;
    };
    // Holds the valid answer in spite of its name; the cases below each spoil one piece of it.
    const std::string bad = answerWith(searchHitJSON);
    // Removing paymentStateId takes the comma and line break before it as well, since it is the
    // last member and a leftover comma would make the JSON itself malformed. The number beyond 64
    // bits is 9223372036854775808, one more than the largest signed value. In the case with two
    // hits the first is good, which shows that no partial list is returned.
    const std::vector<Case> cases{
        {"no payments key", R"({})"},
        {"payments null", R"({"payments": null})"},
        {"payments an object", R"({"payments": {}})"},
        {"answer an array", "[]"},
        {"answer null", "null"},
        {"truncated JSON", R"({"payments": [)"},
        {"second hit bad", R"({"payments": [)" + searchHitJSON + "," +
                               replaced(searchHitJSON, R"("paymentStateId": 3)", R"("paymentStateId": "3")") +
                               "]}"},
        {"paymentStateId missing", replaced(bad, R"(,
    "paymentStateId": 3)",
                                            "")},
        {"paymentStateId null", replaced(bad, R"("paymentStateId": 3)", R"("paymentStateId": null)")},
        {"paymentStateId text", replaced(bad, R"("paymentStateId": 3)", R"("paymentStateId": "3")")},
        {"paymentStateId fraction", replaced(bad, R"("paymentStateId": 3)", R"("paymentStateId": 3.5)")},
        {"paymentStateId beyond 64 bits",
         replaced(bad, R"("paymentStateId": 3)", R"("paymentStateId": 9223372036854775808)")},
        {"debitAccount missing",
         replaced(
             bad,
             R"("debitAccount": {"accountDescription": "Private", "accountNumber": "100-1", "accountOwner": "Max", "id": "A1"},)",
             "")},
        {"debitAccount without id", replaced(bad, R"(, "id": "A1"})", "}")},
        {"debitAccount a text",
         replaced(
             bad,
             R"({"accountDescription": "Private", "accountNumber": "100-1", "accountOwner": "Max", "id": "A1"})",
             R"("A1")")},
        {"executionDate not a date", replaced(bad, "2026-12-14T09:30:00Z", "14.12.2026")},
        {"executionDate a number", replaced(bad, R"("2026-12-14T09:30:00Z")", "1765704600")},
        {"executionDate null", replaced(bad, R"("2026-12-14T09:30:00Z")", "null")},
        {"amount without currency", replaced(bad, R"(, "currency": "CHF")", "")},
        {"amount value a text", replaced(bad, R"("value": 120.5)", R"("value": "120.5")")},
        {"amount null", replaced(bad, R"({"value": 120.5, "currency": "CHF"})", "null")},
        {"beneficiaryAccount missing",
         replaced(bad, R"("beneficiaryAccount": "CH9300762011623852957",)", "")},
        {"beneficiaryAccount a number", replaced(bad, R"("CH9300762011623852957")", "93")},
        {"beneficiaryAddress a text",
         replaced(bad, R"(["Anna Muster", "Bahnhofstrasse 1", "8001 Zürich"])", R"("Anna Muster")")},
        {"beneficiaryAddress with a null line", replaced(bad, R"("Bahnhofstrasse 1")", "null")},
        {"orderId missing", replaced(bad, R"("orderId": "O1",)", "")},
        {"paymentId null", replaced(bad, R"("paymentId": "P1")", R"("paymentId": null)")},
        {"optional of the wrong type", replaced(bad, R"("creatorId": "U7")", R"("creatorId": 7)")},
        {"paymentState of the wrong type",
         replaced(bad, R"("paymentState": "PENDING")", R"("paymentState": {"id": 3})")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Malformed JSON, a missing key and a wrong type all have to surface as DecodingError; an
        // exception of an unrelated type would fail the expectation.
        EXPECT_THROW(decoded<PaymentSearchResponse>(c.json), DecodingError);
    }
}

TEST(PaymentSearchResponseDecoding, ExecutionDateTakesTheSharedDateForms) {
    struct Case {
        const char* text;
        const char* instant;
    };
    // The fraction of 250 milliseconds is kept, an offset is converted (10:30 at +01:00 is 09:30
    // UTC), and a date alone means midnight UTC.
    for (const auto& c : std::vector<Case>{{"2026-12-14T09:30:00.250Z", "2026-12-14T09:30:00.250Z"},
                                           {"2026-12-14T10:30:00+01:00", "2026-12-14T09:30:00Z"},
                                           {"2026-12-14", "2026-12-14T00:00:00Z"}}) {
        SCOPED_TRACE(c.text);
        const auto hit = decoded<PaymentSearchResponse>(
                             answerWith(replaced(searchHitJSON, "2026-12-14T09:30:00Z", c.text)))
                             .payments.at(0);
        EXPECT_EQ(hit.executionDate, at(c.instant));
    }
}

// Halves are rounded away from zero: 12.345 gives 12.35 and -12.345 gives -12.35, where rounding
// to the even digit would give 12.34 and -12.34. CHF is not in the table loaded here and still
// gets two digits, while JPY gets none, so 1234.5 becomes 1235.
TEST(PaymentSearchResponseDecoding, AmountsAreRoundedToTheirCurrencysDigits) {
    auto store = CurrenciesStore::make(ImmediateScheduler::shared());
    // Nothing below waits for the load, so the test counts on the table being filled by the time
    // this call returns.
    store->load(Just(CurrenciesStore::CurrencyDecimals{{"JPY", 0}}));
    // Named although it is not used again: a named object lives to the end of the test, while a
    // temporary would be destroyed before the first amount is decoded.
    CurrenciesStore::SharedOverride table(store);
    struct Case {
        const char* amount;
        const char* value;
    };
    for (const auto& c : std::vector<Case>{{R"({"value": 12.345, "currency": "CHF"})", "12.35"},
                                           {R"({"value": -12.345, "currency": "CHF"})", "-12.35"},
                                           {R"({"value": 1234.5, "currency": "JPY"})", "1235"}}) {
        SCOPED_TRACE(c.amount);
        const auto hit =
            decoded<PaymentSearchResponse>(
                answerWith(replaced(searchHitJSON, R"({"value": 120.5, "currency": "CHF"})", c.amount)))
                .payments.at(0);
        EXPECT_EQ(hit.amount.value, Decimal::parse(c.value).value());
    }
}

// The three parts have the same type, so the compiler cannot notice swapped arguments; the order
// is payment id, order id, beneficiary account.
PaymentSearchEntry::ID searchEntryID(const char* paymentId, const char* orderId,
                                     const char* beneficiaryAccount) {
    return {paymentId, orderId, beneficiaryAccount};
}

TEST(PaymentSearchEntryIdentity, IsTheThreeTextsKeptApart) {
    const auto hit = decoded<PaymentSearchResponse>(answerWith(searchHitJSON)).payments.at(0);
    EXPECT_EQ(hit.id(), searchEntryID("P1", "O1", "CH9300762011623852957"));

    // Joined without a separator, ("12", "3", "CH1") and ("1", "23", "CH1") would both read
    // 123CH1, yet they have to remain two identities.
    struct Case {
        const char* name;
        PaymentSearchEntry::ID a;
        PaymentSearchEntry::ID b;
    };
    // Every pair would have the same identity if the texts were joined without a separator.
    const std::vector<Case> distinct{
        {"different beneficiary accounts", searchEntryID("P1", "O1", "CH1"),
         searchEntryID("P1", "O1", "CH2")},
        {"payment and order id split differently", searchEntryID("12", "3", "CH1"),
         searchEntryID("1", "23", "CH1")},
        {"order id and account split differently", searchEntryID("P1", "O12", "3"),
         searchEntryID("P1", "O1", "23")},
        {"empty payment id", searchEntryID("", "P1O1", "CH1"), searchEntryID("P1", "O1", "CH1")},
        {"all in the account", searchEntryID("", "", "P1O1CH1"), searchEntryID("P1", "O1", "CH1")},
    };
    // The set relies on std::hash and equality together, so its final size shows that both keep
    // the identities apart and recognise the repeated one.
    std::unordered_set<PaymentSearchEntry::ID> seen;
    for (const auto& c : distinct) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(c.a, c.b);
        // One of the two has to come before the other. If neither did, an ordered container would
        // take them for the same key even though they are unequal.
        EXPECT_TRUE(c.a < c.b || c.b < c.a);
        seen.insert(c.a);
        seen.insert(c.b);
    }
    EXPECT_EQ(seen.size(), 8u); // ten identities, ("P1", "O1", "CH1") among them three times
    EXPECT_EQ(searchEntryID("P1", "O1", "CH1"), searchEntryID("P1", "O1", "CH1"));
    // Equal identities must have equal hashes, or a lookup in a hashed container could miss them.
    // The reverse is not tested, because different identities may share a hash.
    EXPECT_EQ(std::hash<PaymentSearchEntry::ID>{}(searchEntryID("P1", "O1", "CH1")),
              std::hash<PaymentSearchEntry::ID>{}(searchEntryID("P1", "O1", "CH1")));
}

// Payment id and order id are equal in both hits, so an identity built from those two alone would
// make them one.
TEST(PaymentSearchEntryIdentity, HitsThatDifferOnlyInTheBeneficiaryAccountStayApart) {
    const std::string other = replaced(searchHitJSON, "CH9300762011623852957", "CH5604835012345678009");
    const auto answer =
        decoded<PaymentSearchResponse>(R"({"payments": [)" + searchHitJSON + "," + other + "]}");
    ASSERT_EQ(answer.payments.size(), 2u);
    EXPECT_EQ(answer.payments[0].paymentId, answer.payments[1].paymentId);
    EXPECT_EQ(answer.payments[0].orderId, answer.payments[1].orderId);
    EXPECT_NE(answer.payments[0].id(), answer.payments[1].id());
}

} // namespace search_response
} // namespace
} // namespace hvk
