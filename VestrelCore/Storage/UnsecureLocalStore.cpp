/*
 * Appends the suffix to a fixed prefix, so "A" opens the suite "com.solvaring.vestrel.A", and ends
 * in fatalError instead of handing callers an empty result.
 */
#include "VestrelCore/Storage/UnsecureLocalStore.h"

#include "VestrelCore/Configuration/FatalError.h"

namespace hvk {

UserDefaults userDefaults(std::string_view suiteSuffix, std::shared_ptr<DefaultsStore> store) {
    const std::string suiteName = "com.solvaring.vestrel." + std::string(suiteSuffix);
    auto defaults = UserDefaults::suite(std::move(store), suiteName);
    if (!defaults)
        fatalError("The user-defaults suite " + suiteName + " cannot be created");
    return std::move(*defaults);
}

} // namespace hvk
