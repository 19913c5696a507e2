#include "Api/OfflineInstantExecution.h"

#include <map>
#include <mutex>
#include <utility>

namespace hvk::offlinedemo {

bool isInstantPaymentExecutedNow(const std::string& paymentId, const std::string& orderId) {
    static std::mutex mutex;
    // Only payments still pending are kept: an executed one leaves the map.
    static std::map<std::pair<std::string, std::string>, int> questions;
    std::lock_guard lock(mutex);
    const auto key = std::make_pair(paymentId, orderId);
    if (++questions[key] <= instantPaymentPendingAnswers)
        return false;
    questions.erase(key);
    return true;
}

} // namespace hvk::offlinedemo
