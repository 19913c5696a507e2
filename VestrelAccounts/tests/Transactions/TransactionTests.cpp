/*
 * Checks a single transaction from its JSON up to the rows a list shows for it. The first tests
 * cover decoding, encoding and the signed amount. The next ones cover identity: equality and
 * `uniqueId` look at eight fields only, so two records may be equal and still show different
 * texts. The last ones cover what is kept between renders, first per transaction and then per
 * month, where each render is a begin, the requests and an end. They compare pointers, because the
 * point is whether the same object is handed out again, and they keep the older pointers alive so
 * that an address cannot be used twice.
 */
#include "VestrelAccounts/Transactions/Transaction.h"
#include "VestrelAccounts/Transactions/TransactionIdentities.h"
#include "VestrelAccounts/Transactions/TransactionMonthRows.h"

#include "TransactionsTestSupport.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "json/DecodingError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {

using transactions_testing::at;
using transactions_testing::decoded;
using transactions_testing::encoded;
using transactions_testing::LocaleScope;
using transactions_testing::TimeZoneScope;

// Decimals are given as text so that the digits compared are the ones written here, with no
// floating point literal in between.
Decimal dec(const char* text) {
    return Decimal::parse(text).value();
}

// The one required field comes first and `extra` after it, so a case that throws does so for what
// `extra` holds.
Transaction transaction(const std::string& extra) {
    return decoded<Transaction>(R"({"sanityValue": "DATA_COMPLETE")" + (extra.empty() ? "" : ", " + extra) +
                                "}");
}

// A record with all its parts, picked for the edges too: an empty address line, a charge line
// without any field, a price with three decimals, a date with a quarter second and a date without
// a time.
constexpr const char* fullTransaction = R"({
    "sanityValue": "OPTIONAL_DATA_MISSING",
    "amount": {"value": 12.50, "currency": "CHF"},
    "description": "Coffee Roasters Ltd",
    "documentId": "DOC-1", "id": "T-1",
    "notification": ["Invoice 42", "thank you"],
    "originId": "ORD-7", "price": 101.125,
    "senderAddress": ["Coffee Roasters Ltd", "", "Main Street 1"],
    "tradeId": "TR-3",
    "ultimateDebtor": ["Anna Example"],
    "transactionPayment": {
        "sanityValue": "DATA_COMPLETE",
        "paymentCharges": [{"amount": {"value": 1.5, "currency": "CHF"}, "chargesText": "Fee",
                            "chargesTextMiddle": "incl.", "id": "C-1"}, {}],
        "paymentId": "P-9", "paymentType": "QR_PAYMENT_SLIP", "isWagePayment": false,
        "charges": "SPLIT", "transactionArea": "STOCKEXCHANGE"},
    "transactionBooking": {
        "sanityValue": "DATA_COMPLETE",
        "balance": {"value": 1000, "currency": "CHF"},
        "bookingAmount": {"value": 12.5, "currency": "CHF"},
        "bookingDate": "2024-03-05T10:15:00.250Z",
        "bookingId": "B-4", "type": "DEBIT",
        "valueDate": "2024-03-06"}
})";

TEST(Transaction, OnlySanityValueIsRequired) {
    const auto t = transaction("");
    EXPECT_EQ(t.sanityValue, SanityValue::dataComplete);
    // Joined with "or", so a single optional field that was filled from nothing makes the check
    // fail.
    EXPECT_FALSE(t.amount || t.description || t.documentId || t.id || t.notification || t.originId ||
                 t.price || t.senderAddress || t.tradeId || t.ultimateDebtor || t.transactionPayment ||
                 t.transactionBooking);
    EXPECT_EQ(encoded(t), R"({"sanityValue":"DATA_COMPLETE"})");
    EXPECT_THROW(decoded<Transaction>("{}"), DecodingError);
}

TEST(Transaction, DecodesEveryField) {
    const auto t = decoded<Transaction>(fullTransaction);
    EXPECT_EQ(t.sanityValue, SanityValue::optionalDataMissing);
    EXPECT_EQ(t.amount, Amount(dec("12.50"), "CHF"));
    EXPECT_EQ(t.description, "Coffee Roasters Ltd");
    EXPECT_EQ(t.price, dec("101.125"));
    // The text is checked as well as the value: the third decimal of a price must not be rounded
    // to the two places of a currency.
    EXPECT_EQ(t.price->description(), "101.125");
    // The empty line in the middle stays; dropping it would move the lines after it.
    EXPECT_EQ(t.senderAddress, (std::vector<std::string>{"Coffee Roasters Ltd", "", "Main Street 1"}));
    EXPECT_EQ(t.notification, (std::vector<std::string>{"Invoice 42", "thank you"}));
    ASSERT_TRUE(t.transactionPayment);
    const auto& payment = *t.transactionPayment;
    ASSERT_TRUE(payment.paymentCharges);
    ASSERT_EQ(payment.paymentCharges->size(), 2u);
    EXPECT_EQ((*payment.paymentCharges)[0].chargesTextMiddle, "incl.");
    // The empty charge line is kept as an entry without values instead of being skipped.
    EXPECT_FALSE((*payment.paymentCharges)[1].amount);
    EXPECT_EQ(payment.paymentType, PaymentType::qrPaymentSlip);
    EXPECT_EQ(payment.isWagePayment, false);
    EXPECT_EQ(payment.charges, BankChargesOption::split);
    EXPECT_EQ(payment.transactionArea, TransactionArea::stockExchange);
    ASSERT_TRUE(t.transactionBooking);
    const auto& booking = *t.transactionBooking;
    // The fraction of the booking time is read exactly, while the value date has no time and
    // becomes midnight in UTC.
    EXPECT_EQ(booking.bookingDate, at("2024-03-05T10:15:00Z").addingTimeInterval(0.25));
    EXPECT_EQ(booking.valueDate, at("2024-03-06T00:00:00Z"));
    EXPECT_EQ(booking.type, BookingType::debit);
    EXPECT_EQ(booking.balance, Amount(Decimal(1000), "CHF"));
}

