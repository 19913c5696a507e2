#include "Api/OfflineInstantExecution.h"

#include <map>
#include <mutex>
#include <utility>

namespace hvk::offlinedemo {

bool isInstantPaymentDecidedNow(const std::string& paymentId, const std::string& orderId) {
    static std::mutex mutex;
    // Only payments still pending are kept: a decided one leaves the map.
    static std::map<std::pair<std::string, std::string>, int> questions;
    std::lock_guard lock(mutex);
    const auto key = std::make_pair(paymentId, orderId);
    if (++questions[key] <= instantPaymentPendingAnswers)
        return false;
    questions.erase(key);
    return true;
}

bool refusesInstantPayments(std::string_view beneficiaryAccount) {
    // The form sends the IBAN grouped as shown.
    std::string compact;
    for (const char c : beneficiaryAccount)
        if (c != ' ')
            compact += c;
    return compact == "CH7200235123456789012";
}

bool isRefusedInstantPayment(std::string_view paymentId, std::string_view orderId) {
    // As in the answer file of such a submission.
    return paymentId == "PAY-000052" && orderId == "ORG-000052";
}

} // namespace hvk::offlinedemo
