#pragma once
// The Swiss QR-bill payload (version 0200, coding type 1) read element by element; a payload
// that breaks a rule is refused with that rule and the element that broke it.
#include "qrbill/QRBill.h"

#include <string>
#include <string_view>
#include <variant>

namespace hvk {

enum class QRBillRule {
    header,                      // the first element is not "SPC"
    encoding,                    // the payload is not UTF-8
    characterSet,                // a character outside the permitted Latin set
    payloadTooLong,              // more than 997 characters
    version,                     // not "0200"
    codingType,                  // not "1"
    elementCount,                // fewer than 31 or more than 34 elements
    trailer,                     // element 31 is not "EPD"
    fieldLength,                 // an element longer than its maximum
    accountFormat,               // not 21 characters, CH or LI, digits and capitals
    accountCheckDigits,          // IBAN check digits (modulo 97) wrong
    addressType,                 // not "S" or "K"
    addressName,                 // no name
    addressPostalCode,           // missing in type S, present in type K
    addressTown,                 // missing in type S, present in type K
    addressLine2,                // missing in type K
    addressCountry,              // not a two-letter code
    amountFormat,                // not digits with at most two decimals after a point
    amountRange,                 // above 999999999.99
    currency,                    // not CHF or EUR
    currencyNotAccepted,         // valid, but not among the detector's accepted currencies
    referenceType,               // not QRR, SCOR or NON
    qrReference,                 // QRR: not 27 digits
    qrReferenceCheckDigit,       // QRR: modulo 10 recursive check digit wrong
    creditorReference,           // SCOR: not RF, two digits and 1 to 21 letters or digits
    creditorReferenceCheckDigits,// SCOR: modulo 97 check wrong
    referenceNotAllowed,         // NON with a reference
    qrIBANNeedsQRReference,      // a QR-IBAN with SCOR or NON
    qrReferenceNeedsQRIBAN,      // QRR with an ordinary IBAN
    additionalInformationLength, // message and bill information together above 140 characters
};

struct QRBillRefusal {
    QRBillRule rule = QRBillRule::header;
    /// The element (from 1) that broke the rule; 0 for the payload as a whole.
    int element = 0;
    /// The element's name, as the guidelines name it ("Cdtr.PstCd"); empty for the payload.
    std::string field;
    /// A short English sentence for logs and error pages.
    std::string description() const;
    bool operator==(const QRBillRefusal&) const = default;
};

std::string_view ruleName(QRBillRule rule);

using QRBillParseResult = std::variant<PLVQRBill, QRBillRefusal>;

/// Lines may end in CR LF, LF or CR; a final line end and empty elements after the trailer's
/// optional ones are accepted.
QRBillParseResult parseQRBill(std::string_view payload);

/// ISO 7064 modulo 97-10 over an IBAN or creditor reference (first four characters moved to
/// the end, letters as 10 to 35): true when the remainder is 1.
bool hasValidMod97(std::string_view text);
/// The modulo 10 recursive check digit over `digits` (digits only).
int mod10RecursiveCheckDigit(std::string_view digits);

} // namespace hvk
