/*
 * Turns the text of a Swiss QR bill into a checked bill, or into a refusal that names the first
 * broken rule and, where one applies, its line and field. parseQRBill splits the text into lines,
 * checks it as a whole, then checks the fixed lines, the account, the parties, the amount, the
 * reference and the additional texts. Later steps lean on earlier ones: counting characters needs
 * valid UTF-8, and the reference check needs the account number. The lines are views into the
 * payload, while the finished bill owns its strings.
 */
#include "qrbill/QRBillParser.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

namespace {

// The elements up to the trailer must be there even when empty. Bill information and two
// alternative schemes may follow, which makes 34. Both figures must agree with the numbers in
// `Element`.
constexpr std::size_t requiredElements = 31;
constexpr std::size_t maxElements = 34;
constexpr std::size_t maxPayloadCharacters = 997;

// One UTF-8 sequence at `at`; none for a malformed, overlong or surrogate sequence.
std::optional<char32_t> nextCodePoint(std::string_view text, std::size_t& at) {
    // `at` must lie inside the text. It moves past the sequence only on success and stays where it
    // was on failure.
    const auto lead = static_cast<unsigned char>(text[at]);
    int length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else {
        return std::nullopt;
    }
    if (text.size() - at < static_cast<std::size_t>(length))
        return std::nullopt;
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        // Each further byte adds six bits. For the euro sign, E2 82 AC, the value goes from 0x2 to
        // 0x82 to 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    // The smallest value that needs each length, indexed by the length. C0 80 decodes to 0, below
    // the 0x80 for two bytes, and is refused as overlong.
    constexpr std::array<char32_t, 5> smallest{0, 0, 0x80, 0x800, 0x10000};
    if (value < smallest[static_cast<std::size_t>(length)] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    at += static_cast<std::size_t>(length);
    return value;
}

// Basic Latin, Latin-1 Supplement, Latin Extended-A, the four Romanian letters with comma and
// the euro sign: the character set of the payload.
bool isPermitted(char32_t c) {
    // The gaps keep out control characters: a tab or 0x7F to 0x9F is refused. Line ends never get
    // here, because the text is split at them first.
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0x17F) || (c >= 0x218 && c <= 0x21B) || c == 0x20AC;
}

bool isValidUTF8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();)
        if (!nextCodePoint(text, at))
            return false;
    return true;
}

// Call only on valid UTF-8.
std::size_t characterCount(std::string_view text) {
    // A malformed sequence would not move `at`, and the loop would not end; this is why the text
    // must be valid.
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count)
        (void)nextCodePoint(text, at);
    return count;
}

// Needs valid UTF-8, as the result of nextCodePoint is used without a check.
bool allPermitted(std::string_view text) {
    for (std::size_t at = 0; at < text.size();)
        if (!isPermitted(*nextCodePoint(text, at)))
            return false;
    return true;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }

// True for empty text, so callers that need at least one digit must check the length themselves.
bool allDigits(std::string_view text) {
    for (char c : text)
        if (!isDigit(c))
            return false;
    return true;
}

