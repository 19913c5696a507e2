// What the demo bank remembers of the payments sent offline and how it words its answers: a
// payment sent is planned, under ids of its own and with its details as sent, until its day has
// passed; the state names are readable and in the language the app asks for, each language's
// answer file the same answer as the shipped one apart from those names.
#include "OfflineTestScopes.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "VestrelPayments/Api/VeslApiPayments.h"
#include "foundation/Bundle.h"
#include "foundation/Calendar.h"
#include "foundation/Locale.h"
#include "foundation/TimeZone.h"
#include "json/JSONDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

// Gives midnight UTC of the day. The result of the calendar is dereferenced unchecked, so it takes
// real calendar days only. The whole-day values let the tests compare an execution date with plain
// equality.
Date sentDay(int year, int month, int day) {
    return *Calendar::utc().date(DateComponents{.year = year, .month = month, .day = day});
}

// A clock the test can move while the bank is running. The struct is held as const in the tests,
// yet the day can still change, because only the pointer is const and not the date it points to.
struct SentClock {
    std::shared_ptr<Date> today = std::make_shared<Date>(sentDay(2026, 12, 29));
    std::function<Date()> clock() const {
        // Captures a copy of the shared pointer, not of the date: a later write to *clock.today is
        // seen at the bank's next reading, and the date lives as long as the bank holds the
        // function. Capturing the date itself would freeze the bank on 29 December 2026.
        return [today = today] { return *today; };
    }
};

// Builds a new client on each call. Clients made from one SentClock share its day, so moving the
// clock moves them all, while what was sent through one is expected to stay with that one.
VeslOfflineMocksPayments sentBank(const SentClock& clock) {
    return VeslOfflineMocksPayments(std::make_shared<resttest::TestServerConfig>("https://127.0.0.1:9"),
                                    VeslOfflineMocksPayments::paymentsBundle(), clock.clock());
}

// The payment as the app would send it, with the address in separate parts. The tests rely on
// these exact values when they look for the amount, account, name and reference again in the
// bank's answers.
PaymentRequestBody sentDomestic(Date day, bool instant = false) {
    DomesticPaymentRequestBody body{
        .paymentType = PaymentType::domestic,
        .bankClearingNumber = 9000,
        .basePaymentData = {.amount = Amount(Decimal::parse("75.20").value(), "CHF"),
                            .debitAccountId = "VST-0835-000100471001",
                            .executionDate = day},
        .beneficiaryAccount = "CH4431999123000889012",
        .beneficiaryAddress = {"Velo Zumstein", "Bahnhofplatz", "2", "3600", "Thun", "CH"},
        .individualReference = "Veloservice"};
    // The field is written only for an instant payment. Otherwise it keeps the body's default, so
    // an ordinary payment is sent without asking for anything about speed.
    if (instant)
        body.instantPayment = true;
    return PaymentRequestBody::domestic{body};
}

// Returns a pointer into the list passed in, or null when no row has the id. The list has to
// outlive any use of the row: a test that reads fields keeps the list in a variable, and one that
// asks only whether the row exists may pass a temporary, which lasts to the end of that
// expression.
const PaymentSummary* plannedRow(const PaymentsResponse& list, const std::string& paymentId) {
    const auto found = std::ranges::find_if(list.payments, [&](const auto& row) { return row.paymentId == paymentId; });
    return found == list.payments.end() ? nullptr : &*found;
}

