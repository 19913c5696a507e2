// The public sample bills, read in place: every payload yields its fields, with every kind of
// line end; every picture and PDF yields the bills its expectation file lists, in order.
#include "qrbill/PLVDetector.h"
#include "qrbill/QRBillParser.h"
#include "testmain/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace hvk {
namespace {

namespace fs = std::filesystem;

fs::path sampleFolder() { return fs::path(hvk::testDataDir()) / "qrbill"; }

// Binary mode keeps line ends and picture bytes as they are on disk. A file that can't be opened
// gives an empty string, not an error.
std::string readText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream out;
    out << file.rdbuf();
    return out.str();
}

// --- Payloads ---

struct ExpectedPayload {
    const char* file;
    const char* account;
    const char* creditorName;
    // The amount times 100, so 2590 stands for 25.90. Empty means the bill must have no amount,
    // which differs from 0, an amount that is there and is zero.
    std::optional<long long> hundredths;
    const char* currency;
    QRBillReferenceType referenceType;
    // For this and the optional texts below, empty means the parser must leave the field unset; an
    // empty string in the bill would not match.
    std::optional<std::string> reference;
    std::optional<std::string> debtorName;
    std::optional<std::string> message;
    std::optional<std::string> billInformation;
    // Only the number of schemes is compared, not their content.
    std::size_t alternativeSchemes;
};

// Built on the first call and kept, so the reference and the pointers in the entries stay valid
// for the whole run.
const std::vector<ExpectedPayload>& expectedPayloads() {
    using enum QRBillReferenceType;
    const std::string qrr = "123456789012345678901234567";
    // Static because creditorName keeps the pointer from heaps.c_str(). `qrr` can be a plain
    // local, as the entries copy it into their own strings.
    static const std::string heaps = "Heaps of Characters International Trading Company of Switzerland GmbH";
    // The literal "J\xC3\xB4" "achim" is in two parts because a hex escape takes all hex digits
    // that follow: joined, the "ac" of "achim" would become part of the escape.
    static const std::vector<ExpectedPayload> all{
        {"qr-additional-information.txt", "CH4431999123000889012", "Thomas LeClaire", 2590, "CHF", QRR, qrr, {}, "Invoice 1234568 Gardening work", "Bill Information", 0},
        {"qr-alternative-schemes.txt", "CH4431999123000889012", "Thomas LeClaire", 2590, "CHF", QRR, qrr, {}, {}, {}, 2},
        {"qr-full-set.txt", "CH4431999123000889012", "Thomas LeClaire", 2590, "CHF", QRR, qrr, "Thomas LeClaire", "Invoice 1234568 Gardening work", "Bill Information", 2},
        {"qr-international-ultimate-debtor.txt", "CH4431999123000889012", "Thomas LeClaire", 2590, "CHF", QRR, qrr, "Joachim Kraut", {}, {}, 0},
        {"qr-minimal-setup.txt", "CH4431999123000889012", "Thomas LeClaire", 2590, "CHF", QRR, qrr, {}, {}, {}, 0},
        {"qr-payment-information-with-mediumlong-creditor-and-unknown-debtor.txt", "CH4431999123000889012", heaps.c_str(), {}, "EUR", QRR, qrr, {}, {}, {}, 0},
        {"qr-payment-information-without-amount-and-long-addresses.txt", "CH4431999123000889012", heaps.c_str(), {}, "EUR", QRR, qrr, heaps, {}, {}, 0},
        {"qr-payment-information-without-amount-but-debtor.txt", "CH4431999123000889012", "Thomas LeClaire", {}, "EUR", QRR, qrr, "Thomas LeClaire", {}, {}, 0},
        {"qr-payment-information-without-amount.txt", "CH4431999123000889012", "Thomas LeClaire", {}, "EUR", QRR, qrr, {}, {}, {}, 0},
        {"qr-payment-information-zero-amount.txt", "CH4431999123000889012", "Thomas LeClaire", 0, "EUR", QRR, qrr, {}, "DO NOT USE FOR PAYMENT", {}, 0},
        {"qr-payment-reference-non.txt", "CH9300762011623852957", "Thomas LeClaire", 2590, "CHF", NON, {}, {}, {}, {}, 0},
        {"qr-payment-reference-scor.txt", "CH9300762011623852957", "Thomas LeClaire", 2590, "CHF", SCOR, "RF18539007547034", {}, {}, {}, 0},
        {"qr-special-chars-ultimate-debtor.txt", "CH4431999123000889012", "Thomas LeClaire", 2590, "CHF", QRR, qrr, "J\xC3\xB4" "achim Kr\xC3\xA4ut\xC5\x82\xC4\x85", {}, {}, 0},
        {"qr-ultimate-debtor.txt", "CH4431999123000889012", "Thomas LeClaire", 2590, "CHF", QRR, qrr, "Thomas LeClaire", {}, {}, 0},
    };
    return all;
}

