// The crypto terms screen under a hurried user: two taps on continue in one turn send one
// acceptance, and the loading overlay stays while either call runs.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "VestrelTrading/CryptoTerms/CryptoTermsAndConditionsView.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Subjects.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

#include <memory>

namespace hvk {
namespace {

// Opens the real screen with both calls held open by subjects, so a test decides when the terms
// and the acceptance are answered. The callbacks capture this object's address, so it must stay
// where it was built.
struct HurriedTermsScreen {
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    PassthroughSubject<ContractTermsResponse, Error> terms;
    PassthroughSubject<ContractTermsAcceptanceDateResponse, Error> accept;
    int acceptRequests = 0;
    std::shared_ptr<CryptoTermsAndConditionsViewModel> model;
    Binding<bool> required = Binding<bool>::variable(true);
    std::unique_ptr<TestHost> host;

    // The server setup, the fonts and the logged-in state are put in place before the host creates
    // the view.
    HurriedTermsScreen() {
        loadingtest::ensureServerConfig();
        fixtures::useDesignFonts();
        AppCore::shared().authenticationState = AuthState::loggedIn{true};
        host = std::make_unique<TestHost>(AnyView(CryptoTermsAndConditionsView{
            [this] {
                // The model is made only when the screen asks for it. Keeping it here lets a test
                // call the same instance that the buttons use.
                model = std::make_shared<CryptoTermsAndConditionsViewModel>(
                    CryptoTermsAndConditionsViewModel::Services{.terms = [this] { return terms; },
                                                                .accept =
                                                                    [this] {
                                                                        // Counts requests rather than answers, so a second
                                                                        // acceptance would be noticed even if nobody
                                                                        // answered it.
                                                                        ++acceptRequests;
                                                                        return accept;
                                                                    },
                                                                .dismiss = [] {},
                                                                .scheduler = scheduler});
                return model;
            },
            required}));
        settle();
    }
    // The login state is shared by the whole process, so it is put back before the next test.
    ~HurriedTermsScreen() { AppCore::shared().authenticationState = AuthState::notAuthenticated{}; }
    void settle() {
        for (int i = 0; i < 3; ++i) {
            scheduler->advance();
            host->runUntilIdle();
        }
    }
};

TEST(CryptoTermsHurriedUser, TwoTapsInOneTurnSendOneAcceptanceAndTheOverlayCoversBothCalls) {
    HurriedTermsScreen screen;
    EXPECT_TRUE(screen.model->isLoading.value()) << "the terms load when the screen opens";
    // The text is sent first and the completion after it; loading is checked once both have been
    // delivered.
    screen.terms.send(ContractTermsResponse{"Bedingungen", 1});
    screen.terms.send(Completion<Error>::finished());
    screen.settle();
    EXPECT_FALSE(screen.model->isLoading.value()) << "the terms are in";
    screen.host->find(byIdentifier("crypto_terms_toggle")).toggle();
    screen.settle();
    // Nothing settles between this tap and the direct call to accept(), so the screen cannot
    // disable its button in time. Only the model itself can refuse the second call.
    screen.host->find(byIdentifier("crypto_terms_continue")).tap();
    screen.model->accept(); // the second tap of a double tap, before the screen is drawn again
    screen.settle();
    EXPECT_EQ(screen.acceptRequests, 1);
    EXPECT_TRUE(screen.model->isLoading.value()) << "the overlay shows while the acceptance is sent";
    screen.accept.send(ContractTermsAcceptanceDateResponse{Date::fromTimeIntervalSince1970(1'800'000'000)});
    screen.accept.send(Completion<Error>::finished());
    screen.settle();
    EXPECT_FALSE(screen.model->isLoading.value());
    // The binding started as true, and an acceptance that has been answered sets it to false.
    EXPECT_FALSE(screen.required.get());
}

} // namespace
} // namespace hvk
