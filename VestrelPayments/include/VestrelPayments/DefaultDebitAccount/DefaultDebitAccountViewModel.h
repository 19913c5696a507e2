#pragma once
// `DefaultDebitAccountViewModel`: the page of one payment kind's default debit account. It loads
// the contract's accounts and then its default accounts, selects the kind's default, saves a new
// choice, puts the last confirmed account back when a save fails and shows the failure in a
// banner, and asks for the payment defaults bypassing the local cache when the page opens and
// after every save, so that the wizard's next (cached) request sees the new default.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelCore/Models/PaymentType.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Profile/DefaultAccountsResponse.h"
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "reactive/AnyCancellable.h"
#include "reactive/AnyPublisher.h"
#include "reactive/Published.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

struct PaymentDefaultsResponse;
struct VeslApiPaymentsProtocol;
struct VeslApiProfileProtocol;

class DefaultDebitAccountViewModel : public ObservableObject {
public:
    using Account = std::shared_ptr<const AccountProtocol>;
    using Accounts = std::vector<Account>;
    /// The payment kind and the id of the account to make its default.
    using DefaultAccountChange = std::pair<PaymentType, std::string>;
    using AccountsProvider = Provider<Void, Accounts>;
    using DefaultDebitAccountsProvider = Provider<Void, DefaultAccountsResponse>;
    using UpdateDefaultDebitAccountsProvider = Provider<DefaultAccountChange, Void>;
    using PaymentDefaultsProvider = Provider<Void, PaymentDefaultsResponse>;

    /// Where the page's calls go; `live()` is the accounts route and the shared container's
    /// clients on the main queue, tests and galleries give their own.
    struct Services {
        std::function<AnyPublisher<Accounts, Error>()> accounts;
        std::function<std::shared_ptr<const VeslApiProfileProtocol>()> profileApi;
        std::function<std::shared_ptr<const VeslApiPaymentsProtocol>()> paymentsApi;
        SchedulerPtr scheduler;

        static Services live();
    };

    explicit DefaultDebitAccountViewModel(PaymentType paymentType);
    DefaultDebitAccountViewModel(PaymentType paymentType, Services services);
    ~DefaultDebitAccountViewModel() override;

    const std::shared_ptr<AccountsProvider> accountsProvider;
    Published<std::shared_ptr<DefaultDebitAccountsProvider>> defaultDebitAccountsProvider{this, nullptr};
    Published<std::shared_ptr<UpdateDefaultDebitAccountsProvider>> updateDefaultDebitAccountsProvider{
        this, nullptr};
    Published<PaymentType> paymentType{this, PaymentType::undefined};
    Published<bool> isLoading{this, false};
    Published<std::optional<Error>> error{this, std::nullopt};
    /// True exactly while `bannerError` holds an error.
    Published<bool> showBannerError{this, false};
    /// Setting it also sets `showBannerError`.
    Published<std::optional<APIError>> bannerError{this, std::nullopt};
    Published<std::optional<Accounts>> allAccounts{this, std::nullopt};
    /// Null: nothing selected. Writing it may start a save.
    Published<Account> selectedDebitAccount{this, nullptr};
    const std::shared_ptr<PaymentDefaultsProvider> paymentDefaultsProvider;
    CancellableSet cancellables;
    /// The selection the back-end last gave or confirmed.
    Account previousSelectedDebitAccount;
    /// While true, no change of the selection reaches the back-end.
    bool isFetchingDefaultAccount = true;

    /// The accounts the picker offers for the kind.
    Accounts accounts() const;
    /// The page's navigation title.
    std::string title() const;

private:
    void chooseDefaultAccount(const DefaultAccountsResponse& response);
    void selectionDidSet(const Account& before);
    void undoFailedSave(const Error& failure);

    Services services_;
    std::shared_ptr<DefaultDebitAccountViewModel*> lifetime_;
};

} // namespace hvk
