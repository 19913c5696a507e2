#pragma once
// An account's alias (the customer's own name for it): the answer of both alias reads and, with
// the new text, the body of both alias writes.
#include "json/CodingKeys.h"

#include <string>

namespace hvk {

struct AliasResponse {
    std::string alias;

    static constexpr auto codingKeys = json::keys(json::key("alias", &AliasResponse::alias));
    friend bool operator==(const AliasResponse&, const AliasResponse&) = default;
};

} // namespace hvk
