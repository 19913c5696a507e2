/*
 * Builds bills by hand and checks what the scan results make of them: amounts in units, addresses
 * split into fields, JSON text and enum names. The builders at the top fix most bill fields, so
 * many expected literals below come from there and change with them. Addresses are compared as
 * tuples of their fields, and JSON as exact text, so the order of keys counts as much as their
 * values.
 */
#include "VestrelCore/Scanner/ScanResults.h"

#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"
#include "qrbill/QRBill.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace hvk {
namespace {

// Name and country are fixed to "Muster AG" and "CH", which the expected addresses repeat. Passing
// `std::nullopt` for street or number leaves that field absent, which is not the same input as an
// empty string.
std::shared_ptr<PLVStructuredAddress> structuredAddress(std::optional<std::string> street,
                                                        std::optional<std::string> number, std::string postalCode,
                                                        std::string town) {
    auto address = std::make_shared<PLVStructuredAddress>();
    address->name = "Muster AG";
    address->country = "CH";
    address->street = std::move(street);
    address->buildingNumber = std::move(number);
    address->postalCode = std::move(postalCode);
    address->town = std::move(town);
    return address;
}

// Keeps both lines exactly as given, spaces and tabs included. Splitting them into street, number,
// postal code and town is left to the code under test, so the rows below can feed it awkward text.
std::shared_ptr<PLVCombinedAddress> combinedAddress(std::optional<std::string> line1, std::string line2) {
    auto address = std::make_shared<PLVCombinedAddress>();
    address->name = "Pia Rutschmann";
    address->country = "CH";
    address->addressLine1 = std::move(line1);
    address->addressLine2 = std::move(line2);
    return address;
}

using AddressFields = std::tuple<std::string, std::optional<std::string>, std::optional<std::string>, std::string,
                                 std::string, std::string, bool>;
// Gives addresses an equality that includes `needsValidation`. A field added to `Address` stays
// unchecked until it is added here and to the tuple alias, in the same position.
AddressFields addressFields(const Address& a) {
    return {a.name, a.street, a.streetNumber, a.zipCode, a.city, a.country, a.needsValidation};
}

// The amount is in hundredths, so 5000 stands for 50 francs. A null creditor and an absent amount
// are both valid input. The ultimate creditor and debtor are left unset; a test that needs one
// sets it on the returned bill.
PLVQRBill billWithCreditor(std::shared_ptr<const PLVAddress> creditor, std::optional<Decimal> amount) {
    PLVQRBill bill;
    bill.rawData = "SPC\n0200\n1";
    bill.version = "0200";
    bill.accountNumber = "CH4431999123000889012";
    bill.currency = "CHF";
    bill.amount = amount;
    bill.reference = "210000000003139471430009017";
    bill.creditor = std::move(creditor);
    bill.unstructuredMessage = "Order of 15 June";
    bill.billInformation = "//S1/10/10201409";
    return bill;
}

TEST(ScannedPayslipTest, AmountIsTheBillsHundredthsInUnitsAndZeroWithoutAmount) {
    struct Row {
        std::optional<Decimal> billAmount;
        const char* expected;
    };
    // 12345 hundredths become 123.45, and 7 become 0.07, which shows that small amounts keep their
    // leading zeros. A bill without an amount gives a payslip amount of 0, not an empty optional.
    for (const Row& row : {Row{Decimal(5000), "50"}, Row{Decimal(12345), "123.45"}, Row{Decimal(7), "0.07"},
                           Row{std::nullopt, "0"}}) {
        const PLVQRBill bill = billWithCreditor(nullptr, row.billAmount);
        const ScannedPayslip payslip(bill.rawData, ScannedPayslip::PayslipType::qrBill, bill, true);
        // Has to stop the test on failure, because the next line dereferences the optional.
        ASSERT_TRUE(payslip.amount) << row.expected;
        EXPECT_EQ(*payslip.amount, *Decimal::parse(row.expected)) << row.expected;
    }
}

TEST(ScannedPayslipTest, TakesTheBillsPaymentDataAndTheArguments) {
    const PLVQRBill bill = billWithCreditor(structuredAddress("Musterstrasse", "7", "8000", "Zürich"), Decimal(100));
    // The code passed in differs from the bill's own `rawData`, which proves that `code` is taken
    // from the argument.
    const ScannedPayslip payslip("raw text", ScannedPayslip::PayslipType::qrBill, bill, true);
    EXPECT_TRUE(payslip.isSupported);
    EXPECT_EQ(payslip.code, "raw text");
    EXPECT_EQ(payslip.type, ScannedPayslip::PayslipType::qrBill);
    EXPECT_EQ(payslip.accountNumber, "CH4431999123000889012");
    EXPECT_EQ(payslip.currency, "CHF");
    EXPECT_EQ(payslip.reference, "210000000003139471430009017");
    EXPECT_EQ(payslip.clearingNumber, std::nullopt);
    EXPECT_EQ(payslip.unstructuredMessage, "Order of 15 June");
    EXPECT_EQ(addressFields(payslip.recipientAddress),
              addressFields(Address("Muster AG", std::string("Musterstrasse"), std::string("7"), "8000", "Zürich", "CH", false)));
    EXPECT_FALSE(payslip.hasCombinedAddress);
}

// The recipient address of a bill whose creditor has the given form.
TEST(ScannedPayslipTest, RecipientAddressFromEachFormOfCreditor) {
    struct Row {
        const char* label;
        // Held as the base type so that one table can mix both address forms with a null pointer.
        std::shared_ptr<const PLVAddress> creditor;
        Address expected;
        bool combined;
    };
    // In a combined address the last word of the first line becomes the number and the rest the
    // street; the first word of the second line becomes the postal code and the rest the town.
    // "Rue du Lac 12" gives "Rue du Lac" and "12", while the single word "Postfach" lands in the
    // number with an empty street. Only spaces separate words, and runs of them shrink to one:
    // "1000\tLausanne" is therefore a single word, all of it postal code. Missing parts come out
    // as empty strings, not as absent values.
    const std::vector<Row> rows{
        {"structured", structuredAddress("Musterstrasse", "7", "8000", "Zürich"),
         Address("Muster AG", std::string("Musterstrasse"), std::string("7"), "8000", "Zürich", "CH", false), false},
        {"structured without street", structuredAddress(std::nullopt, std::nullopt, "8000", "Zürich"),
         Address("Muster AG", std::string(), std::string(), "8000", "Zürich", "CH", false), false},
        {"combined", combinedAddress("Rue du Lac 12", "1000 Lausanne 1"),
         Address("Pia Rutschmann", std::string("Rue du Lac"), std::string("12"), "1000", "Lausanne 1", "CH", false),
         true},
        {"one word", combinedAddress("Postfach", "1000 Lausanne"),
         Address("Pia Rutschmann", std::string(), std::string("Postfach"), "1000", "Lausanne", "CH", false), true},
        {"blanks only", combinedAddress("   ", "1000 Lausanne"),
         Address("Pia Rutschmann", std::string(), std::string(), "1000", "Lausanne", "CH", false), true},
        {"no first line", combinedAddress(std::nullopt, "1000 Lausanne"),
         Address("Pia Rutschmann", std::string(), std::string(), "1000", "Lausanne", "CH", false), true},
        {"runs of spaces", combinedAddress("  Rue   du Lac  12  ", " 1000   Lausanne  1 "),
         Address("Pia Rutschmann", std::string("Rue du Lac"), std::string("12"), "1000", "Lausanne 1", "CH", false),
         true},
        {"tab is no separator", combinedAddress("Rue\tdu Lac\t12", "1000\tLausanne"),
         Address("Pia Rutschmann", std::string("Rue\tdu"), std::string("Lac\t12"), "1000\tLausanne", "", "CH", false),
         true},
        {"empty second line", combinedAddress("Rue du Lac 12", "  "),
         Address("Pia Rutschmann", std::string("Rue du Lac"), std::string("12"), "", "", "CH", false), true},
        {"no creditor", nullptr, Address("", std::string(), std::string(), "", "", "", false), false},
    };
    for (const auto& row : rows) {
        const PLVQRBill bill = billWithCreditor(row.creditor, Decimal(1));
        const ScannedPayslip payslip(bill.rawData, ScannedPayslip::PayslipType::qrBill, bill, true);
        EXPECT_EQ(addressFields(payslip.recipientAddress), addressFields(row.expected)) << row.label << ": " << payslip.recipientAddress.fieldLinesText();
        // Depends on the form of the creditor, not on its content: blank or absent lines still
        // count as combined, and a null creditor does not.
        EXPECT_EQ(payslip.hasCombinedAddress, row.combined) << row.label;
    }
}

TEST(ScannedQRBillDataTest, PartiesOfTheBillAndNothingWithoutBill) {
    PLVQRBill bill = billWithCreditor(structuredAddress("Musterstrasse", "7", "8000", "Zürich"), Decimal(1));
    // The creditor is structured and the debtor combined, so the test shows that each party is
    // converted by its own form.
    bill.ultimateDebtor = combinedAddress("Rue du Lac 12", "1000 Lausanne");
    const ScannedQRBillData data(&bill);
    EXPECT_EQ(data.version, "0200");
    EXPECT_EQ(data.billInformation, "//S1/10/10201409");
    EXPECT_EQ(data.unstructuredMessage, "Order of 15 June");
    ASSERT_TRUE(data.creditor);
    EXPECT_EQ(data.creditor->number, "7");
    EXPECT_FALSE(data.ultimateCreditor);
    ASSERT_TRUE(data.ultimateDebtor);
    EXPECT_TRUE(data.ultimateDebtor->hasCombinedAddress);
    EXPECT_EQ(data.ultimateDebtor->city, "Lausanne");

    // A null bill is accepted and equals a default-constructed value. It encodes to an empty
    // object because absent fields are left out instead of being written as null.
    EXPECT_EQ(ScannedQRBillData(nullptr), ScannedQRBillData());
    EXPECT_EQ(JSONEncoder().encode(ScannedQRBillData(nullptr)), "{}");
}

TEST(ScannedQRBillDataTest, AnUnknownAddressFormKeepsOnlyNameAndCountry) {
    // An object of the base type itself, neither structured nor combined. Unlike the payslip's
    // recipient address, which falls back to empty strings, the fields in between stay absent
    // here.
    PLVAddress other;
    other.name = "Someone";
    other.country = "LI";
    const auto info = ScannedQRBillData::Info::from(&other);
    ASSERT_TRUE(info);
    // The extra parentheses keep the preprocessor from taking the commas inside the braces as
    // separators between macro arguments.
    EXPECT_EQ(*info, (ScannedQRBillData::Info{"Someone", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                              std::string("LI"), false}));
    EXPECT_FALSE(ScannedQRBillData::Info::from(nullptr));
}

TEST(ScanResultsCodingTest, EncodesFieldsInOrderLeavingOutAbsentOnes) {
    EXPECT_EQ(JSONEncoder().encode(ScannedQRCode{true, std::nullopt}), R"({"isSupported":true})");
    EXPECT_EQ(JSONEncoder().encode(ScannedQRCode{false, "hello"}), R"({"isSupported":false,"code":"hello"})");

    const PLVQRBill bill = billWithCreditor(combinedAddress("Rue du Lac 12", "1000 Lausanne"), Decimal(5000));
    // The code is absent and the bill sets no clearing number, so neither key may appear in the
    // text below.
    const ScannedPayslip payslip(std::nullopt, ScannedPayslip::PayslipType::qrBill, bill, true);
    const auto text = JSONEncoder().encode(payslip);
    // The amount is written as a bare number in units: 5000 hundredths become 50, without quotes
    // or decimals.
    EXPECT_EQ(text, R"({"isSupported":true,"type":"qrBill","accountNumber":"CH4431999123000889012","currency":"CHF",)"
                    R"("amount":50,"reference":"210000000003139471430009017","recipientAddress":{"name":"Pia Rutschmann",)"
                    R"("street":"Rue du Lac","streetNumber":"12","zipCode":"1000","city":"Lausanne","country":"CH",)"
                    R"("needsValidation":false},"unstructuredMessage":"Order of 15 June","hasCombinedAddress":true})");
    // Decoding and encoding again must reproduce the text, so a field dropped or altered on the
    // way in shows up without comparing payslips directly.
    EXPECT_EQ(JSONEncoder().encode(JSONDecoder().decode<ScannedPayslip>(text)), text);
}

TEST(ScanResultsCodingTest, DecodingRefusesMissingRequiredFieldsAndUnknownTypes) {
    // Leaves out `street` and `streetNumber`. The payslips that decode below show that these two
    // may be missing.
    const std::string address =
        R"("recipientAddress":{"name":"A","zipCode":"1","city":"B","country":"CH","needsValidation":false})";
    // Without the address its trailing comma goes too, so the text stays valid JSON and a decoding
    // failure can only come from the missing field.
    const auto payslipWith = [&](const std::string& type, bool withAddress) {
        return R"({"isSupported":true,"type":")" + type + R"(","accountNumber":"CH1","currency":"CHF",)" +
               (withAddress ? address + "," : std::string()) + R"("hasCombinedAddress":false})";
    };
    // "invalid" is a raw value of its own, not a fallback for unknown text; "QRBILL" below is
    // refused, which also shows that case matters.
    const auto decoded = JSONDecoder().decode<ScannedPayslip>(payslipWith("invalid", true));
    EXPECT_EQ(decoded.type, ScannedPayslip::PayslipType::invalid);
    EXPECT_FALSE(decoded.amount);
    EXPECT_FALSE(decoded.code);
    EXPECT_EQ(JSONDecoder().decode<ScannedPayslip>(payslipWith("qrBill", true)).type,
              ScannedPayslip::PayslipType::qrBill);
    EXPECT_THROW(JSONDecoder().decode<ScannedPayslip>(payslipWith("QRBILL", true)), DecodingError);
    EXPECT_THROW(JSONDecoder().decode<ScannedPayslip>(payslipWith("qrBill", false)), DecodingError);
    // `isSupported` is required even though `code` is optional.
    EXPECT_THROW(JSONDecoder().decode<ScannedQRCode>(R"({"code":"x"})"), DecodingError);
}

TEST(ScannableTest, ReadsCodeAndSupportOfEitherKind) {
    const PLVQRBill bill = billWithCreditor(nullptr, std::nullopt);
    // Either kind converts implicitly to `Scannable`. The accessor of the kind not held gives an
    // empty result, so callers can test it to tell the two apart.
    const Scannable payslip = ScannedPayslip("bill text", ScannedPayslip::PayslipType::qrBill, bill, true);
    const Scannable code = ScannedQRCode{false, "https://example.test"};
    EXPECT_EQ(payslip.code(), "bill text");
    EXPECT_TRUE(payslip.isSupported());
    EXPECT_TRUE(payslip.payslip());
    EXPECT_FALSE(payslip.qrCode());
    EXPECT_EQ(code.code(), "https://example.test");
    EXPECT_FALSE(code.isSupported());
    EXPECT_FALSE(code.payslip());
}

TEST(ScanResultsNamesTest, ErrorsStatesAndFileKinds) {
    std::vector<std::string_view> errors;
    // Collected in the order of this list, which the expected names have to follow.
    for (auto error : {ScannerError::videoCaptureNotAvailable, ScannerError::videoPlayoutNotAvailable,
                       ScannerError::accessDenied, ScannerError::accessPreviouslyDenied,
                       ScannerError::userCancelledSettingsAlert})
        errors.push_back(name(error));
    EXPECT_EQ(errors, (std::vector<std::string_view>{"videoCaptureNotAvailable", "videoPlayoutNotAvailable",
                                                     "accessDenied", "accessPreviouslyDenied",
                                                     "userCancelledSettingsAlert"}));
    EXPECT_EQ(name(ScanFileState::cancelled), "cancelled");
    std::vector<std::string_view> raw;
    // Checks the order of the list as well as its content, with "jpeg" and "jpg" as separate
    // entries.
    for (auto extension : allSupportedFileExtensions())
        raw.push_back(rawValue(extension));
    EXPECT_EQ(raw, (std::vector<std::string_view>{"pdf", "jpeg", "jpg", "png"}));
}

} // namespace
} // namespace hvk
