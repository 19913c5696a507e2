// The e-bill flow: what opening e-bill decides from the e-bill id, the registration status, the
// terms and the accounts; the registration and continue actions; the failures; the portal's
// sign-on address; and that nothing of a session outlives it.
#include "Testing/EBillFlowFixture.h"
#include "reactive/Subjects.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace testing_ebill;
using namespace std::chrono_literals;

// The tests compare this as a whole string, so it also pins the percent-encoding: the artifact
// AAQAAB+x/y= appears with + as %2B, / as %2F and = as %3D.
const char* const demoSignOn =
    "https://sso.example/acs?SAMLart=AAQAAB%2Bx%2Fy%3D&RelayState=https%3A%2F%2Fportal.example%2Fstart";

// The setters replace an answer function of the fakes rather than the view model's state, so a
// change shows only once the flow asks again. That is why tests call them before open().
struct EBillFlow : EBillFlowFixture {
    void requireTerms(bool required) {
        profile->termsAcceptance = [required] {
            return answerNow(ContractTermsAcceptanceResponse{std::nullopt, required});
        };
    }
    void registered(bool value) {
        api->registrationStatus = [value](const std::string&) {
            return answerNow(RegistrationStatusResponse{value});
        };
    }
    // An empty route becomes the word "none", which lets every expectation compare plain strings
    // and prints a readable value on failure.
    std::string route() const {
        const auto& value = viewModel->route.value();
        return value ? value->absoluteString() : "none";
    }
};

TEST_F(EBillFlow, ARegisteredCustomerWithAnActiveAccountGoesStraightToThePortalSignedOn) {
    open();
    EXPECT_EQ(route(), demoSignOn);
    // The whole vector is compared, so order and number both count: the status request needs the
    // id from the first answer, and the portal is asked for last. One extra or repeated request
    // fails the test.
    EXPECT_EQ(api->calls, (std::vector<std::string>{"id", "status E-7", "portal"}));
    EXPECT_EQ(profile->calls, std::vector<std::string>{"terms E_BILL"});
    EXPECT_EQ(accountReloads, std::vector<bool>{true}) << "a fresh account list";
    ASSERT_EQ(viewModel->accounts->size(), 2u) << "only accounts that can pay take e-bills";
    EXPECT_EQ(viewModel->accountEBillMap.value(),
              (std::map<std::string, bool>{{"A-1", true}, {"A-2", false}}));
    EXPECT_FALSE(viewModel->noPaymentDebitAccounts.value());
    EXPECT_TRUE(viewModel->termsAccepted.value());
    EXPECT_EQ(viewModel->ebillId, std::optional<std::string>("E-7"));
    EXPECT_FALSE(viewModel->isLoading.value());
}

// Required terms win over everything else: both such rows end at the registration screen, and the
// registration status then only sets continueToPortal. Without required terms, an active account
// leads to the portal, while a registered customer with no active account gets no route, because
// the account selection takes over.
TEST_F(EBillFlow, TermsRegistrationAndActiveAccountsDecideTheScreen) {
    struct Case {
        bool termsRequired;
        bool isRegistered;
        bool anyAccountActive;
        std::string route;
        bool continueToPortal;
    };
    const std::vector<Case> cases{
        {true, true, true, "//ebill/registration", true},
        {true, false, true, "//ebill/registration", false},
        {false, false, true, demoSignOn, false},
        {false, true, false, "none", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.termsRequired) + std::to_string(c.isRegistered) +
                     std::to_string(c.anyAccountActive));
        requireTerms(c.termsRequired);
        registered(c.isRegistered);
        accountList = {{"A-1", true, c.anyAccountActive}};
        // One view model serves all the rows, and an evaluation does nothing while the selection
        // is open. A flag left true by an earlier row would therefore hide the result of the next
        // one.
        viewModel->accountsLinkActive = false;
        api->calls.clear();
        open();
        EXPECT_EQ(route(), c.route);
        EXPECT_EQ(viewModel->continueToPortal.value(), c.continueToPortal);
        // The button follows the terms alone here: opening leaves it disabled exactly when
        // acceptance is required, whatever the registration status says.
        EXPECT_EQ(viewModel->isRegisterButtonDisabled(), c.termsRequired);
        EXPECT_EQ(api->count("register"), 0u) << "opening never registers";
    }
}

