/*
 * Checks how a payment is decoded from one flat JSON object that holds both the common fields and
 * those of a detail record. The payment type selects which detail record is filled, if any, and
 * paymentBase() then condenses that record into a summary. paymentJson() builds the input and can
 * put the detail fields before or after the type, because the result must not depend on key order.
 * Malformed optional fields of the payment itself are dropped, whereas malformed fields of a
 * selected detail record fail the decoding.
 */
#include "VestrelCore/Models/Payment.h"

#include "ModelsTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace hvk {
namespace {

using fixtures::CurrencyTableScope;
using fixtures::decoded;

// The payment's common fields; `extra` is spliced into the same object, after them or before.
std::string paymentJson(const std::string& type, const std::string& extra = "", bool extraFirst = false) {
    std::string json = R"({"amount": {"value": 10.005, "currency": "CHF"}, "debitAccountId": "D-1",
        "executionDate": "2024-05-02", "orderId": "O-1", "paymentId": "P-1",
        "paymentState": {"id": 3, "name": "OPEN"}, "paymentType": ")" +
                       type + R"(", "sumPayments": {"value": 20, "currency": "CHF"},
        "deletable": true, "editable": false, "isCancelAllowed": true)";
    // Handled apart so that no comma is left before the closing brace.
    if (extra.empty())
        return json + "}";
    // substr(1) drops the opening brace of the common fields, since a new one is written in front
    // of extra. The type then follows the detail fields in the text.
    if (extraFirst)
        return "{" + extra + ", " + json.substr(1) + "}";
    return json + ", " + extra + "}";
}

const std::string transferFields =
    R"("beneficiaryAccountId": "B-1", "beneficiaryAccount": {"accountNumber": "123", "id": "B-1"})";
const std::string orangeFields =
    R"("beneficiaryAccount": "01-12345-6", "referenceNumber": "210000000003139471430009017")";
// Differs from validInternational in the charges text and in having no location in the address. It
// is used where decoding has to fail.
const std::string internationalFields =
    R"("beneficiaryAccount": "DE89", "beneficiaryAddress": {"name": "Ann"}, "bankAddress": [],
       "charges": "SHA", "expressPayment": false)";
// The international base for the cases that must decode, and for those that remove one member from
// it. An empty bankAddress list is accepted; leaving the key out is not.
const std::string validInternational =
    R"("beneficiaryAccount": "DE89", "beneficiaryAddress": {"name": "Ann", "location": "Berlin"}, "bankAddress": [],
       "charges": "SPLIT", "expressPayment": false)";

TEST(Payment, DecodesTheCommonFields) {
    CurrencyTableScope table({{"CHF", 2}});
    const auto p = decoded<Payment>(paymentJson("IPI"));
    ASSERT_TRUE(p.amount.has_value());
    // 10.005 is rounded to the two decimals of CHF while decoding.
    EXPECT_EQ(p.amount->value.description(), "10.01");
    EXPECT_EQ(p.debitAccountId, "D-1");
    ASSERT_TRUE(p.executionDate.has_value());
    // Midnight UTC at the start of 2024-05-02: a date without a time does not follow the device's
    // time zone.
    EXPECT_EQ(p.executionDate->timeIntervalSince1970(), 1714608000.0);
    EXPECT_EQ(p.orderId, "O-1");
    EXPECT_EQ(p.paymentId, "P-1");
    EXPECT_EQ(p.paymentState, (PaymentState{3, "OPEN"}));
    EXPECT_EQ(p.paymentType, PaymentType::ipi);
    EXPECT_EQ(p.sumPayments, Amount(20, "CHF"));
    EXPECT_EQ(p.deletable, std::optional<bool>(true));
    EXPECT_EQ(p.editable, std::optional<bool>(false));
    // The input has no such key, and the flag stays absent instead of defaulting to false.
    EXPECT_EQ(p.amountEditable, std::nullopt);
    EXPECT_TRUE(p.isCancelAllowed);
    // This type has no detail record, so there is nothing to summarise and paymentBase() is empty
    // too.
    EXPECT_FALSE(p.accountTransferPayment || p.domesticPayment || p.orangePayment || p.internationalPayment);
    EXPECT_EQ(p.paymentBase(), std::nullopt);
}

