#pragma once
// The answers of the e-bill calls that belong to this module: the customer's e-bill id and
// whether the customer's e-bill registration is complete.
#include "json/CodingKeys.h"

#include <string>

namespace hvk {

struct EBillIdResponse {
    std::string ebillId;

    static constexpr auto codingKeys = json::keys(json::key("ebillId", &EBillIdResponse::ebillId));
};

struct RegistrationStatusResponse {
    bool isRegistrationCompleted = false;

    static constexpr auto codingKeys = json::keys(
        json::key("isRegistrationCompleted", &RegistrationStatusResponse::isRegistrationCompleted));
};

} // namespace hvk
