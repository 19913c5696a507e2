#pragma once
// An account moved over from the earlier app: the SDK's device id and user id.
#include "json/CodingKeys.h"

#include <string>

namespace hvk {

struct FuturaeAccount {
    std::string deviceId;
    std::string userId;

    static constexpr auto codingKeys = json::keys(json::key("deviceId", &FuturaeAccount::deviceId),
                                                  json::key("userId", &FuturaeAccount::userId));
    friend bool operator==(const FuturaeAccount&, const FuturaeAccount&) = default;
};

} // namespace hvk
