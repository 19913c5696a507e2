#pragma once
// The account slider of the home screen and its editor, as far as the accounts module answers
// them today: the slider shows the contract's accounts side by side, the editor lists them.
// Neither chooses or stores a selection yet.
#include "VestrelAccounts/Models/Account.h"
#include "VestrelCore/Loading/Provider.h"
#include "dispatch/Scheduler.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hvk {

struct VeslApiAccountsProtocol;
class AccountsResponse;

/// The contract's accounts, loaded once they are first shown.
class AccountSliderViewModel : public ObservableObject {
public:
    using AccountsProvider = Provider<bool, AccountsResponse>;

    explicit AccountSliderViewModel(std::string contractId);
    AccountSliderViewModel(std::string contractId, std::shared_ptr<VeslApiAccountsProtocol> api, SchedulerPtr scheduler);
    ~AccountSliderViewModel() override;

    const std::string contractId;
    const std::shared_ptr<AccountsProvider> accountsProvider;
    Published<std::vector<Account>> accounts{this, {}};

    void loadIfNeeded();
    void reload();

    CancellableSet cancellables;

private:
    std::shared_ptr<AccountSliderViewModel*> lifetime_;
};

struct AccountSliderView {
    std::string contractId;
    /// Of the error row, before scaling with the text size.
    double errorCellHeight = 120;
    std::function<std::shared_ptr<AccountSliderViewModel>()> makeViewModel = nullptr;

    AnyView body(ViewContext& cx) const;
};

struct AccountSliderEditorView {
    std::string contractId;
    std::function<std::shared_ptr<AccountSliderViewModel>()> makeViewModel = nullptr;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