TEST_F(EBillFlow, WithoutActiveAccountsTheAccountSelectionIsPushedHalfASecondLater) {
    accountList = {{"A-1", true, false}};
    open();
    EXPECT_FALSE(viewModel->accountsLinkActive.value());
    // 499 ms and then 1 ms pin the delay at exactly 500 ms: a push that comes early fails the
    // check before the last millisecond, a late one the check after it.
    wait(499ms);
    EXPECT_FALSE(viewModel->accountsLinkActive.value());
    wait(1ms);
    EXPECT_TRUE(viewModel->accountsLinkActive.value());
    EXPECT_EQ(api->count("portal"), 0u);

    // An evaluation while the selection is open changes nothing.
    viewModel->evaluateEBillStatus();
    EXPECT_EQ(route(), "none");
}

// Both a failed id request and an answer without a usable id must end in the same state. The
// accounts are loaded independently of the id, so the map is filled although the route was already
// decided.
TEST_F(EBillFlow, ACustomerWithoutIdSeesTheRegistrationAtOnceAndTheAccountsStillArrive) {
    for (const auto& answer : std::vector<std::function<AnyPublisher<EBillIdResponse, Error>(bool)>>{
             [](bool) { return failNow<EBillIdResponse>(404); },
             [](bool) { return answerNow(EBillIdResponse{""}); }}) {
        api->ebillId = answer;
        api->calls.clear();
        open();
        EXPECT_EQ(route(), "//ebill/registration");
        EXPECT_EQ(api->calls, std::vector<std::string>{"id"}) << "no status call without an id";
        EXPECT_EQ(viewModel->ebillId, std::nullopt);
        EXPECT_EQ(viewModel->accountEBillMap.value(),
                  (std::map<std::string, bool>{{"A-1", true}, {"A-2", false}}));
    }
}

TEST_F(EBillFlow, TheRegistrationButtonAcceptsTheTermsRegistersAndOpensThePortalOnce) {
    requireTerms(true);
    registered(false);
    api->ebillId = [](bool) { return failNow<EBillIdResponse>(404); };
    // A subject keeps the acceptance request unanswered until the test sends to it, which makes
    // room for a second press in between. The lambda captures a copy, yet values sent through the
    // original reach the view model, because copies share their subscribers.
    PassthroughSubject<ContractTermsAcceptanceDateResponse, Error> acceptance;
    profile->acceptTerms = [acceptance] {
        return AnyPublisher<ContractTermsAcceptanceDateResponse, Error>(acceptance);
    };
    open();
    // Acceptance is required in this test, so the button stays disabled until this flag is set, as
    // the customer's tick would do.
    viewModel->termsAccepted = true;
    EXPECT_FALSE(viewModel->isRegisterButtonDisabled());

    viewModel->registerForEBill();
    scheduler->advance();
    viewModel->registerForEBill();
    scheduler->advance();
    EXPECT_EQ(profile->count("accept E_BILL"), 1u) << "a second press while accepting sends nothing";

    // Registration has to wait for this answer. The value and the completion are both sent before
    // the scheduler advances, and together they may lead to one register call, not two.
    acceptance.send(ContractTermsAcceptanceDateResponse{Date::now()});
    acceptance.send(Completion<Error>::finished());
    scheduler->advance();
    EXPECT_EQ(api->count("register"), 1u);
    EXPECT_EQ(route(), demoSignOn);
}

// Opening finds a registered customer with open terms and sets continueToPortal. The same
// registerForEBill() then accepts the terms but skips the register request, which would be
// pointless for someone already registered, and goes on to the portal.
TEST_F(EBillFlow, ARegisteredCustomerWhoMustAcceptTheTermsAgainGoesToThePortalWithoutRegistering) {
    requireTerms(true);
    registered(true);
    open();
    ASSERT_TRUE(viewModel->continueToPortal.value());
    viewModel->termsAccepted = true;
    viewModel->registerForEBill();
    scheduler->advance();
    EXPECT_EQ(profile->count("accept E_BILL"), 1u);
    EXPECT_EQ(api->count("register"), 0u);
    EXPECT_EQ(route(), demoSignOn);
}

