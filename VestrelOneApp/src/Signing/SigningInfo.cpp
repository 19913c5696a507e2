/*
 * Turns a list of string maps into label and value rows in the same order. An absent list gives no
 * rows, and an entry lacking "key" or "value" is skipped.
 */
#include "VestrelOneApp/Signing/SigningInfo.h"

namespace hvk {

SigningInfo makeSigningInfo(const std::optional<std::vector<std::map<std::string, std::string>>>& extraInfo) {
    SigningInfo rows;
    if (!extraInfo)
        return rows;
    for (const auto& entry : *extraInfo) {
        auto key = entry.find("key");
        auto value = entry.find("value");
        if (key != entry.end() && value != entry.end())
            rows.emplace_back(key->second, value->second);
    }
    return rows;
}

} // namespace hvk