TEST(Transaction, EncodingAndDecodingAgainKeepsEveryField) {
    const auto original = decoded<Transaction>(fullTransaction);
    const auto text = encoded(original);
    const auto again = decoded<Transaction>(text);
    // The texts are compared because equality of transactions would not notice a lost description
    // or price. The fields below are then compared with the original, since a field lost in the
    // first encoding would be missing from both texts.
    EXPECT_EQ(encoded(again), text);
    EXPECT_EQ(again.description, original.description);
    EXPECT_EQ(again.price, original.price);
    EXPECT_EQ(again.transactionBooking->valueDate, original.transactionBooking->valueDate);
    EXPECT_EQ(again.transactionPayment->paymentCharges->size(), 2u);
    // Absent fields stay absent: nothing is written as null.
    EXPECT_EQ(text.find("null"), std::string::npos);
    // The same inside a part: only its sanity value and the one field set are written.
    const auto sparse =
        transaction(R"("transactionBooking": {"sanityValue": "DATA_COMPLETE", "bookingId": "B"})");
    EXPECT_EQ(encoded(sparse), R"({"sanityValue":"DATA_COMPLETE","transactionBooking":)"
                               R"({"sanityValue":"DATA_COMPLETE","bookingId":"B"}})");
}

TEST(Transaction, AcceptsSnakeCaseKeysAndNullsForOptionals) {
    // The keys of the nested part are in snake case as well, and a null for an optional field
    // reads like an absent one, for a list as for an object.
    const auto t = transaction(R"("document_id": "D", "transaction_booking": {"sanity_value": "DATA_COMPLETE",
        "booking_date": "2024-03-01"}, "amount": null, "notification": null)");
    EXPECT_EQ(t.documentId, "D");
    EXPECT_EQ(t.transactionBooking->bookingDate, at("2024-03-01T00:00:00Z"));
    EXPECT_FALSE(t.amount);
    EXPECT_FALSE(t.notification);
}

TEST(Transaction, RejectsWhatLiesOutsideItsTables) {
    const struct {
        const char* name;
        std::string extra;
    } cases[] = {
        {"area with an underscore",
         R"("transactionPayment": {"sanityValue": "DATA_COMPLETE", "transactionArea": "STOCK_EXCHANGE"})"},
        {"area in lower case",
         R"("transactionPayment": {"sanityValue": "DATA_COMPLETE", "transactionArea": "payment"})"},
        {"unknown booking type",
         R"("transactionBooking": {"sanityValue": "DATA_COMPLETE", "type": "REFUND"})"},
        {"unknown payment type",
         R"("transactionPayment": {"sanityValue": "DATA_COMPLETE", "paymentType": "SEPA"})"},
        {"unknown charges option",
         R"("transactionPayment": {"sanityValue": "DATA_COMPLETE", "charges": "OUR"})"},
        {"payment part without sanity value", R"("transactionPayment": {"paymentId": "P"})"},
        {"booking part without sanity value", R"("transactionBooking": {"bookingId": "B"})"},
        {"null sanity value of a part", R"("transactionBooking": {"sanityValue": null})"},
        {"unknown sanity value of a part", R"("transactionBooking": {"sanityValue": "COMPLETE"})"},
        {"id as a number", R"("id": 17)"},
        {"price as a text", R"("price": "1.50")"},
        {"wage flag as a text",
         R"("transactionPayment": {"sanityValue": "DATA_COMPLETE", "isWagePayment": "yes"})"},
        {"one bad address line", R"("senderAddress": ["Street 1", 2])"},
        {"one bad charge line",
         R"("transactionPayment": {"sanityValue": "DATA_COMPLETE", "paymentCharges": [{}, {"id": 1}]})"},
        {"amount without currency", R"("amount": {"value": 1})"},
    };
    // An unknown value in an optional field is an error and not an absent value, and one bad line
    // in a list fails the whole record.
    for (const auto& c : cases)
        EXPECT_THROW(transaction(c.extra), DecodingError) << c.name;
    EXPECT_THROW(decoded<Transaction>(R"({"sanityValue": null})"), DecodingError);
    // The accepted spelling of the first case above, which shows that it fails for its underscore
    // alone.
    EXPECT_EQ(
        transaction(
            R"("transactionPayment": {"sanityValue": "DATA_COMPLETE", "transactionArea": "STOCKEXCHANGE"})")
            .transactionPayment->transactionArea,
        TransactionArea::stockExchange);
}

