/*
 * Pairs a getter for the accounts client with the scheduler used for loading: one variant looks
 * the client up in the shared container at each call, the other hands out the client it was given.
 */
#include "VestrelAccounts/Credits/CreditsLoading.h"

#include "VestrelAccounts/Api/VeslApiAccountsProtocol.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"

#include <utility>

namespace hvk {

CreditsLoading CreditsLoading::live() {
    return {[]() -> std::shared_ptr<const VeslApiAccountsProtocol> {
                return Container::shared().resolve<VeslApiAccountsProtocol>();
            },
            MainQueue::scheduler()};
}

CreditsLoading CreditsLoading::with(std::shared_ptr<const VeslApiAccountsProtocol> api,
                                    SchedulerPtr scheduler) {
    return {[api = std::move(api)] { return api; }, std::move(scheduler)};
}

} // namespace hvk
