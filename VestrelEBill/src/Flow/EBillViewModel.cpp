/*
 * Drives the e-bill flow from the lookup of the e-bill id, through terms and registration, to the
 * portal sign-on or the account selection. The steps are loads held in providers; the observe
 * methods subscribe to their outputs and errors, so that one answer starts the next step.
 * Registration status, terms and accounts are awaited together, written to the shared fields and
 * only then judged. Views follow the outcome through published fields such as route,
 * accountsLinkActive and the error flags. startEBillFlow has to run before those combined answers
 * may move the user, and the end of the session puts the fields back.
 */
#include "VestrelEBill/Flow/EBillViewModel.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/Networking/ApiClientRegistration.h"
#include "VestrelCore/Networking/HttpStatusCode.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "VestrelEBill/Api/VeslApiEBill.h"
#include "VestrelEBill/Api/VeslApiEBillProtocol.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"

#include <chrono>
#include <tuple>
#include <utility>

namespace hvk {

namespace {

/// The HTTP status of an `APIError`; none for any other failure.
std::optional<std::int64_t> ebillFlowStatus(const std::optional<Error>& error) {
    if (!error)
        return std::nullopt;
    // A failure that is no APIError, such as one without an HTTP answer, yields none, so callers
    // comparing with 404 or 500 do not take it for a server reply.
    if (const auto* apiError = error->as<APIError>())
        return apiError->status;
    return std::nullopt;
}

// Fills only the services the caller left empty, so a test or another owner can replace one of
// them and keep the defaults for the rest.
EBillViewModel::Services completedEBillFlowServices(EBillViewModel::Services services) {
    if (!services.eBillApi)
        services.eBillApi = Container::shared().resolve<VeslApiEBillProtocol>();
    if (!services.profileApi)
        services.profileApi = Container::shared().resolve<VeslApiProfileProtocol>();
    if (!services.accounts)
        services.accounts = [](bool reload) {
            return loading::routePublisher<EBillViewModel::Accounts>(DataURL::Accounts::data(),
                                                                     std::any(reload));
        };
    if (!services.rootIsPresenting)
        services.rootIsPresenting = [] {
            return AppCore::shared().navigationModel->isPresenting.publisher();
        };
    if (!services.authenticationStates)
        services.authenticationStates = [] { return loading::authenticationStates(); };
    if (!services.scheduler)
        services.scheduler = MainQueue::scheduler();
    return services;
}

template <class P> typename P::Configuration ebillFlowConfiguration(const SchedulerPtr& scheduler) {
    typename P::Configuration configuration;
    configuration.scheduler = scheduler;
    return configuration;
}

} // namespace

// Members are initialised in the order of their declaration in the class, not in the order of this
// list. ebillIdProvider therefore has to be declared before the other providers and services_
// after them: the first completes the parameter, the others copy from it, and the last moves it
// away. The loaders capture shared pointers or functions by value and never this, so a load still
// running does not reach into a destroyed view model.
EBillViewModel::EBillViewModel(Services services)
    // The first loader completes the services that the later ones read.
    : ebillIdProvider([&] {
        services = completedEBillFlowServices(std::move(services));
        auto api = services.eBillApi;
        return std::make_shared<EBillIdProvider>(
            ebillFlowConfiguration<EBillIdProvider>(services.scheduler), [api](const Void&) {
                return api->getEBillId(false).map(
                    [](const EBillIdResponse& answer) { return answer.ebillId; });
            });
    }())
    , registrationStatusProvider(std::make_shared<RegistrationStatusProvider>(
          ebillFlowConfiguration<RegistrationStatusProvider>(services.scheduler),
          [api = services.eBillApi](const std::string& id) {
              return api->getRegistrationStatus(id).map(
                  [](const RegistrationStatusResponse& answer) { return answer.isRegistrationCompleted; });
          }))
    , registrationProvider(std::make_shared<RegistrationProvider>(
          ebillFlowConfiguration<RegistrationProvider>(services.scheduler),
          [api = services.eBillApi](const Void&) { return api->postRegistration(); }))
    , portalUrlProvider(std::make_shared<PortalUrlProvider>(
          ebillFlowConfiguration<PortalUrlProvider>(services.scheduler),
          [api = services.eBillApi](const Void&) { return api->getPortalUrlParameters(); }))
    , accountProvider(std::make_shared<AccountProvider>(
          ebillFlowConfiguration<AccountProvider>(services.scheduler),
          [accounts = services.accounts](const bool& reload) { return accounts(reload); }))
    , termsAcceptanceRequiredProvider(std::make_shared<TermsAcceptanceRequiredProvider>(
          ebillFlowConfiguration<TermsAcceptanceRequiredProvider>(services.scheduler),
          [profile = services.profileApi](const Void&) {
              return profile->getContractTermsAcceptance(ContractTermsCode::eBill)
                  .map([](const ContractTermsAcceptanceResponse& answer) {
                      return answer.acceptanceRequired;
                  });
          }))
    , updateTermsProvider(std::make_shared<UpdateTermsProvider>(
          ebillFlowConfiguration<UpdateTermsProvider>(services.scheduler),
          [profile = services.profileApi](const Void&) {
              return profile->acceptContractTerms(ContractTermsCode::eBill);
          }))
    , services_(std::move(services)) {
    // Subscriptions start only here, when the providers and services_ are in place, because the
    // handlers use both through this.
    observeEBillId();
    observeEBillIdError();
    observePortalUrlParameters();
    observeTermsAcceptance();
    observeEBillStatus();
    observeRegistration();
    observeLoading();
    observeErrors();
    observeAccounts();
    observePresentation();
    observeAcceptanceRequired();
    observeSessionEnd();
}

// The scheduled push and the subscriptions capture a raw this, so both are ended before the
// members they touch are destroyed.
EBillViewModel::~EBillViewModel() {
    pendingAccountsPush_.cancel();
    cancellables.clear();
}

const URL& EBillViewModel::registrationRoute() {
    static const URL route = urlFromStaticString("//ebill/registration");
    return route;
}

// Builds the address that hands the one-time artifact to the validation service and names the
// portal as the place to go on to. None means that a value could not be encoded or that the result
// is no web address with a host; observePortalUrlParameters turns that into loginError.
std::optional<URL> EBillViewModel::portalSignOnURL(const PortalUrlParametersResponse& parameters) {
    // Both values are encoded before they are joined. A raw portal value of x&y=1 would end
    // RelayState at x and add a parameter y of its own.
    const auto artifact = urlQueryEncoded(parameters.samlArtifact);
    const auto portal = urlQueryEncoded(parameters.ebillPortalUrl);
    if (!artifact || !portal)
        return std::nullopt;
    // The literal question mark starts the query, so the validation address is expected to come
    // without one.
    auto url =
        URL::parse(parameters.samlArtifactValidationUrl + "?SAMLart=" + *artifact + "&RelayState=" + *portal);
    // Only a web address can be opened in the web view; anything else is no sign-on address.
    if (!url || !url->scheme() || (*url->scheme() != "https" && *url->scheme() != "http") || !url->host())
        return std::nullopt;
    return url;
}

void EBillViewModel::setAccounts(Accounts value) {
    // Emptiness is read before the move, since a moved-from list says nothing reliable about its
    // former content. The flag is also set first, so whoever reacts to accounts already finds it
    // matching.
    noPaymentDebitAccounts = value.empty();
    accounts = std::move(value);
}

namespace {
// Keeps the order of the list and drops null entries along with accounts that cannot be debited.
// rebuildAccountEBillMap depends on this, as it dereferences the entries without a check.
EBillViewModel::Accounts ebillPaymentDebitAccounts(const EBillViewModel::Accounts& list) {
    EBillViewModel::Accounts out;
    for (const auto& account : list)
        if (account && account->canDebitPayment())
            out.push_back(account);
    return out;
}
} // namespace

// Entry point of a run. The registration route is left standing, so a registration screen already
// open is not closed, while a sign-on route is cleared.
void EBillViewModel::startEBillFlow() {
    // A sign-on address holds a one-time artifact: the screen shown anew must not send it again.
    if (route.value() && route.value() != std::optional<URL>(registrationRoute()))
        route = std::nullopt;
    // Without this flag evaluateEBillStatus returns at once; reset takes it away again, so late
    // answers after the session has ended open nothing.
    shouldHandleEBillStatus = true;
    continueToPortal = false;
    ebillIdProvider->reload(false);
}

void EBillViewModel::observeEBillId() {
    ebillIdProvider->output.publisher()
        .sink([this](const std::optional<std::string>& id) {
            // An empty output is no answer yet and is skipped. The case of a customer without an
            // id arrives as an error and is handled in observeEBillIdError.
            if (id)
                handleEBillId(id);
        })
        .store(cancellables);
}

void EBillViewModel::observeEBillIdError() {
    ebillIdProvider->error.publisher()
        .sink([this](const std::optional<Error>& error) {
            // Not found is an ordinary answer here: there is no e-bill id, so registration is
            // offered. Other statuses and failures without a status do not open it.
            if (const auto status = ebillFlowStatus(error); status && HttpStatusCode::isNotFound(*status))
                handleEBillId(std::nullopt);
        })
        .store(cancellables);
}

// Starts the second stage for both outcomes of the id lookup. A null id and an empty string are
// treated alike: no status is requested, and the registration screen opens straight away while
// terms and accounts still load.
void EBillViewModel::handleEBillId(const std::optional<std::string>& id) {
    // Cleared first, because showRegistration does nothing while the registration route is already
    // set and would then keep the old termsAccepted.
    route = std::nullopt;
    showAccountsMenuItem = false;
    accountsLinkActive = false;
    if (id && !id->empty()) {
        ebillId = *id;
        registrationStatusProvider->input = *id;
    } else {
        ebillId = std::nullopt;
        showRegistration();
    }
    // The former answers are dropped before the new loads start. observeEBillStatus needs terms
    // and accounts to be present, so it waits for the new ones instead of deciding on those of an
    // earlier run.
    accountProvider->output = std::nullopt;
    termsAcceptanceRequiredProvider->output = std::nullopt;
    termsAcceptanceRequiredProvider->reload(false);
    // The input is the reload argument of the accounts service, so a fresh list is asked for.
    accountProvider->input = true;
}

// Joins the three answers, which may arrive in any order. While one is still none the handler
// returns, so with status and terms known but no accounts nothing is decided.
void EBillViewModel::observeEBillStatus() {
    registrationStatusProvider->output.publisher()
        .combineLatest(termsAcceptanceRequiredProvider->output.publisher(),
                       accountProvider->output.publisher())
        .receiveOn(services_.scheduler)
        .sink(
            [this](
                const std::tuple<std::optional<bool>, std::optional<bool>, std::optional<Accounts>>& latest) {
                const auto& [status, terms, list] = latest;
                if (!status || !terms || !list)
                    return;
                // The fields are filled before evaluateEBillStatus runs, because it reads
                // acceptanceRequired and isRegistered and, further on, accountEBillMap. Evaluating
                // earlier would choose the path from old values.
                setAccounts(ebillPaymentDebitAccounts(*list));
                rebuildAccountEBillMap();
                acceptanceRequired = *terms;
                isRegistered = *status;
                evaluateEBillStatus();
            })
        .store(cancellables);
}

// Covers the cases the combined subscription may not reach: without an e-bill id no registration
// status is requested, and with the accounts menu shown the list can be refreshed by itself. With
// an id and no menu the list is left to observeEBillStatus.
void EBillViewModel::observeAccounts() {
    accountProvider->output.publisher()
        .receiveOn(services_.scheduler)
        .sink([this](const std::optional<Accounts>& list) {
            if (!list || !(showAccountsMenuItem.value() || !ebillId))
                return;
            setAccounts(ebillPaymentDebitAccounts(*list));
            rebuildAccountEBillMap();
        })
        .store(cancellables);
}

// Takes over the terms answer without waiting for status and accounts, so registerForEBill also
// picks the right branch for a customer who has no id and hence no status.
void EBillViewModel::observeAcceptanceRequired() {
    termsAcceptanceRequiredProvider->output.publisher()
        .sink([this](const std::optional<bool>& required) {
            if (required)
                acceptanceRequired = *required;
        })
        .store(cancellables);
}

// Chooses the next screen. Open terms lead to the registration screen, and for a registered
// customer continueToPortal is set as well, so that accepting them goes on without a second
// registration. With no open terms the screen is skipped. While the account selection is open, new
// answers do not move the user away from it.
void EBillViewModel::evaluateEBillStatus() {
    if (!shouldHandleEBillStatus.value() || accountsLinkActive.value())
        return;
    if (acceptanceRequired.value()) {
        if (isRegistered.value())
            continueToPortal = true;
        showRegistration();
        return;
    }
    termsAccepted = true;
    openPortalOrAccountSelection();
}

// Returning early when the screen is already up keeps the state of the terms switch; a second call
// would otherwise turn off what the user has just accepted.
void EBillViewModel::showRegistration() {
    if (route.value() == std::optional<URL>(registrationRoute()))
        return;
    termsAccepted = false;
    route = registrationRoute();
}

// With open terms this only sends the acceptance. The registration follows from
// observeTermsAcceptance once the answer is there, so a failed acceptance does not register the
// customer.
void EBillViewModel::registerForEBill() {
    if (acceptanceRequired.value())
        updateTermsProvider->reload(false);
    else
        completeRegistration();
}

void EBillViewModel::observeTermsAcceptance() {
    updateTermsProvider->output.publisher()
        .sink([this](const std::optional<ContractTermsAcceptanceDateResponse>& accepted) {
            if (accepted)
                completeRegistration();
        })
        .store(cancellables);
}

// Shared end of the acceptance and of the direct path: posts the registration unless
// continueToPortal says that only the portal is left to open.
void EBillViewModel::completeRegistration() {
    if (continueToPortal.value())
        openPortalOrAccountSelection();
    else
        registrationProvider->reload(false);
}

void EBillViewModel::observeRegistration() {
    registrationProvider->output.publisher()
        .sink([this](const std::optional<Void>& registered) {
            if (registered)
                openPortalOrAccountSelection();
        })
        .store(cancellables);
}

// One account with e-bills is enough for the portal: for A false and B true the address is loaded
// once and the loop left. If A is the only account, or the map is empty, the account selection
// opens after half a second.
void EBillViewModel::openPortalOrAccountSelection() {
    if (showAccountsMenuItem.value())
        return;
    for (const auto& [id, active] : accountEBillMap.value()) {
        if (active) {
            portalUrlProvider->reload(false);
            return;
        }
    }
    // Replaces a push still waiting, so calls in quick succession end in one push, timed from the
    // last of them.
    pendingAccountsPush_.cancel();
    pendingAccountsPush_ = services_.scheduler->schedule(std::chrono::milliseconds(500), [this] {
        pendingAccountsPush_ = {};
        accountsLinkActive = true;
    });
}

void EBillViewModel::continueFromAccountSelection() {
    // Set before completeRegistration, which reads it and would post a registration otherwise.
    continueToPortal = true;
    completeRegistration();
    showAccountsMenuItem = false;
    accountsLinkActive = false;
}

void EBillViewModel::observePortalUrlParameters() {
    portalUrlProvider->output.publisher()
        .sink([this](const std::optional<PortalUrlParametersResponse>& parameters) {
            if (!parameters)
                return;
            if (auto url = portalSignOnURL(*parameters))
                route = std::move(*url);
            else
                loginError = true;
        })
        .store(cancellables);
}

// Built anew each time, so accounts no longer in the list vanish from the map. It is assigned once
// at the end, so observers do not see it half filled.
void EBillViewModel::rebuildAccountEBillMap() {
    std::map<std::string, bool> map;
    for (const auto& account : accounts.value())
        map[account->id()] = account->useEBills();
    accountEBillMap = std::move(map);
}

void EBillViewModel::observeLoading() {
    // Shown while any of the five loads runs: the overlay must not vanish while the flow still
    // waits for an answer.
    portalUrlProvider->isLoading.publisher()
        .combineLatest(
            registrationStatusProvider->isLoading.publisher(), accountProvider->isLoading.publisher(),
            termsAcceptanceRequiredProvider->isLoading.publisher(), ebillIdProvider->isLoading.publisher())
        .receiveOn(services_.scheduler)
        .sink([this](const std::tuple<bool, bool, bool, bool, bool>& flags) {
            const auto& [portal, status, accountsLoading, terms, id] = flags;
            // One running load is enough: with the portal idle and the id still loading the result
            // is true.
            isLoading = portal || status || accountsLoading || terms || id;
        })
        .store(cancellables);
}

void EBillViewModel::observeErrors() {
    // The latest of the five decides: an APIError is shown, while none or a failure of another
    // type clears what was shown before.
    registrationStatusProvider->error.publisher()
        .merge(termsAcceptanceRequiredProvider->error.publisher(), updateTermsProvider->error.publisher(),
               accountProvider->error.publisher(), registrationProvider->error.publisher())
        .sink([this](const std::optional<Error>& failure) {
            const APIError* apiError = failure ? failure->as<APIError>() : nullptr;
            error = apiError ? std::optional<APIError>(*apiError) : std::nullopt;
        })
        .store(cancellables);
    // A 500 from the status or terms load ends the flow: the screen is closed and the general
    // error raised. A missing failure gives no status, which differs from 500, and is passed over.
    registrationStatusProvider->error.publisher()
        .merge(termsAcceptanceRequiredProvider->error.publisher())
        .sink([this](const std::optional<Error>& failure) {
            if (ebillFlowStatus(failure) != std::optional<std::int64_t>(500))
                return;
            termsAccepted = false;
            route = std::nullopt;
            generalError = true;
        })
        .store(cancellables);
    portalUrlProvider->error.publisher()
        .sink([this](const std::optional<Error>& failure) {
            if (failure)
                loginError = true;
        })
        .store(cancellables);
}

// Once nothing is presented any more the route is dropped. If it stayed, showRegistration would
// take the closed registration screen for an open one and not show it again.
void EBillViewModel::observePresentation() {
    services_.rootIsPresenting()
        .sink([this](bool presenting) {
            if (!presenting)
                route = std::nullopt;
        })
        .store(cancellables);
}

void EBillViewModel::observeSessionEnd() {
    // Delivered where the state changes (the main queue), so no later step of the new session
    // can run before the reset.
    services_.authenticationStates()
        .sink([this](const AuthState& state) {
            if (state.isNotAuthenticated())
                reset();
        })
        .store(cancellables);
}

void EBillViewModel::reset() {
    // Cancelled first, or a push scheduled before the session ended would set accountsLinkActive
    // after it was cleared below.
    pendingAccountsPush_.cancel();
    route = std::nullopt;
    isRegistered = false;
    showAccountsMenuItem = false;
    isLoading = false;
    loginError = false;
    generalError = false;
    error = std::nullopt;
    // True until an answer says otherwise, so registerForEBill goes through the acceptance instead
    // of registering directly.
    acceptanceRequired = true;
    termsAccepted = false;
    continueToPortal = false;
    // Assigned directly, because setAccounts would take the empty list for a customer without
    // debit accounts and raise noPaymentDebitAccounts.
    accounts = Accounts{};
    accountEBillMap = std::map<std::string, bool>{};
    isDeregistrationSuccessBannerPresented = false;
    isDeregistrationErrorBannerPresented = false;
    isDeregistrationInProgress = false;
    noPaymentDebitAccounts = false;
    accountsLinkActive = false;
    shouldHandleEBillStatus = false;
    ebillId = std::nullopt;
}

} // namespace hvk
