#pragma once
// A contract service of the device for the contract list tests, put into the shared container,
// and a module that records the routes the screen asks `AppCore` for.
#include "VestrelAuthenticationCore/Contracts/ContractManagementProvider.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "di/Container.h"
#include "reactive/Sources.h"
#include "reactive/Subjects.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk::contractlisttest {

inline Contract sampleContract(const std::string& id, std::optional<std::string> name = std::nullopt) {
    return Contract{id, "device-" + id, "3012 " + id, std::move(name)};
}

struct FakeContractService final : ContractManagementProvider {
    std::optional<Contract> current = sampleContract("A", "Anna Muster");
    std::vector<Contract> others = {sampleContract("B", "Muster Immobilien AG"), sampleContract("C")};
    std::optional<Error> fetchFailure;
    std::optional<Error> removeFailure;
    /// The removal answers only when the test sends on `pendingRemoval`.
    bool holdRemoval = false;
    std::optional<PassthroughSubject<Void, Error>> pendingRemoval;
    int fetches = 0;
    std::vector<Contract> removed;

    AnyPublisher<ContractsOfDevice, Error> fetchContracts() override {
        ++fetches;
        if (fetchFailure)
            return Fail<ContractsOfDevice>(*fetchFailure);
        return Just(ContractsOfDevice{current, others}).setFailureType<Error>();
    }
    AnyPublisher<Void, Error> remove(const Contract& gone) override {
        removed.push_back(gone);
        if (holdRemoval) {
            pendingRemoval.emplace();
            return *pendingRemoval;
        }
        if (removeFailure)
            return Fail<Void>(*removeFailure);
        std::erase(others, gone);
        return Just(Void{}).setFailureType<Error>();
    }
};

/// Every route of the host "contract-management" but the list, as the one-app module would.
struct RecordingContractRoutes {
    static std::vector<std::string>& requested() {
        static std::vector<std::string> routes;
        return routes;
    }
    static std::optional<ModularResponse> response(const URL& url, const std::any&) {
        if (canHandle(url, {}))
            requested().push_back(url.absoluteString());
        return std::nullopt;
    }
    static bool canHandle(const URL& url, const std::any&) {
        return url.host() == "contract-management" && url.absoluteString() != "//contract-management";
    }
};

/// Registers the fake service and the recording module for one test.
struct ContractListServices {
    std::shared_ptr<FakeContractService> service = std::make_shared<FakeContractService>();

    ContractListServices() {
        loadingtest::ensureServerConfig();
        fixtures::useDesignFonts();
        // The loaders drop their data while nobody is logged in.
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        Container::shared().register_<ContractManagementProvider>(
            [service = service] { return std::shared_ptr<ContractManagementProvider>(service); });
        RecordingContractRoutes::requested().clear();
        AppCore::shared().register_<RecordingContractRoutes>();
    }
    ~ContractListServices() {
        auto& modules = AppCore::modules();
        std::erase_if(modules, [](const Modular& m) { return m.type == typeid(RecordingContractRoutes); });
        AppCore::shared().authenticationState = AuthState(AuthState::notAuthenticated{});
    }
    ContractListServices(const ContractListServices&) = delete;
    ContractListServices& operator=(const ContractListServices&) = delete;
};

} // namespace hvk::contractlisttest
