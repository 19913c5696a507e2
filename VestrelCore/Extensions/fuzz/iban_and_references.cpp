// Typed or scanned text through the IBAN, payment-reference and postal-account checks: no crash,
// and the checks agree with each other (a valid IBAN stays valid once normalised, a QR-IBAN is a
// Swiss IBAN, a QR reference passes the modulo-10 rule, case and blanks never matter ...).
#include "FuzzRequire.h"
#include "VestrelCore/Extensions/IbanChecks.h"
#include "VestrelCore/Extensions/IbanTextScanning.h"
#include "VestrelCore/Extensions/PaymentReferenceChecks.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void require(bool condition, const char* what, std::string_view text) {
    hvk::fuzzing::require(condition, "iban_and_references", what, text);
}

// Changes the case byte by byte. The cast to unsigned char is needed because std::toupper and
// std::tolower are undefined for negative values, which bytes from 0x80 up would give where char
// is signed.
std::string asciiCased(std::string_view text, bool upper) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                    : std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Checks how the IBAN functions relate to one another, with no list of expected results. The rules
// for any text come first; an invalid text then leaves early, since the later rules hold for valid
// IBANs alone.
void checkIban(std::string_view text) {
    using namespace hvk;
    const bool valid = isValidIban(text);
    const std::string normalized = normalizedIban(text);
    require(normalized.find(' ') == std::string::npos, "a blank survives normalising", text);
    const bool qr = isQrIban(text), swiss = isSwissIban(text), foreign = isForeignIban(text);
    // Reads as an implication: if the text is a QR-IBAN, it must also be Swiss.
    require(!qr || swiss, "a QR-IBAN is not Swiss", text);
    if (!valid) {
        // The QR-IBAN test is one of form only, so a text of that form is QR and Swiss whatever its
        // check digits; no other invalid text has a kind.
        require(!foreign && swiss == qr, "an invalid IBAN has a kind", text);
        // The country code falls back to "CH" for an invalid text, and that default is pinned
        // here.
        require(ibanCountryCode(text) == "CH", "an invalid IBAN has a country", text);
        return;
    }
    require(isValidIban(normalized), "a valid IBAN is invalid once normalised", text);
    require(normalizedIban(normalized) == normalized, "normalising twice changes the text", text);
    require(!containsNonIbanCharacters(text), "a valid IBAN holds other characters", text);
    // On two bools, != is an exclusive or, so exactly one of the kinds must hold.
    require(swiss != foreign, "a valid IBAN is both or neither Swiss and foreign", text);
    require(swiss == hasSwissCountryPrefix(normalized), "the Swiss prefix disagrees with the kind", text);
    require(!isInvalidAccountNumber(text), "a valid IBAN is an invalid account number", text);
    require(isValidIban(asciiCased(text, false)) && isValidIban(asciiCased(text, true)),
            "case changes validity", text);
}

void checkReferences(std::string_view text) {
    using namespace hvk;
    if (isValidPaymentReference(text))
        require(isValidModulo10Reference(text), "a QR reference fails the modulo-10 rule", text);
    // A text that is empty or made of blanks alone is left out of the case and blank rules, even
    // if the check accepts it.
    if (isValidCreditorReference(text) && text.find_first_not_of(' ') != std::string_view::npos) {
        const std::string spaced = " " + std::string(text) + " ";
        require(isValidCreditorReference(asciiCased(text, false)) &&
                    isValidCreditorReference(asciiCased(text, true)),
                "case changes a creditor reference", text);
        require(isValidCreditorReference(spaced), "blanks change a creditor reference", text);
    }
    const auto postal = normalizedPostalAccount(text);
    // The dashes are counted in the text as typed. The rule runs one way: a result needs exactly
    // two dashes, but two dashes do not promise a result.
    require(!postal || std::count(text.begin(), text.end(), '-') == 2,
            "a postal account without exactly two dashes normalises", text);
    if (isValidPostalAccount(text))
        require(postal.has_value(), "a valid postal account does not normalise", text);
    (void)formattedPostalAccount(text);
}

// Decodes the text one code point at a time and compares each step with the helpers that count and
// locate characters. The tail still to be decoded shrinks while the character index grows, so the
// bytes consumed are the text's size less the tail's.
void checkScanning(std::string_view text) {
    using namespace hvk::detail;
    const auto count = countCharacters(text);
    std::size_t characters = 0;
    for (std::string_view rest = text; !rest.empty(); ++characters) {
        const auto point = decodeCodePoint(rest);
        if (!point) {
            // A single malformed code point must leave the whole text without a count. The walk
            // ends here, so the offset and scan checks below apply to well-formed text.
            require(!count, "a malformed text has a character count", text);
            return;
        }
        // Must hold before the prefix is removed: a size of 0 would loop forever, and one beyond
        // the tail would make remove_prefix undefined.
        require(point->size >= 1 && point->size <= rest.size(), "a code point overruns the text", text);
        // For a two-byte letter followed by "1", character 0 starts at byte 0 and character 1 at
        // byte 2.
        require(byteOffsetOfCharacter(text, characters) == text.size() - rest.size(),
                "the byte offset of a character is wrong", text);
        (void)isNumberCharacter(point->value);
        (void)asciiUpperCaseOf(point->value);
        rest.remove_prefix(point->size);
    }
    require(count && *count == characters, "the character count is wrong", text);
    // Asks for one index beyond the end position, which must be held at the text's size.
    require(byteOffsetOfCharacter(text, characters + 1) == text.size(), "an offset past the end", text);
    IbanCharacters scanned;
    if (scanned.read(text) && !scanned.tooLong())
        require(scanned.view().size() <= IbanCharacters::capacity, "the scan overran its buffer", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The three checks are independent: an early return in one, as for an invalid IBAN, still lets
    // the others see the same text.
    checkIban(text);
    checkReferences(text);
    checkScanning(text);
    return 0;
}