TEST(Transaction, ReadsTheThreeDateFormsAndNamesABadDate) {
    // Wraps a date text into the smallest booking part. A date that cannot be read throws from
    // here, before anything is dereferenced.
    const auto bookingAt = [](const std::string& date) {
        return transaction(R"("transactionBooking": {"sanityValue": "DATA_COMPLETE", "bookingDate": ")" +
                           date + "\"}")
            .transactionBooking->bookingDate;
    };
    // With a fraction, without one and as a bare day: the three forms give an instant in UTC, the
    // bare day its midnight.
    EXPECT_EQ(bookingAt("2024-03-01T08:30:00.125Z"), at("2024-03-01T08:30:00Z").addingTimeInterval(0.125));
    EXPECT_EQ(bookingAt("2024-03-01T08:30:00Z"), at("2024-03-01T08:30:00Z"));
    EXPECT_EQ(bookingAt("2024-03-01"), at("2024-03-01T00:00:00Z"));
    // Caught by hand so that the message can be checked for the text that was refused.
    try {
        bookingAt("01.03.2024");
        FAIL() << "a day.month.year date was accepted";
    } catch (const DecodingError& error) {
        EXPECT_NE(error.description().find("Invalid date: 01.03.2024"), std::string::npos)
            << error.description();
    }
}

TEST(Transaction, RawValuesOfTheEnumerations) {
    EXPECT_EQ(json::enumFromRawValue<BookingType>("CREDIT"), BookingType::credit);
    EXPECT_EQ(json::enumFromRawValue<BookingType>("credit"), std::nullopt);
    EXPECT_EQ(json::rawValue(BookingType::debit), "DEBIT");
    // Each pair is checked in both directions, so a value written one way and read another would
    // show.
    const std::pair<TransactionArea, const char*> areas[] = {
        {TransactionArea::payment, "PAYMENT"},
        {TransactionArea::stockExchange, "STOCKEXCHANGE"},
        {TransactionArea::standingOrder, "STANDINGORDER"},
        {TransactionArea::accountClosure, "ACCOUNTCLOSURE"},
        {TransactionArea::planData, "PLANDATA"},
        {TransactionArea::trevimax, "TREVIMAX"},
        {TransactionArea::other, "OTHER"},
    };
    for (const auto& [area, raw] : areas) {
        EXPECT_EQ(json::rawValue(area), raw);
        EXPECT_EQ(json::enumFromRawValue<TransactionArea>(raw), area);
    }
    EXPECT_EQ(json::enumFromRawValue<TransactionArea>("STANDING_ORDER"), std::nullopt);
}

TEST(Transaction, SignedAmountFollowsTheBookingDirection) {
    // The transaction's own amount and the booking amount differ in number and currency on
    // purpose: a result of 99 or EUR would mean that the wrong one was used.
    const std::string amount = R"("amount": {"value": 12.50, "currency": "CHF"})";
    // A null `type` leaves the key out, which gives a booking part without a direction.
    const auto booking = [](const char* type) {
        return std::string(R"("transactionBooking": {"sanityValue": "DATA_COMPLETE")") +
               (type ? std::string(R"(, "type": ")") + type + "\"" : "") +
               R"(, "bookingAmount": {"value": 99, "currency": "EUR"}})";
    };
    EXPECT_EQ(transaction(amount + ", " + booking("CREDIT")).signedAmount(), Amount(dec("12.50"), "CHF"));
    EXPECT_EQ(transaction(amount + ", " + booking("DEBIT")).signedAmount(), Amount(dec("-12.50"), "CHF"));
    // Only a credit counts as positive: with no direction, and also with no booking part at all,
    // 12.50 becomes -12.50.
    EXPECT_EQ(transaction(amount + ", " + booking(nullptr)).signedAmount(), Amount(dec("-12.50"), "CHF"));
    EXPECT_EQ(transaction(amount).signedAmount(), Amount(dec("-12.50"), "CHF"));
    // The missing amount is treated differently by direction. A credit gives no value, while a
    // debit gives a zero with an empty currency, so a caller cannot take a value being present as
    // proof that an amount was sent.
    EXPECT_EQ(transaction(booking("CREDIT")).signedAmount(), std::nullopt);
    const auto debitWithoutAmount = transaction(booking("DEBIT")).signedAmount();
    ASSERT_TRUE(debitWithoutAmount);
    EXPECT_TRUE(debitWithoutAmount->value.isZero());
    EXPECT_EQ(debitWithoutAmount->currency, "");
}

// A record with the eight identifying fields set; `change` alters one of them or another field.
Transaction identified() {
    // The description, the outer amount and the other fields stay unset, so the tests can add them
    // without touching the identity.
    Transaction t;
    t.id = "T";
    t.documentId = "D";
    t.originId = "O";
    t.tradeId = "R";
    t.transactionPayment = Transaction::TransactionPayment{.paymentId = "P"};
    t.transactionBooking = Transaction::TransactionBooking{.bookingAmount = Amount(dec("12.5"), "CHF"),
                                                           .bookingDate = at("2024-03-05T10:00:00Z"),
                                                           .bookingId = "B"};
    return t;
}

