#pragma once
// The screen on which a user of a device with several contracts picks the contract to log in with,
// or starts adding another; and the row that shows one contract (also used by the contract list of
// the device-and-contract management, with its own trailing view).
#include "VestrelAuthenticationCore/Contracts/Contract.h"
#include "ui/View.h"

#include <functional>
#include <memory>

namespace hvk {

class ContractManager;

struct ContractRow {
    Contract contract;
    std::function<AnyView()> trailingView;
    /// Space above and below the texts, inside the row, so that a button around the row still
    /// spans the list row.
    double verticalPadding = 0;

    AnyView body() const;
};

struct ContractSwitcherView {
    std::shared_ptr<ContractManager> contractManager;

    /// The contracts are read from the manager at every render; nothing is loaded or observed.
    AnyView body(ViewContext& cx) const;

    static constexpr const char* loginRoute = "//authentication/login";
    static constexpr const char* addContractRowIdentifier = "contract_switcher_add_contract";
    /// Followed by the contract's id.
    static constexpr const char* contractRowIdentifierPrefix = "contract_switcher_contract_";
};

} // namespace hvk