TEST(Payment, ChoosesTheDetailRecordByKind) {
    struct Case {
        const char* type;
        std::string extra;
        const char* which; // "", "transfer", "domestic", "orange", "international"
    };
    // The type alone decides. DVV_INVESTMENT comes with complete transfer fields and still gets no
    // record, while DOMESTIC gets one even with no detail fields at all. The second group of rows
    // also shows that unused detail fields do no harm.
    const Case cases[] = {
        {"ACCOUNT_TRANSFER", transferFields, "transfer"},
        {"DOMESTIC", "", "domestic"},
        {"QR_PAYMENT_SLIP", "", "domestic"},
        {"INTERNATIONAL", validInternational, "international"},
        {"ORANGE_PAYMENT_SLIP", orangeFields, "orange"},
        {"DVV_INVESTMENT", transferFields, ""},
        {"IPI", orangeFields, ""},
        {"POSTAL_PAYMENT", "", ""},
        {"RED_PAYMENT_SLIP", "", ""},
        {"undefined", validInternational, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // With the details first, their keys are met before the type that gives them a meaning,
        // and the outcome must be the same.
        for (const bool detailsFirst : {false, true}) {
            const auto p = decoded<Payment>(paymentJson(c.type, c.extra, detailsFirst));
            const std::string which = c.which;
            EXPECT_EQ(p.accountTransferPayment.has_value(), which == "transfer");
            EXPECT_EQ(p.domesticPayment.has_value(), which == "domestic");
            EXPECT_EQ(p.orangePayment.has_value(), which == "orange");
            EXPECT_EQ(p.internationalPayment.has_value(), which == "international");
            EXPECT_TRUE(p.isCancelAllowed);
        }
    }
}

// The lenient half of the contract: a bad value in one of these fields costs only that field, and
// the rest of the payment still decodes.
TEST(Payment, SwallowsMalformedOptionalFields) {
    struct Case {
        const char* replaced;
        const char* by;
        // Tells whether the field damaged by this row came out empty.
        std::function<bool(const Payment&)> absent;
    };
    const Case cases[] = {
        {R"("amount": {"value": 10.005, "currency": "CHF"})", R"("amount": "10.00 CHF")",
         [](const Payment& p) { return !p.amount; }},
        {R"("amount": {"value": 10.005, "currency": "CHF"})", R"("amount": {"value": "10"})",
         [](const Payment& p) { return !p.amount; }},
        {R"("sumPayments": {"value": 20, "currency": "CHF"})", R"("sumPayments": [20])",
         [](const Payment& p) { return !p.sumPayments; }},
        {R"("executionDate": "2024-05-02")", R"("executionDate": "02.05.2024")",
         [](const Payment& p) { return !p.executionDate; }},
        {R"("executionDate": "2024-05-02")", R"("executionDate": 12345)",
         [](const Payment& p) { return !p.executionDate; }},
        {R"("deletable": true)", R"("deletable": "yes")", [](const Payment& p) { return !p.deletable; }},
        {R"("editable": false)", R"("editable": 0)", [](const Payment& p) { return !p.editable; }},
        {R"("deletable": true)", R"("deletable": null)", [](const Payment& p) { return !p.deletable; }},
        {R"("deletable": true, )", "", [](const Payment& p) { return !p.deletable; }},
    };
    for (const auto& c : cases) {
        // Every row also carries a malformed amountEditable, so two bad fields are dropped at once
        // without disturbing the domestic record.
        auto json = paymentJson("DOMESTIC", R"("amountEditable": "maybe")");
        const auto at = json.find(c.replaced);
        // Stops if the text to replace has drifted from paymentJson(); replace() with npos would
        // throw std::out_of_range instead of naming the row.
        ASSERT_NE(at, std::string::npos) << c.replaced;
        json.replace(at, std::string(c.replaced).size(), c.by);
        SCOPED_TRACE(json);
        const auto p = decoded<Payment>(json);
        EXPECT_TRUE(c.absent(p));
        EXPECT_EQ(p.amountEditable, std::nullopt);
        EXPECT_TRUE(p.domesticPayment.has_value());
    }
}

TEST(Payment, FailsOnRequiredFieldsAndBrokenDetails) {
    struct Case {
        const char* name;
        std::string json;
    };
    // Removes the first occurrence of part. It must occur in json, down to the spaces, because
    // erase() throws std::out_of_range when find() returns npos.
    auto without = [](const std::string& json, const std::string& part) {
        auto copy = json;
        copy.erase(copy.find(part), part.size());
        return copy;
    };
    const std::string domestic = paymentJson("DOMESTIC");
    // Rows that pass an already present key, such as paymentId or paymentState, add it a second
    // time after the valid one, and the bad later value must fail the decoding. amountEditable is
    // strict here, unlike in a domestic payment, because the orange and international records read
    // it themselves.
    const Case cases[] = {
        {"no isCancelAllowed", without(domestic, R"(, "isCancelAllowed": true)")},
        {"no orderId", without(domestic, R"("orderId": "O-1",)")},
        {"paymentId null", paymentJson("DOMESTIC", R"("paymentId": null)")},
        {"state id as text", paymentJson("DOMESTIC", R"("paymentState": {"id": "3", "name": "OPEN"})")},
        {"state without name", paymentJson("DOMESTIC", R"("paymentState": {"id": 3})")},
        {"unknown kind", paymentJson("SEPA")},
        {"kind in lower case", paymentJson("domestic")},
        {"transfer without beneficiaryAccount",
         paymentJson("ACCOUNT_TRANSFER", R"("beneficiaryAccountId": "B")")},
        {"transfer with broken account info",
         paymentJson("ACCOUNT_TRANSFER",
                     R"("beneficiaryAccountId": "B", "beneficiaryAccount": {"id": "B"})")},
        {"international without bankAddress",
         paymentJson("INTERNATIONAL", without(validInternational, R"("bankAddress": [],)"))},
        {"international without charges",
         paymentJson("INTERNATIONAL", without(validInternational, R"("charges": "SPLIT", )"))},
        {"international with unknown charges", paymentJson("INTERNATIONAL", internationalFields)},
        {"international without expressPayment",
         paymentJson("INTERNATIONAL", without(validInternational, R"(, "expressPayment": false)"))},
        {"orange without referenceNumber",
         paymentJson("ORANGE_PAYMENT_SLIP", R"("beneficiaryAccount": "01-1-1")")},
        {"unknown debit advice", paymentJson("DOMESTIC", R"("debitAdvice": "WEEKLY")")},
        {"clearing number as text", paymentJson("DOMESTIC", R"("bankClearingNumber": "700")")},
        {"orange with malformed amountEditable",
         paymentJson("ORANGE_PAYMENT_SLIP", orangeFields + R"(, "amountEditable": "yes")")},
        {"international with malformed amountEditable",
         paymentJson("INTERNATIONAL", validInternational + R"(, "amountEditable": 1)")},
        {"not an object", "[]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(decoded<Payment>(c.json), DecodingError) << c.json;
    }
    // The same broken details fail wherever they stand in the object.
    EXPECT_THROW(decoded<Payment>(paymentJson("DOMESTIC", R"("debitAdvice": "WEEKLY")", true)),
                 DecodingError);
    EXPECT_THROW(decoded<Payment>(
                     paymentJson("ORANGE_PAYMENT_SLIP", orangeFields + R"(, "amountEditable": "yes")", true)),
                 DecodingError);
}

TEST(Payment, ReportsWhereTheDetailRecordFailed) {
    // Before or after the kind; in a valid list and in one whose malformed end is only found later,
    // which is read by the decoder that walks the text as it goes.
    for (const bool detailsFirst : {false, true})
        for (const char* tail : {"]", ", {]"}) {
            // The first payment is valid and the second is broken, so the expected path starts
            // with [1]. The tail ", {]" spoils the text only after the bad field, which must still
            // be the error reported.
            const std::string json = "[" + paymentJson("DOMESTIC") + ", " +
                                     paymentJson("DOMESTIC", R"("debitAdvice": "WEEKLY")", detailsFirst) +
                                     tail;
            SCOPED_TRACE(json);
            try {
                decoded<std::vector<Payment>>(json);
                FAIL() << "decoded";
            } catch (const DecodingError& error) {
                // The path names no detail record, because its fields stand directly in the
                // payment's object.
                EXPECT_EQ(error.codingPath(), "[1].debitAdvice") << error.description();
                EXPECT_EQ(error.kind(), DecodingError::Kind::dataCorrupted);
            }
        }
}

TEST(Payment, DetailRecordsReadOptionalFieldsStrictly) {
    // A null debitAdvice means absent, while an unknown text would fail. The record itself exists
    // even though all its fields are empty.
    const auto empty = decoded<Payment>(paymentJson("DOMESTIC", R"("debitAdvice": null)"));
    ASSERT_TRUE(empty.domesticPayment.has_value());
    const auto& d = *empty.domesticPayment;
    EXPECT_FALSE(d.bankAddress || d.bankClearingNumber || d.beneficiaryAccount || d.beneficiaryAddress ||
                 d.debitAccount || d.debitAdvice || d.individualReference || d.notification ||
                 d.paynetReferenceId || d.referenceNumber || d.scanId || d.wagePayment ||
                 d.isInstantPayment || d.isInstantPaymentAvailable);

    // Mixes one snake case key, bank_address, with camel case ones. The nested account leaves out
    // one optional text, which has to stay nullopt in the comparison below.
    const auto full = decoded<Payment>(paymentJson("QR_PAYMENT_SLIP", R"(
        "bank_address": ["Bank", "Zurich"], "bankClearingNumber": 700, "beneficiaryAccount": "CH44",
        "beneficiaryAddress": {"name": "Anna", "street": "Gasse", "streetNumber": "1", "zipCode": "3000",
                               "city": "Bern", "country": "CH", "needsValidation": false},
        "debitAccount": {"accountNumber": "555", "id": "D-1", "accountOwner": "Max"},
        "debitAdvice": "COLLECTIVE_DETAILED", "isInstantPayment": true, "scanId": "S")"));
    const auto& q = *full.domesticPayment;
    EXPECT_EQ(q.bankAddress, (std::vector<std::string>{"Bank", "Zurich"}));
    EXPECT_EQ(q.bankClearingNumber, 700);
    EXPECT_EQ(q.debitAdvice, DebitAdvice::collectiveDetailed);
    EXPECT_EQ(q.isInstantPayment, true);
    EXPECT_EQ(q.debitAccount, (AccountInfo{std::nullopt, "555", "Max", "D-1"}));

    // For a domestic payment a malformed "amountEditable" only leaves the payment's flag absent.
    const auto domestic = decoded<Payment>(paymentJson("DOMESTIC", R"("amountEditable": "yes")"));
    EXPECT_EQ(domestic.amountEditable, std::nullopt);
    const auto orange =
        decoded<Payment>(paymentJson("ORANGE_PAYMENT_SLIP", orangeFields + R"(, "amountEditable": true)"));
    EXPECT_EQ(orange.amountEditable, true);
    // One JSON key feeds two places: the payment's own lenient flag and the strict one of the
    // orange record.
    EXPECT_EQ(orange.orangePayment->amountEditable, true);
}

// Compares the summary built from the different detail records. An absent field must stay nullopt
// and not turn into an empty text.
TEST(Payment, SummaryByDetailRecord) {
    struct Case {
        const char* type;
        std::string extra;
        std::optional<std::string> reference, address, accountNumber;
        std::optional<std::string> debitAccountId;
    };
    const std::string debit = R"("debitAccount": {"accountNumber": "555", "id": "D-9"})";
    // The same address serves the domestic and the orange rows, which lay it out differently.
    const std::string swissAddress =
        R"("beneficiaryAddress": {"name": "Anna", "street": "Gasse", "streetNumber": "1",
        "zipCode": "3000", "city": "Bern", "country": "CH", "needsValidation": false})";
    // Address lists are joined by line breaks without their empty entries: "Anna", "", "Bern"
    // gives two lines. An empty list gives an empty text, and a missing address gives nullopt. For
    // DOMESTIC, street and number share a line, as do zip code and city, giving four lines;
    // ORANGE_PAYMENT_SLIP puts each of the six parts on its own line.
    const Case cases[] = {
        {"ACCOUNT_TRANSFER",
         transferFields + R"(, "individualReference": "rent", "beneficiaryAddress": ["Anna", "", "Bern"], )" +
             debit,
         "rent", "Anna\nBern", "123", "D-9"},
        {"ACCOUNT_TRANSFER", transferFields + R"(, "beneficiaryAddress": [])", std::nullopt, "", "123",
         std::nullopt},
        {"ACCOUNT_TRANSFER", transferFields, std::nullopt, std::nullopt, "123", std::nullopt},
        {"DOMESTIC", R"("beneficiaryAccount": "CH44", )" + swissAddress + ", " + debit, std::nullopt,
         "Anna\nGasse 1\n3000 Bern\nCH", "CH44", "D-9"},
        {"DOMESTIC", R"("beneficiaryAccount": "CH44", )" + debit, std::nullopt, std::nullopt, "CH44", "D-9"},
        {"ORANGE_PAYMENT_SLIP", orangeFields + ", " + swissAddress, std::nullopt,
         "Anna\nGasse\n1\n3000\nBern\nCH", "01-12345-6", std::nullopt},
        {"INTERNATIONAL", validInternational + R"(, "individualReference": "inv 7")", "inv 7", "Ann\nBerlin",
         "DE89", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.extra);
        for (const bool detailsFirst : {false, true}) {
            const auto base = decoded<Payment>(paymentJson(c.type, c.extra, detailsFirst)).paymentBase();
            ASSERT_TRUE(base.has_value());
            EXPECT_EQ(base->individualReference, c.reference);
            EXPECT_EQ(base->beneficiaryFullAddress, c.address);
            EXPECT_EQ(base->beneficiaryAccountNumber, c.accountNumber);
            // Only the id is compared, and a summary without a debit account is mapped to nullopt
            // to match the expected column.
            EXPECT_EQ(base->debitAccount ? std::optional(base->debitAccount->id) : std::nullopt,
                      c.debitAccountId);
        }
    }
}

// Sets two records by hand, which the decoding cases above do not produce, to fix the order in
// which paymentBase() looks at them.
TEST(Payment, SummaryPrefersTheAccountTransferRecord) {
    Payment p;
    p.domesticPayment = DomesticPayment{};
    p.domesticPayment->individualReference = "domestic";
    p.accountTransferPayment = AccountTransferPayment{};
    p.accountTransferPayment->individualReference = "transfer";
    p.accountTransferPayment->beneficiaryAccount.accountNumber = "42";
    ASSERT_TRUE(p.paymentBase().has_value());
    EXPECT_EQ(p.paymentBase()->individualReference, std::optional<std::string>("transfer"));
    EXPECT_EQ(p.paymentBase()->beneficiaryAccountNumber, std::optional<std::string>("42"));
    // The summary is worked out again on each call, so once the transfer record is gone the
    // domestic one shows through.
    p.accountTransferPayment.reset();
    EXPECT_EQ(p.paymentBase()->individualReference, std::optional<std::string>("domestic"));
}

TEST(Payment, ReadsSnakeCaseKeysAndLetsTheLastRepeatedKeyWin) {
    // The last occurrence decides, even when it is malformed: deletable is true and then "x", so
    // it ends up absent, while editable is "x" and then true, so it ends up true.
    const auto p = decoded<Payment>(R"({"debit_account_id": "D", "order_id": "O", "payment_id": "P",
        "payment_state": {"id": 1, "name": "N"}, "payment_type": "DOMESTIC", "is_cancel_allowed": false,
        "amount_editable": true, "deletable": true, "deletable": "x", "editable": "x", "editable": true,
        "is_instant_payment_available": true})");
    EXPECT_EQ(p.debitAccountId, "D");
    EXPECT_EQ(p.amountEditable, true);
    EXPECT_EQ(p.deletable, std::nullopt);
    EXPECT_EQ(p.editable, true);
    EXPECT_EQ(p.domesticPayment->isInstantPaymentAvailable, true);
}