TEST(Transaction, EqualityLooksOnlyAtTheIdentifyingFields) {
    // The id holds the booking day as local text, so the zone is fixed. In Zurich the base booking
    // is at 11:00 on 5 March, far from midnight.
    TimeZoneScope zone("Europe/Zurich");
    const auto base = identified();
    auto other = base;
    // None of the fields changed from here on identifies the record, though three of them sit in
    // the booking part beside fields that do.
    other.description = "changed";
    other.amount = Amount(Decimal(3), "EUR");
    other.sanityValue = SanityValue::incompleteData;
    other.notification = std::vector<std::string>{"n"};
    other.transactionBooking->valueDate = at("2020-01-01T00:00:00Z");
    other.transactionBooking->type = BookingType::credit;
    other.transactionBooking->balance = Amount(Decimal(1), "CHF");
    other.transactionPayment->paymentType = PaymentType::domestic;
    EXPECT_EQ(base, other);
    EXPECT_EQ(base.uniqueId(), other.uniqueId());

    auto sameAmountOtherScale = base;
    // 12.5 and 12.50 are the same number, so neither equality nor the id may depend on how many
    // decimals were written.
    sameAmountOtherScale.transactionBooking->bookingAmount = Amount(dec("12.50"), "CHF");
    EXPECT_EQ(base, sameAmountOtherScale);
    EXPECT_EQ(base.uniqueId(), sameAmountOtherScale.uniqueId());

    // One change per case. Absent and empty are separate cases, as a missing id must not be taken
    // for an empty one.
    const struct {
        const char* name;
        void (*change)(Transaction&);
    } differences[] = {
        {"id", [](Transaction& t) { t.id = "T2"; }},
        {"absent id", [](Transaction& t) { t.id.reset(); }},
        {"empty id", [](Transaction& t) { t.id = ""; }},
        {"document id", [](Transaction& t) { t.documentId = "D2"; }},
        {"origin id", [](Transaction& t) { t.originId.reset(); }},
        {"trade id", [](Transaction& t) { t.tradeId = "R2"; }},
        {"payment id", [](Transaction& t) { t.transactionPayment->paymentId = "P2"; }},
        {"no payment part", [](Transaction& t) { t.transactionPayment.reset(); }},
        {"booking id", [](Transaction& t) { t.transactionBooking->bookingId = "B2"; }},
        {"booking day",
         [](Transaction& t) { t.transactionBooking->bookingDate = at("2024-03-07T10:00:00Z"); }},
        {"booking amount value",
         [](Transaction& t) { t.transactionBooking->bookingAmount->value = dec("12.51"); }},
        {"booking amount currency",
         [](Transaction& t) { t.transactionBooking->bookingAmount->currency = "EUR"; }},
        {"no booking amount", [](Transaction& t) { t.transactionBooking->bookingAmount.reset(); }},
        {"no booking part", [](Transaction& t) { t.transactionBooking.reset(); }},
    };
    for (const auto& d : differences) {
        auto changed = base;
        d.change(changed);
        // Equality and id are checked side by side: two records that differ must not share an id,
        // or a list that goes by ids would take one for the other.
        EXPECT_FALSE(base == changed) << d.name;
        EXPECT_NE(base.uniqueId(), changed.uniqueId()) << d.name;
    }

    // The same day at another hour: not the same instant, though the day text is the same.
    auto laterThatDay = base;
    // An hour later, 12:00 in Zurich, is still 5 March. Equality compares the instant, while the
    // id holds just the day, so no difference of the ids is expected here.
    laterThatDay.transactionBooking->bookingDate = at("2024-03-05T11:00:00Z");
    EXPECT_FALSE(base == laterThatDay);
}

TEST(Transaction, RecordsWithOnlyASanityValueAreAllTheSame) {
    const auto a = transaction("");
    // The description, the amount and the sanity value are set here and still do not tell this
    // record from the bare one.
    const auto b = decoded<Transaction>(R"({"sanityValue": "INCOMPLETE_DATA", "description": "x",
        "amount": {"value": 5, "currency": "CHF"}})");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.uniqueId(), b.uniqueId());
    // A booking part that holds none of the identifying fields counts as none.
    const auto emptyBooking =
        transaction(R"("transactionBooking": {"sanityValue": "DATA_COMPLETE", "type": "CREDIT"})");
    EXPECT_EQ(a, emptyBooking);
    EXPECT_EQ(a.uniqueId(), emptyBooking.uniqueId());
    // An amount of zero is a value like any other: being present is enough to set the record
    // apart.
    const auto withAmount = transaction(
        R"("transactionBooking": {"sanityValue": "DATA_COMPLETE", "bookingAmount": {"value": 0, "currency": "CHF"}})");
    EXPECT_FALSE(a == withAmount);
    EXPECT_NE(a.uniqueId(), withAmount.uniqueId());
}

