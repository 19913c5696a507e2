#pragma once
// The finance-manager calls of the e-banking back-end. All but the address check go to the
// current-version base with the query item "theme" ("dark" or "light", the device's appearance
// when the request is built); the address check goes to the version-2 base without it. An
// insight id goes into the path as one escaped segment; an empty id, "." or ".." fails the call
// and nothing is sent.
#include "VestrelContovista/Models/ContovistaSearch.h"
#include "VestrelContovista/Models/Insights.h"
#include "VestrelCore/Models/ContovistaConfiguration.h"
#include "VestrelCore/Models/LeftToSpend.h"
#include "VestrelCore/Networking/VeslApi.h"
#include "foundation/Error.h"
#include "reactive/AnyPublisher.h"

#include <string>

namespace hvk {

struct VeslApiContovistaProtocol : virtual VeslApiBaseProtocol {
    /// GET "insights".
    virtual AnyPublisher<InsightsResponse, Error> getInsights() const = 0;
    /// DELETE "insights/<id>", or "insights/type/<id>" with `dismissAll`.
    virtual AnyPublisher<InsightsResponse, Error> deleteInsight(std::string id, bool dismissAll) const = 0;
    /// POST "transactions/search" with {"query", "limit"}.
    virtual AnyPublisher<ContovistaSearchResponse, Error> searchTransactions(std::string query,
                                                                             std::string limit) const = 0;
    /// GET "left-to-spend".
    virtual AnyPublisher<LeftToSpend, Error> getLeftToSpend() const = 0;
    /// GET "contovista-configuration".
    virtual AnyPublisher<ContovistaConfigurationResponse, Error> getContovistaConfiguration() const = 0;
    /// POST "validate-url" with {"url", "signature"}; success or failure only.
    virtual AnyPublisher<Void, Error> validateUrl(std::string url, std::string signature) const = 0;
};

} // namespace hvk
