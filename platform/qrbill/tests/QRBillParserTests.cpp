// The bill payload's rules: what a valid bill yields, and the rule named for each broken one.
#include "GeneratedBills.h"
#include "qrbill/QRBillParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {

using fixtures::payloadWithLines;
using fixtures::sampleBillLines;

// The pointer refers into `result`, which must outlive it. A refusal is recorded as a failure with
// its description but does not stop the test, so callers that read the bill assert on null first.
const PLVQRBill* billOf(const QRBillParseResult& result) {
    if (auto* refusal = std::get_if<QRBillRefusal>(&result)) {
        ADD_FAILURE() << refusal->description();
        return nullptr;
    }
    return &std::get<PLVQRBill>(result);
}

// The sample bill with some lines replaced. Line numbers count from 1, as the refusals' element
// numbers do, so {19, "12.5"} changes the amount at index 18.
std::vector<std::string> withLines(std::vector<std::pair<int, std::string>> changes) {
    auto lines = sampleBillLines();
    for (auto& [line, value] : changes) {
        if (static_cast<std::size_t>(line) > lines.size())
            lines.resize(static_cast<std::size_t>(line));
        lines[static_cast<std::size_t>(line - 1)] = value;
    }
    return lines;
}

TEST(QRBillParser, ReadsEveryElementOfAValidBill) {
    auto lines = sampleBillLines();
    lines.push_back("//S1/10/10201409/11/200701/20/140.000-53/30/102673831/31/200615/32/7.7/33/7.7:10/40/0:30");
    lines.push_back("eBill/B/41010560425610173");
    const auto result = parseQRBill(payloadWithLines(lines));
    const auto* bill = billOf(result);
    ASSERT_NE(bill, nullptr);
    EXPECT_EQ(bill->version, "0200");
    EXPECT_EQ(bill->accountNumber, "CH4431999123000889012");
    // The five digits after the check digits, 31999 here, lie in the range 30000 to 31999 that
    // marks a QR-IBAN.
    EXPECT_TRUE(bill->hasQRIBAN());
    // The bill holds its addresses through a base type, so the cast also checks that type `S`
    // produced the structured kind.
    const auto* creditor = dynamic_cast<const PLVStructuredAddress*>(bill->creditor.get());
    ASSERT_NE(creditor, nullptr);
    EXPECT_EQ(creditor->name, "Robert Schneider AG");
    EXPECT_EQ(creditor->street, "Rue du Lac");
    EXPECT_EQ(creditor->buildingNumber, "1268");
    EXPECT_EQ(creditor->postalCode, "2501");
    EXPECT_EQ(creditor->town, "Biel");
    EXPECT_EQ(creditor->country, "CH");
    // Seven empty lines mean that the party is absent, not that it has an empty address.
    EXPECT_EQ(bill->ultimateCreditor, nullptr);
    // The amount is held in hundredths: 1949.75 becomes 194975.
    EXPECT_EQ(bill->amount, Decimal(194975));
    EXPECT_EQ(bill->currency, "CHF");
    const auto* debtor = dynamic_cast<const PLVStructuredAddress*>(bill->ultimateDebtor.get());
    ASSERT_NE(debtor, nullptr);
    EXPECT_EQ(debtor->name, "Pia-Maria Rutschmann-Schnyder");
    EXPECT_EQ(debtor->town, "Rorschach");
    EXPECT_EQ(bill->referenceType, QRBillReferenceType::QRR);
    EXPECT_EQ(bill->reference, "210000000003139471430009017");
    EXPECT_EQ(bill->unstructuredMessage, "Auftrag vom 15.06.2020");
    EXPECT_EQ(bill->billInformation, "//S1/10/10201409/11/200701/20/140.000-53/30/102673831/31/200615/32/7.7/33/7.7:10/40/0:30");
    EXPECT_EQ(bill->alternativeSchemes, std::vector<std::string>{"eBill/B/41010560425610173"});
    EXPECT_EQ(bill->clearingNumber, std::nullopt);
}