TEST_F(EBillFlow, ContinueFromTheAccountSelectionOpensThePortalOnlyInTheFlow) {
    open();
    // Opening has already asked for the portal once, so the record is emptied; otherwise the
    // counts of 0 and 1 below would be off by one.
    api->calls.clear();
    // The selection can be reached in two ways, told apart by two flags. With showAccountsMenuItem
    // set and accountsLinkActive false, continuing closes the selection and records
    // continueToPortal; with accountsLinkActive true, it also requests the portal.
    viewModel->showAccountsMenuItem = true;
    viewModel->continueFromAccountSelection();
    scheduler->advance();
    EXPECT_EQ(api->count("portal"), 0u) << "menu mode never navigates";
    EXPECT_TRUE(viewModel->continueToPortal.value());
    EXPECT_FALSE(viewModel->showAccountsMenuItem.value());

    viewModel->accountsLinkActive = true;
    viewModel->continueFromAccountSelection();
    scheduler->advance();
    EXPECT_EQ(api->count("portal"), 1u);
    EXPECT_FALSE(viewModel->accountsLinkActive.value()) << "the selection is popped";
}

// The failing step picks the screen: a status request failing with 500 raises generalError, while
// a failed portal request or an unusable sign-on address raises loginError.
TEST_F(EBillFlow, FailuresShowTheirErrorScreens) {
    api->registrationStatus = [](const std::string&) { return failNow<RegistrationStatusResponse>(500); };
    open();
    EXPECT_TRUE(viewModel->generalError.value());
    EXPECT_EQ(route(), "none");

    registered(true);
    viewModel->generalError = false;
    api->portal = [] { return failNow<PortalUrlParametersResponse>(503); };
    open();
    EXPECT_TRUE(viewModel->loginError.value());
    EXPECT_FALSE(viewModel->generalError.value());

    // The next step expects loginError again, so without this reset the flag left by the 503 could
    // satisfy the check and prove nothing about the bad address.
    viewModel->loginError = false;
    api->portal = [] {
        return answerNow(PortalUrlParametersResponse{"https://portal.example/", "A", "not a web address"});
    };
    open();
    EXPECT_TRUE(viewModel->loginError.value()) << "a sign-on address that is no web address is not opened";
    EXPECT_EQ(route(), "none");
}

TEST_F(EBillFlow, AFailedRegistrationIsKeptForTheRegistrationScreenAndGoesNowhere) {
    registered(false);
    api->ebillId = [](bool) { return failNow<EBillIdResponse>(404); };
    api->registration = [] { return failNow<Void>(409); };
    open();
    viewModel->registerForEBill();
    scheduler->advance();
    // This must be an ASSERT, since the next line dereferences the optional error.
    ASSERT_TRUE(viewModel->error.value());
    EXPECT_EQ(viewModel->error.value()->status, 409);
    // The registration screen was already the route before the attempt. A 409 leaves it there, so
    // the customer sees the error in place and no portal request follows.
    EXPECT_EQ(route(), "//ebill/registration");
    EXPECT_EQ(api->count("portal"), 0u);
}

TEST_F(EBillFlow, TheSignOnAddressEncodesArtifactAndPortalCompletely) {
    // The fields are the portal address, the artifact and the sign-on address, in that order. The
    // portal address becomes a parameter value, so its own & must turn into %26; left bare, it
    // would end RelayState early and make y=2 a parameter of the sign-on address.
    const auto url = EBillViewModel::portalSignOnURL(
        {"https://portal.example/a b?x=1&y=2", "Zm9v+Ym=", "https://sso.example/acs"});
    ASSERT_TRUE(url);
    EXPECT_EQ(url->absoluteString(),
              "https://sso.example/"
              "acs?SAMLart=Zm9v%2BYm%3D&RelayState=https%3A%2F%2Fportal.example%2Fa%20b%3Fx%3D1%26y%3D2");
    // A scheme that is no web scheme yields an empty result instead of a URL, which the flow above
    // turns into loginError.
    EXPECT_FALSE(EBillViewModel::portalSignOnURL({"https://portal.example/", "A", "javascript:alert(1)"}));
    EXPECT_FALSE(
        EBillViewModel::portalSignOnURL({"https://portal.example/\xff", "A", "https://sso.example/"}))
        << "a portal address that is not UTF-8 cannot be encoded";
}

