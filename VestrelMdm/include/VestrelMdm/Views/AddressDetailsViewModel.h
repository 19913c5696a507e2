#pragma once
// `AddressDetailsViewModel`: what the address-details page needs beside the form's own values:
// the post-office-box labels the back-end offers, whether the contract offers the label picker
// at all, and the load errors. Both loads start when it is made; nothing reloads them.
#include "VestrelCore/Configuration/ContractResponse.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelMdm/Models/MasterDataReferenceModels.h"
#include "dispatch/Scheduler.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace hvk {

struct VeslApiMdmProtocol;
struct VeslApiProfileProtocol;

class AddressDetailsViewModel : public ObservableObject {
public:
    using AddressSettingsProvider = Provider<Void, AddressSettingsResponse>;
    using ContractProvider = Provider<Void, ContractResponse>;

    /// Where the loads go; by default the clients of the dependency container, resolved at every
    /// load, and the main queue.
    struct Services {
        std::function<std::shared_ptr<VeslApiMdmProtocol>()> mdmApi;
        std::function<std::shared_ptr<VeslApiProfileProtocol>()> profileApi;
        SchedulerPtr scheduler;
    };

    explicit AddressDetailsViewModel(Services services = {});
    ~AddressDetailsViewModel() override;

    std::shared_ptr<AddressSettingsProvider> addressSettingsProvider;
    std::shared_ptr<ContractProvider> contractProvider;
    Published<std::vector<PostOfficeBoxLabels>> postOfficeBoxLabels{this, {}};
    /// True until a contract says otherwise.
    Published<bool> activePostOfficeBoxLabel{this, true};
    /// The last load error of either loader; never cleared here.
    Published<std::optional<Error>> error{this, std::nullopt};
    CancellableSet cancellables;

private:
    void observePostOfficeBoxLabels();
    void observeContract();
    void observeErrors();
};

} // namespace hvk
