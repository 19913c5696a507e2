#pragma once
// The body of the answer that opens the e-banking session; `secret` replaces the one held.
#include "json/CodingKeys.h"

#include <optional>
#include <string>

namespace hvk {

struct SessionValidationResponse {
    std::optional<std::string> secret; // opaque

    static constexpr auto codingKeys = json::keys(json::key("secret", &SessionValidationResponse::secret));
};

} // namespace hvk