// Joining the fields without marking where each ends would give one id to different records.
TEST(Transaction, UniqueIdsOfDifferentSplitsOfTheSameTextsDiffer) {
    // Each pair holds the same characters in its identifying fields, split differently.
    const struct {
        // On the origin and trade id, for example, both sides read "1:x" when joined: once as
        // "1:x" and an empty text, once as "1" and ":x".
        const char* name;
        void (*first)(Transaction&);
        void (*second)(Transaction&);
    } pairs[] = {
        {"id and document id", [](Transaction& t) { t.id = "ab", t.documentId = "c"; },
         [](Transaction& t) { t.id = "a", t.documentId = "bc"; }},
        {"text moved into the next field", [](Transaction& t) { t.id = "ab"; },
         [](Transaction& t) { t.documentId = "ab"; }},
        {"origin and trade id", [](Transaction& t) { t.originId = "1:x", t.tradeId = ""; },
         [](Transaction& t) { t.originId = "1", t.tradeId = ":x"; }},
        {"payment and booking id",
         [](Transaction& t) {
             t.transactionPayment = Transaction::TransactionPayment{.paymentId = "P-"};
             // Here "P-" with "1" and below "P" with "-1" both join to "P-1", so a dash between
             // the fields would not be enough to keep them apart.
             t.transactionBooking = Transaction::TransactionBooking{.bookingId = "1"};
         },
         [](Transaction& t) {
             t.transactionPayment = Transaction::TransactionPayment{.paymentId = "P"};
             t.transactionBooking = Transaction::TransactionBooking{.bookingId = "-1"};
         }},
        {"booking id that looks like a length prefix", [](Transaction& t) { t.tradeId = "2:ab"; },
         [](Transaction& t) { t.originId = "2:ab", t.tradeId = std::nullopt; }},
    };
    for (const auto& p : pairs) {
        Transaction first;
        Transaction second;
        // Both start as empty records, so the fields set by the case are the sole difference.
        p.first(first);
        p.second(second);
        EXPECT_FALSE(first == second) << p.name;
        EXPECT_NE(first.uniqueId(), second.uniqueId()) << p.name;
    }
}

TEST(Transaction, UniqueIdUsesTheShortDateOfTheBookingDay) {
    // Locale and zone are pinned because the text of the day depends on both.
    LocaleScope locale("en_US");
    TimeZoneScope zone("UTC");
    const auto t = identified();
    // The expected text comes from the same function and not from a literal, so the check does not
    // hang on how the platform writes a short date.
    EXPECT_NE(t.uniqueId().find(shortDateText(*t.transactionBooking->bookingDate)), std::string::npos);
}

TEST(TransactionIdentities, GiveTheUniqueIdOfWhatIsAskedForNowAcrossRendersAndLocales) {
    LocaleScope locale("en_US");
    TimeZoneScope zone("UTC");
    // One object serves the whole test, so an id kept from an earlier round would show up in a
    // later one.
    TransactionIdentities identities;
    const auto base = identified();
    const std::vector<std::pair<const char*, void (*)(Transaction&)>> changes{
        {"booking amount", [](Transaction& t) { t.transactionBooking->bookingAmount->value = dec("99.95"); }},
        {"booking day", [](Transaction& t) { t.transactionBooking->bookingDate = at("2024-03-07T10:00:00Z"); }},
        {"payment id", [](Transaction& t) { t.transactionPayment->paymentId = "P2"; }},
        {"no booking part", [](Transaction& t) { t.transactionBooking.reset(); }},
        {"description only", [](Transaction& t) { t.description = "another text"; }},
    };
    identities.beginRender();
    // The first request has nothing to go by; the later ones ask for `base` again and must get the
    // same text whether it was kept or made anew.
    EXPECT_EQ(identities.of(base), base.uniqueId());
    identities.endRender();
    for (const auto& [name, change] : changes) {
        auto changed = base;
        change(changed);
        identities.beginRender();
        // The base and its changed copy are asked for in the same render, so neither may be given
        // the id of the other. For the change of the description alone the two ids are equal.
        EXPECT_EQ(identities.of(base), base.uniqueId()) << name;
        EXPECT_EQ(identities.of(changed), changed.uniqueId()) << name;
        identities.endRender();
    }
    // Another locale writes the booking day another way: the ids are made again.
    LocaleScope german("de_CH");
    identities.beginRender();
    // The expected id is made anew under the current locale, so one kept from before would differ
    // in its day text.
    EXPECT_EQ(identities.of(base), base.uniqueId());
    EXPECT_NE(identities.of(base).find(shortDateText(*base.transactionBooking->bookingDate)), std::string::npos);
    identities.endRender();
}