TEST(PaymentsOfflineSent, AConversionConvertsTheAmountAskedForAtTheShippedRateEitherWay) {
    const SentClock clock;
    const auto bank = sentBank(clock);
    // The reverse rate is rounded to four places before it is applied, and the amount to two
    // afterwards. The 2000 CHF row shows the order: 2000 * 1.0625 = 2125.00, whereas the unrounded
    // 1.06247... would give 2124.95. The 0.01 row is the smallest case, 0.009412 rounding up to
    // 0.01, and the same currency on both sides converts at 1.
    const struct {
        const char* from;
        const char* currency;
        const char* target;
        const char* expected;
        const char* rate;
    } cases[] = {
        {"1337.42", "EUR", "CHF", "1258.78", "0.9412"}, // 1337.42 * 0.9412 = 1258.7797
        {"480", "EUR", "CHF", "451.78", "0.9412"},      {"0.01", "EUR", "CHF", "0.01", "0.9412"},
        {"50.50", "CHF", "EUR", "53.66", "1.0625"}, // 1 / 0.9412 = 1.06247..., 50.50 * 1.0625 = 53.65625
        {"100", "CHF", "EUR", "106.25", "1.0625"},      {"1250.75", "CHF", "EUR", "1328.92", "1.0625"},
        {"2000", "CHF", "EUR", "2125.00", "1.0625"},    {"75", "CHF", "CHF", "75.00", "1"},
    };
    for (const auto& c : cases) {
        const auto answer =
            resttest::await(bank.convertCurrency(Amount(Decimal::parse(c.from).value(), c.currency), c.target));
        ASSERT_EQ(answer.values.size(), 1u) << c.from;
        // The amount asked for has to come back unchanged, since an answer read straight from a
        // file would name that file's amount whatever the request was.
        EXPECT_EQ(answer.values[0].amountFrom, Amount(Decimal::parse(c.from).value(), c.currency)) << c.from;
        EXPECT_EQ(answer.values[0].amountTo, Amount(Decimal::parse(c.expected).value(), c.target)) << c.from;
        EXPECT_EQ(answer.values[0].exchangeRate, Decimal::parse(c.rate).value()) << c.from;
    }
    // No rate for the pair: no conversion, rather than the shipped one for another request.
    const auto unknown = resttest::await(bank.convertCurrency(Amount(Decimal(100), "CHF"), "JPY"));
    // Both halves matter: no value that a screen could show as a conversion, and an error that
    // tells it why.
    EXPECT_TRUE(unknown.values.empty());
    EXPECT_TRUE(unknown.error);
}

TEST(PaymentsOfflineSent, APaymentSentIsPlannedUntilItsDayHasPassed) {
    // The state name is compared as an English word further down and the dates as UTC days, so
    // both settings are fixed before the bank is asked for anything.
    const offline_test::LanguageInUTC english("en_CH");
    const SentClock clock;
    const auto bank = sentBank(clock);
    const auto sent = resttest::await(bank.submitPayment(sentDomestic(sentDay(2027, 1, 6))));
    ASSERT_EQ(sent.values.size(), 1u);
    // The two ids from the answer are the only link to the payment from here on: the planned list
    // is searched by the first, and the details are asked for with both.
    const auto paymentId = sent.values[0].paymentId.value_or("");
    const auto orderId = sent.values[0].orderId.value_or("");
    EXPECT_NE(paymentId, "PAY-000051") << "each payment sent has ids of its own";
    EXPECT_EQ(sent.values[0].executionDate, sentDay(2027, 1, 6)) << "the answer names the day asked for";

    // Kept as a copy in a variable because row points into it and is read over several lines.
    const auto planned = resttest::await(bank.getPendingPayments()).values.at(0);
    const auto* row = plannedRow(planned, paymentId);
    // Stops the test when the row is missing, as the following lines read through the pointer.
    ASSERT_TRUE(row);
    EXPECT_EQ(row->orderId, orderId);
    EXPECT_EQ(row->executionDate, sentDay(2027, 1, 6));
    EXPECT_EQ(row->amount, Amount(Decimal::parse("75.20").value(), "CHF"));
    EXPECT_EQ(row->debitAccountId, "VST-0835-000100471001");
    EXPECT_EQ(row->paymentState, (PaymentState{32, "Ready for execution"}));
    // The row carries display lines and not the parts that were sent: the name, then street with
    // number, then postcode with town. "Bahnhofplatz" and "2" become "Bahnhofplatz 2", and the
    // country CH does not appear.
    EXPECT_EQ(row->beneficiaryAddress, (std::vector<std::string>{"Velo Zumstein", "Bahnhofplatz 2", "3600 Thun"}));
    EXPECT_TRUE(plannedRow(planned, "PAY-000045")) << "the shipped planned payments stay";

    // The details are a separate request from the list, so they are checked on their own: here the
    // name and reference come back as fields rather than display lines.
    const auto details = resttest::await(bank.getPayment(paymentId, orderId));
    ASSERT_EQ(details.values.size(), 1u);
    ASSERT_TRUE(details.values[0].domesticPayment);
    EXPECT_EQ(details.values[0].domesticPayment->beneficiaryAddress->name, "Velo Zumstein");
    EXPECT_EQ(details.values[0].domesticPayment->individualReference, "Veloservice");
    EXPECT_EQ(details.values[0].amount, Amount(Decimal::parse("75.20").value(), "CHF"));

    *clock.today = sentDay(2027, 1, 6);
    // The clock now stands on the execution day itself, which still counts as planned. The list is
    // fetched anew, because the copy taken earlier would show the old state whatever the clock
    // says.
    EXPECT_TRUE(plannedRow(resttest::await(bank.getPendingPayments()).values.at(0), paymentId))
        << "still planned on its day";
    *clock.today = sentDay(2027, 1, 7);
    // One day later, on 7 January, the row is gone without any call that executes it: moving the
    // clock and asking again is enough.
    EXPECT_FALSE(plannedRow(resttest::await(bank.getPendingPayments()).values.at(0), paymentId))
        << "executed once its day has passed";

    // A payment dated in the past is executed, not planned; an instant one is executed at once.
    for (const auto& body : {sentDomestic(sentDay(2026, 12, 18)), sentDomestic(sentDay(2027, 1, 20), true)}) {
        // The clock is still on 7 January 2027. The payment of 18 December lies before it, while
        // the instant one is dated 20 January, after it, so only its instant flag can keep it out
        // of the planned list.
        const auto other = resttest::await(bank.submitPayment(body)).values.at(0);
        EXPECT_FALSE(plannedRow(resttest::await(bank.getPendingPayments()).values.at(0), other.paymentId.value_or("")));
    }
    EXPECT_FALSE(plannedRow(resttest::await(sentBank(clock).getPendingPayments()).values.at(0), paymentId))
        << "another client starts from the shipped list";
}

