#include "VestrelAuthenticationCore/WelcomeBack/HardLockTexts.h"
#include "VestrelCore/App/tests/AppTestSupport.h"
#include "VestrelCore/App/AppCoreClient.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelOneApp/Errors/OneAppAuthErrorView.h"
#include "di/Container.h"
#include "reactive/Sources.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

/// Counts the activations cleared; the rest answers nothing.
class CountingAuthClient final : public OneAppAuthenticationProtocol {
public:
    // Also decides isActivated() below, so clearing has a visible effect on later queries: at 0
    // the client is activated, from 1 on it is not.
    int cleared = 0;

    // Empty hands its subscriber no value and no failure, so a page that starts one of these
    // operations gets no result to act on.
    AnyPublisher<Void, Error> activateBiometrics(std::shared_ptr<LAContext>) override { return Empty<Void, Error>(); }
    AnyPublisher<Void, Error> skipActivatingBiometrics() override { return Empty<Void, Error>(); }
    AnyPublisher<bool, Error> checkForExistingAppPin() override { return Empty<bool, Error>(); }
    AnyPublisher<Void, Error> sendSelectedOptionForSettingAppPin(AppPinSelectionOption) override {
        return Empty<Void, Error>();
    }
    AnyPublisher<bool, Error> activateAppPin(std::optional<std::string>, std::string) override {
        return Empty<bool, Error>();
    }
    AnyPublisher<bool, Error> reactivate(std::string) override { return Empty<bool, Error>(); }
    bool isActivated() override { return cleared == 0; }
    bool shouldDeactivateAfterBiometricChange() override { return false; }
    AnyPublisher<Void, Error> logout() override { return Empty<Void, Error>(); }
    void clearUserActivationData(const std::function<void()>&) override {}
    // A count and not a flag, because the hard lock test has to tell the first clearing from the
    // second.
    void clearAllUserActivations() override { ++cleared; }
    bool isSoftLockFunctionalityAvailable() override { return false; }
    AnyPublisher<Void, AuthenticationError> authenticateOnActivation() override {
        return Empty<Void, AuthenticationError>();
    }
    AnyPublisher<Void, Error> syncContracts() override { return Empty<Void, Error>(); }
    bool shouldShowContractSwitcher() override { return false; }
    std::optional<MultiContractState> multiContractState() const override { return std::nullopt; }
    void setMultiContractState(std::optional<MultiContractState>) override {}
    AnyPublisher<Void, OneAppAuthError> submitActivationCode(std::string, ActivationCodeType) override {
        return Empty<Void, OneAppAuthError>();
    }
    AnyPublisher<RequestSMSConfirmationCodeModel, OneAppAuthError> requestSMSConfirmationCode() override {
        return Empty<RequestSMSConfirmationCodeModel, OneAppAuthError>();
    }
    AnyPublisher<Void, OneAppAuthError> submitSMSConfirmationCode(std::string) override {
        return Empty<Void, OneAppAuthError>();
    }
    AnyPublisher<Void, OneAppAuthError> enrollAccount() override { return Empty<Void, OneAppAuthError>(); }
    AnyPublisher<Void, OneAppAuthError> enrollAccountWithCode(std::string) override {
        return Empty<Void, OneAppAuthError>();
    }
    AnyPublisher<Void, AuthenticationError> authenticate() override { return Empty<Void, AuthenticationError>(); }
    AnyPublisher<Void, OneAppAuthError> executeAccountRecovery(std::string) override {
        return Empty<Void, OneAppAuthError>();
    }
    AnyView viewAfterQRScan() override { return EmptyView(); }
    bool isActivationWithCodeFunctionalityAvailable() override { return true; }
    bool areAdditionalStepsNeededAfterBiometrics() override { return false; }
    bool areAdditionalStepsNeededAfterVerificationCheck() override { return false; }
    AnyPublisher<AdditionalAuthenticationStepModel, AuthenticationError> requiresAdditionalAuthenticationSteps() override {
        return Empty<AdditionalAuthenticationStepModel, AuthenticationError>();
    }
    AnyPublisher<std::vector<PhoneNumberOption>, OneAppAuthError> retrievePhoneNumbers() override {
        return Empty<std::vector<PhoneNumberOption>, OneAppAuthError>();
    }
    AnyPublisher<Void, OneAppAuthError> choosePhoneNumber(std::string) override {
        return Empty<Void, OneAppAuthError>();
    }
    AnyPublisher<Void, Error> retrieveTermsOfService() override { return Empty<Void, Error>(); }
    AnyPublisher<Void, AuthenticationError> acceptTerms() override { return Empty<Void, AuthenticationError>(); }
};