TEST(TransactionIdentities, ShareARowsTransactionWhileItsContentStaysTheSame) {
    TransactionIdentities identities;
    const auto base = identified();
    identities.beginRender();
    // The pointer is held to the end of the test, so an address equal to `first` later on really
    // means the same object.
    const auto first = identities.row(base).transaction;
    identities.endRender();
    identities.beginRender();
    auto same = base;
    EXPECT_EQ(identities.row(same).transaction, first); // an equal copy from a new answer
    auto renamed = base;
    // The description is not part of the identity, so the id still matches. The content has to be
    // compared too, or the row would go on showing the old text.
    renamed.description = "another text";
    const auto changed = identities.row(renamed).transaction;
    EXPECT_NE(changed, first);
    EXPECT_EQ(changed->description, renamed.description);
    // The changed copy takes the place of the first one, so a second request finds it and makes no
    // third.
    EXPECT_EQ(identities.row(renamed).transaction, changed) << "found again under its new copy";
    identities.endRender();
    // The same once nothing else holds the copies it had: each change is found under the last.
    TransactionIdentities alone;
    // The results of the first requests are dropped at once, so the copies live on only as long as
    // `alone` holds them.
    alone.beginRender();
    alone.row(base);
    alone.row(renamed);
    // The second request for the renamed record; holding its result keeps the address taken,
    // without which the comparison below could pass or fail by chance.
    const auto kept = alone.row(renamed).transaction;
    alone.row(base);
    // Back to the base content under the same identity: the renamed copy must not be handed out
    // for it.
    EXPECT_NE(alone.row(base).transaction, kept);
    EXPECT_EQ(alone.row(base).transaction->description, base.description);
    alone.endRender();
}

// A row of an answer's list keeps the list's own transaction, which stays as it was shown while
// the row lives: an edit of the list goes to a copy, and the list may go before the row.
TEST(TransactionIdentities, KeepTheAnswersOwnTransactionInsteadOfACopy) {
    TransactionIdentities identities;
    auto other = identified();
    other.id = "another";
    // Held by a pointer so that the list can be destroyed before the row, further down.
    auto list = std::make_unique<SharedList<Transaction>>(std::vector<Transaction>{identified(), other});
    const auto description = (*list)[0].description;
    identities.beginRender();
    // Passing the list along is what lets the row share the list's element. The pointer then has
    // to keep that element alive by itself.
    const auto first = identities.row((*list)[0], list.get()).transaction;
    EXPECT_EQ(first.get(), &(*list)[0]) << "the row copied the answer's transaction";
    const auto outside = identified();
    auto renamed = outside;
    renamed.description = "renamed";
    // The record is a local of this test, so pointing to it would leave the row without an owner.
    // Its identity is that of the list's first entry, which must not be mistaken for it either.
    EXPECT_NE(identities.row(renamed, list.get()).transaction.get(), &renamed)
        << "a transaction that is not in the list is copied";
    identities.endRender();

    // The row still shares the old items, so the edit has to work on a copy of them; an edit in
    // place would change the text a row already shows.
    list->edit()[0].description = "edited";
    EXPECT_EQ(first->description, description);
    // Now nothing but `first` keeps the old items alive.
    list.reset();
    EXPECT_EQ(first->description, description); // under the address sanitizer a freed one fails here
}

// A render forgets the rows it did not ask for, and only those: asked again later, a forgotten
// row gets a new copy, a kept one the copy it had. A row asked twice in a render counts once.
TEST(TransactionIdentities, ForgetTheRowsARenderDidNotAskFor) {
    TransactionIdentities identities;
    // The two records differ in their id alone, which makes them separate rows.
    const auto a = identified();
    auto b = a;
    b.id = "another";
    identities.beginRender();
    const auto firstA = identities.row(a).transaction;
    // Holding this pointer matters for the last check: with the object gone, a new copy might land
    // on its address and look like the old one.
    const auto firstB = identities.row(b).transaction;
    identities.endRender();
    // The second render makes two requests while two rows are held. Counting requests alone would
    // see nothing missing, yet `b` was not asked for and has to go.
    const std::vector<std::pair<const char*, std::vector<const Transaction*>>> renders{
        {"both asked", {&a, &b}},
        {"a asked twice", {&a, &a}},
    };
    for (const auto& [name, asked] : renders) {
        identities.beginRender();
        for (const auto* t : asked)
            identities.row(*t);
        identities.endRender();
    }
    identities.beginRender();
    // `a` was asked for in each render, so it is still the copy of the first one.
    EXPECT_EQ(identities.row(a).transaction, firstA);
    EXPECT_NE(identities.row(b).transaction, firstB); // forgotten by the render without it
    identities.endRender();
}

