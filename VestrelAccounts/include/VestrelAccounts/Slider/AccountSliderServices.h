#pragma once
// What the slider and its editor load and store through: the accounts and profile clients, the
// left-to-spend loader, the scheduler of delivery, the defaults file and whether the finance
// manager offers left to spend. Every member left empty is the app's own.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/LeftToSpend.h"
#include "VestrelCore/Storage/UnsecureLocalStore.h"
#include "dispatch/Scheduler.h"
#include "reactive/Sources.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hvk {

struct VeslApiAccountsProtocol;
struct VeslApiProfileProtocol;

struct AccountSliderServices {
    using LeftToSpendProvider = Provider<Void, LeftToSpend>;

    /// None: the module's client, resolved once per process.
    std::shared_ptr<VeslApiAccountsProtocol> accountsApi = nullptr;
    /// Asked at each load; none: the container's profile client.
    std::function<std::shared_ptr<VeslApiProfileProtocol>()> profileApi = nullptr;
    /// None: a loader bound to "//leftToSpend".
    std::function<std::shared_ptr<LeftToSpendProvider>()> makeLeftToSpendProvider = nullptr;
    /// None: the main queue.
    SchedulerPtr scheduler = nullptr;
    /// None: the process's defaults file.
    std::shared_ptr<DefaultsStore> defaultsStore = nullptr;
    /// None: `AppCore::shared().isLeftToSpendAvailable()`.
    std::function<bool()> isLeftToSpendAvailable = nullptr;

    std::shared_ptr<VeslApiAccountsProtocol> resolvedAccountsApi() const;
    std::shared_ptr<VeslApiProfileProtocol> resolvedProfileApi() const;
    std::shared_ptr<LeftToSpendProvider> leftToSpendProvider() const;
    SchedulerPtr resolvedScheduler() const;
    bool leftToSpendAvailable() const;
    /// The stored slider selection of `contractId`.
    UnsecureLocalStore<std::vector<std::string>> selectionStore(const std::string& contractId) const;
};

/// The key of the stored slider selection in the contract's suite.
inline constexpr const char* persistedSelectedSliderElementsKey = "persistedSelectedSliderElements";
/// The stored id of the left-to-spend card.
inline constexpr const char* leftToSpendSliderElementId = "leftToSpend";

} // namespace hvk
