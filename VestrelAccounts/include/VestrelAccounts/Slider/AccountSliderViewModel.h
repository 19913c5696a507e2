#pragma once
// `AccountSliderViewModel`: the pages of the home screen's account slider. It loads the accounts,
// the default debit accounts and the left-to-spend figures, turns the stored slider selection into
// pages and keeps the shown page when the pages are rebuilt. The view starts every load.
#include "VestrelAccounts/Models/AccountsResponse.h"
#include "VestrelAccounts/Slider/AccountSliderItem.h"
#include "VestrelAccounts/Slider/AccountSliderServices.h"
#include "VestrelCore/Profile/DefaultAccountsResponse.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class AccountSliderViewModel : public ObservableObject {
public:
    using AccountsProvider = Provider<bool, AccountsResponse>;
    using DefaultAccountsProvider = Provider<Void, DefaultAccountsResponse>;
    using LeftToSpendProvider = AccountSliderServices::LeftToSpendProvider;

    /// The left-to-spend loader's figures, loading flag and failure flag.
    struct LeftToSpendData {
        std::optional<LeftToSpend> leftToSpend;
        bool isLoading = false;
        bool hasError = false;
    };

    explicit AccountSliderViewModel(std::string contractId, AccountSliderServices services = {});
    ~AccountSliderViewModel() override;

    UnsecureLocalStore<std::vector<std::string>> persistedSelectedSliderElements;
    const std::shared_ptr<AccountsProvider> accountsProvider;
    const std::shared_ptr<DefaultAccountsProvider> defaultDebitAccountsProvider;
    const std::shared_ptr<LeftToSpendProvider> leftToSpendProvider;
    /// The pages before the edit button.
    Published<std::vector<AccountSliderItem>> selectedSliderItems{this, {}};
    /// The shown page: `sliderPageHash` of its item's id.
    Published<std::size_t> pageIndexHashValue{this, 0};
    Published<std::vector<Account>> allAccounts{this, {}};
    Published<LeftToSpendData> leftToSpendData{this, {}};
    const std::string contractId;
    CancellableSet cancellables;
    /// The accounts of the account pages, in slider order.
    std::vector<Account> presentedAccounts;

    /// Not loading, no failure, and no figures or figures without amounts.
    bool isLeftToSpendEmpty() const;
    /// Whether the finance manager offers the left-to-spend card.
    bool isLeftToSpendAvailable() const;

private:
    void subscribeToDefaultAccounts();
    void subscribeToAccounts();
    void subscribeToCategoryUpdates();
    void subscribeToLeftToSpend();
    void allAccountsDidSet();
    void updateSliderItems();
    void selectFirstPage();
    void keepPage(const AccountSliderItem& item);
    std::optional<AccountSliderItem> sliderItem(const std::string& id,
                                                const std::vector<std::pair<std::string, Account>>& accounts) const;
    bool hasMultipleOwners() const;

    AccountSliderServices services_;
    std::shared_ptr<AccountSliderViewModel*> lifetime_;
};

} // namespace hvk