TEST(QRBillParser, AcceptsEveryLineEndAndAFinalOne) {
    const auto lines = sampleBillLines();
    for (const std::string end : {"\n", "\r\n", "\r"}) {
        std::string payload;
        for (const auto& line : lines)
            payload += line + end;
        // The same bill with its final line end and without it. The cut uses the length of `end`,
        // as CR LF takes two characters.
        for (const auto& text : {payload, payload.substr(0, payload.size() - end.size())}) {
            // Prints the last characters escaped, since the line ends that tell the cases apart
            // would otherwise be invisible.
            SCOPED_TRACE(::testing::PrintToString(text.substr(text.size() - 6)));
            const auto result = parseQRBill(text);
            const auto* bill = billOf(result);
            ASSERT_NE(bill, nullptr);
            EXPECT_EQ(bill->unstructuredMessage, "Auftrag vom 15.06.2020");
            EXPECT_EQ(bill->billInformation, std::nullopt);
        }
    }
    // Empty lines after the optional ones, and one line end of each kind mixed.
    auto mixed = "SPC\r\n0200\n1\r" + payloadWithLines(std::vector<std::string>(lines.begin() + 3, lines.end())) + "\n\n\n\n";
    // The temporary result lives until the end of this statement, which is long enough for the
    // null check; the pointer must not be kept.
    EXPECT_NE(billOf(parseQRBill(mixed)), nullptr);
}

TEST(QRBillParser, ReadsCombinedAddressesEurosSCORAndOpenAmounts) {
    const auto result = parseQRBill(payloadWithLines(withLines({
        {4, "CH5800791123000889012"},
        {5, "K"}, {7, "Rue du Lac 12"}, {8, "1000 Lausanne 1"}, {9, ""}, {10, ""},
        {19, ""}, {20, "EUR"},
        {21, "K"}, {22, "Sarah Beispiel"}, {23, ""}, {24, "78462 Konstanz"}, {25, ""}, {26, ""}, {27, "DE"},
        {28, "SCOR"}, {29, "RF18539007547034"}, {30, ""},
    })));
    const auto* bill = billOf(result);
    ASSERT_NE(bill, nullptr);
    const auto* creditor = dynamic_cast<const PLVCombinedAddress*>(bill->creditor.get());
    ASSERT_NE(creditor, nullptr);
    EXPECT_EQ(creditor->addressLine1, "Rue du Lac 12");
    EXPECT_EQ(creditor->addressLine2, "1000 Lausanne 1");
    const auto* debtor = dynamic_cast<const PLVCombinedAddress*>(bill->ultimateDebtor.get());
    ASSERT_NE(debtor, nullptr);
    EXPECT_EQ(debtor->addressLine1, std::nullopt);
    EXPECT_EQ(debtor->country, "DE");
    // An empty amount line leaves the amount open, which differs from the explicit 0.00 that reads
    // as zero.
    EXPECT_EQ(bill->amount, std::nullopt);
    EXPECT_EQ(bill->currency, "EUR");
    EXPECT_EQ(bill->referenceType, QRBillReferenceType::SCOR);
    EXPECT_FALSE(bill->hasQRIBAN());
    EXPECT_EQ(bill->unstructuredMessage, std::nullopt);
}

TEST(QRBillParser, AmountsInHundredths) {
    // Decimals may be missing or single: "12" is 1200 and "12.5" is 1250, not 1205. The last entry
    // is the largest amount allowed, and in hundredths it no longer fits 32 bits.
    const std::vector<std::pair<std::string, Decimal>> amounts{
        {"0.00", Decimal(0)}, {"0.01", Decimal(1)}, {"12", Decimal(1200)}, {"12.5", Decimal(1250)},
        {"50.00", Decimal(5000)}, {"999999999.99", Decimal(99999999999ll)}};
    for (const auto& [text, hundredths] : amounts) {
        SCOPED_TRACE(text);
        const auto result = parseQRBill(payloadWithLines(withLines({{19, text}})));
        const auto* bill = billOf(result);
        ASSERT_NE(bill, nullptr);
        EXPECT_EQ(bill->amount, hundredths);
    }
}

// One way to spoil the sample bill, with the refusal expected. `element` is the line number
// blamed, or 0 when the payload as a whole is at fault, as with bytes that are not UTF-8.
struct Broken {
    const char* what;
    std::vector<std::pair<int, std::string>> changes;
    QRBillRule rule;
    int element;
};

