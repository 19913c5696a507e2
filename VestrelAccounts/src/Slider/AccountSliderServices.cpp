/*
 * Supplies the slider's models with their dependencies: an override held in the struct is used if
 * set, otherwise the app's default. Defaults are looked up when asked for, not when the struct is
 * made.
 */
#include "VestrelAccounts/Slider/AccountSliderServices.h"

#include "VestrelAccounts/AccountsModule.h"
#include "VestrelAccounts/Api/VeslApiAccountsProtocol.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"

namespace hvk {

std::shared_ptr<VeslApiAccountsProtocol> AccountSliderServices::resolvedAccountsApi() const {
    return accountsApi ? accountsApi : AccountsModule::apiClient();
}

// The override is a function and runs on each call, unlike the accounts api, which is held as an
// object.
std::shared_ptr<VeslApiProfileProtocol> AccountSliderServices::resolvedProfileApi() const {
    if (profileApi)
        return profileApi();
    return Container::shared().resolve<VeslApiProfileProtocol>();
}

// Without a factory each call builds a new provider, so whoever needs its state has to keep the
// one returned.
std::shared_ptr<AccountSliderServices::LeftToSpendProvider> AccountSliderServices::leftToSpendProvider() const {
    if (makeLeftToSpendProvider)
        return makeLeftToSpendProvider();
    return std::make_shared<LeftToSpendProvider>(DataURL::Contovista::leftToSpend());
}

SchedulerPtr AccountSliderServices::resolvedScheduler() const {
    return scheduler ? scheduler : MainQueue::scheduler();
}

bool AccountSliderServices::leftToSpendAvailable() const {
    return isLeftToSpendAvailable ? isLeftToSpendAvailable() : AppCore::shared().isLeftToSpendAvailable();
}

// The key is the same for each contract; the contract id goes into the choice of user defaults
// instead.
UnsecureLocalStore<std::vector<std::string>> AccountSliderServices::selectionStore(const std::string& contractId) const {
    return UnsecureLocalStore<std::vector<std::string>>(
        persistedSelectedSliderElementsKey,
        defaultsStore ? userDefaults(contractId, defaultsStore) : userDefaults(contractId));
}

} // namespace hvk
