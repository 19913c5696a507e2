// Bills written here in other forms than the samples: other payloads, PNG and JPEG, turned,
// at lower resolutions, on an A4 page, and in PDF files drawn as squares or as a picture.
#include "GeneratedBills.h"
#include "qrbill/PLVDetector.h"
#include "qrbill/QRBillParser.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace fixtures;

// `reference` is the value expected from the parsed bill and is empty for a bill without one;
// `payload` has to come back unchanged, line ends included.
struct Bill {
    const char* what;
    std::string payload;
    std::string reference;
};

std::vector<Bill> bills() {
    auto combined = sampleBillLines();
    // The account changes together with the reference type at index 27. SCOR and NON need an
    // account whose bank number lies outside 30000 to 31999, the range kept for QR references;
    // here it is 00791, and 00762 in the open bill.
    combined[3] = "CH5800791123000889012";
    combined[4] = "K";
    combined[6] = "Rue du Lac 12";
    combined[7] = "1000 Lausanne 1";
    // With address type K, indexes 6 and 7 are two free address lines, and the separate postcode
    // and town lines must stay empty.
    combined[8] = combined[9] = "";
    combined[19] = "EUR";
    combined[27] = "SCOR";
    combined[28] = "RF18539007547034";
    auto open = sampleBillLines();
    open[3] = "CH9300762011623852957";
    open[18] = "";
    open[27] = "NON";
    open[28] = "";
    // The letters ł and ą and the euro sign in the message are not in Latin-1, so reading the
    // UTF-8 bytes in the wrong character set would show up when the payloads are compared.
    open[21] = "Jöachim Kräutłą";
    open[29] = "Zahlbar bis 31.12. - merci, grazie €";
    return {{"QR reference, structured", payloadWithLines(sampleBillLines()), "210000000003139471430009017"},
            {"creditor reference, combined, EUR", payloadWithLines(combined) + "\r\n", "RF18539007547034"},
            {"no reference, open amount, umlauts", payloadWithLines(open), ""}};
}

std::vector<std::shared_ptr<const PLVScannerObject>> readPicture(const Data& file) {
    const auto image = DecodedImage::fromData(file);
    if (!image) {
        // The fatal ASSERT macros work only in functions returning void, so the failure is
        // recorded by hand and an empty list returned, which then fails the caller's count as
        // well.
        ADD_FAILURE() << "the picture does not decode";
        return {};
    }
    PLVContext context(0);
    PLVDetector::qRCodesFromImage(*image, context, {"CHF", "EUR"});
    return context.scannerObjects();
}

// A failed ASSERT leaves only this helper; the calling loop goes on with its next form or file.
// The SCOPED_TRACE of the caller names the one that failed.
void expectOneBill(const std::vector<std::shared_ptr<const PLVScannerObject>>& objects, const Bill& bill) {
    ASSERT_EQ(objects.size(), 1u);
    const auto* found = dynamic_cast<const PLVQRBill*>(objects[0].get());
    ASSERT_NE(found, nullptr) << objects[0]->rawData;
    EXPECT_EQ(found->rawData, bill.payload);
    EXPECT_EQ(found->reference.value_or(""), bill.reference);
}

struct Form {
    const char* what;
    std::function<Data(const QRMatrix&)> file;
};

TEST(GeneratedBills, PicturesInEveryFormYieldTheBill) {
    // The module sizes follow from drawing and scaling: 8 * 0.25 = 2 pixels, 8 * 0.2 = 1.6, 10 *
    // 0.25 = 2.5. On the A4 page the code is 272 pixels wide whatever its number of modules, which
    // at 150 dpi is 272 / 150 * 25.4 = 46 mm, the printed size of the code on a Swiss bill.
    const std::vector<Form> forms{
        {"PNG, 8 pixels a module", [](const QRMatrix& m) { return encodePNG(drawQR(m, 8)); }},
        {"JPEG quality 40, 5 pixels a module", [](const QRMatrix& m) { return encodeJPEG(drawQR(m, 5), 40); }},
        {"turned 3 degrees", [](const QRMatrix& m) { return encodePNG(rotated(drawQR(m, 6), 3)); }},
        {"turned -7 degrees, JPEG", [](const QRMatrix& m) { return encodeJPEG(rotated(drawQR(m, 6), -7), 70); }},
        {"turned 90 degrees", [](const QRMatrix& m) { return encodePNG(rotated(drawQR(m, 6), 90)); }},
        {"upside down", [](const QRMatrix& m) { return encodePNG(rotated(drawQR(m, 6), 180)); }},
        {"2 pixels a module", [](const QRMatrix& m) { return encodePNG(scaled(drawQR(m, 8), 0.25)); }},
        {"1.6 pixels a module", [](const QRMatrix& m) { return encodePNG(scaled(drawQR(m, 8), 0.2)); }},
        {"2.5 pixels a module, turned 4 degrees, JPEG",
         [](const QRMatrix& m) { return encodeJPEG(rotated(scaled(drawQR(m, 10), 0.25), 4), 75); }},
        {"on an A4 page scanned at 150 dpi",
         [](const QRMatrix& m) { return encodePNG(drawQR(m, 272.0 / m.size, 0, 1240, 1754, 396, 1250)); }},
    };
    for (const auto& bill : bills()) {
        const auto matrix = encodeQR(bill.payload);
        for (const auto& form : forms) {
            SCOPED_TRACE(std::string(bill.what) + ", " + form.what);
            expectOneBill(readPicture(form.file(matrix)), bill);
        }
    }
}

