#pragma once
// Where the credit screens load from: the accounts client, asked for at each load, and the
// queue the answers arrive on. The app's is the client of the container on the main queue;
// tests and the gallery hand their own down from the section to the screens it opens.
#include "dispatch/Scheduler.h"

#include <functional>
#include <memory>

namespace hvk {

struct VeslApiAccountsProtocol;

struct CreditsLoading {
    std::function<std::shared_ptr<const VeslApiAccountsProtocol>()> api;
    SchedulerPtr scheduler;

    /// The accounts client of the container, resolved at each load; the main queue.
    static CreditsLoading live();
    /// Always `api`, on `scheduler`.
    static CreditsLoading with(std::shared_ptr<const VeslApiAccountsProtocol> api, SchedulerPtr scheduler);

    /// Loaders compare equal: a section rebuilt with the same values keeps what it made.
    friend bool operator==(const CreditsLoading&, const CreditsLoading&) noexcept { return true; }
};

} // namespace hvk
