#pragma once
// `AccountToggleViewModel`: one row of the e-bill account selection. Every change of the switch
// sends the account's e-bill activation at once; the row mirrors the request's loading and error
// state (a spinner, then a retry after a failure, which sends the same position again). The
// shared `EBillViewModel`'s map of active accounts takes the position only when the back-end
// accepted it, so the flow never goes on to the portal on an activation that failed. Switching a
// savings account on shows the screen's warning banner; switching any account off, or another
// account on, hides it.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelCore/UI/ReloadingToggle.h"
#include "VestrelEBill/Settings/EBillScreenLoaders.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Completion.h"
#include "reactive/Published.h"
#include "ui/Binding.h"

#include <memory>
#include <string>
#include <utility>

namespace hvk {

class EBillViewModel;

class AccountToggleViewModel : public ObservableObject {
public:
    /// (active, account id).
    using ActivationInput = std::pair<bool, std::string>;
    using ActivationProvider = Provider<ActivationInput, Void>;

    AccountToggleViewModel(bool associatedWithEBill, Binding<bool> showBanner,
                           std::shared_ptr<const AccountProtocol> account, std::shared_ptr<EBillViewModel> eBillViewModel,
                           EBillScreenLoaders loaders = {});
    ~AccountToggleViewModel() override;

    std::shared_ptr<ActivationProvider> provider;
    std::shared_ptr<EBillViewModel> eBillViewModel;
    /// The switch position; every assignment runs the banner rule.
    Published<bool> associatedWithEBill;
    Published<bool> isLoading{this, false};
    /// The row's last finished request failed.
    Published<bool> hasError{this, false};
    Binding<bool> showBanner;
    CancellableSet cancellables;
    std::shared_ptr<const AccountProtocol> account;

    ReloadingToggleStyle::State toggleState() const;
    /// Sends the current position to the back-end.
    void toggleEBillActivation();
    /// The switch's change: the new position, then its request.
    void switchTo(bool active);

private:
    void applyBannerRule(bool active);
    void subscribeToProvider();
};

} // namespace hvk