// Swaps each "\n" for `end` and, if `final`, adds one more at the close: "a\nb" with "\r\n" and
// true gives "a\r\nb\r\n". The payload has to come with bare "\n" ends, since an existing "\r"
// would be kept in front of the new end.
std::string withLineEnds(const std::string& payload, const std::string& end, bool final) {
    std::string out;
    for (char c : payload)
        out += c == '\n' ? end : std::string(1, c);
    return final ? out + end : out;
}

TEST(QRBillConformance, EveryPayloadYieldsItsFieldsWithEveryLineEnd) {
    const auto folder = sampleFolder() / "payloads";
    // The samples may be absent, in which case the test is skipped, not failed.
    if (!fs::exists(folder))
        GTEST_SKIP() << "no sample payloads at " << folder;
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files.push_back(entry.path().filename().string());
    // Directory order is unspecified, so both lists are sorted before they are compared.
    std::sort(files.begin(), files.end());
    std::vector<std::string> listed;
    for (const auto& expected : expectedPayloads())
        listed.push_back(expected.file);
    std::sort(listed.begin(), listed.end());
    // Works both ways: a new file without an entry above and an entry whose file is gone both stop
    // the test before anything is parsed.
    ASSERT_EQ(files, listed) << "every sample payload has its expectation here";

    int decoded = 0, variants = 0;
    for (const auto& expected : expectedPayloads()) {
        SCOPED_TRACE(expected.file);
        const auto original = readText(folder / expected.file);
        // Three line ends, each with and without a closing one: six variants a payload, 84 for the
        // 14 entries.
        for (const auto& [end, final] : std::vector<std::pair<std::string, bool>>{
                 {"\n", false}, {"\n", true}, {"\r\n", false}, {"\r\n", true}, {"\r", false}, {"\r", true}}) {
            ++variants;
            const auto result = parseQRBill(withLineEnds(original, end, final));
            const auto* bill = std::get_if<PLVQRBill>(&result);
            if (!bill) {
                // Records why the parser refused and goes on, so one refused variant doesn't hide
                // the others.
                ADD_FAILURE() << std::get<QRBillRefusal>(result).description();
                continue;
            }
            EXPECT_EQ(bill->accountNumber, expected.account);
            EXPECT_EQ(bill->creditor->name, expected.creditorName);
            // Both sides are in hundredths, so no scaling is needed here, unlike in the picture
            // test, whose amounts are decimal text.
            EXPECT_EQ(bill->amount, expected.hundredths ? std::optional<Decimal>(Decimal(*expected.hundredths)) : std::nullopt);
            EXPECT_EQ(bill->currency, expected.currency);
            EXPECT_EQ(bill->referenceType, expected.referenceType);
            EXPECT_EQ(bill->reference, expected.reference);
            EXPECT_EQ(bill->ultimateDebtor ? std::optional<std::string>(bill->ultimateDebtor->name) : std::nullopt,
                      expected.debtorName);
            EXPECT_EQ(bill->unstructuredMessage, expected.message);
            EXPECT_EQ(bill->billInformation, expected.billInformation);
            EXPECT_EQ(bill->alternativeSchemes.size(), expected.alternativeSchemes);
            // Counts only the plain "\n" variant, so a payload adds at most one. It tells that the
            // payload parsed, not that its fields matched.
            decoded += end == "\n" && !final ? 1 : 0;
        }
    }
    std::cout << "[ figures  ] sample payloads decoded: " << decoded << " of " << expectedPayloads().size()
              << " (" << variants << " line-end variants parsed)\n";
}