// Accepts CR, LF and CR LF as line ends, and keeps empty lines, since an element is known by its
// position alone. "A\r\n\nB\n" gives "A", "" and "B". The result has at least one element, even
// for an empty payload, so front() may be used on it.
std::vector<std::string_view> splitElements(std::string_view payload) {
    std::vector<std::string_view> elements;
    std::size_t start = 0;
    for (std::size_t i = 0; i < payload.size(); ++i) {
        if (payload[i] != '\r' && payload[i] != '\n')
            continue;
        elements.push_back(payload.substr(start, i - start));
        // Skips the LF of a pair; otherwise each CR LF would add an empty element and shift all
        // later numbers.
        if (payload[i] == '\r' && i + 1 < payload.size() && payload[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // A final line end closes the last element and opens none.
    if (start < payload.size() || elements.empty())
        elements.push_back(payload.substr(start));
    return elements;
}

// An empty element means an absent value, which the bill shows as an empty optional and not as an
// empty string.
std::optional<std::string> nonEmpty(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    return std::string(text);
}

struct Field {
    const char* name;
    // Counted in code points, not bytes: "Zürich" is six characters in seven bytes.
    std::size_t maxCharacters;
};

// Element numbers (from 1) and names in payload order.
enum Element : int {
    // Each party takes seven elements, so the creditor starts at 5, the ultimate creditor at 12
    // and the ultimate debtor at 21. That puts the amount at 19, the currency at 20, the reference
    // type at 28 and the trailer at 31. PLVDetector::classify writes the currency's number as a
    // plain 20, so it must change along with this list.
    qrType = 1, versionElement, coding, iban, creditorStart,
    ultimateCreditorStart = creditorStart + 7, amountElement = ultimateCreditorStart + 7, currencyElement,
    ultimateDebtorStart, referenceTypeElement = ultimateDebtorStart + 7, referenceElement, messageElement,
    trailerElement, billInformationElement, alternativeScheme1, alternativeScheme2
};

// Gives access to elements by their number from 1. It copies the list but not the text, so the
// payload must outlive it.
class Reader {
public:
    explicit Reader(std::vector<std::string_view> elements)
        : elements_(std::move(elements)) {}

    // An element past the end reads as empty. That lets the optional last lines be left out, and
    // lets the version be checked before the number of elements is known to be right.
    std::string_view at(int element) const {
        const auto index = static_cast<std::size_t>(element - 1);
        return index < elements_.size() ? elements_[index] : std::string_view{};
    }

    std::optional<QRBillRefusal> checkLength(int element, const char* field, std::size_t maxCharacters) const {
        if (characterCount(at(element)) > maxCharacters)
            return QRBillRefusal{QRBillRule::fieldLength, element, field};
        return std::nullopt;
    }

    // Seven elements from `start`; all empty is no party (allowed only when `optional`).
    std::variant<std::shared_ptr<const PLVAddress>, QRBillRefusal> address(int start, const std::string& party,
                                                                          bool optional) const {
        bool empty = true;
        for (int i = 0; i < 7; ++i)
            empty = empty && at(start + i).empty();
        // A null pointer stands for no party. A single filled element is enough to make the whole
        // address subject to the checks, and an empty creditor fails at its type.
        if (empty && optional)
            return std::shared_ptr<const PLVAddress>{};
        const auto name = [&](const char* suffix) { return party + "." + suffix; };
        const auto type = at(start);
        if (type != "S" && type != "K")
            return QRBillRefusal{QRBillRule::addressType, start, name("AdrTp")};
        const bool structured = type == "S";
        // The names and limits for the six elements after the type, in payload order. The third
        // one depends on the type: a building number of up to 16 characters, or a second address
        // line of up to 70.
        const std::array<Field, 6> fields{{{"Name", 70},
                                           {structured ? "StrtNmOrAdrLine1" : "AdrLine1", 70},
                                           {structured ? "BldgNbOrAdrLine2" : "AdrLine2", structured ? 16u : 70u},
                                           {"PstCd", 16},
                                           {"TwnNm", 35},
                                           {"Ctry", 2}}};
        // Lengths come before content, so a country of three letters is refused for its length and
        // not as a bad country. The same goes for an overlong town in a combined address, where
        // any town is refused.
        for (int i = 0; i < 6; ++i)
            if (auto refusal = checkLength(start + 1 + i, name(fields[static_cast<std::size_t>(i)].name).c_str(),
                                           fields[static_cast<std::size_t>(i)].maxCharacters))
                return *refusal;
        if (at(start + 1).empty())
            return QRBillRefusal{QRBillRule::addressName, start + 1, name("Name")};
        const auto country = at(start + 6);
        // Shared by both address types and called after their own checks, so a missing town is
        // reported before a bad country. Lower case is refused: "CH" passes and "ch" does not.
        const auto checkCountry = [&]() -> std::optional<QRBillRefusal> {
            if (country.size() != 2 || !isUpper(country[0]) || !isUpper(country[1]))
                return QRBillRefusal{QRBillRule::addressCountry, start + 6, name("Ctry")};
            return std::nullopt;
        };
        if (structured) {
            if (at(start + 4).empty())
                return QRBillRefusal{QRBillRule::addressPostalCode, start + 4, name("PstCd")};
            if (at(start + 5).empty())
                return QRBillRefusal{QRBillRule::addressTown, start + 5, name("TwnNm")};
            if (auto refusal = checkCountry())
                return *refusal;
            // Street and building number may be missing; postal code and town have been checked
            // above.
            auto result = std::make_shared<PLVStructuredAddress>();
            result->name = std::string(at(start + 1));
            result->street = nonEmpty(at(start + 2));
            result->buildingNumber = nonEmpty(at(start + 3));
            result->postalCode = std::string(at(start + 4));
            result->town = std::string(at(start + 5));
            result->country = std::string(country);
            return std::shared_ptr<const PLVAddress>(std::move(result));
        }
        // A combined address has its postal code and town within the second line. So that line
        // must be filled, while the separate elements for both must be empty.
        if (at(start + 3).empty())
            return QRBillRefusal{QRBillRule::addressLine2, start + 3, name("AdrLine2")};
        if (!at(start + 4).empty())
            return QRBillRefusal{QRBillRule::addressPostalCode, start + 4, name("PstCd")};
        if (!at(start + 5).empty())
            return QRBillRefusal{QRBillRule::addressTown, start + 5, name("TwnNm")};
        if (auto refusal = checkCountry())
            return *refusal;
        auto result = std::make_shared<PLVCombinedAddress>();
        result->name = std::string(at(start + 1));
        result->addressLine1 = nonEmpty(at(start + 2));
        result->addressLine2 = std::string(at(start + 3));
        result->country = std::string(country);
        return std::shared_ptr<const PLVAddress>(std::move(result));
    }

private:
    std::vector<std::string_view> elements_;
};

// Wants 21 characters without spaces: the country, two check digits and five digits that isQRIID
// reads later, then twelve digits or capitals. The form is checked before the check digits, so
// that a badly shaped account is reported as such.
std::optional<QRBillRefusal> checkAccount(std::string_view account) {
    if (account.size() != 21 || !(account.starts_with("CH") || account.starts_with("LI")) ||
        !allDigits(account.substr(2, 7)))
        return QRBillRefusal{QRBillRule::accountFormat, iban, "CdtrInf.IBAN"};
    for (char c : account.substr(9))
        if (!isDigit(c) && !isUpper(c))
            return QRBillRefusal{QRBillRule::accountFormat, iban, "CdtrInf.IBAN"};
    if (!hasValidMod97(account))
        return QRBillRefusal{QRBillRule::accountCheckDigits, iban, "CdtrInf.IBAN"};
    return std::nullopt;
}

// The five digits after the check digits decide: 30000 to 31999 mark a QR-IBAN. The digits are
// tested first because stoi would throw on other text.
bool isQRIID(std::string_view account) {
    if (account.size() < 9 || !allDigits(account.substr(4, 5)))
        return false;
    const int iid = std::stoi(std::string(account.substr(4, 5)));
    return iid >= 30000 && iid <= 31999;
}

// Digits, then optionally a point and one or two digits; in hundredths.
std::variant<std::optional<Decimal>, QRBillRefusal> readAmount(std::string_view text) {
    // An empty element is a bill without an amount, which differs from an amount of 0.
    if (text.empty())
        return std::optional<Decimal>{};
    const QRBillRefusal badFormat{QRBillRule::amountFormat, amountElement, "CcyAmt.Amt"};
    // Twelve characters are just enough for 999999999.99. The limit also keeps the sum below far
    // from overflow: twelve digits times 100 fit easily in 64 bits.
    if (text.size() > 12)
        return QRBillRefusal{QRBillRule::fieldLength, amountElement, "CcyAmt.Amt"};
    const auto point = text.find('.');
    const auto whole = text.substr(0, point);
    const auto fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    // Digits are needed on both sides of a point: "5", "5.5" and "5.50" pass, while "5.", ".5" and
    // "5.505" do not. A second point fails because it ends up in the fraction.
    if (whole.empty() || !allDigits(whole) || !allDigits(fraction) ||
        (point != std::string_view::npos && (fraction.empty() || fraction.size() > 2)))
        return badFormat;
    std::uint64_t hundredths = 0;
    for (char c : whole)
        hundredths = hundredths * 10 + static_cast<std::uint64_t>(c - '0');
    hundredths *= 100;
    // The first decimal counts tens of hundredths. "1949.75" goes from 194900 to 194970 and then
    // to 194975, and "1.5" gives 150, the same as "1.50".
    if (!fraction.empty())
        hundredths += static_cast<std::uint64_t>(fraction[0] - '0') * 10;
    if (fraction.size() == 2)
        hundredths += static_cast<std::uint64_t>(fraction[1] - '0');
    // Still needed after the length check, since ten to twelve digits without a point pass that
    // one.
    if (hundredths > 99'999'999'999ull)
        return QRBillRefusal{QRBillRule::amountRange, amountElement, "CcyAmt.Amt"};
    return std::optional<Decimal>{Decimal(hundredths)};
}

// The account and the reference type must fit: a QR-IBAN goes with QRR and nothing else, and QRR
// with nothing but a QR-IBAN. A mismatch is reported on the line of the type, and a fault in the
// reference itself on the line of the reference.
std::optional<QRBillRefusal> checkReference(QRBillReferenceType type, std::string_view reference, bool qrIBAN) {
    constexpr const char* field = "RmtInf.Ref";
    switch (type) {
    case QRBillReferenceType::QRR:
        if (!qrIBAN)
            return QRBillRefusal{QRBillRule::qrReferenceNeedsQRIBAN, referenceTypeElement, "RmtInf.Tp"};
        if (reference.size() != 27 || !allDigits(reference))
            return QRBillRefusal{QRBillRule::qrReference, referenceElement, field};
        // The last digit checks the 26 before it. The length and digit test above must come first,
        // because this line indexes into the text and does arithmetic on its characters.
        if (mod10RecursiveCheckDigit(reference.substr(0, 26)) != reference[26] - '0')
            return QRBillRefusal{QRBillRule::qrReferenceCheckDigit, referenceElement, field};
        return std::nullopt;
    case QRBillReferenceType::SCOR: {
        if (qrIBAN)
            return QRBillRefusal{QRBillRule::qrIBANNeedsQRReference, referenceTypeElement, "RmtInf.Tp"};
        // The length is tested first, so that the third and fourth characters exist when they are
        // read.
        bool shaped = reference.size() >= 5 && reference.size() <= 25 && reference.starts_with("RF") &&
                      isDigit(reference[2]) && isDigit(reference[3]);
        for (std::size_t i = 4; shaped && i < reference.size(); ++i)
            shaped = isDigit(reference[i]) || isUpper(reference[i]);
        if (!shaped)
            return QRBillRefusal{QRBillRule::creditorReference, referenceElement, field};
        if (!hasValidMod97(reference))
            return QRBillRefusal{QRBillRule::creditorReferenceCheckDigits, referenceElement, field};
        return std::nullopt;
    }
    case QRBillReferenceType::NON:
        if (qrIBAN)
            return QRBillRefusal{QRBillRule::qrIBANNeedsQRReference, referenceTypeElement, "RmtInf.Tp"};
        if (!reference.empty())
            return QRBillRefusal{QRBillRule::referenceNotAllowed, referenceElement, field};
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

// The first four characters go to the end, letters count as 10 for A to 35 for Z, and the
// resulting number must leave 1 when divided by 97. The remainder is carried along, as the full
// number would not fit an integer. For "RF741" the text becomes "1RF74" and the remainders are 1,
// 30, 8, 87 and 1, so it is valid.
bool hasValidMod97(std::string_view text) {
    if (text.size() < 5)
        return false;
    const std::string rearranged = std::string(text.substr(4)) + std::string(text.substr(0, 4));
    unsigned remainder = 0;
    for (char c : rearranged) {
        if (isDigit(c)) {
            remainder = (remainder * 10 + static_cast<unsigned>(c - '0')) % 97;
        } else if (isUpper(c)) {
            // A letter stands for two decimal digits, hence the factor 100 where a digit takes 10.
            remainder = (remainder * 100 + static_cast<unsigned>(c - 'A' + 10)) % 97;
        } else {
            return false;
        }
    }
    return remainder == 1;
}

// Each digit is added to the carry, and the last digit of that sum picks the next carry from the
// table. For "21" the carry goes from 0 to 4 to 2, and the check digit is 10 - 2 = 8. The input
// must be digits only, as the sum is used as an index.
int mod10RecursiveCheckDigit(std::string_view digits) {
    static constexpr std::array<int, 10> table{0, 9, 4, 6, 8, 2, 7, 1, 3, 5};
    int carry = 0;
    for (char c : digits)
        carry = table[static_cast<std::size_t>((carry + (c - '0')) % 10)];
    // The outer remainder turns 10 into 0 when the carry ends at 0.
    return (10 - carry) % 10;
}

// Worked out from the account number at each call, so that must be set first, as parseQRBill does
// before it checks the reference.
bool PLVQRBill::hasQRIBAN() const { return isQRIID(accountNumber); }

QRBillParseResult parseQRBill(std::string_view payload) {
    // Some writers put a byte order mark before the header.
    if (payload.starts_with("\xEF\xBB\xBF"))
        payload.remove_prefix(3);
    // Splitting before the UTF-8 check is sound, because CR and LF bytes never occur inside a
    // multi-byte sequence. The header is tested first, so an ordinary code is refused as no bill
    // and not for its encoding.
    auto elements = splitElements(payload);
    if (elements.front() != "SPC")
        return QRBillRefusal{QRBillRule::header, qrType, "Header.QRType"};
    if (!isValidUTF8(payload))
        return QRBillRefusal{QRBillRule::encoding, 0, ""};
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (!allPermitted(elements[i]))
            return QRBillRefusal{QRBillRule::characterSet, static_cast<int>(i + 1), ""};
    // Each line end counts as one character, also CR LF, and one at the very end is not counted.
    // "SPC\r\n0200" comes to 4 + 5 - 1 = 8.
    std::size_t characters = 0;
    for (const auto element : elements)
        characters += characterCount(element) + 1;
    if (characters - 1 > maxPayloadCharacters)
        return QRBillRefusal{QRBillRule::payloadTooLong, 0, ""};
    // Empty elements after the trailer's optional ones say nothing.
    while (elements.size() > requiredElements && elements.back().empty())
        elements.pop_back();

    const Reader reader(elements);
    if (reader.at(versionElement) != "0200")
        return QRBillRefusal{QRBillRule::version, versionElement, "Header.Version"};
    if (reader.at(coding) != "1")
        return QRBillRefusal{QRBillRule::codingType, coding, "Header.Coding"};
    // The number reported is that of the last line present, or 35 for any excess: 12 lines give
    // 12, and 40 give 35.
    if (elements.size() < requiredElements || elements.size() > maxElements)
        return QRBillRefusal{QRBillRule::elementCount, static_cast<int>(std::min(elements.size(), maxElements + 1)), ""};
    if (reader.at(trailerElement) != "EPD")
        return QRBillRefusal{QRBillRule::trailer, trailerElement, "RmtInf.AddInf.Trailer"};

    PLVQRBill bill;
    bill.rawData = std::string(payload);
    bill.version = std::string(reader.at(versionElement));
    bill.codingType = 1;
    const auto account = reader.at(iban);
    if (auto refusal = checkAccount(account))
        return *refusal;
    bill.accountNumber = std::string(account);

    // The creditor is the one party that must be there; the ultimate creditor and the ultimate
    // debtor may be left empty.
    auto creditor = reader.address(creditorStart, "Cdtr", false);
    if (auto* refusal = std::get_if<QRBillRefusal>(&creditor))
        return *refusal;
    bill.creditor = std::get<std::shared_ptr<const PLVAddress>>(creditor);
    auto ultimateCreditor = reader.address(ultimateCreditorStart, "UltmtCdtr", true);
    if (auto* refusal = std::get_if<QRBillRefusal>(&ultimateCreditor))
        return *refusal;
    bill.ultimateCreditor = std::get<std::shared_ptr<const PLVAddress>>(ultimateCreditor);

    auto amount = readAmount(reader.at(amountElement));
    if (auto* refusal = std::get_if<QRBillRefusal>(&amount))
        return *refusal;
    bill.amount = std::get<std::optional<Decimal>>(amount);
    // Only the two currencies of the format are tested here. Which of them the caller accepts is
    // decided in PLVDetector::classify.
    const auto currency = reader.at(currencyElement);
    if (currency != "CHF" && currency != "EUR")
        return QRBillRefusal{QRBillRule::currency, currencyElement, "CcyAmt.Ccy"};
    bill.currency = std::string(currency);

    auto debtor = reader.address(ultimateDebtorStart, "UltmtDbtr", true);
    if (auto* refusal = std::get_if<QRBillRefusal>(&debtor))
        return *refusal;
    bill.ultimateDebtor = std::get<std::shared_ptr<const PLVAddress>>(debtor);

    const auto type = reader.at(referenceTypeElement);
    if (type == "QRR")
        bill.referenceType = QRBillReferenceType::QRR;
    else if (type == "SCOR")
        bill.referenceType = QRBillReferenceType::SCOR;
    else if (type == "NON")
        bill.referenceType = QRBillReferenceType::NON;
    else
        return QRBillRefusal{QRBillRule::referenceType, referenceTypeElement, "RmtInf.Tp"};
    const auto reference = reader.at(referenceElement);
    if (auto refusal = checkReference(bill.referenceType, reference, bill.hasQRIBAN()))
        return *refusal;
    bill.reference = nonEmpty(reference);

    if (auto refusal = reader.checkLength(messageElement, "RmtInf.AddInf.Ustrd", 140))
        return *refusal;
    if (auto refusal = reader.checkLength(billInformationElement, "RmtInf.AddInf.StrdBkgInf", 140))
        return *refusal;
    // The two texts share one limit: 100 and 41 characters pass one by one but are refused
    // together. The separate checks before this one put an overlong text on its own line.
    if (characterCount(reader.at(messageElement)) + characterCount(reader.at(billInformationElement)) > 140)
        return QRBillRefusal{QRBillRule::additionalInformationLength, billInformationElement, "RmtInf.AddInf.StrdBkgInf"};
    bill.unstructuredMessage = nonEmpty(reader.at(messageElement));
    bill.billInformation = nonEmpty(reader.at(billInformationElement));
    // Empty schemes are skipped, so a second scheme without a first ends up at the front of the
    // list.
    for (int element : {alternativeScheme1, alternativeScheme2}) {
        if (auto refusal = reader.checkLength(element, "AltPmtInf.AltPmt", 100))
            return *refusal;
        if (auto scheme = nonEmpty(reader.at(element)))
            bill.alternativeSchemes.push_back(std::move(*scheme));
    }
    return bill;
}

// The switch has no default, so a compiler that warns about unhandled enumerators points out a
// rule added without a name.
std::string_view ruleName(QRBillRule rule) {
    switch (rule) {
    case QRBillRule::header: return "header";
    case QRBillRule::encoding: return "encoding";
    case QRBillRule::characterSet: return "characterSet";
    case QRBillRule::payloadTooLong: return "payloadTooLong";
    case QRBillRule::version: return "version";
    case QRBillRule::codingType: return "codingType";
    case QRBillRule::elementCount: return "elementCount";
    case QRBillRule::trailer: return "trailer";
    case QRBillRule::fieldLength: return "fieldLength";
    case QRBillRule::accountFormat: return "accountFormat";
    case QRBillRule::accountCheckDigits: return "accountCheckDigits";
    case QRBillRule::addressType: return "addressType";
    case QRBillRule::addressName: return "addressName";
    case QRBillRule::addressPostalCode: return "addressPostalCode";
    case QRBillRule::addressTown: return "addressTown";
    case QRBillRule::addressLine2: return "addressLine2";
    case QRBillRule::addressCountry: return "addressCountry";
    case QRBillRule::amountFormat: return "amountFormat";
    case QRBillRule::amountRange: return "amountRange";
    case QRBillRule::currency: return "currency";
    case QRBillRule::currencyNotAccepted: return "currencyNotAccepted";
    case QRBillRule::referenceType: return "referenceType";
    case QRBillRule::qrReference: return "qrReference";
    case QRBillRule::qrReferenceCheckDigit: return "qrReferenceCheckDigit";
    case QRBillRule::creditorReference: return "creditorReference";
    case QRBillRule::creditorReferenceCheckDigits: return "creditorReferenceCheckDigits";
    case QRBillRule::referenceNotAllowed: return "referenceNotAllowed";
    case QRBillRule::qrIBANNeedsQRReference: return "qrIBANNeedsQRReference";
    case QRBillRule::qrReferenceNeedsQRIBAN: return "qrReferenceNeedsQRIBAN";
    case QRBillRule::additionalInformationLength: return "additionalInformationLength";
    }
    return "unknown";
}

std::string QRBillRefusal::description() const {
    std::string what;
    switch (rule) {
    case QRBillRule::header: what = "The code is not a Swiss QR bill (its first line is not \"SPC\")"; break;
    case QRBillRule::encoding: what = "The bill's text is not UTF-8"; break;
    case QRBillRule::characterSet: what = "The bill holds a character outside the permitted Latin set"; break;
    case QRBillRule::payloadTooLong: what = "The bill holds more than 997 characters"; break;
    case QRBillRule::version: what = "The bill's version is not 0200"; break;
    case QRBillRule::codingType: what = "The bill's coding type is not 1"; break;
    case QRBillRule::elementCount: what = "The bill has too few or too many lines"; break;
    case QRBillRule::trailer: what = "The bill's trailer is not \"EPD\""; break;
    case QRBillRule::fieldLength: what = "A field of the bill is longer than permitted"; break;
    case QRBillRule::accountFormat: what = "The account is not a Swiss or Liechtenstein IBAN of 21 characters"; break;
    case QRBillRule::accountCheckDigits: what = "The account's check digits are wrong"; break;
    case QRBillRule::addressType: what = "An address type is not S or K"; break;
    case QRBillRule::addressName: what = "An address has no name"; break;
    case QRBillRule::addressPostalCode: what = "A postal code is missing from a structured address or present in a combined one"; break;
    case QRBillRule::addressTown: what = "A town is missing from a structured address or present in a combined one"; break;
    case QRBillRule::addressLine2: what = "A combined address has no second line"; break;
    case QRBillRule::addressCountry: what = "A country is not a two-letter code"; break;
    case QRBillRule::amountFormat: what = "The amount is not a number with at most two decimals"; break;
    case QRBillRule::amountRange: what = "The amount is above 999999999.99"; break;
    case QRBillRule::currency: what = "The currency is not CHF or EUR"; break;
    case QRBillRule::currencyNotAccepted: what = "The bill's currency is not accepted"; break;
    case QRBillRule::referenceType: what = "The reference type is not QRR, SCOR or NON"; break;
    case QRBillRule::qrReference: what = "The QR reference is not 27 digits"; break;
    case QRBillRule::qrReferenceCheckDigit: what = "The QR reference's check digit is wrong"; break;
    case QRBillRule::creditorReference: what = "The creditor reference is not RF, two digits and up to 21 letters or digits"; break;
    case QRBillRule::creditorReferenceCheckDigits: what = "The creditor reference's check digits are wrong"; break;
    case QRBillRule::referenceNotAllowed: what = "A bill without reference holds a reference"; break;
    case QRBillRule::qrIBANNeedsQRReference: what = "A QR-IBAN needs a QR reference"; break;
    case QRBillRule::qrReferenceNeedsQRIBAN: what = "A QR reference needs a QR-IBAN"; break;
    case QRBillRule::additionalInformationLength: what = "Message and bill information together are longer than 140 characters"; break;
    }
    // Element 0 marks a rule about the payload as a whole, such as its encoding or length, and
    // adds no place. The character set rule has a line but no field.
    if (element > 0)
        what += " (line " + std::to_string(element) + (field.empty() ? "" : ", " + field) + ")";
    return what + ".";
}

} // namespace hvk
