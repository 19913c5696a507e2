/*
 * Normalises account texts and sorts them into valid, Swiss, foreign and QR-form IBANs. The IBAN
 * checks read the text into `detail::IbanCharacters`, stop if the read fails or the text is too
 * long, and then test the resulting view against the country's length, the mod 97 check digits or
 * the QR form. The QR test looks at the form alone, so it can accept a text that `isValidIban`
 * refuses.
 */
#include "VestrelCore/Extensions/IbanChecks.h"

#include "VestrelCore/Extensions/BindingHelpers.h"
#include "VestrelCore/Extensions/IbanTextScanning.h"
#include "VestrelCore/Extensions/PaymentReferenceChecks.h"

namespace hvk {

namespace {

// clang-format off
constexpr IbanCountryLength ibanCountryLengths[] = {
    {"AL", 28}, {"AD", 24}, {"AT", 20}, {"AZ", 28}, {"BH", 22}, {"BY", 28}, {"BE", 16}, {"BA", 20}, {"BR", 29}, {"BG", 22},
    {"CR", 22}, {"HR", 21}, {"CY", 28}, {"CZ", 24}, {"DK", 18}, {"DO", 28}, {"EG", 29}, {"SV", 28}, {"EE", 20}, {"FO", 18},
    {"FI", 18}, {"FR", 27}, {"GE", 22}, {"DE", 22}, {"GI", 23}, {"GR", 27}, {"GL", 18}, {"GT", 28}, {"VA", 22}, {"HU", 28},
    {"IS", 26}, {"IQ", 23}, {"IE", 22}, {"IL", 23}, {"IT", 27}, {"JO", 30}, {"KZ", 20}, {"XK", 20}, {"KW", 30}, {"LV", 21},
    {"LB", 28}, {"LI", 21}, {"LT", 20}, {"LU", 20}, {"MK", 19}, {"MT", 31}, {"MR", 27}, {"MU", 30}, {"MC", 27}, {"MD", 24},
    {"ME", 22}, {"NL", 18}, {"NO", 15}, {"PK", 24}, {"PS", 29}, {"PL", 28}, {"PT", 25}, {"QA", 29}, {"RO", 24}, {"LC", 32},
    {"SM", 27}, {"ST", 25}, {"SA", 24}, {"RS", 22}, {"SC", 31}, {"SK", 24}, {"SI", 19}, {"ES", 24}, {"SE", 24}, {"CH", 21},
    {"TL", 23}, {"TN", 24}, {"TR", 26}, {"UA", 29}, {"AE", 23}, {"GB", 22}, {"VG", 24}, {"DZ", 26}, {"AO", 25}, {"BJ", 28},
    {"BF", 28}, {"BI", 16}, {"CM", 27}, {"CV", 25}, {"CF", 27}, {"TD", 27}, {"KM", 27}, {"CG", 27}, {"DJ", 27}, {"GQ", 27},
    {"GA", 27}, {"GW", 25}, {"HN", 28}, {"IR", 26}, {"CI", 28}, {"MG", 27}, {"ML", 28}, {"MA", 28}, {"MZ", 25}, {"NI", 32},
    {"NE", 28}, {"SN", 28}, {"TG", 28},
};
// clang-format on

constexpr int qrInstitutionIdFirst = 30000;
constexpr int qrInstitutionIdLast = 31999;
// Equals the CH and LI entries above, the two countries the QR form is limited to.
constexpr std::size_t qrIbanLength = 21;

// `iban` is normalised and holds only A-Z and 0-9.
bool hasIbanLengthAndCheckDigits(std::string_view iban) {
    if (iban.size() < 2)
        return false;
    // A country missing from the table gives no length and so no valid IBAN. The length is
    // compared first: a DE text needs 22 characters before its check digits are looked at.
    const auto expected = ibanLengthByCountry().length(iban.substr(0, 2));
    return expected && static_cast<std::size_t>(*expected) == iban.size() &&
           detail::hasMod97CheckDigits(iban);
}

bool readValidIban(std::string_view text, detail::IbanCharacters& characters) {
    // The order matters: the view is used after the read has succeeded and the text is known not
    // to be too long.
    return characters.read(text) && !characters.tooLong() && hasIbanLengthAndCheckDigits(characters.view());
}

bool isSwissCountry(std::string_view iban) {
    return iban.starts_with("CH") || iban.starts_with("LI");
}

// Form only: the check digits are left to the IBAN check, which callers that need a valid account run.
bool hasQrIbanForm(std::string_view iban) {
    if (iban.size() != qrIbanLength || !isSwissCountry(iban))
        return false;
    // Takes the five characters after the country code and check digits. "31999" builds up as 3,
    // 31, 319, 3199, 31999 and is in range; "32000" is not. Five digits cannot overflow an int.
    int institutionId = 0;
    for (const char c : iban.substr(4, 5)) {
        if (!detail::isAsciiDigit(c))
            return false;
        institutionId = institutionId * 10 + (c - '0');
    }
    return institutionId >= qrInstitutionIdFirst && institutionId <= qrInstitutionIdLast;
}

} // namespace

IbanLengthTable::IbanLengthTable() {
    // The two letters index the grid from 'A', so CH stores 21 at [2][7]. Codes in the list must
    // be two upper-case ASCII letters, and the largest length there, 32, fits an unsigned char.
    for (const auto& [code, length] : ibanCountryLengths)
        lengths_[code[0] - 'A'][code[1] - 'A'] = static_cast<unsigned char>(length);
}

std::optional<int> IbanLengthTable::length(std::string_view countryCode) const {
    // Guards the index below, since a character outside A-Z would point outside the grid.
    if (countryCode.size() != 2 || !detail::isAsciiUpper(countryCode[0]) ||
        !detail::isAsciiUpper(countryCode[1]))
        return std::nullopt;
    // A stored 0 stands for a country without an entry.
    const int length = lengths_[countryCode[0] - 'A'][countryCode[1] - 'A'];
    return length == 0 ? std::nullopt : std::optional<int>(length);
}

std::span<const IbanCountryLength> IbanLengthTable::entries() const {
    return ibanCountryLengths;
}

const IbanLengthTable& ibanLengthByCountry() {
    static const IbanLengthTable table;
    return table;
}

std::string normalizedIban(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    // "ch93 0076" becomes "CH930076". The space is the one character dropped; tabs and punctuation
    // stay in the result.
    while (!text.empty()) {
        const char c = text.front();
        if (static_cast<unsigned char>(c) < 0x80) {
            if (c >= 'a' && c <= 'z')
                result += static_cast<char>(c - 'a' + 'A');
            else if (c != ' ')
                result += c;
            text.remove_prefix(1);
            continue;
        }
        // An upper-case form in ASCII is preferred, so "ı" becomes "I". A byte that does not
        // decode is copied alone with size 1, which keeps the loop moving forward.
        const auto decoded = detail::decodeCodePoint(text);
        const std::size_t size = decoded ? decoded->size : 1;
        const auto upper = decoded ? detail::asciiUpperCaseOf(decoded->value) : std::string_view{};
        if (!upper.empty())
            result += upper;
        else if (decoded)
            result += uppercasedText(text.substr(0, size)); // the account field shows this text
        else
            result += text.substr(0, size);
        text.remove_prefix(size);
    }
    return result;
}

bool containsNonIbanCharacters(std::string_view text) {
    detail::IbanCharacters characters;
    return !characters.read(text);
}

bool isValidIban(std::string_view text) {
    detail::IbanCharacters characters;
    return readValidIban(text, characters);
}

bool isQrIban(std::string_view text) {
    detail::IbanCharacters characters;
    return characters.read(text) && !characters.tooLong() && hasQrIbanForm(characters.view());
}

bool hasSwissCountryPrefix(std::string_view text) {
    // Only the first two upper-case letters matter; "lı" upper-cases to "LI" as well.
    char prefix[2]{};
    std::size_t size = 0;
    while (size < 2 && !text.empty()) {
        const auto decoded = detail::decodeCodePoint(text);
        if (!decoded)
            return false;
        const char ascii[1] = {static_cast<char>(decoded->value)};
        // The narrowed character is used just for values below 0x80, where the cast loses nothing.
        std::string_view upper =
            decoded->value < 0x80 ? std::string_view(ascii, 1) : detail::asciiUpperCaseOf(decoded->value);
        if (upper.empty())
            return false;
        // One code point may yield several letters, so it can fill both places; letters beyond the
        // second are ignored.
        for (const char c : upper)
            if (size < 2)
                prefix[size++] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        text.remove_prefix(decoded->size);
    }
    return size == 2 && isSwissCountry(std::string_view(prefix, 2));
}

bool isForeignIban(std::string_view text) {
    detail::IbanCharacters characters;
    // LI counts as Swiss here, so a valid LI account is not foreign.
    return readValidIban(text, characters) && !isSwissCountry(characters.view());
}

bool isSwissIban(std::string_view text) {
    detail::IbanCharacters characters;
    if (!characters.read(text) || characters.tooLong())
        return false;
    const auto iban = characters.view();
    // The QR form is accepted without a look at the check digits; other CH and LI texts must pass
    // the length and mod 97 tests.
    return hasQrIbanForm(iban) || (isSwissCountry(iban) && hasIbanLengthAndCheckDigits(iban));
}

std::string ibanCountryCode(std::string_view text) {
    // A text that is not a valid IBAN, an empty one included, reports "CH".
    if (!isValidIban(text))
        return "CH";
    // Blanks are allowed anywhere in an IBAN, so the code is the first two characters that are not.
    std::string code;
    for (int taken = 0; taken < 2 && !text.empty();) {
        const auto decoded = detail::decodeCodePoint(text);
        const std::size_t size = decoded ? decoded->size : 1;
        // A blank does not count toward the two, so a valid IBAN typed as "D E89..." gives "DE".
        // Characters are copied as typed, without upper-casing.
        if (text.front() != ' ') {
            code += text.substr(0, size);
            ++taken;
        }
        text.remove_prefix(size);
    }
    return code;
}

bool isInvalidAccountNumber(std::string_view text) {
    // Both checks must refuse the text, so a postal account that is no IBAN still passes as a
    // valid number.
    return !isValidPostalAccount(text) && !isValidIban(text);
}

} // namespace hvk
