#include "VestrelAccounts/Custody/CustodyModels.h"

namespace hvk {

std::string_view rawValue(Stock stock) {
    return json::rawValue(stock);
}

std::optional<Stock> stockFromRawValue(std::string_view text) {
    return json::enumFromRawValue<Stock>(text);
}

} // namespace hvk