TEST(GeneratedBills, PDFPagesInEveryFormYieldTheBill) {
    const auto all = bills();
    const std::vector<std::pair<const char*, std::vector<BillPage>>> files{
        {"A4, squares", {{all[0].payload}}},
        {"slip, picture", {{all[1].payload, false, true}}},
        {"A4 turned a quarter, picture", {{all[2].payload, false, false, 90}}},
        {"bill on the third page", {{""}, {""}, {all[0].payload}}},
    };
    for (const auto& [what, pages] : files) {
        SCOPED_TRACE(what);
        auto context = std::make_shared<PLVContext>(0);
        PLVDetector::scanPDF(billPDF(pages), context, {});
        EXPECT_EQ(context->state(), PLVContextState::finished);
        EXPECT_EQ(context->pageCount(), static_cast<int>(pages.size()));
        EXPECT_EQ(context->pagesScanned(), static_cast<int>(pages.size()));
        // The bill has to be on the last page of each file, and its payload must come from
        // bills(): the search result is dereferenced without a check, so an unknown payload would
        // read past the end of `all`.
        const auto& page = pages.back();
        const auto bill = std::find_if(all.begin(), all.end(), [&](const Bill& b) { return b.payload == page.payload; });
        expectOneBill(context->scannerObjects(), *bill);
    }
}

TEST(GeneratedBills, TwoCodesOnOnePictureInReadingOrder) {
    const auto all = bills();
    const auto first = drawQR(encodeQR(all[1].payload), 5);
    const auto second = drawQR(encodeQR(all[0].payload), 5);
    // The page is twice as wide as the first code and as high as both together. The first code
    // goes to the top right and the second to the bottom left, so the expected order holds only if
    // height on the page counts before the horizontal position.
    GrayPicture page{std::vector<std::uint8_t>(static_cast<std::size_t>(first.width) * static_cast<std::size_t>(first.height + second.height) * 2, 255),
                     first.width * 2, first.height + second.height};
    for (int y = 0; y < first.height; ++y)
        for (int x = 0; x < first.width; ++x)
            page.pixels[static_cast<std::size_t>(y * page.width + x + first.width)] = first.pixels[static_cast<std::size_t>(y * first.width + x)];
    for (int y = 0; y < second.height; ++y)
        for (int x = 0; x < second.width; ++x)
            page.pixels[static_cast<std::size_t>((y + first.height) * page.width + x)] = second.pixels[static_cast<std::size_t>(y * second.width + x)];
    const auto objects = readPicture(encodePNG(page));
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]->rawData, all[1].payload);
    EXPECT_EQ(objects[1]->rawData, all[0].payload);
}

TEST(GeneratedBills, CodesThatAreNoBillsCarryTheRuleTheyBroke) {
    auto badCheck = sampleBillLines();
    // Only the last digit differs from the valid reference ending in 7, so the check digit is the
    // single thing wrong.
    badCheck[28] = "210000000003139471430009018";
    auto overlong = sampleBillLines();
    // One character more than the 70 allowed for a name.
    overlong[5] = std::string(71, 'N');
    const std::vector<std::pair<std::string, QRBillRule>> codes{
        {"https://example.org/invoice/42", QRBillRule::header},
        {payloadWithLines(badCheck), QRBillRule::qrReferenceCheckDigit},
        {payloadWithLines(overlong), QRBillRule::fieldLength},
    };
    for (const auto& [text, rule] : codes) {
        SCOPED_TRACE(text.substr(0, 30));
        const auto objects = readPicture(encodePNG(drawQR(encodeQR(text), 6)));
        ASSERT_EQ(objects.size(), 1u);
        // A payload that breaks a bill rule is still delivered as a plain code with its full text,
        // and the refusal explains why it did not become a bill.
        const auto* code = dynamic_cast<const PLVQRCode*>(objects[0].get());
        ASSERT_NE(code, nullptr);
        EXPECT_EQ(code->rawData, text);
        ASSERT_NE(code->billRefusal, nullptr);
        // Comparing names instead of enum values makes a failure print the rules in readable form.
        EXPECT_EQ(ruleName(code->billRefusal->rule), ruleName(rule));
    }
}

} // namespace
} // namespace hvk