// --- Pictures and PDF files, with the expectations written as tests of another program ---

struct ExpectedAddress {
    // Same order as the arguments that ExpectationReader::address() reads. `type` is "S" for a
    // structured and "K" for a combined address, as addressOf writes them.
    std::string type, name, line1, line2, country;
};

struct ExpectedBill {
    std::string account;
    ExpectedAddress creditor;
    std::optional<ExpectedAddress> debtor;
    // Decimal text as written in the expectation file, such as "25.90"; the test multiplies it by
    // 100 before comparing.
    std::optional<std::string> amount;
    std::string currency, referenceType;
    std::optional<std::string> reference, message, billInformation;
};

struct ExpectedPicture {
    std::string test;
    std::string file;  // relative to the images folder
    // In the order the test body names them. Empty means the scan must find no bill.
    std::vector<ExpectedBill> bills;
};

// A word is an identifier, number or path such as QRData::new, a text is a string literal without
// its quotes, and a mark is any other single character.
struct Token {
    enum Kind { word, text, mark } kind;
    std::string value;
};

// Splits Rust source just finely enough for ExpectationReader: `Some("12.50".to_string())` becomes
// Some, (, 12.50, ., to_string, (, ). Blanks and line comments are dropped, so a bill that is
// commented out line by line isn't read.
std::vector<Token> tokens(const std::string& source) {
    std::vector<Token> out;
    for (std::size_t i = 0; i < source.size();) {
        const char c = source[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '/' && i + 1 < source.size() && source[i + 1] == '/') {
            // Stops on the newline, which the next round skips as a blank. A comment on the last
            // line may have none, and then the source is done.
            i = source.find('\n', i);
            if (i == std::string::npos)
                break;
        } else if (c == '"') {
            std::string value;
            for (++i; i < source.size() && source[i] != '"'; ++i) {
                // The character after a backslash is kept and the backslash dropped, so an escaped
                // quote doesn't end the text.
                if (source[i] == '\\' && i + 1 < source.size())
                    ++i;
                value += source[i];
            }
            ++i;
            out.push_back({Token::text, value});
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            std::string value;
            // A colon belongs to the word only when a second one follows. That keeps QRData::new
            // in one token, which read() and seek() compare as a whole, while the colon of a type
            // annotation stays a mark.
            while (i < source.size() && (std::isalnum(static_cast<unsigned char>(source[i])) || source[i] == '_' ||
                                         (source[i] == ':' && i + 1 < source.size() && source[i + 1] == ':'))) {
                if (source[i] == ':') {
                    value += "::";
                    i += 2;
                } else {
                    value += source[i++];
                }
            }
            out.push_back({Token::word, value});
        } else {
            out.push_back({Token::mark, std::string(1, c)});
            ++i;
        }
    }
    return out;
}

// Reads the expected bills out of the tokens of one Rust test file. The private methods form a
// small parser over the shared cursor `position_`: each consumes its own piece and the comma after
// it, so they must be called in the order of the source.
class ExpectationReader {
public:
    explicit ExpectationReader(std::vector<Token> all)
        : tokens_(std::move(all)) {}