// Also fixes which rule wins when several are broken, since a refusal names just one rule and one
// element.
TEST(QRBillParser, RefusesEachBrokenRuleWithItsElement) {
    // Each is one character over its field's limit: 70 for a name, 16 for a building number, 35
    // for a town, 140 for the message and 100 for an alternative scheme.
    const std::string long71(71, 'a'), long17(17, '1'), long36(36, 'b'), long141(141, 'm'), long101(101, 'x');
    const std::vector<Broken> cases{
        {"header", {{1, "SPD"}}, QRBillRule::header, 1},
        {"version", {{2, "0100"}}, QRBillRule::version, 2},
        {"coding", {{3, "2"}}, QRBillRule::codingType, 3},
        {"no trailer", {{31, "END"}}, QRBillRule::trailer, 31},
        {"too many lines", {{35, "x"}}, QRBillRule::elementCount, 35},
        {"IBAN length", {{4, "CH443199912300088901"}}, QRBillRule::accountFormat, 4},
        {"IBAN country", {{4, "DE89370400440532013000"}}, QRBillRule::accountFormat, 4},
        {"IBAN spaces", {{4, "CH44 3199 9123 0008 89"}}, QRBillRule::accountFormat, 4},
        {"IBAN check digits", {{4, "CH4531999123000889012"}}, QRBillRule::accountCheckDigits, 4},
        {"address type", {{5, "X"}}, QRBillRule::addressType, 5},
        {"no creditor", {{5, ""}, {6, ""}, {7, ""}, {8, ""}, {9, ""}, {10, ""}, {11, ""}}, QRBillRule::addressType, 5},
        {"creditor name", {{6, ""}}, QRBillRule::addressName, 6},
        {"name too long", {{6, long71}}, QRBillRule::fieldLength, 6},
        {"building number too long", {{8, long17}}, QRBillRule::fieldLength, 8},
        {"postal code missing", {{9, ""}}, QRBillRule::addressPostalCode, 9},
        {"town missing", {{10, ""}}, QRBillRule::addressTown, 10},
        {"town too long", {{10, long36}}, QRBillRule::fieldLength, 10},
        {"country", {{11, "Schweiz"}}, QRBillRule::fieldLength, 11},
        {"country lower case", {{11, "ch"}}, QRBillRule::addressCountry, 11},
        {"combined without line 2", {{5, "K"}, {8, ""}, {9, ""}, {10, ""}}, QRBillRule::addressLine2, 8},
        {"combined with postal code", {{5, "K"}, {10, ""}}, QRBillRule::addressPostalCode, 9},
        {"partial ultimate creditor", {{13, "Someone"}}, QRBillRule::addressType, 12},
        {"ultimate debtor country", {{27, ""}}, QRBillRule::addressCountry, 27},
        {"amount comma", {{19, "1949,75"}}, QRBillRule::amountFormat, 19},
        {"amount three decimals", {{19, "1.001"}}, QRBillRule::amountFormat, 19},
        {"amount negative", {{19, "-5.00"}}, QRBillRule::amountFormat, 19},
        {"amount point only", {{19, ".50"}}, QRBillRule::amountFormat, 19},
        {"amount too large", {{19, "1000000000.0"}}, QRBillRule::amountRange, 19},
        {"amount too long", {{19, "1000000000.00"}}, QRBillRule::fieldLength, 19},
        {"currency", {{20, "USD"}}, QRBillRule::currency, 20},
        {"reference type", {{28, "QRX"}}, QRBillRule::referenceType, 28},
        {"QR reference length", {{29, "21000000000313947143000901"}}, QRBillRule::qrReference, 29},
        {"QR reference letters", {{29, "21000000000313947143000901A"}}, QRBillRule::qrReference, 29},
        {"QR reference missing", {{29, ""}}, QRBillRule::qrReference, 29},
        {"QR reference check digit", {{29, "210000000003139471430009018"}}, QRBillRule::qrReferenceCheckDigit, 29},
        {"QR reference with IBAN", {{4, "CH9300762011623852957"}}, QRBillRule::qrReferenceNeedsQRIBAN, 28},
        {"SCOR with QR-IBAN", {{28, "SCOR"}, {29, "RF18539007547034"}}, QRBillRule::qrIBANNeedsQRReference, 28},
        {"NON with QR-IBAN", {{28, "NON"}, {29, ""}}, QRBillRule::qrIBANNeedsQRReference, 28},
        {"SCOR shape", {{4, "CH9300762011623852957"}, {28, "SCOR"}, {29, "RX18539007547034"}}, QRBillRule::creditorReference, 29},
        {"SCOR too long", {{4, "CH9300762011623852957"}, {28, "SCOR"}, {29, "RF18" + std::string(22, '1')}}, QRBillRule::creditorReference, 29},
        {"SCOR check digits", {{4, "CH9300762011623852957"}, {28, "SCOR"}, {29, "RF19539007547034"}}, QRBillRule::creditorReferenceCheckDigits, 29},
        {"NON with reference", {{4, "CH9300762011623852957"}, {28, "NON"}, {29, "123"}}, QRBillRule::referenceNotAllowed, 29},
        {"message too long", {{30, long141}}, QRBillRule::fieldLength, 30},
        {"message and bill information", {{30, std::string(100, 'm')}, {32, "//S1/" + std::string(40, '1')}}, QRBillRule::additionalInformationLength, 32},
        {"alternative scheme too long", {{33, long101}}, QRBillRule::fieldLength, 33},
        {"tab", {{6, "Robert\tSchneider"}}, QRBillRule::characterSet, 6},
        {"emoji", {{30, "Danke \xF0\x9F\x98\x80"}}, QRBillRule::characterSet, 30},
        {"not UTF-8", {{6, "M\xFCller"}}, QRBillRule::encoding, 0},
    };
    for (const auto& broken : cases) {
        SCOPED_TRACE(broken.what);
        const auto result = parseQRBill(payloadWithLines(withLines(broken.changes)));
        const auto* refusal = std::get_if<QRBillRefusal>(&result);
        // Ends the whole test at the first payload that is wrongly accepted, because the checks
        // below read the refusal. A wrong rule or element only records a failure and lets the
        // remaining rows run.
        ASSERT_NE(refusal, nullptr);
        // Compares names instead of enum values, so a mismatch prints readable rules.
        EXPECT_EQ(ruleName(refusal->rule), ruleName(broken.rule)) << refusal->description();
        EXPECT_EQ(refusal->element, broken.element) << refusal->description();
    }
}

