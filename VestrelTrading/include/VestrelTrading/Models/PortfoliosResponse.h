#pragma once
// The customer's portfolios as GET "portfolios" lists them. Decoded only; one portfolio that does
// not decode fails the whole answer.
#include "VestrelCore/Models/Portfolio.h"
#include "json/CodingKeys.h"

#include <vector>

namespace hvk {

struct PortfoliosResponse {
    std::vector<Portfolio> portfolios;

    static constexpr auto codingKeys = json::keys(json::key("portfolios", &PortfoliosResponse::portfolios));
};

} // namespace hvk
