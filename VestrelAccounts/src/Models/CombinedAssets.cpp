/*
 * Turns the requested reloads into query items that repeat one name, keeping order and duplicates;
 * no reloads give no items.
 */
#include "VestrelAccounts/Models/CombinedAssets.h"

namespace hvk {

std::vector<URLQueryItem> assetsReloadsQueryItems(const std::vector<FinancialAssetsReloads>& reloads) {
    std::vector<URLQueryItem> items;
    items.reserve(reloads.size());
    for (auto reload : reloads)
        items.push_back({"assetsReloads", std::string(json::rawValue(reload))});
    return items;
}

} // namespace hvk
