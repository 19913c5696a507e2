#pragma once
// `EBillViewModel`: the one state behind every e-bill screen, row and banner. Opening e-bill
// finds the customer's e-bill id, registration status, whether the e-bill terms must be accepted
// and the accounts that can pay e-bills, and decides what the e-bill screen shows: the
// registration screen, the account selection or the portal signed on with a one-time artifact.
// It carries the registration, terms and continue actions of those screens. At the end of a
// session every value goes back to its initial one, so the next customer sees nothing of this one.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Profile/ContractTerms.h"
#include "VestrelEBill/Api/EBillAnswers.h"
#include "dispatch/Scheduler.h"
#include "foundation/URL.h"
#include "reactive/AnyCancellable.h"
#include "reactive/AnyPublisher.h"
#include "reactive/Published.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct VeslApiEBillProtocol;
struct VeslApiProfileProtocol;

class EBillViewModel : public ObservableObject {
public:
    using Accounts = std::vector<std::shared_ptr<const AccountProtocol>>;
    using EBillIdProvider = Provider<Void, std::string>;
    using RegistrationStatusProvider = Provider<std::string, bool>;
    using RegistrationProvider = Provider<Void, Void>;
    using PortalUrlProvider = Provider<Void, PortalUrlParametersResponse>;
    /// Input: the reload flag of the accounts route.
    using AccountProvider = Provider<bool, Accounts>;
    using TermsAcceptanceRequiredProvider = Provider<Void, bool>;
    using UpdateTermsProvider = Provider<Void, ContractTermsAcceptanceDateResponse>;

    /// Where the loads go: the container's e-bill and profile clients, the route
    /// "//accounts/data", the root navigation's presenting flag and the authentication state of
    /// `AppCore::shared()`, and the main queue, unless given (tests give fakes and the test
    /// scheduler).
    struct Services {
        std::shared_ptr<const VeslApiEBillProtocol> eBillApi;
        std::shared_ptr<const VeslApiProfileProtocol> profileApi;
        std::function<AnyPublisher<Accounts, Error>(bool reload)> accounts;
        std::function<AnyPublisher<bool, Never>()> rootIsPresenting;
        std::function<AnyPublisher<AuthState, Never>()> authenticationStates;
        SchedulerPtr scheduler;
    };

    explicit EBillViewModel(Services services = {});
    ~EBillViewModel() override;

    /// The registration screen's route, "//ebill/registration".
    static const URL& registrationRoute();
    /// The portal's sign-on address: validation address + "?SAMLart=" + artifact +
    /// "&RelayState=" + portal address, both values percent-encoded; none when that is no URL.
    static std::optional<URL> portalSignOnURL(const PortalUrlParametersResponse& parameters);

    const std::shared_ptr<EBillIdProvider> ebillIdProvider;
    const std::shared_ptr<RegistrationStatusProvider> registrationStatusProvider;
    const std::shared_ptr<RegistrationProvider> registrationProvider;
    const std::shared_ptr<PortalUrlProvider> portalUrlProvider;
    const std::shared_ptr<AccountProvider> accountProvider;
    const std::shared_ptr<TermsAcceptanceRequiredProvider> termsAcceptanceRequiredProvider;
    const std::shared_ptr<UpdateTermsProvider> updateTermsProvider;

    /// What the e-bill screen shows inside itself: the registration route or the portal address.
    Published<std::optional<URL>> route{this, std::nullopt};
    Published<bool> isRegistered{this, false};
    /// The account selection is open from the e-bill settings; the flow must not navigate.
    Published<bool> showAccountsMenuItem{this, false};
    Published<bool> isLoading{this, false};
    /// The portal could not be opened.
    Published<bool> loginError{this, false};
    /// The status or terms check failed on the server.
    Published<bool> generalError{this, false};
    /// The last failure of the status, terms, terms acceptance, accounts or registration load.
    Published<std::optional<APIError>> error{this, std::nullopt};
    Published<bool> acceptanceRequired{this, true};
    /// Bound to the registration screen's terms switch.
    Published<bool> termsAccepted{this, false};
    /// After the terms are accepted the flow goes on to the portal instead of registering.
    Published<bool> continueToPortal{this, false};
    /// The accounts that can pay e-bills; set through `setAccounts` (also sets
    /// `noPaymentDebitAccounts`).
    Published<Accounts> accounts{this, {}};
    /// Whether e-bills are active per account id; the account rows write single entries.
    Published<std::map<std::string, bool>> accountEBillMap{this, {}};
    Published<bool> isDeregistrationSuccessBannerPresented{this, false};
    Published<bool> isDeregistrationErrorBannerPresented{this, false};
    Published<bool> isDeregistrationInProgress{this, false};
    Published<bool> noPaymentDebitAccounts{this, false};
    /// The e-bill screen's hidden link to the account selection.
    Published<bool> accountsLinkActive{this, false};
    /// The status evaluation may navigate: only while the e-bill screen is open.
    Published<bool> shouldHandleEBillStatus{this, false};

    /// The last valid e-bill id.
    std::optional<std::string> ebillId;

    bool isRegisterButtonDisabled() const { return acceptanceRequired.value() && !termsAccepted.value(); }
    void setAccounts(Accounts value);

    void startEBillFlow();
    void handleEBillId(const std::optional<std::string>& id);
    void registerForEBill();
    void completeRegistration();
    void continueFromAccountSelection();

    void evaluateEBillStatus();
    void showRegistration();
    void rebuildAccountEBillMap();
    void openPortalOrAccountSelection();

    /// Every value back to its initial one and the scheduled push cancelled (the session ended).
    void reset();

    CancellableSet cancellables;

private:
    void observeEBillId();
    void observeEBillIdError();
    void observePortalUrlParameters();
    void observeTermsAcceptance();
    void observeEBillStatus();
    void observeRegistration();
    void observeLoading();
    void observeErrors();
    void observeAccounts();
    void observePresentation();
    void observeAcceptanceRequired();
    void observeSessionEnd();

    Services services_;
    ScheduledTask pendingAccountsPush_;
};

} // namespace hvk