TEST(PaymentsOfflineSent, StateNamesAreReadableInTheAppsLanguage) {
    struct Case {
        const char* locale;
        const char* ready;
        const char* signatureMissing;
        const char* active;
    };
    // German has words of its own. The French row expects the English ones, which pins down what
    // an app language without translated state names gets.
    for (const auto& c : {Case{"de_CH", "Bereit zur Ausführung", "Unterschrift fehlt", "Aktiv"},
                          Case{"en_CH", "Ready for execution", "Signature missing", "Active"},
                          Case{"fr_CH", "Ready for execution", "Signature missing", "Active"}}) {
        // Made anew on each pass and before the bank, so the language is in force for every
        // request of the pass. As the first local of the loop body it is also the last to be
        // destroyed.
        const offline_test::LanguageInUTC language(c.locale);
        const SentClock clock;
        const auto bank = sentBank(clock);
        const auto planned = resttest::await(bank.getPendingPayments()).values.at(0);
        EXPECT_EQ(plannedRow(planned, "PAY-000045")->paymentState.name, c.ready) << c.locale;
        const auto toApprove = resttest::await(bank.getPaymentsToApprove("", "")).values.at(0);
        ASSERT_FALSE(toApprove.payments.empty());
        EXPECT_EQ(toApprove.payments[0].paymentState.name, c.signatureMissing) << c.locale;
        EXPECT_EQ(resttest::await(bank.getStandingOrder("PAY-000040", "ORG-000040")).values.at(0).paymentState.name,
                  c.active)
            << c.locale;
        // The payment inside the order is taken from sentDomestic, unwrapped to its domestic body.
        // The schedule is monthly on the 6th from 6 January 2027. Its state name is made for an
        // order that no shipped file describes, so it has to be put into the language separately.
        const auto order = resttest::await(bank.submitStandingOrder(StandingOrderRequestBody::domestic{
            {PaymentType::domestic,
             sentDomestic(sentDay(2027, 1, 6)).as<PaymentRequestBody::domestic>()->body,
             {.eventFrequency = EventFrequency::monthly,
              .baseStandingOrderData = {.eventRangeBeginDate = sentDay(2027, 1, 6),
                                        .eventRangeWeekendAndHolidayMode = NonWorkingDayExecution::before},
              .eventFrequencyPreference = "6"}}}));
        const auto ids = order.values.at(0);
        EXPECT_EQ(resttest::await(bank.getStandingOrder(*ids.paymentId, *ids.orderId)).values.at(0).paymentState.name,
                  c.active)
            << "an order set up offline too: " << c.locale;
        // Goes through all planned rows, not only PAY-000045 checked above, so that one
        // untranslated row among them is noticed.
        for (const auto& raw : {"READY_FOR_EXECUTION", "SIGNATURE_MISSING", "ACTIVE"})
            for (const auto& row : planned.payments)
                EXPECT_NE(row.paymentState.name, raw) << c.locale;
    }
}