TEST_F(EBillFlow, AfterTheScreenIsGoneLateAnswersNoLongerNavigate) {
    PassthroughSubject<RegistrationStatusResponse, Error> status;
    api->registrationStatus = [status](const std::string&) {
        return AnyPublisher<RegistrationStatusResponse, Error>(status);
    };
    open();
    // Clearing this flag stands for leaving the screen while the status is still pending. The
    // answer sent afterwards would otherwise lead a registered customer to the portal.
    viewModel->shouldHandleEBillStatus = false;
    status.send(RegistrationStatusResponse{true});
    status.send(Completion<Error>::finished());
    scheduler->advance();
    EXPECT_EQ(route(), "none");
    EXPECT_EQ(api->count("portal"), 0u);
}

// The subject holds back one of several parallel loads. isLoading must cover them together: if
// each load cleared it on its own, the overlay would vanish with the first answer.
TEST_F(EBillFlow, TheOverlayStaysWhileAnyLoadRuns) {
    PassthroughSubject<RegistrationStatusResponse, Error> status;
    api->registrationStatus = [status](const std::string&) {
        return AnyPublisher<RegistrationStatusResponse, Error>(status);
    };
    open();
    EXPECT_TRUE(viewModel->isLoading.value()) << "terms and accounts answered, the status has not";
    status.send(RegistrationStatusResponse{true});
    status.send(Completion<Error>::finished());
    scheduler->advance();
    EXPECT_FALSE(viewModel->isLoading.value());
}

TEST_F(EBillFlow, TheEndOfASessionLeavesNothingOfItsCustomer) {
    // Without an active account, opening schedules the delayed push. The session ends before it is
    // due, and the wait of 1 s outlasts the 500 ms, so a push that was not cancelled would show
    // up.
    accountList = {{"A-1", true, false}};
    open();
    ASSERT_FALSE(viewModel->accounts->empty());
    viewModel->isDeregistrationSuccessBannerPresented = true;
    authState.send(AuthState(AuthState::notAuthenticated{}));
    wait(1s);
    EXPECT_FALSE(viewModel->accountsLinkActive.value()) << "the pending push was cancelled";
    EXPECT_TRUE(viewModel->accounts->empty());
    EXPECT_TRUE(viewModel->accountEBillMap->empty());
    EXPECT_EQ(viewModel->ebillId, std::nullopt);
    // The reset value is true, not false: together with termsAccepted being false it keeps the
    // register button disabled until the next customer's terms are known.
    EXPECT_TRUE(viewModel->acceptanceRequired.value());
    EXPECT_FALSE(viewModel->termsAccepted.value());
    EXPECT_FALSE(viewModel->isDeregistrationSuccessBannerPresented.value());
    EXPECT_FALSE(viewModel->shouldHandleEBillStatus.value());
}

TEST_F(EBillFlow, OpeningAgainNeverShowsASpentSignOnAddress) {
    open();
    ASSERT_EQ(route(), demoSignOn);
    viewModel->startEBillFlow();
    // The route is checked before the scheduler advances, so it has to be cleared synchronously in
    // startEBillFlow(). Clearing it when the new answer arrives would leave the used address on
    // screen meanwhile.
    EXPECT_EQ(route(), "none") << "the artifact was used; a new one is asked for";
    scheduler->advance();
    // One request came from open() and one from the restart, so the sign-on parameters are not
    // kept for reuse.
    EXPECT_EQ(api->count("portal"), 2u);

    requireTerms(true);
    open();
    ASSERT_EQ(route(), "//ebill/registration");
    viewModel->startEBillFlow();
    EXPECT_EQ(route(), "//ebill/registration") << "the registration screen stays";
}

TEST_F(EBillFlow, TheEndOfTheRootPresentationDropsTheShownScreen) {
    open();
    ASSERT_EQ(route(), demoSignOn);
    rootIsPresenting.send(false);
    // No scheduler step lies between the signal and the check: the route has to be dropped as the
    // signal arrives.
    EXPECT_EQ(route(), "none");
}

} // namespace
} // namespace hvk