TEST(Payment, AKindGivenTwiceMustAgree) {
    // Repeating the type with the same value is accepted and keeps the orange record.
    const auto same = decoded<Payment>(
        paymentJson("ORANGE_PAYMENT_SLIP", orangeFields + R"(, "paymentType": "ORANGE_PAYMENT_SLIP")"));
    EXPECT_TRUE(same.orangePayment.has_value());
    // Two different types are an error. The rule that the last repeated key wins does not apply to
    // the type, as it selects the detail record.
    EXPECT_THROW(
        decoded<Payment>(paymentJson("ORANGE_PAYMENT_SLIP", orangeFields + R"(, "paymentType": "IPI")")),
        DecodingError);
}

TEST(AccountInfo, EqualityTellsAbsentFromEmpty) {
    const AccountInfo a{std::nullopt, "1", std::nullopt, "id"};
    AccountInfo b = a;
    EXPECT_EQ(a, b);
    // An empty owner is not the same as no owner, so equality must compare the optional itself and
    // not a defaulted text.
    b.accountOwner = "";
    EXPECT_NE(a, b);
    // The id is required, whereas the owner may be missing or null.
    EXPECT_THROW(decoded<AccountInfo>(R"({"accountNumber": "1"})"), DecodingError);
    EXPECT_EQ(decoded<AccountInfo>(R"({"accountNumber": "1", "id": "id", "accountOwner": null})"), a);
}

