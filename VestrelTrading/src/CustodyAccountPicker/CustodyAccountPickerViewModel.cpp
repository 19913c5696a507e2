/*
 * Loads the accounts and prepares them for the picker, and answers what a row needs to open. The
 * picker model starts its provider on construction, then subscribes to the provider's output and
 * loading flag. An answer is narrowed to tradable custody accounts and published twice, grouped by
 * owner and flat. The section model works on one such group and derives route, position data and
 * permission to open from the flow and the security details.
 */
#include "VestrelTrading/CustodyAccountPicker/CustodyAccountPickerViewModel.h"

#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/Extensions/AccountListOperations.h"

#include <utility>

namespace hvk {

namespace {

// With neither service given, the provider's own route loading is used. Otherwise a loader is
// supplied: the given accounts function if there is one, else the same accounts route. A scheduler
// on its own therefore changes the scheduling and not the source.
std::shared_ptr<CustodyAccountPickerViewModel::AccountsProvider>
makePickerAccountsProvider(const CustodyAccountPickerViewModel::Services& services) {
    using P = CustodyAccountPickerViewModel::AccountsProvider;
    if (!services.accounts && !services.scheduler)
        return std::make_shared<P>(DataURL::Accounts::data());
    P::Configuration configuration;
    if (services.scheduler)
        configuration.scheduler = services.scheduler;
    auto accounts = services.accounts;
    return std::make_shared<P>(std::move(configuration), [accounts](const Void&) {
        if (accounts)
            return accounts();
        return loading::routePublisher<CustodyAccountPickerViewModel::AccountList>(DataURL::Accounts::data(),
                                                                                   {});
    });
}

} // namespace

CustodyAccountPickerViewModel::CustodyAccountPickerViewModel(
    OrderKind flow, bool isSearchAndBuySecurityFlow, AmountAlignment amountAlignment,
    std::optional<SecurityDetailsResponse> securityDetails, std::optional<Error> searchSecurityProviderError,
    Services services)
    : accountsProvider(makePickerAccountsProvider(services))
    , searchSecurityProviderError(this, std::move(searchSecurityProviderError))
    , amountAlignment(amountAlignment)
    , flow(flow)
    , securityDetails(std::move(securityDetails))
    , isSearchAndBuySecurityFlow(isSearchAndBuySecurityFlow) {
    accountsProvider->reload(false);
    observeAccounts();
    observeLoading();
}

// Ends the subscriptions before the members are destroyed, since their closures hold a raw this.
CustodyAccountPickerViewModel::~CustodyAccountPickerViewModel() {
    cancellables.clear();
}

void CustodyAccountPickerViewModel::reload() {
    accountsProvider->reload(false);
}

// The lifetime token is checked before any member is touched, so a value delivered after the
// model's end is ignored.
void CustodyAccountPickerViewModel::observeAccounts() {
    const auto alive = lifetime();
    accountsProvider->output.publisher()
        .sink([this, alive](const std::optional<AccountList>& output) {
            // Nothing loaded yet, or the session ended and the provider dropped its answer: the
            // lists stay as they are.
            if (!output || !alive.lock())
                return;
            // Stays nullopt without security details, which is different from an empty list of
            // allowed types.
            std::optional<std::vector<AccountType>> allowedTypes;
            if (securityDetails)
                allowedTypes = securityDetails->allowedAccountTypes;
            auto tradable = tradableCustodyAccounts(*output, allowedTypes);
            // Grouping has to come before the move, which empties the local list. It also means
            // the groups are already up to date when custodyAccounts announces its change.
            groupedAccounts = groupedByOwner(tradable);
            custodyAccounts = std::move(tradable);
        })
        .store(cancellables);
}

void CustodyAccountPickerViewModel::observeLoading() {
    const auto alive = lifetime();
    accountsProvider->isLoading.publisher()
        .sink([this, alive](const bool& loading) {
            if (alive.lock())
                isLoading = loading;
        })
        .store(cancellables);
}

AccountPickerOwnerSectionViewModel::AccountPickerOwnerSectionViewModel(
    bool isExpanded, AccountList accounts, AmountAlignment amountAlignment, std::optional<OrderKind> flow,
    bool isSearchAndBuySecurityFlow, std::optional<SecurityDetailsResponse> securityDetails)
    : isExpanded(this, isExpanded)
    , accounts(std::move(accounts))
    , amountAlignment(amountAlignment)
    , flow(flow)
    , securityDetails(std::move(securityDetails))
    , isSearchAndBuySecurityFlow(isSearchAndBuySecurityFlow) {}

// Takes the first account's owner for the whole section, which relies on the list holding one
// owner's accounts. An empty list gives an empty name.
std::string AccountPickerOwnerSectionViewModel::ownerName() const {
    return accounts.empty() ? std::string() : accounts.front()->accountOwnerName();
}

// A purchase goes to the order route, the same for every account; a sale, or no flow at all, goes
// to the account's own details.
URL AccountPickerOwnerSectionViewModel::destinationRoute(const AccountProtocol& account) const {
    if (flow == OrderKind::buy)
        return DataURL::Trading::buyOrder();
    return detailRoute(account);
}

// Passes the section's full account list along with the chosen id, so the receiver also has the
// owner's other accounts. Without security details there is no position to describe.
std::optional<TradingPositionData>
AccountPickerOwnerSectionViewModel::positionData(const AccountProtocol& account) const {
    if (!securityDetails)
        return std::nullopt;
    return TradingPositionData(account.id(), std::nullopt, account.isRetirementCustody(), *securityDetails,
                               std::optional<TradingPositionData::Accounts>(accounts), std::nullopt,
                               isSearchAndBuySecurityFlow, std::nullopt, securityDetails->allowedAccountTypes,
                               securityDetails->dataProviderUrl);
}

// For example, a purchase without details gives false, while a sale without them gives true.
bool AccountPickerOwnerSectionViewModel::canOpenAccounts() const {
    return flow != OrderKind::buy || securityDetails.has_value();
}

} // namespace hvk