    // Works in two passes. The first finds the functions, parses the bill of each `expected_`
    // helper and notes the token range of the others; the second walks those ranges. So a test may
    // use a helper that is defined further down.
    std::vector<ExpectedPicture> read() {
        std::map<std::string, ExpectedBill> helpers;
        std::vector<std::pair<std::string, std::pair<std::size_t, std::size_t>>> tests;
        for (std::size_t i = 0; i + 1 < tokens_.size(); ++i) {
            if (!(tokens_[i].kind == Token::word && tokens_[i].value == "fn"))
                continue;
            const auto name = tokens_[i + 1].value;
            std::size_t open = i;
            while (open < tokens_.size() && tokens_[open].value != "{")
                ++open;
            std::size_t close = open;
            // Starts on the opening brace and ends where the depth is back at 0: for `{ { } }` it
            // runs 1, 2, 1, 0.
            for (int depth = 0; close < tokens_.size(); ++close) {
                depth += tokens_[close].value == "{" ? 1 : tokens_[close].value == "}" ? -1 : 0;
                if (depth == 0)
                    break;
            }
            if (name.starts_with("expected_")) {
                position_ = open;
                seek("QRData::new");
                helpers[name] = bill();
            } else {
                // Any function without the `expected_` prefix counts as a test; the caller checks
                // their number against the #[test] marks.
                tests.push_back({name, {open, close}});
            }
            // Goes on after the body, so a function nested in another isn't listed by itself.
            i = close;
        }
        std::vector<ExpectedPicture> pictures;
        for (const auto& [name, range] : tests) {
            ExpectedPicture picture{name, "", {}};
            for (std::size_t i = range.first; i < range.second; ++i) {
                const auto& token = tokens_[i];
                // The prefix is 11 characters long: "tests/data/a.png" becomes "a.png", which is
                // relative to the images folder.
                if (token.kind == Token::text && token.value.starts_with("tests/data/"))
                    picture.file = token.value.substr(11);
                if (token.value == "QRData::new") {
                    // The cursor is put on the QRData::new just found; seek matches it at once and
                    // steps past it, to where bill() starts.
                    position_ = i;
                    seek("QRData::new");
                    picture.bills.push_back(bill());
                    // bill() leaves the cursor after its closing parenthesis. One is taken off
                    // because the loop adds it again, so no token is missed or read twice.
                    i = position_ - 1;
                } else if (token.kind == Token::word && helpers.count(token.value)) {
                    // Adds a copy at the place where the helper is named, so written-out bills and
                    // helpers keep their common order, and a helper named twice counts as two
                    // bills.
                    picture.bills.push_back(helpers[token.value]);
                }
            }
            pictures.push_back(std::move(picture));
        }
        return pictures;
    }

private:
    // Leaves the cursor on the token after the word, not on the word itself.
    void seek(const std::string& word) {
        while (position_ < tokens_.size() && tokens_[position_].value != word)
            ++position_;
        ++position_;
    }
    // Past the end it gives an empty mark and doesn't move. That mark is static because a
    // reference to it is returned.
    const Token& next() {
        static const Token end{Token::mark, ""};
        return position_ < tokens_.size() ? tokens_[position_++] : end;
    }
    // Does nothing if the mark isn't there, which makes the comma after a last argument optional.
    void skip(const std::string& mark) {
        if (position_ < tokens_.size() && tokens_[position_].value == mark)
            ++position_;
    }
    // "text".to_string()
    std::string text() {
        // A bare literal works too: the four tokens of the conversion are stepped over only when a
        // dot follows.
        const auto value = next().value;
        if (position_ < tokens_.size() && tokens_[position_].value == ".") {
            position_ += 4;  // . to_string ( )
        }
        skip(",");
        return value;
    }
    // Takes either `None,` or `Some("x".to_string()),`. The inner text() ends before the closing
    // parenthesis, which is why that and the comma are skipped here.
    std::optional<std::string> optionalText() {
        if (tokens_[position_].value == "None") {
            ++position_;
            skip(",");
            return std::nullopt;
        }
        position_ += 2;  // Some (
        auto value = text();
        skip(")");
        skip(",");
        return value;
    }
    ExpectedAddress address() {
        position_ += 2;  // Address::new (
        // The braces matter: in a braced list the calls run from left to right, so the five texts
        // land in their own fields. Function arguments in parentheses have no such fixed order.
        ExpectedAddress out{text(), text(), text(), text(), text()};
        skip(")");
        skip(",");
        return out;
    }
    std::optional<ExpectedAddress> optionalAddress() {
        if (tokens_[position_].value == "None") {
            ++position_;
            skip(",");
            return std::nullopt;
        }
        position_ += 2;
        auto value = address();
        skip(")");
        skip(",");
        return value;
    }
    // Expects the cursor right after QRData::new. The fields carry no names in the source, so
    // these reads have to follow its argument order exactly; one changed place would shift all
    // that follow.
    ExpectedBill bill() {
        skip("(");
        ExpectedBill out;
        out.account = text();
        out.creditor = address();
        out.debtor = optionalAddress();
        out.amount = optionalText();
        out.currency = text();
        out.referenceType = text();
        out.reference = optionalText();
        out.message = optionalText();
        out.billInformation = optionalText();
        skip(")");
        return out;
    }