TEST(Advices, CasesInOrderAndExactRawValues) {
    const std::pair<DebitAdvice, const char*> debit[] = {
        {DebitAdvice::auto_, "AUTO"},
        {DebitAdvice::collective, "COLLECTIVE"},
        {DebitAdvice::collectiveDetailed, "COLLECTIVE_DETAILED"},
        {DebitAdvice::none, "NONE"},
        {DebitAdvice::single, "SINGLE"}};
    // Asserted first, as the loop below indexes the list up to 4. It also makes adding a case
    // without extending this table fail.
    ASSERT_EQ(allDebitAdvices.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(allDebitAdvices[i], debit[i].first);
        EXPECT_EQ(json::rawValue(debit[i].first), debit[i].second);
        EXPECT_EQ(json::enumFromRawValue<DebitAdvice>(debit[i].second), debit[i].first);
    }
    // Here the order of the cases is part of what is checked, not just their presence.
    EXPECT_EQ(allCreditAdvices[0], CreditAdvice::none);
    EXPECT_EQ(allCreditAdvices[1], CreditAdvice::single);
    // AUTO belongs to DebitAdvice alone; the two enums do not share their raw values as a whole,
    // although both know SINGLE.
    EXPECT_EQ(json::enumFromRawValue<CreditAdvice>("AUTO"), std::nullopt);
    EXPECT_EQ(json::enumFromRawValue<DebitAdvice>("auto"), std::nullopt);
    EXPECT_EQ(fixtures::encoded(CreditAdvice::single), "\"SINGLE\"");
}

} // namespace
} // namespace hvk
