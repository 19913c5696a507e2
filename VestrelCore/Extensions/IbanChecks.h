#pragma once
// Whether a typed or scanned text is an IBAN, a Swiss or Liechtenstein QR-IBAN, and which
// country it belongs to. Every check takes the text as typed: lower case and blanks are fine.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace hvk {

struct IbanCountryLength {
    std::string_view countryCode;
    int length;
};

/// The exact IBAN length of every country that has IBANs; a country it lacks has no valid IBAN.
class IbanLengthTable {
public:
    IbanLengthTable();

    /// The length for an upper-case two-letter code; absent for any other text.
    std::optional<int> length(std::string_view countryCode) const;
    /// The pairs in the order of the list the table is built from.
    std::span<const IbanCountryLength> entries() const;
    std::size_t size() const { return entries().size(); }

private:
    unsigned char lengths_[26][26]{};
};

/// Built once, on first use.
const IbanLengthTable& ibanLengthByCountry();

/// Upper-cased, with every blank (U+0020 only) removed.
std::string normalizedIban(std::string_view text);
/// True when, once upper-cased, the text holds something other than A-Z, 0-9 and blanks.
bool containsNonIbanCharacters(std::string_view text);

/// Known country, that country's exact length, and the mod-97 check digits.
bool isValidIban(std::string_view text);
/// A CH or LI text of 21 IBAN characters whose institution identifier (positions 5-9) lies in
/// 30000-31999. A test of form: the check digits are not verified, callers that need a valid
/// account also run `isValidIban`.
bool isQrIban(std::string_view text);

/// The upper-cased text starts with "CH" or "LI".
bool hasSwissCountryPrefix(std::string_view text);
/// A valid IBAN of a country other than CH and LI.
bool isForeignIban(std::string_view text);
/// A valid IBAN of CH or LI, or a text of QR-IBAN form (whatever its check digits).
bool isSwissIban(std::string_view text);

/// The first two letters as typed (case kept) of a valid IBAN; "CH" for anything else.
std::string ibanCountryCode(std::string_view text);

/// Neither a valid IBAN nor a postal account with a correct check digit.
bool isInvalidAccountNumber(std::string_view text);

} // namespace hvk