// Supplies the same two texts that the hardLock case in the table below expects. Change them in
// both places together.
class OneAppHardLockTextsForTest final : public StoredHardLockTexts {
public:
    OneAppHardLockTextsForTest()
        : StoredHardLockTexts(L10n::authentication_enter_app_pin_error_too_many_attempts_title(),
                              L10n::authentication_enter_app_pin_error_too_many_attempts_description()) {}
};

/// The using screen: its content while no error is set, the modifier over it.
struct UsingScreen {
    // Shared with the fixture: the page clears the error through the binding, and the test reads
    // the result from the same storage.
    std::shared_ptr<std::optional<OneAppAuthError>> error;
    // May be null, which is what show() passes by default; the technical page then behaves
    // differently, as a test below checks.
    OneAppRetryAction retry;

    AnyView body(ViewContext& cx) const {
        auto& version = cx.state<int>(0); // a write rebuilds the screen, as a published error would
        // A local copy lets the closures hold the pointer itself rather than this, so they do not
        // depend on how long this struct lives.
        auto stored = error;
        OneAppErrorBinding binding([stored] { return *stored; },
                                   [stored, version](std::optional<OneAppAuthError> value) {
                                       *stored = std::move(value);
                                       // Comes after the store on purpose: the rebuild it triggers
                                       // reads the error again and has to find the new value. The
                                       // error sits outside the view state, so storing it alone
                                       // would not rebuild anything. The number itself has no
                                       // meaning; it only has to differ from the last one.
                                       version.set(version.get() + 1);
                                   });
        return NavigationStack(oneAppAuthError(Text("Screen content"), binding, retry));
    }
};

// Gives each test a fresh registry, client and error storage, since GoogleTest builds a new
// fixture object per test. The container is process-wide, so its root is swapped in the
// constructor and put back in the destructor.
class OneAppErrorScreenTest : public ::testing::Test {
protected:
    // Members are initialized in the order of their declaration, not of this list. That is why
    // container_ can be used here, and why authClient already exists when the body captures it.
    // The former root has to be read before setRoot() replaces it. The comma expression runs the
    // font setup for its effect and stores 0.
    OneAppErrorScreenTest()
        : fonts_((app_test::ensureFontProvider(), 0))
        , previousRoot_(container_.root())
        , registry_(container_.makeChildRegistry(container_.root())) {
        container_.setRoot(registry_);
        AppCoreClient appCore;
        // Stands in for the app's routing and knows one route, the contact sheet. Any other
        // address gives a visible text instead of a failure. The data must hold exactly a
        // Binding<bool>; with another type, any_cast throws.
        appCore._view = [](const URL& url, const std::any& data) -> AnyView {
            if (url.absoluteString() != "//contact-sheet")
                return Text("no such route");
            auto binding = std::any_cast<Binding<bool>>(data);
            // Writing false to the caller's binding is how the sheet asks to be closed; the
            // hotline test taps this button.
            return Button("Close contact", [binding] { binding.set(false); });
        };
        // Each resolution makes a new copy of the prepared client, which is fine because the tests
        // read nothing back from it. The authentication client below is different: its factory
        // returns the fixture's own instance, so the counter a page raises is the one the test
        // reads.
        registry_.register_<AppCoreClient>([appCore] { return std::make_shared<AppCoreClient>(appCore); });
        registry_.register_<HardLockTextsProtocol>([] { return std::make_shared<OneAppHardLockTextsForTest>(); });
        registry_.register_<OneAppAuthenticationProtocol>([client = authClient] { return client; });
    }
    ~OneAppErrorScreenTest() override { container_.setRoot(previousRoot_); }

    // Stores the error before the host exists, so the first build already shows the error page.
    // Running until idle lets work that starts with the page finish, which the hard lock test
    // relies on. The storage is one per fixture: a second call overwrites the error that an
    // earlier host still reads.
    std::unique_ptr<TestHost> show(OneAppAuthError shown, OneAppRetryAction retry = nullptr) {
        *error = std::move(shown);
        auto host = std::make_unique<TestHost>(AnyView(UsingScreen{error, std::move(retry)}));
        host->runUntilIdle();
        return host;
    }

