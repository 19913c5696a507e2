// Arbitrary text as a QR code's payload: a bill that keeps every rule, or a refusal that names
// one; never a crash, and a bill's fields always within the rules.
#include "qrbill/PLVDetector.h"
#include "qrbill/QRBillParser.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto result = hvk::parseQRBill(text);
    if (const auto* bill = std::get_if<hvk::PLVQRBill>(&result)) {
        if (bill->accountNumber.size() != 21 || !bill->creditor || bill->creditor->name.empty() ||
            (bill->currency != "CHF" && bill->currency != "EUR") || bill->alternativeSchemes.size() > 2 ||
            (bill->amount && (bill->amount->sign() < 0 || *bill->amount > hvk::Decimal(99'999'999'999ll))))
            __builtin_trap();
    } else {
        const auto& refusal = std::get<hvk::QRBillRefusal>(result);
        std::size_t lines = 1;
        for (char c : text)
            lines += c == '\n' || c == '\r' ? 1 : 0;
        if (refusal.description().empty() || refusal.element < 0 || static_cast<std::size_t>(refusal.element) > std::max<std::size_t>(lines, 35))
            __builtin_trap();
    }
    (void)hvk::PLVDetector::classify(text, {"CHF"});
    return 0;
}
