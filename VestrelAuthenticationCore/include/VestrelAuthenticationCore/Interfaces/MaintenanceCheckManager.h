#pragma once
// The maintenance pre-check of every login after the first: a blocking maintenance fails it with
// the message to show; announced maintenance goes to the app core.
#include "VestrelAuthenticationCore/AuthenticationError.h"
#include "reactive/AnyCancellable.h"
#include "reactive/AnyPublisher.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace hvk {

class AppCore;

class MaintenanceCheckManager {
public:
    static MaintenanceCheckManager& shared();

    /// False until the first logged-out screen is left with its button; the start-up check covers
    /// the first login.
    std::atomic<bool> shouldFetchMaintenanceMessages{false};

    /// Starts at once; succeeds with an empty value or fails with `maintenance`.
    AnyPublisher<Void, AuthenticationError> checkMaintenance();
    /// The same against another app core (tests).
    AnyPublisher<Void, AuthenticationError> checkMaintenance(AppCore& appCore);

    /// How many fetched answers are held (tests).
    std::size_t cancellableCount() const;

private:
    mutable std::mutex mutex_;
    std::vector<AnyCancellable> cancellables_;
};

} // namespace hvk
