#pragma once
// What the QR-bill detector finds: `PLVScannerObject` and its two kinds, `PLVQRBill` (a Swiss QR
// bill whose payload passed every rule) and `PLVQRCode` (any other QR code), with the bill's
// addresses in their two forms.
#include "foundation/Decimal.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct QRBillRefusal;

/// A party of a bill: the name and the two-letter country code are always given.
struct PLVAddress {
    virtual ~PLVAddress() = default;
    std::string name;
    std::string country;
};

/// Address type "S": street and building number may be missing, postal code and town may not.
struct PLVStructuredAddress final : PLVAddress {
    std::optional<std::string> street;
    std::optional<std::string> buildingNumber;
    std::string postalCode;
    std::string town;
};

/// Address type "K": two free lines, the second holding postal code and town.
struct PLVCombinedAddress final : PLVAddress {
    std::optional<std::string> addressLine1;
    std::string addressLine2;
};

struct PLVScannerObject {
    virtual ~PLVScannerObject() = default;
    /// The code's text as it was read.
    std::string rawData;
};

enum class QRBillReferenceType { QRR, SCOR, NON };

struct PLVQRBill final : PLVScannerObject {
    std::string version;
    int codingType = 1;
    /// The IBAN or QR-IBAN, 21 characters without spaces.
    std::string accountNumber;
    std::shared_ptr<const PLVAddress> creditor;
    std::shared_ptr<const PLVAddress> ultimateCreditor;
    std::shared_ptr<const PLVAddress> ultimateDebtor;
    /// In hundredths of the currency unit (25.90 is 2590); none when the bill leaves it open.
    std::optional<Decimal> amount;
    std::string currency;
    QRBillReferenceType referenceType = QRBillReferenceType::NON;
    std::optional<std::string> reference;
    /// The payload carries no clearing number; it stays empty.
    std::optional<std::string> clearingNumber;
    std::optional<std::string> unstructuredMessage;
    std::optional<std::string> billInformation;
    /// Up to two, in payload order; empty ones are left out.
    std::vector<std::string> alternativeSchemes;

    /// Whether `accountNumber` is a QR-IBAN (institution id 30000 to 31999).
    bool hasQRIBAN() const;
};

struct PLVQRCode final : PLVScannerObject {
    /// Why the code is no bill: its first line is not "SPC", or the bill broke a rule.
    std::shared_ptr<const QRBillRefusal> billRefusal;
};

} // namespace hvk
