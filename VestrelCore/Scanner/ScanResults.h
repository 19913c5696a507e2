#pragma once
// What the code scanner reports: a Swiss QR bill as `ScannedPayslip` (already in the form the
// payment entry uses), any other QR code as `ScannedQRCode`, the failures and the progress of a
// file scan, and the file kinds the app accepts for scanning.
#include "VestrelCore/Models/Address.h"
#include "foundation/Decimal.h"
#include "json/Coding.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace hvk {

struct PLVAddress;
struct PLVQRBill;

/// The parties of a bill, each address already split into street, number, postcode and town.
struct ScannedQRBillData {
    struct Info {
        std::string name;
        std::optional<std::string> street;
        std::optional<std::string> number;
        std::optional<std::string> zipCode;
        std::optional<std::string> city;
        std::optional<std::string> country;
        bool hasCombinedAddress = false;

        /// None without address.
        static std::optional<Info> from(const PLVAddress* address);

        friend bool operator==(const Info&, const Info&) = default;
        static constexpr auto codingKeys = json::keys(
            json::key("name", &Info::name), json::key("street", &Info::street), json::key("number", &Info::number),
            json::key("zipCode", &Info::zipCode), json::key("city", &Info::city),
            json::key("country", &Info::country), json::key("hasCombinedAddress", &Info::hasCombinedAddress));
    };

    std::optional<std::string> version;
    std::optional<Info> creditor;
    std::optional<Info> ultimateCreditor;
    std::optional<Info> ultimateDebtor;
    std::optional<std::string> unstructuredMessage;
    std::optional<std::string> billInformation;

    ScannedQRBillData() = default;
    /// Every part absent without bill.
    explicit ScannedQRBillData(const PLVQRBill* bill);

    friend bool operator==(const ScannedQRBillData&, const ScannedQRBillData&) = default;
    static constexpr auto codingKeys = json::keys(
        json::key("version", &ScannedQRBillData::version), json::key("creditor", &ScannedQRBillData::creditor),
        json::key("ultimateCreditor", &ScannedQRBillData::ultimateCreditor),
        json::key("ultimateDebtor", &ScannedQRBillData::ultimateDebtor),
        json::key("unstructuredMessage", &ScannedQRBillData::unstructuredMessage),
        json::key("billInformation", &ScannedQRBillData::billInformation));
};

struct ScannedPayslip {
    enum class PayslipType { qrBill, invalid };

    bool isSupported = false;
    std::optional<std::string> code;
    PayslipType type = PayslipType::invalid;
    std::string accountNumber;
    std::string currency;
    /// In currency units.
    std::optional<Decimal> amount;
    std::optional<std::string> reference;
    std::optional<std::string> clearingNumber;
    Address recipientAddress;
    std::optional<std::string> unstructuredMessage;
    bool hasCombinedAddress = false;

    ScannedPayslip() = default;
    /// From a detected bill: its amount (hundredths, 0 when it has none) in currency units, its
    /// creditor as the recipient address.
    ScannedPayslip(std::optional<std::string> code, PayslipType type, const PLVQRBill& bill, bool isSupported);

    static constexpr auto codingKeys = json::keys(
        json::key("isSupported", &ScannedPayslip::isSupported), json::key("code", &ScannedPayslip::code),
        json::key("type", &ScannedPayslip::type), json::key("accountNumber", &ScannedPayslip::accountNumber),
        json::key("currency", &ScannedPayslip::currency), json::key("amount", &ScannedPayslip::amount),
        json::key("reference", &ScannedPayslip::reference),
        json::key("clearingNumber", &ScannedPayslip::clearingNumber),
        json::key("recipientAddress", &ScannedPayslip::recipientAddress),
        json::key("unstructuredMessage", &ScannedPayslip::unstructuredMessage),
        json::key("hasCombinedAddress", &ScannedPayslip::hasCombinedAddress));
};

struct ScannedQRCode {
    bool isSupported = false;
    std::optional<std::string> code;

    friend bool operator==(const ScannedQRCode&, const ScannedQRCode&) = default;
    static constexpr auto codingKeys =
        json::keys(json::key("isSupported", &ScannedQRCode::isSupported), json::key("code", &ScannedQRCode::code));
};

/// A scan result: a `ScannedPayslip` or a `ScannedQRCode`, copied freely.
class Scannable {
public:
    Scannable(ScannedPayslip payslip) : value_(std::move(payslip)) {} // NOLINT: a result is either kind
    Scannable(ScannedQRCode qrCode) : value_(std::move(qrCode)) {}    // NOLINT

    const std::optional<std::string>& code() const;
    bool isSupported() const;

    /// None when this result is of the other kind.
    const ScannedPayslip* payslip() const { return std::get_if<ScannedPayslip>(&value_); }
    const ScannedQRCode* qrCode() const { return std::get_if<ScannedQRCode>(&value_); }

private:
    std::variant<ScannedPayslip, ScannedQRCode> value_;
};

enum class ScannerError {
    videoCaptureNotAvailable,
    videoPlayoutNotAvailable,
    accessDenied,
    accessPreviouslyDenied,
    userCancelledSettingsAlert,
};
std::string_view name(ScannerError error);

enum class ScanFileState { running, completed, cancelled };
std::string_view name(ScanFileState state);

enum class SupportedFileExtensions { PDF, JPEG, JPP, PNG };
std::string_view rawValue(SupportedFileExtensions extension);
/// Every case, in declaration order.
const std::array<SupportedFileExtensions, 4>& allSupportedFileExtensions();

} // namespace hvk

template <> struct hvk::json::RawValues<hvk::ScannedPayslip::PayslipType> {
    using enum hvk::ScannedPayslip::PayslipType;
    static constexpr std::array cases{
        std::pair{qrBill, std::string_view("qrBill")},
        std::pair{invalid, std::string_view("invalid")},
    };
};