// The months' rows of a list: kept without a look at the transactions while no answer came, kept
// by a new answer that shows a month the same, made anew for a month the answer changed (its
// unchanged rows keep their copies), for a month that was gone, and for another locale.
TEST(TransactionMonthRows, AreMadeAgainOnlyForTheMonthsThatChanged) {
    LocaleScope locale("en_US");
    TimeZoneScope zone("UTC");
    // The order is handed in by the caller; the rows know nothing of dates themselves. Both
    // bookings must have a date, as it is dereferenced here.
    const TransactionRowOrder newestFirst = [](const Transaction& a, const Transaction& b) {
        return *b.transactionBooking->bookingDate < *a.transactionBooking->bookingDate;
    };
    // Equal but for the id and the day. They are passed oldest first further down, so a correct
    // order can only come from the sorting.
    auto older = identified();
    auto newer = identified();
    newer.id = "T2";
    newer.transactionBooking->bookingDate = at("2024-03-20T10:00:00Z");
    auto april = identified();
    april.id = "T3";
    april.transactionBooking->bookingDate = at("2024-04-02T10:00:00Z");
    TransactionMonthRows rows;
    const auto sources = [](const std::vector<const Transaction*>& transactions) {
        std::vector<RowSource> given;
        // Only the transaction is given, with no list and no word on whether it was compared, so
        // these rows have to be told apart by their content.
        for (const auto* transaction : transactions)
            given.push_back({transaction});
        return given;
    };
    // One render of up to two months. `answer` is the number by which the rows tell a new answer
    // from the same one, and an empty April means that the month is not asked for at all, which is
    // not the same as asking for it with no rows.
    const auto render = [&](std::size_t answer, std::vector<const Transaction*> march,
                            std::vector<const Transaction*> aprilRows) {
        rows.begin(answer);
        std::pair<SharedTransactionRows, SharedTransactionRows> made{
            rows.of("2024-03", sources(march), newestFirst), nullptr};
        if (!aprilRows.empty())
            made.second = rows.of("2024-04", sources(aprilRows), newestFirst);
        // Ending the render drops the months that were not asked for since its beginning.
        rows.end();
        return made;
    };

    const auto [march1, april1] = render(1, {&older, &newer}, {&april});
    ASSERT_EQ(march1->size(), 2u);
    // The ids in the rows are compared by their text, which shows that the sorting moved whole
    // rows and not just their transactions.
    EXPECT_EQ(*(*march1)[0].id, newer.uniqueId()); // newest first
    EXPECT_EQ(*(*march1)[1].id, older.uniqueId());
    EXPECT_EQ(*(*april1)[0].id, april.uniqueId());

    // A render for anything else (the same answer) looks at no transaction.
    auto renamed = newer;
    renamed.description = "renamed";
    // The renamed record goes unnoticed because the answer still has the number 1. Whoever passes
    // other content therefore has to pass a new number, or the old rows stay on show.
    EXPECT_EQ(render(1, {&older, &renamed}, {&april}).first, march1);

    // A new answer showing the same, then one with a row of March renamed.
    const auto olderCopy = older;
    const auto aprilCopy = april;
    // Answer 2 brings equal records at new addresses. The content decides, so both months keep the
    // very list they had, and a list that compares pointers sees no change.
    const auto [march2, april2] = render(2, {&olderCopy, &newer}, {&aprilCopy});
    EXPECT_EQ(march2, march1);
    EXPECT_EQ(april2, april1);
    // One renamed row gives March a new list, while April, untouched by the change, keeps its own.
    const auto [march3, april3] = render(3, {&olderCopy, &renamed}, {&aprilCopy});
    ASSERT_NE(march3, march1);
    EXPECT_EQ(april3, april1);
    EXPECT_EQ((*march3)[0].transaction->description, "renamed");
    // Only the month's list is new: the row that did not change keeps its shared transaction, so
    // it still compares equal by pointer.
    EXPECT_EQ((*march3)[1].transaction, (*march1)[1].transaction) << "the unchanged row keeps its copy";

    // April gone from an answer and back in the next: made anew.
    render(4, {&olderCopy, &renamed}, {});
    // The content of April is the same as ever, but answer 4 did not ask for it. `april1` is still
    // held here, so a different address proves that the list was made anew.
    EXPECT_NE(render(5, {&olderCopy, &renamed}, {&aprilCopy}).second, april1);

    // Another locale writes the booking days another way.
    LocaleScope german("de_CH");
    // The number is still 5 and the records are the same, so the locale alone is what makes the
    // rows again.
    const auto [march4, april4] = render(5, {&olderCopy, &renamed}, {&aprilCopy});
    EXPECT_NE(march4, march3);
    // The new row has to carry the id written under the new locale, not the one made before.
    EXPECT_EQ(*(*march4)[0].id, renamed.uniqueId());
}

// A month's title is made once while the month stands and the locale and time zone stay: a month
// gone and back, another locale or another time zone make it again.
TEST(TransactionMonthRows, AMonthsTitleIsMadeOnceWhileItsMonthAndTheLocaleStand) {
    LocaleScope locale("en_US");
    TimeZoneScope zone("UTC");
    TransactionMonthRows rows;
    // Counts how often the title was really made, and the count goes into the title, so each
    // expected text tells how many times the function has run.
    int made = 0;
    const auto render = [&](bool withMarch) {
        // The number of the answer never changes here, so the titles below are made again for
        // other reasons than a new answer.
        rows.begin(1);
        std::string title;
        if (withMarch)
            title = rows.titleOf("2024-03", [&made] { return "March " + std::to_string(++made); });
        rows.end();
        return title;
    };
    EXPECT_EQ(render(true), "March 1");
    // The same text again means that the function was not called a second time.
    EXPECT_EQ(render(true), "March 1");
    // A render that does not ask for March forgets its title, so the next one counts up to 2.
    render(false);
    EXPECT_EQ(render(true), "March 2") << "the month gone and back";
    {
        LocaleScope german("de_CH");
        EXPECT_EQ(render(true), "March 3");
    }
    // Back under the first locale the title is made once more: the one made for it earlier was not
    // kept beside the German one.
    EXPECT_EQ(render(true), "March 4");
    // The locale stays and only the zone changes. That alone makes the title again once, and the
    // second render then finds it.
    TimeZoneScope zurich("Europe/Zurich");
    EXPECT_EQ(render(true), "March 5");
    EXPECT_EQ(render(true), "March 5");
}