/// The JSON value with the names of its payment states left out.
JSONValue withoutStateNames(const JSONValue& value, bool inState = false) {
    // inState is true only for the object directly under a "paymentState" key. So {"paymentState":
    // {"id": 40, "name": "Aktiv"}} becomes {"paymentState": {"id": 40}}, while a "name" anywhere
    // else, such as a recipient's, is kept and still has to agree between the languages.
    if (const auto* members = value.objectValue()) {
        // A country's name is a word of its language too.
        const bool country = std::ranges::any_of(*members, [](const auto& member) { return member.key == "isoCode"; });
        // So are a debit account's description, an order's interval and an execution's message (a
        // reference is the customer's own words, the same in every language).
        const auto pastPaymentText = [](const std::string& key) {
            // These keys are dropped at any depth, whatever object they stand in. A key added here
            // is no longer compared at all, so it should hold nothing but words of a language.
            return key == "accountDescription" || key == "debitAccountDescription" ||
                   key == "intervalDescription" || key == "additionalMessage";
        };
        JSONValue::Object kept;
        for (const auto& [key, inner] : *members)
            if (!(inState && key == "name") && !(country && key == "description") && !pastPaymentText(key))
                kept.push_back({key, withoutStateNames(inner, key == "paymentState")});
        return JSONValue::object(std::move(kept));
    }
    // The elements are visited without the inState mark, so it does not pass through an array:
    // only a single object under "paymentState" loses its name.
    if (const auto* elements = value.arrayValue()) {
        JSONValue::Array kept;
        for (const auto& inner : *elements)
            kept.push_back(withoutStateNames(inner));
        return JSONValue::array(std::move(kept));
    }
    // Texts, numbers and the other plain values end the recursion and are compared as they are.
    return value;
}

TEST(PaymentsOfflineSent, EachLanguagesAnswerIsTheShippedOneInItsWords) {
    const auto& bundle = VeslOfflineMocksPayments::paymentsBundle();
    ASSERT_TRUE(bundle);
    // Counts the files compared, for the check after the loops.
    std::size_t files = 0;
    for (const auto& folder : std::filesystem::directory_iterator(bundle->resourcePath())) {
        // Files lying directly in the resource folder are passed over; only the language folders
        // are walked.
        if (!folder.is_directory())
            continue;
        EXPECT_EQ(folder.path().extension(), ".lproj") << folder.path();
        for (const auto& file : std::filesystem::directory_iterator(folder.path())) {
            const auto name = file.path().stem().string();
            // Looked up by name without a folder this time, which gives the shipped answer to
            // compare with. The lookup below names the language folder to get its version of the
            // same file.
            const auto shipped = bundle->contents(name, "json");
            ASSERT_TRUE(shipped) << "a language's answer without a shipped one: " << file.path();
            const auto translated = bundle->contents(name, "json", folder.path().filename().string());
            ASSERT_TRUE(translated) << file.path();
            const auto base = JSONDecoder::shared().decode<JSONValue>(*shipped);
            const auto words = JSONDecoder::shared().decode<JSONValue>(*translated);
            // Two checks that belong together: with the words left out the files must be equal, so
            // an amount, id or date changed in one language only is caught, and with the words in
            // they must differ, so a mere copy of the shipped file is caught too.
            EXPECT_EQ(withoutStateNames(words), withoutStateNames(base)) << file.path();
            EXPECT_NE(words, base) << "says nothing in its language: " << file.path();
            ++files;
        }
    }
    // Without this the test would pass with nothing compared if the bundle held no language
    // folders.
    EXPECT_GT(files, 0u);
}

} // namespace
} // namespace hvk
