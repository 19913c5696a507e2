#pragma once
// The contract list screen: a banner about the last removal, the row that adds a contract, the
// current contract, and the other contracts, which a tap switches to and the edit mode removes
// after a confirmation. The current contract is never removable here.
#include "VestrelContractManagement/ContractListViewModel.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <string>

namespace hvk {

struct ContractListView {
    /// Called once per screen; the screen keeps the model for its whole life.
    std::function<std::shared_ptr<ContractListViewModel>()> makeViewModel = [] {
        return std::make_shared<ContractListViewModel>();
    };

    AnyView body(ViewContext& cx) const;

    static constexpr const char* identifier = "contract_management_list";
    static constexpr const char* addContractRowIdentifier = "contract_management_add_contract";
    static constexpr const char* currentContractRowIdentifier = "contract_management_current_contract";
    /// Followed by the contract's id.
    static constexpr const char* otherContractRowIdentifierPrefix = "contract_management_contract_";
    static constexpr const char* editButtonIdentifier = "contract_management_edit";
    static constexpr const char* bannerIdentifier = "contract_management_banner";
};

/// The remove control of one other contract in edit mode, with its confirmation dialog.
struct RemoveButton {
    std::string contractName;
    std::function<void()> action;

    AnyView body(ViewContext& cx) const;

    /// Followed by the contract's id, on the button.
    static constexpr const char* identifierPrefix = "contract_management_remove_";
};

} // namespace hvk