    std::vector<Token> tokens_;
    std::size_t position_ = 0;
};

// Brings both kinds of address to the two-line form of the expectations. Street "Hauptstrasse"
// with number "5" gives line1 "Hauptstrasse 5", and code and town are joined into line2 likewise.
ExpectedAddress addressOf(const PLVAddress& address) {
    // The blank is added even when parts are missing: with neither street nor number, line1 is a
    // single blank and not empty.
    if (const auto* structured = dynamic_cast<const PLVStructuredAddress*>(&address))
        return {"S", address.name, structured->street.value_or("") + " " + structured->buildingNumber.value_or(""),
                structured->postalCode + " " + structured->town, address.country};
    // A cast to a reference throws std::bad_cast, so an address of some third kind ends the test
    // instead of passing as "K".
    const auto& combined = dynamic_cast<const PLVCombinedAddress&>(address);
    return {"K", address.name, combined.addressLine1.value_or(""), combined.addressLine2, address.country};
}

void expectAddress(const ExpectedAddress& actual, const ExpectedAddress& expected) {
    EXPECT_EQ(actual.type, expected.type);
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.line1, expected.line1);
    EXPECT_EQ(actual.line2, expected.line2);
    EXPECT_EQ(actual.country, expected.country);
}

std::string referenceTypeName(QRBillReferenceType type) {
    switch (type) {
    case QRBillReferenceType::QRR: return "QRR";
    case QRBillReferenceType::SCOR: return "SCOR";
    case QRBillReferenceType::NON: return "NON";
    }
    return "";
}

// Picks the bills from the scanned objects, in their order. The result is raw pointers into
// objects that `keep` holds, so the caller must let `keep` live as long as it uses them.
std::vector<const PLVQRBill*> billsIn(const PLVContext& context,
                                      std::vector<std::shared_ptr<const PLVScannerObject>>& keep) {
    keep = context.scannerObjects();
    std::vector<const PLVQRBill*> bills;
    for (const auto& object : keep)
        if (const auto* bill = dynamic_cast<const PLVQRBill*>(object.get()))
            bills.push_back(bill);
    return bills;
}

// The extension alone picks the route: exactly ".pdf" goes to the PDF scan, anything else must
// decode as a picture. A file that doesn't is recorded as a failure, and the context is still
// returned, so the caller needs no null check.
std::shared_ptr<PLVContext> scanFile(const fs::path& path) {
    const auto text = readText(path);
    const Data bytes(text.begin(), text.end());
    auto context = std::make_shared<PLVContext>(0);
    if (path.extension() == ".pdf") {
        PLVDetector::scanPDF(bytes, context, {});
    } else if (auto image = DecodedImage::fromData(bytes)) {
        PLVDetector::qRCodesFromImage(*image, *context, {});
    } else {
        ADD_FAILURE() << "not a picture: " << path;
    }
    return context;
}