TEST(QRBillParser, RefusesShortOverlongAndForeignCodes) {
    const auto lines = sampleBillLines();
    // Shows the order of the checks. "SPC" alone passes the header and fails on the version it
    // lacks, not on the line count, while a bill without its last line fails on the count. The
    // 990-character line also breaks the limit on additional information, so the total length has
    // to be judged earlier.
    const std::vector<std::pair<std::string, QRBillRule>> cases{
        {"", QRBillRule::header},
        {"https://example.com/pay?id=1", QRBillRule::header},
        {"SPC", QRBillRule::version},
        {payloadWithLines(std::vector<std::string>(lines.begin(), lines.end() - 1)), QRBillRule::elementCount},
        {payloadWithLines(withLines({{32, std::string(990, 'i')}})), QRBillRule::payloadTooLong},
    };
    for (const auto& [payload, rule] : cases) {
        // Cut to 40 characters to keep the overlong payload out of the failure message; an empty
        // payload is fine here, as the cut starts at position 0.
        SCOPED_TRACE(payload.substr(0, 40));
        const auto result = parseQRBill(payload);
        const auto* refusal = std::get_if<QRBillRefusal>(&result);
        ASSERT_NE(refusal, nullptr);
        EXPECT_EQ(ruleName(refusal->rule), ruleName(rule));
        EXPECT_FALSE(refusal->description().empty());
    }
}

TEST(QRBillParser, PermitsTheLatinCharacterSet) {
    // Latin-1, Latin Extended-A, the Romanian comma letters and the euro sign.
    const auto result = parseQRBill(payloadWithLines(withLines({{22, "Jöachim Kräutłą Ștefan"}, {23, "€wigérmeisterstrasse"}})));
    const auto* bill = billOf(result);
    ASSERT_NE(bill, nullptr);
    // Comparing the name shows that multi-byte letters come through unchanged. The euro sign
    // stands in the street line, where acceptance of the bill is the check.
    EXPECT_EQ(bill->ultimateDebtor->name, "Jöachim Kräutłą Ștefan");
}

TEST(QRBillParser, CheckDigitAlgorithms) {
    // The input is a QR reference without its last digit, and the result must be that digit: the
    // sample's 27-digit reference ends in 7.
    EXPECT_EQ(mod10RecursiveCheckDigit("21000000000313947143000901"), 7);
    EXPECT_EQ(mod10RecursiveCheckDigit("00000820779122585742128669"), 4);
    EXPECT_TRUE(hasValidMod97("RF18539007547034"));
    // The last two digits are swapped, 34 to 43, a typing error that the remainder modulo 97
    // reveals; the IBAN below gets the same treatment with 57 and 75.
    EXPECT_FALSE(hasValidMod97("RF18539007547043"));
    EXPECT_TRUE(hasValidMod97("CH9300762011623852957"));
    EXPECT_FALSE(hasValidMod97("CH9300762011623852975"));
    // Too short to hold the two letters and two check digits, so the answer must be false.
    EXPECT_FALSE(hasValidMod97("RF1"));
}

} // namespace
} // namespace hvk
