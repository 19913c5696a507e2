#pragma once
// Whether the contract allows the rating: its feature flag `inAppRatingEnabled`, read with the
// rating's own GET "contract". Any failure counts as not allowed; nothing is retried or shown.
#include <functional>
#include <memory>

namespace hvk {

class InAppRatingDataProvider {
public:
    /// Calls `completion` once with the flag (false when absent, false or the call fails), where
    /// the REST client delivers (the main queue), or at once when no client is registered.
    void isInAppRatingEnabled(std::function<void(bool)> completion) const;

    /// The process's provider, made on first use.
    static std::shared_ptr<InAppRatingDataProvider> shared();
};

} // namespace hvk