TEST(QRBillConformance, EveryPictureAndPDFYieldsItsListedBills) {
    const auto folder = sampleFolder() / "images";
    if (!fs::exists(folder))
        GTEST_SKIP() << "no sample pictures at " << folder;
    int files = 0, matched = 0, withoutBill = 0, expectations = 0;
    std::vector<std::string> seen;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // The expectation files lie in the same folder as the pictures; only the ".rs" files drive
        // this loop.
        if (entry.path().extension() != ".rs")
            continue;
        const auto source = readText(entry.path());
        const auto pictures = ExpectationReader(tokens(source)).read();
        std::size_t declared = 0;
        // Counts the test marks in the raw text, apart from the tokenizer, so a test the reader
        // overlooked shows up as a difference in number.
        for (std::size_t at = source.find("#[test]"); at != std::string::npos; at = source.find("#[test]", at + 1))
            ++declared;
        EXPECT_EQ(pictures.size(), declared) << entry.path();
        ++expectations;
        for (const auto& picture : pictures) {
            SCOPED_TRACE(picture.test + " " + picture.file);
            ASSERT_FALSE(picture.file.empty());
            seen.push_back(picture.file);
            ++files;
            const auto context = scanFile(folder / picture.file);
            EXPECT_EQ(context->state(), PLVContextState::finished);
            // Declared before `bills` and in the same scope, as it keeps the bills alive during
            // the comparison.
            std::vector<std::shared_ptr<const PLVScannerObject>> keep;
            const auto bills = billsIn(*context, keep);
            // An ASSERT, because the loop below uses one index for both lists.
            ASSERT_EQ(bills.size(), picture.bills.size());
            // The count of results recorded so far. If it is unchanged after the loop, all fields
            // of this picture agreed; a wrong state reported above is already in it and doesn't
            // affect `matched`.
            const int failuresBefore = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
            for (std::size_t i = 0; i < bills.size(); ++i) {
                const auto& bill = *bills[i];
                const auto& expected = picture.bills[i];
                EXPECT_EQ(bill.accountNumber, expected.account);
                expectAddress(addressOf(*bill.creditor), expected.creditor);
                // Stops here on a difference, since the next step dereferences both debtors when
                // one is expected.
                ASSERT_EQ(bill.ultimateDebtor != nullptr, expected.debtor.has_value());
                if (expected.debtor)
                    expectAddress(addressOf(*bill.ultimateDebtor), *expected.debtor);
                // Bills hold hundredths: "25.90" times 100 is compared with 2590.
                if (expected.amount)
                    EXPECT_EQ(bill.amount, *Decimal::parse(*expected.amount) * Decimal(100));
                else
                    EXPECT_EQ(bill.amount, std::nullopt);
                EXPECT_EQ(bill.currency, expected.currency);
                EXPECT_EQ(referenceTypeName(bill.referenceType), expected.referenceType);
                EXPECT_EQ(bill.reference, expected.reference);
                EXPECT_EQ(bill.unstructuredMessage, expected.message);
                EXPECT_EQ(bill.billInformation, expected.billInformation);
            }
            if (::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() == failuresBefore) {
                ++matched;
                withoutBill += picture.bills.empty() ? 1 : 0;
            }
        }
    }
    // A folder without any expectation file must not pass by having compared nothing.
    ASSERT_GT(expectations, 0);
    // Every picture and PDF of the folder is listed by some expectation, or is its PDF twin.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".rs")
            continue;
        // Includes the subfolder, so a file in one is found only if its expectation names it with
        // that subfolder.
        const auto relative = fs::relative(entry.path(), folder).string();
        EXPECT_NE(std::find(seen.begin(), seen.end(), relative), seen.end()) << relative << " has no expectation";
    }
    std::cout << "[ figures  ] sample pictures and PDFs as listed: " << matched << " of " << files << " ("
              << withoutBill << " of them hold no bill)\n";
}

} // namespace
} // namespace hvk
