/*
 * Turns a parsed QR bill into plain payslip values and gives names to the scanner's enums.
 * ScannedPayslip copies the payment fields from the bill and takes the address and message from a
 * temporary ScannedQRBillData, whose Info::from brings both address kinds into one shape.
 * Scannable answers for whichever alternative it holds.
 */
#include "VestrelCore/Scanner/ScanResults.h"

#include "qrbill/QRBill.h"

#include <vector>

namespace hvk {

namespace {

// Only the space character separates words; runs of spaces and spaces at either end yield none.
std::vector<std::string> spaceSeparatedWords(const std::string& line) {
    std::vector<std::string> words;
    std::size_t start = 0;
    // For "a  b", with two spaces, start goes 0, 2, 3: the step at 2 finds a space at once and
    // adds no word. A trailing space leaves start at line.size(), where find gives npos and the
    // loop ends.
    while (start <= line.size()) {
        const auto end = line.find(' ', start);
        const auto stop = end == std::string::npos ? line.size() : end;
        if (stop > start)
            words.push_back(line.substr(start, stop - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return words;
}

// Joins the words in the half-open range [from, to). An empty range gives an empty text, and runs
// of spaces in the source line come back as single ones.
std::string joinedWithSpaces(const std::vector<std::string>& words, std::size_t from, std::size_t to) {
    std::string joined;
    for (auto index = from; index < to; ++index) {
        if (index > from)
            joined += ' ';
        joined += words[index];
    }
    return joined;
}

} // namespace

std::optional<ScannedQRBillData::Info> ScannedQRBillData::Info::from(const PLVAddress* address) {
    if (!address)
        return std::nullopt;
    Info info;
    info.name = address->name;
    info.country = address->country;
    // An address of neither kind below keeps just its name and country.
    if (const auto* structured = dynamic_cast<const PLVStructuredAddress*>(address)) {
        info.street = structured->street;
        info.number = structured->buildingNumber;
        info.zipCode = structured->postalCode;
        info.city = structured->town;
        info.hasCombinedAddress = false;
    } else if (const auto* combined = dynamic_cast<const PLVCombinedAddress*>(address)) {
        info.hasCombinedAddress = true;
        // An absent first line leaves street and number as none, while a line without words gives
        // an empty street.
        if (combined->addressLine1) {
            const auto words = spaceSeparatedWords(*combined->addressLine1);
            if (words.empty()) {
                info.street = std::string();
            } else {
                // The last word is taken as the number: "Long Street 12" gives street "Long
                // Street" and number "12". A single word becomes the number and leaves the street
                // empty.
                info.number = words.back();
                info.street = joinedWithSpaces(words, 0, words.size() - 1);
            }
        }
        // A second line without words gives an empty postcode and town rather than none: the
        // recipient address fills them with empty texts either way.
        const auto words = spaceSeparatedWords(combined->addressLine2);
        // "8000 Old Town" gives postcode "8000" and town "Old Town"; a single word is the
        // postcode, with an empty town.
        info.zipCode = words.empty() ? std::string() : words.front();
        info.city = words.empty() ? std::string() : joinedWithSpaces(words, 1, words.size());
    }
    return info;
}

ScannedQRBillData::ScannedQRBillData(const PLVQRBill* bill) {
    if (!bill)
        return;
    version = bill->version;
    creditor = Info::from(bill->creditor.get());
    ultimateCreditor = Info::from(bill->ultimateCreditor.get());
    ultimateDebtor = Info::from(bill->ultimateDebtor.get());
    unstructuredMessage = bill->unstructuredMessage;
    billInformation = bill->billInformation;
}

// The bill's amount is divided by 100, so 12550 becomes 125.5, and a missing amount becomes 0.
// Without a creditor the address texts are all empty.
ScannedPayslip::ScannedPayslip(std::optional<std::string> code, PayslipType type, const PLVQRBill& bill,
                               bool isSupported)
    : isSupported(isSupported)
    , code(std::move(code))
    , type(type)
    , accountNumber(bill.accountNumber)
    , currency(bill.currency)
    , amount(bill.amount.value_or(Decimal(0)) / Decimal(100))
    , reference(bill.reference)
    , clearingNumber(bill.clearingNumber) {
    const ScannedQRBillData data(&bill);
    const auto& creditor = data.creditor;
    recipientAddress = Address(creditor ? creditor->name : std::string(),
                               creditor ? creditor->street.value_or("") : std::string(),
                               creditor ? creditor->number.value_or("") : std::string(),
                               creditor ? creditor->zipCode.value_or("") : std::string(),
                               creditor ? creditor->city.value_or("") : std::string(),
                               creditor ? creditor->country.value_or("") : std::string(), false);
    unstructuredMessage = data.unstructuredMessage;
    hasCombinedAddress = creditor ? creditor->hasCombinedAddress : false;
}

const std::optional<std::string>& Scannable::code() const {
    // The return type is spelled out because the lambda would otherwise return a copy and the
    // reference handed on would dangle. Each alternative must therefore hold its code as this
    // exact optional type.
    return std::visit([](const auto& value) -> const std::optional<std::string>& { return value.code; }, value_);
}

bool Scannable::isSupported() const {
    return std::visit([](const auto& value) { return value.isSupported; }, value_);
}

std::string_view name(ScannerError error) {
    switch (error) {
    case ScannerError::videoCaptureNotAvailable:
        return "videoCaptureNotAvailable";
    case ScannerError::videoPlayoutNotAvailable:
        return "videoPlayoutNotAvailable";
    case ScannerError::accessDenied:
        return "accessDenied";
    case ScannerError::accessPreviouslyDenied:
        return "accessPreviouslyDenied";
    case ScannerError::userCancelledSettingsAlert:
        return "userCancelledSettingsAlert";
    }
    // Reached just by a value outside the enumerators, which gets an empty name.
    return {};
}

std::string_view name(ScanFileState state) {
    switch (state) {
    case ScanFileState::running:
        return "running";
    case ScanFileState::completed:
        return "completed";
    case ScanFileState::cancelled:
        return "cancelled";
    }
    return {};
}

std::string_view rawValue(SupportedFileExtensions extension) {
    switch (extension) {
    case SupportedFileExtensions::PDF:
        return "pdf";
    case SupportedFileExtensions::JPEG:
        return "jpeg";
    // The jpeg and jpg spellings are separate entries, so a match on the extension text has to
    // consider both.
    case SupportedFileExtensions::JPP:
        return "jpg";
    case SupportedFileExtensions::PNG:
        return "png";
    }
    return {};
}

const std::array<SupportedFileExtensions, 4>& allSupportedFileExtensions() {
    // Built at the first call and shared by later ones, so the returned reference stays valid. The
    // size is part of the type and has to change here and in the signature with a new extension.
    static const std::array<SupportedFileExtensions, 4> all{
        SupportedFileExtensions::PDF, SupportedFileExtensions::JPEG, SupportedFileExtensions::JPP,
        SupportedFileExtensions::PNG};
    return all;
}

} // namespace hvk
