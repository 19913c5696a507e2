/*
 * Runs the page where a customer picks the default debit account for a payment type. Loading is a
 * chain: the accounts arrive, a list with entries triggers the request for the defaults, and that
 * answer sets the selection. A later change of the selection is sent as a save through its change
 * hook. When the save answers, the selection becomes the new point of return and the payment
 * defaults are reloaded; a failure puts the previous account back and raises the banner.
 */
#include "VestrelPayments/DefaultDebitAccount/DefaultDebitAccountViewModel.h"

#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "VestrelPayments/Api/PaymentsAnswers.h"
#include "VestrelPayments/Api/VeslApiPaymentsProtocol.h"
#include "VestrelPayments/PaymentsModule.h"
#include "dispatch/MainQueue.h"
#include "reactive/Sources.h"

#include <algorithm>
#include <utility>

namespace hvk {

namespace {

using DebitPageModel = DefaultDebitAccountViewModel;

// Shared by the providers made here, so they all report a failure after one attempt and run on the
// scheduler of the services.
template <class P> typename P::Configuration pageConfiguration(SchedulerPtr scheduler) {
    typename P::Configuration configuration;
    configuration.delay = Scheduler::Duration(0);
    configuration.debounce = Scheduler::Duration(0);
    configuration.timeout = defaultTimeout();
    configuration.retries = 0;
    configuration.scheduler = std::move(scheduler);
    return configuration;
}

/// A call whose client the container does not hold fails instead of stopping the program.
template <class T> AnyPublisher<T, Error> missingClient() {
    return Fail<T>(Error(APIError::general()));
}

std::shared_ptr<DebitPageModel::AccountsProvider>
makeAccountsProvider(const DebitPageModel::Services& services) {
    // Without an accounts function the page uses the app's accounts source, and the page
    // configuration does not apply to it. A given function gets a provider of its own.
    if (!services.accounts)
        return std::make_shared<DebitPageModel::AccountsProvider>(DataURL::Accounts::data());
    return std::make_shared<DebitPageModel::AccountsProvider>(
        pageConfiguration<DebitPageModel::AccountsProvider>(services.scheduler),
        [accounts = services.accounts](const Void&) { return accounts(); });
}

std::shared_ptr<DebitPageModel::PaymentDefaultsProvider>
makePaymentDefaultsProvider(const DebitPageModel::Services& services) {
    return std::make_shared<DebitPageModel::PaymentDefaultsProvider>(
        pageConfiguration<DebitPageModel::PaymentDefaultsProvider>(services.scheduler),
        [api = services.paymentsApi](const Void&) {
            // The client is fetched for each request, so the provider can be made before a client
            // is available.
            auto client = api();
            return client ? client->getPaymentDefaults(true) : missingClient<PaymentDefaultsResponse>();
        });
}

} // namespace

// The null accounts entry is a choice, not a gap: it makes makeAccountsProvider take the DataURL
// source.
DebitPageModel::Services DebitPageModel::Services::live() {
    return Services{
        .accounts = nullptr,
        .profileApi = [] { return std::shared_ptr<const VeslApiProfileProtocol>(hvk::profileApi()); },
        .paymentsApi =
            [] { return std::shared_ptr<const VeslApiPaymentsProtocol>(PaymentsModule::apiClient()); },
        .scheduler = MainQueue::scheduler(),
    };
}

DefaultDebitAccountViewModel::DefaultDebitAccountViewModel(PaymentType paymentType)
    : DefaultDebitAccountViewModel(paymentType, Services::live()) {}

// Members are initialised in the order the class declares them, not the order written here. Both
// providers read services, so services_, which takes its contents by move, must stay declared
// after them.
DefaultDebitAccountViewModel::DefaultDebitAccountViewModel(PaymentType paymentType, Services services)
    : accountsProvider(makeAccountsProvider(services))
    , paymentDefaultsProvider(makePaymentDefaultsProvider(services))
    , services_(std::move(services))
    , lifetime_(std::make_shared<DefaultDebitAccountViewModel*>(this)) {
    // The loaders below capture this copy instead of the model, so a running request does not need
    // the model to exist.
    const auto profile = services_.profileApi;
    defaultDebitAccountsProvider = std::make_shared<DefaultDebitAccountsProvider>(
        pageConfiguration<DefaultDebitAccountsProvider>(services_.scheduler), [profile](const Void&) {
            auto client = profile();
            return client ? client->getDefaultAccounts() : missingClient<DefaultAccountsResponse>();
        });
    updateDefaultDebitAccountsProvider = std::make_shared<UpdateDefaultDebitAccountsProvider>(
        pageConfiguration<UpdateDefaultDebitAccountsProvider>(services_.scheduler),
        [profile](const DefaultAccountChange& change) {
            auto client = profile();
            return client ? client->setDefaultAccount(change.first, change.second) : missingClient<Void>();
        });
    this->paymentType = paymentType;
    // Keeps the flag in step with the banner: setting an error shows it and clearing the error
    // hides it.
    bannerError.setDidSet(
        [this](const std::optional<APIError>&) { showBannerError = bannerError->has_value(); });
    // The defaults name an account only by id, so they are requested once there is a list to look
    // the id up in. An empty or absent list starts no request.
    allAccounts.setDidSet([this](const std::optional<Accounts>&) {
        if (const auto& value = allAccounts.value(); value && !value->empty())
            defaultDebitAccountsProvider.value()->reload(false);
    });
    selectedDebitAccount.setDidSet([this](const Account& before) { selectionDidSet(before); });

    std::weak_ptr<DebitPageModel*> weak = lifetime_;
    const auto& scheduler = services_.scheduler;
    // Whichever source the accounts come from, they are assigned on the page's scheduler, and the
    // change hook of allAccounts runs there too.
    accountsProvider->output.publisher()
        .receiveOn(scheduler)
        .sink([weak](const std::optional<Accounts>& accounts) {
            if (auto self = weak.lock())
                (*self)->allAccounts = accounts;
        })
        .store(cancellables);
    defaultDebitAccountsProvider.value()
        ->output.publisher()
        .sink([weak](const std::optional<DefaultAccountsResponse>& response) {
            auto self = weak.lock();
            if (self && response)
                (*self)->chooseDefaultAccount(*response);
        })
        .store(cancellables);
    // The reload of the payment defaults is not part of this stream, so it does not show as
    // loading on the page.
    accountsProvider->isLoading.publisher()
        .merge(defaultDebitAccountsProvider.value()->isLoading.publisher())
        .merge(updateDefaultDebitAccountsProvider.value()->isLoading.publisher())
        .sink([weak](bool loading) {
            if (auto self = weak.lock())
                (*self)->isLoading = loading;
        })
        .store(cancellables);
    // Failures of a save are not merged here, because they also have to undo the selection; a
    // separate sink below handles them.
    accountsProvider->error.publisher()
        .merge(defaultDebitAccountsProvider.value()->error.publisher())
        .sink([weak](const std::optional<Error>& failure) {
            if (auto self = weak.lock())
                (*self)->error = failure;
        })
        .store(cancellables);
    updateDefaultDebitAccountsProvider.value()
        ->output.publisher()
        .sink([weak](const std::optional<Void>&) {
            auto self = weak.lock();
            if (!self)
                return;
            auto& model = **self;
            // Moves the point that undoFailedSave returns to, so a later failure falls back to
            // this account and not to an older one.
            model.previousSelectedDebitAccount = model.selectedDebitAccount.value();
            model.paymentDefaultsProvider->reload(false);
        })
        .store(cancellables);
    updateDefaultDebitAccountsProvider.value()
        ->error.publisher()
        .sink([weak](const std::optional<Error>& failure) {
            auto self = weak.lock();
            if (self && failure)
                (*self)->undoFailedSave(*failure);
        })
        .store(cancellables);
    // Starts the chain last, when the hooks and subscriptions that carry it on are in place.
    accountsProvider->reload(false);
}

DefaultDebitAccountViewModel::~DefaultDebitAccountViewModel() {
    cancellables.clear();
}

void DefaultDebitAccountViewModel::chooseDefaultAccount(const DefaultAccountsResponse& response) {
    // Without accounts the id cannot be resolved, so the selection and the fetching flag stay as
    // they are.
    if (!allAccounts.value())
        return;
    std::optional<std::string> defaultId;
    switch (paymentType.value()) {
    case PaymentType::accountTransfer:
        defaultId = response.defaultAccountTransfer;
        break;
    // The international default stands in when there is no domestic one: with no domestic id and
    // the international id "A7", "A7" is looked up. Payment types without a case of their own get
    // no default.
    case PaymentType::domestic:
        defaultId = response.defaultDomesticAccount ? response.defaultDomesticAccount
                                                    : response.defaultInternationalAccount;
        break;
    default:
        break;
    }
    // Stays null when there is no default id or when no account in the list has it; the page then
    // has no selection.
    Account chosen;
    if (defaultId) {
        const auto& all = *allAccounts.value();
        const auto found = std::find_if(all.begin(), all.end(), [&](const Account& account) {
            return account && account->id() == *defaultId;
        });
        if (found != all.end())
            chosen = *found;
    }
    // The order matters. While the fetching flag is set, selectionDidSet ignores this assignment;
    // clearing the flag first would let the account just received be sent back as a change by the
    // customer.
    selectedDebitAccount = chosen;
    previousSelectedDebitAccount = selectedDebitAccount.value();
    isFetchingDefaultAccount = false;
}

// Runs after each assignment to the selection, by the customer or by this class, and lets through
// only a real change to another account.
void DefaultDebitAccountViewModel::selectionDidSet(const Account& before) {
    if (isFetchingDefaultAccount)
        return;
    const auto& selection = selectedDebitAccount.value();
    if (!selection)
        return;
    // A second tap on the account whose save runs would send the same change again.
    if (before && before->id() == selection->id())
        return;
    // Also stops the undo from causing a save. With A saved and B failing, undoFailedSave sets the
    // selection back to A, which equals the previous account, so nothing is sent.
    if (previousSelectedDebitAccount && previousSelectedDebitAccount->id() == selection->id())
        return;
    // Setting the input is what sends the change, made of the payment type and the id of the new
    // account.
    updateDefaultDebitAccountsProvider.value()->input =
        std::optional<DefaultAccountChange>(DefaultAccountChange{paymentType.value(), selection->id()});
}

// Puts the last settled account back before reporting. An APIError goes to both the page's error
// and the banner, while any other failure leaves the page's error untouched and shows only a
// general banner.
void DefaultDebitAccountViewModel::undoFailedSave(const Error& failure) {
    selectedDebitAccount = previousSelectedDebitAccount;
    if (const auto* apiError = failure.as<APIError>()) {
        error = failure;
        bannerError = *apiError;
        return;
    }
    // A failure without the back-end's words still tells the customer the change was not made.
    bannerError = APIError::general();
}

// Filters at each call by what the payment type needs and skips null entries. chooseDefaultAccount
// searches the unfiltered list, so the selected account need not be among those offered here.
DebitPageModel::Accounts DefaultDebitAccountViewModel::accounts() const {
    Accounts offered;
    if (!allAccounts.value())
        return offered;
    const bool transfer = paymentType.value() == PaymentType::accountTransfer;
    for (const auto& account : *allAccounts.value())
        if (account && (transfer ? account->canDebitAccountTransfer() : account->canDebitPayment()))
            offered.push_back(account);
    return offered;
}

// Every type other than accountTransfer shares the domestic and international title.
std::string DefaultDebitAccountViewModel::title() const {
    return paymentType.value() == PaymentType::accountTransfer
               ? L10n::payment_default_debit_account_account_transfer()
               : L10n::payment_default_debit_account_domestic_international();
}

} // namespace hvk
