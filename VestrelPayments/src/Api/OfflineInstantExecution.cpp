#include "Api/OfflineInstantExecution.h"

#include <map>
#include <mutex>
#include <utility>

namespace hvk::offlinedemo {

namespace {

std::mutex questionsMutex;
// Questions per payment since its submission.
std::map<std::pair<std::string, std::string>, int> questions;

} // namespace

bool isInstantPaymentDecidedNow(const std::string& paymentId, const std::string& orderId) {
    std::lock_guard lock(questionsMutex);
    return ++questions[std::make_pair(paymentId, orderId)] > instantPaymentPendingAnswers;
}

void instantPaymentSubmitted(const std::string& paymentId, const std::string& orderId) {
    std::lock_guard lock(questionsMutex);
    questions.erase(std::make_pair(paymentId, orderId));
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
