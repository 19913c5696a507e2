#pragma once
// What the shortcut strip and its editor load and store through: the federated search, the
// finance-manager configuration loader, the app state, the scheduler of delivery and the defaults
// file. Every member left empty is the app's own.
#include "VestrelCore/App/SearchModel.h"
#include "VestrelCore/App/Searchable.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/ContovistaConfiguration.h"
#include "VestrelCore/Storage/UnsecureLocalStore.h"
#include "dispatch/Scheduler.h"
#include "reactive/Sources.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

class AppCore;
struct ContovistaTileContext;

struct ShortcutsServices {
    using ConfigurationProvider = Provider<Void, ContovistaConfigurationResponse>;
    using Search = std::function<SearchPublisher(std::string_view, const std::optional<SearchModel::Result::Context>&)>;

    /// None: `AppCore::search`, the merged answers of every searchable module.
    Search search = nullptr;
    /// None: `AppCore::shared()`.
    std::shared_ptr<AppCore> appCore = nullptr;
    /// None: a loader bound to "//contovista-configuration".
    std::function<std::shared_ptr<ConfigurationProvider>()> makeConfigurationProvider = nullptr;
    /// None: `appCore`'s own rule.
    std::function<bool()> isContovistaConfigurationAvailable = nullptr;
    /// None: the base of the once-resolved `ServerConfig`.
    std::function<URL()> contovistaBaseUrl = nullptr;
    /// None: the main queue.
    SchedulerPtr scheduler = nullptr;
    /// None: the process's defaults file.
    std::shared_ptr<DefaultsStore> defaultsStore = nullptr;

    SearchPublisher shortcutResults() const;
    AppCore& resolvedAppCore() const;
    std::shared_ptr<ConfigurationProvider> configurationProvider() const;
    bool contovistaConfigurationAvailable() const;
    SchedulerPtr resolvedScheduler() const;
    ContovistaTileContext tileContext() const;
    /// The stored shortcut selection of `contractId`.
    UnsecureLocalStore<std::vector<std::string>> selectionStore(const std::string& contractId) const;
};

/// The key of the stored shortcut selection in the contract's suite.
inline constexpr const char* persistedSelectedShortcutsKey = "persistedSelectedShortcuts";
/// The route of the edit tile.
inline constexpr const char* editShortcutsRoute = "//edit-shortcuts";
/// The selection stored for a contract that has none, when the configuration names no defaults.
inline const std::vector<std::string>& fallbackDefaultShortcuts() {
    static const std::vector<std::string> routes{"//payments/scan", "//payments/payment", "//cards"};
    return routes;
}

} // namespace hvk