    // Has to stay the first member, because previousRoot_ and registry_ are initialized from it.
    Container& container_ = Container::shared();
    // Its value is never read; it gives the font setup a place in the initializer list, ahead of
    // any host.
    int fonts_;
    Registry& previousRoot_;
    Registry& registry_;
    std::shared_ptr<CountingAuthClient> authClient = std::make_shared<CountingAuthClient>();
    std::shared_ptr<std::optional<OneAppAuthError>> error = std::make_shared<std::optional<OneAppAuthError>>();
};

// Runs all cases through one fixture, with a new host for each.
TEST_F(OneAppErrorScreenTest, EachCaseShowsItsPageWithItsTexts) {
    using E = OneAppAuthError;
    // One row: the error, the identifier of its page and the three texts to be found there.
    // primary is the label of the page's main button.
    struct Case {
        const char* name;
        OneAppAuthError error;
        std::string id, title, description, primary;
    };
    const auto& retry = L10n::authentication_login_temporary_error_retry_button_text();
    const auto& contact = L10n::generic_contact_us();
    // Eleven errors lead to seven pages: the first five share the technical page with the same
    // texts and the retry button. invalidPhoneNumber has a page of its own but the same retry
    // label.
    const Case cases[] = {
        {"technical", E::technical{}, "one_app_technical_error_view", L10n::authentication_activation_failed_title(),
         L10n::authentication_activation_general_error_description(), retry},
        {"temporaryWithResume", E::temporaryWithResume{}, "one_app_technical_error_view",
         L10n::authentication_activation_failed_title(), L10n::authentication_activation_general_error_description(), retry},
        {"migrationWrongPin", E::migrationWrongPin{}, "one_app_technical_error_view",
         L10n::authentication_activation_failed_title(), L10n::authentication_activation_general_error_description(), retry},
        {"invalidConfirmationCode", E::invalidConfirmationCode{}, "one_app_technical_error_view",
         L10n::authentication_activation_failed_title(), L10n::authentication_activation_general_error_description(), retry},
        {"invalidEnrollment", E::invalidEnrollment{}, "one_app_technical_error_view",
         L10n::authentication_activation_failed_title(), L10n::authentication_activation_general_error_description(), retry},
        {"permanent", E::permanent{}, "one_app_permanent_error_view", L10n::authentication_activation_failed_title(),
         L10n::authentication_activation_failed_description(), contact},
        {"userLocked", E::userLocked{}, "one_app_user_locked_error_view", L10n::authentication_user_lock_title(),
         L10n::authentication_user_lock_description(), contact},
        {"expiredEnrollment", E::expiredEnrollment{}, "qr_code_expired_error_view",
         L10n::authentication_activation_qr_code_expired_title(),
         L10n::authentication_activation_qr_code_expired_description(), contact},
        {"invalidPhoneNumber", E::invalidPhoneNumber{}, "no_phone_number_error_view",
         L10n::authentication_activation_code_no_mtan_registered_title(),
         L10n::authentication_activation_code_no_mtan_registered_description(), retry},
        {"maintenance", E::maintenance{}, "one_app_maintenance_view", L10n::startup_maintenance_title(),
         L10n::authentication_login_maintenance_description(), contact},
        {"hardLock", E::hardLock{}, "one_app_hard_lock_view",
         L10n::authentication_enter_app_pin_error_too_many_attempts_title(),
         L10n::authentication_enter_app_pin_error_too_many_attempts_description(),
         L10n::authentication_login_error_reactivate_app_button_title()},
    };
    for (const auto& c : cases) {
        // Adds the case name to failure messages, which would otherwise point to the same lines
        // for all rows.
        SCOPED_TRACE(c.name);
        // Checked first, because searching for an empty text would say nothing about the page.
        // ASSERT leaves the whole test, so the remaining rows are skipped too.
        for (const auto* text : {&c.title, &c.description, &c.primary})
            ASSERT_FALSE(text->empty()) << "a text key without a text";
        // A retry that does nothing is still a set one; leaving it out would select the behavior
        // without retry.
        auto host = show(c.error, [] {});
        EXPECT_TRUE(host->exists(byIdentifier(c.id)));
        // The page has to replace the screen's content, not just lie over it.
        EXPECT_FALSE(host->exists(byText("Screen content")));
        EXPECT_TRUE(host->exists(byText(c.title)));
        EXPECT_TRUE(host->exists(byText(c.description)));
        EXPECT_TRUE(host->exists(byText(c.primary)));
    }
}

