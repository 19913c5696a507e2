/*
 * Turns the text of QR codes found in camera frames and still pictures into bills or plain codes.
 * Both paths read the codes and pass each text through classify; frames report to the delegate one
 * find at a time, while pictures collect their finds in a context. The mutex guards the accepted
 * currencies and the delegate, and is not held while the delegate is called, so the delegate may
 * call the setters.
 */
#include "qrbill/PLVDetector.h"

#include "QRCodeReader.h"
#include "qrbill/QRBillParser.h"

#include <algorithm>

namespace hvk {

using qrbill_detail::ReadEffort;
using qrbill_detail::readQRCodes;

std::optional<std::vector<std::string>> PLVDetector::acceptedCurrencies() const {
    std::lock_guard lock(mutex_);
    return acceptedCurrencies_;
}

void PLVDetector::setAcceptedCurrencies(std::optional<std::vector<std::string>> currencies) {
    std::lock_guard lock(mutex_);
    acceptedCurrencies_ = std::move(currencies);
}

// Null once the receiver is gone, since only a weak reference is kept; the returned pointer keeps
// it alive during a call.
std::shared_ptr<PLVDetectorDelegate> PLVDetector::delegate() const {
    std::lock_guard lock(mutex_);
    return delegate_.lock();
}

void PLVDetector::setDelegate(std::weak_ptr<PLVDetectorDelegate> delegate) {
    std::lock_guard lock(mutex_);
    delegate_ = std::move(delegate);
}

// Never returns null: what is not an accepted bill becomes a plain code that carries the refusal.
// An empty currency list accepts every currency the parser does.
std::shared_ptr<const PLVScannerObject> PLVDetector::classify(std::string text,
                                                              const std::vector<std::string>& acceptedCurrencies) {
    auto parsed = parseQRBill(text);
    if (auto* bill = std::get_if<PLVQRBill>(&parsed)) {
        if (acceptedCurrencies.empty() ||
            std::find(acceptedCurrencies.begin(), acceptedCurrencies.end(), bill->currency) != acceptedCurrencies.end()) {
            // Replaces the parser's copy, which lacks a leading byte order mark, with the text as
            // scanned.
            bill->rawData = std::move(text);
            return std::make_shared<const PLVQRBill>(std::move(*bill));
        }
        parsed = QRBillRefusal{QRBillRule::currencyNotAccepted, 20, "CcyAmt.Ccy"};
    }
    auto code = std::make_shared<PLVQRCode>();
    code->rawData = std::move(text);
    code->billRefusal = std::make_shared<const QRBillRefusal>(std::get<QRBillRefusal>(parsed));
    return code;
}

bool PLVDetector::processBuffer(const PixelBufferView& frame, int mode) {
    const auto currencies = acceptedCurrencies().value_or(std::vector<std::string>{});
    bool reported = false;
    for (auto& code : readQRCodes(frame, ReadEffort::frame)) {
        auto found = classify(std::move(code.text), currencies);
        const bool isBill = dynamic_cast<const PLVQRBill*>(found.get()) != nullptr;
        // `mode` is a set of bits, so a caller can ask for bills, plain codes or both.
        if (!(mode & (isBill ? PLVDetectionMode::qrBills : PLVDetectionMode::qrCodes)))
            continue;
        // Looked up for each find: the owner may clear the delegate while a frame is read.
        if (auto receiver = delegate()) {
            receiver->paymentInformationDetector(*this, std::move(found));
            reported = true;
        }
    }
    return reported;
}

bool PLVDetector::qRCodesFromImage(const DecodedImage& image, PLVContext& context,
                                   const std::vector<std::string>& acceptedCurrencies) {
    std::vector<std::shared_ptr<const PLVScannerObject>> objects;
    for (auto& code : readQRCodes(image.view(), ReadEffort::still))
        objects.push_back(classify(std::move(code.text), acceptedCurrencies));
    // Must be taken before the list is moved away.
    const bool found = !objects.empty();
    context.addScannerObjects(std::move(objects));
    context.pageScanned();
    context.setState(PLVContextState::finished);
    return found;
}

} // namespace hvk
