#include "ContractsGallery.h"

#include "DemoCaption.h"
#include "VestrelAuthenticationCore/Contracts/ContractManagementProvider.h"
#include "VestrelAuthenticationCore/Contracts/ContractStorageProtocol.h"
#include "VestrelAuthenticationCore/Contracts/ContractSwitcherView.h"
#include "VestrelAuthenticationCore/Contracts/ContractUtils.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationProtocol.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "reactive/Reactive.h"
#include "ui/Views.h"

#include <chrono>
#include <map>

namespace hvk::gallery {

namespace contracts_gallery {

struct GalleryContractManager final : ContractManager {
    std::vector<Contract> others = ContractManagementServiceOfflineMocks().otherContracts;
    Contract current = ContractManagementServiceOfflineMocks().currentContract;

    Contract currentContract() override { return current; }
    std::vector<Contract> otherContracts() override { return others; }
    AnyPublisher<Void, Error> deleteContract(const std::string&) override {
        return Just(Void{}).setFailureType<Error>();
    }
    AnyPublisher<Void, Error> syncContracts() override {
        return Just(Void{}).setFailureType<Error>().delay(std::chrono::milliseconds(800), MainQueue::scheduler());
    }
};

/// Announces every change of the current contract or of the multi-contract state.
struct GalleryContractsModel final : ObservableObject {
    Published<int> changes{this, 0};
    void changed() { changes = changes.value() + 1; }
};

/// Only the current contract id matters on this page.
struct GalleryContractStorage final : ContractStorageProtocol {
    std::shared_ptr<GalleryContractsModel> model;
    std::map<std::string, std::string> names;
    std::optional<std::string> current;
    void setName(const std::string& name, const std::string& id) override { names[id] = name; }
    std::string name(const std::string& id) override {
        if (!names.count(id))
            throw ContractStorageError::readingFailed();
        return names[id];
    }
    void setContractNumber(const std::string&, const std::string&) override {}
    std::optional<std::string> contractNumber(const std::string&) override { return std::nullopt; }
    void setKeychainId(const std::string&, const std::string&) override {}
    std::string keychainId(const std::string&) override { throw ContractStorageError::readingFailed(); }
    void removeContract(const std::string& id) override { names.erase(id); }
    void setCurrentContractId(const std::string& id) override {
        current = id;
        model->changed();
    }
    std::string currentContractId() override {
        if (!current)
            throw ContractStorageError::readingFailed();
        return *current;
    }
    void removeCurrentContractId() override {
        current.reset();
        model->changed();
    }
};

struct GalleryAuthClient final : AuthClientFailing {
    using AuthClientFailing::AuthClientFailing;
    std::shared_ptr<GalleryContractsModel> model;
    void setMultiContractState(std::optional<MultiContractState> state) override {
        AuthClientFailing::setMultiContractState(state);
        model->changed();
    }
};

struct GalleryContracts {
    std::shared_ptr<GalleryContractsModel> model = std::make_shared<GalleryContractsModel>();
    std::shared_ptr<GalleryContractManager> manager = std::make_shared<GalleryContractManager>();
    std::shared_ptr<GalleryContractStorage> storage = std::make_shared<GalleryContractStorage>();
    std::shared_ptr<GalleryAuthClient> client;
};

/// The page's stand-ins for the contract actions, in place of the app's for the rest of the run;
/// made once for the process.
const GalleryContracts& galleryContracts() {
    static const GalleryContracts contracts = [] {
        GalleryContracts made;
        made.storage->current = made.manager->current.id;
        made.storage->model = made.model;
        auto manager = made.manager;
        made.client = std::make_shared<GalleryAuthClient>(
            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, [] { return true; }, [] { return false; }, nullptr,
            nullptr, nullptr, nullptr, [] { return false; }, [manager] { return manager->syncContracts(); },
            [] { return true; });
        made.client->model = made.model;
        ContractUtils::setServices(made.client, made.storage, made.manager);
        return made;
    }();
    return contracts;
}

std::string stateText(const std::optional<MultiContractState>& state) {
    if (!state)
        return "plain login";
    return *state == MultiContractState::addContract ? "adding a contract" : "switching contract";
}

} // namespace contracts_gallery

AnyView ContractsGalleryPage::body(ViewContext& cx) const {
    const auto& contracts = contracts_gallery::galleryContracts();
    auto& withOthers = cx.state<bool>(true);
    cx.observedObject(contracts.model);
    contracts.manager->others =
        withOthers.get() ? ContractManagementServiceOfflineMocks().otherContracts : std::vector<Contract>{};

    const auto& client = ContractUtils::authClient();
    std::string current = "none";
    try {
        current = ContractUtils::contractStorage()->currentContractId();
    } catch (...) {
    }
    return VStack({.alignment = HAlign::leading, .spacing = 8},
                  {
                      Toggle("Other contracts on the device", withOthers.binding())
                          .accessibilityIdentifier("contracts_gallery_with_others")
                          .padding(Edges::horizontal, 16),
                      caption("Current contract: " + current + " · next login: " +
                                  contracts_gallery::stateText(client->multiContractState()),
                              "contracts_gallery_status")
                          .padding(Edges::horizontal, 16),
                      AnyView(ContractSwitcherView{contracts.manager}).accessibilityIdentifier("contracts_gallery"),
                  });
}

} // namespace hvk::gallery