TEST_F(OneAppErrorScreenTest, RetryClearsTheErrorBeforeItRuns) {
    // Two different pages that share the retry label, so the order of clearing and running is
    // checked on both.
    for (auto shown : {OneAppAuthError(OneAppAuthError::technical{}), OneAppAuthError(OneAppAuthError::invalidPhoneNumber{})}) {
        SCOPED_TRACE(shown.description());
        int runs = 0;
        bool clearedFirst = false;
        // Captures locals by reference. They are declared before the host and so outlive it within
        // each round.
        auto host = show(shown, [&] {
            ++runs;
            // Looks at the shared storage at the moment the retry runs. If the page cleared the
            // error afterwards, it would still hold a value here and the flag would stay false.
            clearedFirst = !error->has_value();
        });
        // The text is only the label; the tap has to go to the control around it.
        host->find(byText(L10n::authentication_login_temporary_error_retry_button_text())).interactiveAncestor().tap();
        host->runUntilIdle();
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(clearedFirst);
        // Clearing went through the binding, which rebuilt the screen without an error.
        EXPECT_TRUE(host->exists(byText("Screen content")));
    }
}

TEST_F(OneAppErrorScreenTest, TechnicalWithoutRetryLeavesTheActivation) {
    // No retry is passed, so the same button has to take the other way out.
    auto host = show(OneAppAuthError::technical{});
    host->find(byText(L10n::authentication_login_temporary_error_retry_button_text())).interactiveAncestor().tap();
    host->runUntilIdle();
    EXPECT_TRUE(host->exists(byIdentifier("one_app_not_activated_view")));
    // Unlike a retry, leaving does not write to the binding.
    EXPECT_TRUE(error->has_value()) << "the error stays set";
}

TEST_F(OneAppErrorScreenTest, TheHotlineOpensAndClosesTheContactSheet) {
    // The technical page offers contact beside its retry button; on the other four it is the main
    // button. invalidPhoneNumber and hardLock are not part of this loop.
    for (auto shown : {OneAppAuthError(OneAppAuthError::technical{}), OneAppAuthError(OneAppAuthError::permanent{}),
                       OneAppAuthError(OneAppAuthError::userLocked{}),
                       OneAppAuthError(OneAppAuthError::expiredEnrollment{}),
                       OneAppAuthError(OneAppAuthError::maintenance{})}) {
        SCOPED_TRACE(shown.description());
        auto host = show(shown, [] {});
        EXPECT_TRUE(host->presented().empty());
        host->find(byText(L10n::generic_contact_us())).interactiveAncestor().tap();
        host->runUntilIdle();
        // ASSERT, because the next step looks for a button that exists only inside the sheet.
        ASSERT_EQ(host->presented().size(), 1u);
        // This button comes from the fixture's route. Its write to the binding has to reach the
        // page for the sheet to go away.
        host->find(byText("Close contact")).interactiveAncestor().tap();
        host->runUntilIdle();
        EXPECT_TRUE(host->presented().empty());
    }
}

TEST_F(OneAppErrorScreenTest, HardLockClearsActivationsOnScreenAndAgainOnItsButton) {
    // show() has already run the host until idle, so whatever the page does by itself is done when
    // the counter is read.
    auto host = show(OneAppAuthError::hardLock{});
    EXPECT_EQ(authClient->cleared, 1) << "before any button";
    host->find(byText(L10n::authentication_login_error_reactivate_app_button_title())).interactiveAncestor().tap();
    host->runUntilIdle();
    // Two means one clearing from the page's appearance and one from the tap. A total of 1 would
    // mean that the button only navigates.
    EXPECT_EQ(authClient->cleared, 2);
    EXPECT_TRUE(host->exists(byIdentifier("one_app_not_activated_view")));
}

TEST_F(OneAppErrorScreenTest, MandatoryUpdateAndTermsHaveTheirScreens) {
    // These two errors are not in the table above, as their screens do not follow its pattern of
    // title, description and main button.
    auto update = show(OneAppAuthError::mandatoryAppUpdate{});
    EXPECT_FALSE(update->exists(byText("Screen content")));
    EXPECT_TRUE(update->exists(byText(L10n::startup_app_update_mandatory_title())));
    // The skip button belongs to the optional update; finding it here would mean that a mandatory
    // one can be passed over.
    EXPECT_FALSE(update->exists(byText(L10n::startup_app_update_optional_skip_button_text())));
    // Overwrites the shared error that the first host also reads, so the checks on update have to
    // come before this line.
    auto terms = show(OneAppAuthError::termsNotAccepted{std::nullopt});
    EXPECT_TRUE(terms->exists(byIdentifier("one_app_terms_view")));
}

} // namespace
} // namespace hvk
