#include "VestrelDashboard/Shortcuts/ShortcutsServices.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelDashboard/Shortcuts/Shortcut.h"
#include "dispatch/MainQueue.h"

namespace hvk {

SearchPublisher ShortcutsServices::shortcutResults() const {
    const auto context = std::optional(SearchModel::Result::Context::shortcut());
    return search ? search("", context) : AppCore::search("", context);
}

AppCore& ShortcutsServices::resolvedAppCore() const {
    return appCore ? *appCore : AppCore::shared();
}

std::shared_ptr<ShortcutsServices::ConfigurationProvider> ShortcutsServices::configurationProvider() const {
    if (makeConfigurationProvider)
        return makeConfigurationProvider();
    return std::make_shared<ConfigurationProvider>(DataURL::Contovista::configuration());
}

bool ShortcutsServices::contovistaConfigurationAvailable() const {
    return isContovistaConfigurationAvailable ? isContovistaConfigurationAvailable()
                                              : resolvedAppCore().isContovistaConfigurationAvailable();
}

SchedulerPtr ShortcutsServices::resolvedScheduler() const {
    return scheduler ? scheduler : MainQueue::scheduler();
}

ContovistaTileContext ShortcutsServices::tileContext() const {
    return {resolvedAppCore().shouldHideContovistaItems.value(),
            contovistaBaseUrl ? std::optional<URL>(contovistaBaseUrl()) : ContovistaTileContext::current().contovistaBaseUrl};
}

UnsecureLocalStore<std::vector<std::string>> ShortcutsServices::selectionStore(const std::string& contractId) const {
    return UnsecureLocalStore<std::vector<std::string>>(
        persistedSelectedShortcutsKey, defaultsStore ? userDefaults(contractId, defaultsStore) : userDefaults(contractId));
}

} // namespace hvk
