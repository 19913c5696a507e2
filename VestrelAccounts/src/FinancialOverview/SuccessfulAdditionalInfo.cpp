/*
 * Tells whether an optional list holds a message of the given type; an absent list, an empty one
 * and entries without a message don't match.
 */
#include "VestrelAccounts/FinancialOverview/SuccessfulAdditionalInfo.h"

#include <algorithm>

namespace hvk {

bool containsMessage(const std::optional<std::vector<SuccessfulAdditionalInfo>>& infos,
                     SuccessfulAdditionalInfoMessageType type) {
    return infos && std::ranges::any_of(*infos, [type](const SuccessfulAdditionalInfo& info) {
               return info.message && info.message->type == type;
           });
}

} // namespace hvk