// Rows the model compared are told by identity: a month whose transactions are, or stand for, the
// ones it shows is kept without a look at their content, and a row the model found changed is made
// anew, showing what it stands for; rows the model did not compare are compared by their content.
TEST(TransactionMonthRows, RowsTheModelComparedAreToldByWhatTheyStandFor) {
    LocaleScope locale("en_US");
    TimeZoneScope zone("UTC");
    const TransactionRowOrder newestFirst = [](const Transaction& a, const Transaction& b) {
        return *b.transactionBooking->bookingDate < *a.transactionBooking->bookingDate;
    };
    std::vector<Transaction> march;
    // Counts down from 3 to 1, so the list is newest first already. Sorting leaves it as it is,
    // and row `i` of a month stands at index `i` of its list in the checks below.
    for (int day = 3; day > 0; --day) {
        auto t = identified();
        t.id = "T" + std::to_string(day);
        t.transactionBooking->bookingDate = at(("2024-03-0" + std::to_string(day) + "T10:00:00Z").c_str());
        march.push_back(t);
    }
    using StandIns = std::vector<std::shared_ptr<const Transaction>>;
    // Three states are told apart. A null `standIns` says that the model compared nothing; an
    // empty one that it did and each row stands for itself; a filled one names for each row the
    // transaction it stands for. The sources point into the list and into `standIns`, so both must
    // outlive the request made with them.
    const auto sources = [](const SharedList<Transaction>& list, const StandIns* standIns) {
        std::vector<RowSource> given;
        for (std::size_t i = 0; i < list.size(); ++i)
            given.push_back({&list[i], &list, standIns && !standIns->empty() ? &(*standIns)[i] : nullptr,
                             standIns != nullptr});
        return given;
    };
    TransactionMonthRows rows;
    std::size_t answer = 0;
    const auto render = [&](const SharedList<Transaction>& list, const StandIns* standIns) {
        // Each render counts as a new answer, so the short cut for an unchanged answer never
        // applies and what is measured is the comparison of the rows.
        rows.begin(++answer);
        auto made = rows.of("2024-03", sources(list, standIns), newestFirst);
        rows.end();
        return made;
    };
    // The addresses of the shown transactions in row order, which tell a kept object from an equal
    // copy.
    const auto shownObjects = [](const SharedTransactionRows& made) {
        std::vector<const Transaction*> objects;
        for (const auto& row : *made)
            objects.push_back(row.transaction.get());
        return objects;
    };
    const SharedList<Transaction> list(march);
    // The first render shows the list's own elements, and the later ones are measured against this
    // result.
    const auto shown = render(list, nullptr);
    // Empty but not null: compared by the model, with each row standing for itself.
    const StandIns itself;
    EXPECT_EQ(render(list, &itself), shown);
    EXPECT_EQ(rows.comparedRows(), 0u) << "the same objects";

    const SharedList<Transaction> copy(march);
    EXPECT_EQ(render(copy, nullptr), shown);
    // Without word from the model all three rows are compared by content. They are equal, so the
    // shown list stays, but at the cost of three comparisons.
    EXPECT_EQ(rows.comparedRows(), 3u) << "a copy the model did not compare";
    const SharedList<Transaction> again(march);
    const StandIns held{list.share(list[0]), list.share(list[1]), list.share(list[2])};
    EXPECT_EQ(render(again, &held), shown);
    EXPECT_EQ(rows.comparedRows(), 0u) << "a copy whose rows stand for the shown ones";

    auto renamedRows = march;
    renamedRows[1].description = "renamed";
    const SharedList<Transaction> renamed(renamedRows);
    // What the model gives for one change among three: the outer rows stand for the held objects,
    // the middle one for its own new transaction.
    const StandIns oneChanged{list.share(list[0]), renamed.share(renamed[1]), list.share(list[2])};
    const auto next = render(renamed, &oneChanged);
    EXPECT_EQ(rows.comparedRows(), 0u);
    ASSERT_NE(next, shown);
    // The new list mixes objects of two answers: rows 0 and 2 still come from the first list and
    // row 1 from the renamed one. The two outer rows therefore still compare equal by pointer.
    EXPECT_EQ(shownObjects(next), (std::vector<const Transaction*>{&list[0], &renamed[1], &list[2]}));
    EXPECT_EQ((*next)[1].transaction->description, "renamed");

    // The model's word holds: a row it says changed is made anew even where its content is the
    // one shown, and then shows what it stands for.
    const SharedList<Transaction> equal(renamedRows);
    // The same texts as shown now, but with each row standing for itself in a list of its own, so
    // no pointer matches a shown one.
    const StandIns allOwn{equal.share(equal[0]), equal.share(equal[1]), equal.share(equal[2])};
    EXPECT_EQ(shownObjects(render(equal, &allOwn)),
              (std::vector<const Transaction*>{&equal[0], &equal[1], &equal[2]}));
    // Even now no content is compared: equal content would have kept the rows, and the pointers
    // alone made them new.
    EXPECT_EQ(rows.comparedRows(), 0u);
}

} // namespace
} // namespace hvk
