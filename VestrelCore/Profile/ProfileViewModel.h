#pragma once
// `ProfileViewModel`: after every completed login loads the contract and the owner's display
// name, publishes them for the profile and menu screens, and hands the contract's app-wide
// switches to `AppCore`. A contract that cannot be loaded switches trading, scanner pairing and
// e-bill off and shows the contract error screen.
#include "VestrelCore/App/TechnicalStorageClient.h"
#include "VestrelCore/Configuration/ContractResponse.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <memory>
#include <string>
#include <string_view>

namespace hvk {

class AppCore;

class ProfileViewModel : public ObservableObject {
public:
    using NameProvider = Provider<Void, std::string>;
    using ContractProvider = Provider<Void, ContractResponse>;

    /// The route of the contract error screen.
    static constexpr std::string_view contractErrorRoute = "//contract-error";

    struct Dependencies {
        std::shared_ptr<VeslApiProfileProtocol> api;
        TechnicalStorageClient techicalStorageClient;
        /// Where the providers run and the states arrive: the main queue in the app.
        SchedulerPtr scheduler;
    };

    /// The process-wide profile API, the store from the shared container and the main queue.
    ProfileViewModel();
    explicit ProfileViewModel(Dependencies dependencies);
    ~ProfileViewModel() override;

    TechnicalStorageClient techicalStorageClient;
    Published<std::shared_ptr<NameProvider>> nameProvider;
    Published<std::shared_ptr<ContractProvider>> contractProvider;
    Published<std::string> name{this, ""};
    /// Every assignment offers the identification to the technical store.
    Published<std::string> contractIdentification{this, ""};
    Published<bool> contractParametersSet{this, false};
    bool notificationsOverviewAvailable = false;
    CancellableSet cancellables;

    /// The contract's switches, written into `core`; values the contract leaves out are reset.
    static void applySwitches(const ContractResponse& contract, AppCore& core);
    /// The switches as they are before any contract was applied.
    static void resetSwitches(AppCore& core);
    /// Whether the contract error screen is shown on some level of `core`, or about to be.
    static bool isContractErrorPresented(AppCore& core);

protected:
    void observeAuthenticationState();
    void observeOwnerName();
    void observeContract();
    void resetProfile();

private:
    void applyContract(const ContractResponse& contract);
    void handleContractError(const Error& error);
    void storeContractIdIfNeeded();

    SchedulerPtr scheduler_;
};

} // namespace hvk
