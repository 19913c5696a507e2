// The e-bill registration screen: its texts, icon and terms switch follow the shared state (new
// registration or changed terms, acceptance required or not), the main button waits for the
// switch, a tap on the terms text loads the terms once and pushes them, and a failed terms load
// is said in the screen's banner.
#include "Accounts/EBillScreensTestSupport.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "VestrelEBill/Registration/EBillRegistrationView.h"
#include "VestrelEBill/Registration/EBillRegistrationViewModel.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace testing_ebill;

// Hosts the registration view on a TestHost over the fakes and drives it as a customer would. The
// constructor writes the two flags into the shared model, gives the view a registration model that
// the test holds too, and settles. A test then replaces a fake's answer, touches an element or
// calls the model, settles again, and compares the screen with the shared model, the registration
// model and the calls noted by the fakes. The loaders run on the test scheduler, so an effect is
// checked after settle(), not straight after the touch.
struct ShownRegistration {
    EBillStateOnFakes state;
    std::shared_ptr<EBillRegistrationViewModel> registration;
    std::unique_ptr<TestHost> host;

    ShownRegistration(bool continueToPortal, bool acceptanceRequired) {
        fixtures::useDesignFonts();
        // Both flags are set before the view is built, so the first rendering already follows
        // them.
        state.model->continueToPortal = continueToPortal;
        state.model->acceptanceRequired = acceptanceRequired;
        registration = std::make_shared<EBillRegistrationViewModel>(
            EBillScreenLoaders{.api = state.api, .profile = state.profile, .scheduler = state.scheduler});
        // The factory captures its own copy of the pointer, so the view and the test work on one
        // model: what a test peeks at in `registration` is what the screen shows.
        auto made = registration;
        host = std::make_unique<TestHost>(
            AnyView(NavigationStack(AnyView(
                        EBillRegistrationView{.urlWhiteList = {}, .makeViewModel = [made] { return made; }})))
                .environmentObject(state.model)
                .environmentObject(AppCore::sharedPointer())
                .environmentObject(std::make_shared<NavigationModel>()));
        settle();
    }
    // Work on the scheduler can change what is rendered, and rendering can schedule more work, so
    // the two alternate. Four rounds are a fixed bound; a longer chain of answers would need more.
    void settle() {
        for (int i = 0; i < 4; ++i) {
            state.scheduler->advance();
            host->runUntilIdle();
        }
    }
    bool shows(const std::string& text) { return host->exists(byText(text)); }
    bool showsTextContaining(const std::string& text) { return host->exists(byTextContaining(text)); }
    // Counts exact matches. The profile fake notes this text for the e-bill terms code and
    // "document other" for a different code, which is not counted.
    long documentLoads() const {
        return std::count(state.profile->calls.begin(), state.profile->calls.end(), "document E_BILL");
    }
    ElementRef button() { return host->find(byIdentifier("ebill_registration_button")); }
};

TEST(EBillRegistrationScreen, TheTextsFollowWhetherTheCustomerRegistersOrGoesOnToThePortal) {
    {
        // The block ends the first screen before the second is built, so the two hosts never live
        // at the same time over the one AppCore.
        ShownRegistration registering(false, false);
        EXPECT_TRUE(registering.showsTextContaining(L10n::ebill_register_description()));
        EXPECT_TRUE(registering.showsTextContaining(L10n::ebill_register_button()));
        EXPECT_FALSE(registering.host->exists(byKind(ElementKind::toggle))) << "no acceptance, no switch";
        EXPECT_TRUE(registering.button().isEnabled());
        // Settling before the count matters: a load started by this tap would have been noted by
        // then, so zero really means that none was made.
        registering.host->find(byIdentifier("ebill_registration_description")).tap(Point{1, 1});
        registering.settle();
        EXPECT_EQ(registering.documentLoads(), 0) << "the description loads no terms when registering";
    }
    ShownRegistration changedTerms(true, false);
    EXPECT_TRUE(changedTerms.showsTextContaining(L10n::ebill_updated_terms_and_conditions()));
    EXPECT_TRUE(changedTerms.showsTextContaining(L10n::ebill_continue_to_portal_button()));
}

TEST(EBillRegistrationScreen, TheButtonWaitsForTheTermsAndAcceptsThemFirst) {
    ShownRegistration shown(false, true);
    // An ASSERT, since the steps below search for the switch and need it to be there.
    ASSERT_TRUE(shown.host->exists(byKind(ElementKind::toggle)));
    EXPECT_FALSE(shown.button().isEnabled()) << "the terms are not accepted yet";
    shown.host->find(byKind(ElementKind::toggle)).toggle();
    shown.settle();
    EXPECT_TRUE(shown.state.model->termsAccepted.peek());
    EXPECT_TRUE(shown.button().isEnabled());
    // The fakes answer at once, so one settle is enough to carry the tap to the acceptance call.
    // The count of exactly 1 also rules out a second acceptance.
    shown.button().tap();
    shown.settle();
    EXPECT_EQ(
        std::count(shown.state.profile->calls.begin(), shown.state.profile->calls.end(), "accept E_BILL"), 1);
}

TEST(EBillRegistrationScreen, ATapOnTheTermsLoadsThemOnceAndPushesThem) {
    ShownRegistration shown(false, true);
    // The subject keeps the load open until the test sends an answer. With an answer at once, the
    // first load would be over before the second call and the test would not show that a running
    // load blocks another. The lambda's copy of the subject still receives what is sent on
    // `terms`.
    PassthroughSubject<ContractTermsResponse, Error> terms;
    shown.state.profile->termsDocument = [terms] {
        return AnyPublisher<ContractTermsResponse, Error>(terms);
    };
    shown.registration->loadTerms();
    shown.settle();
    // Comes while the first load is unanswered, so it must not add another "document E_BILL" to
    // the calls.
    shown.registration->loadTerms();
    shown.settle();
    EXPECT_EQ(shown.documentLoads(), 1) << "two quick taps load once";
    terms.send(ContractTermsResponse{"<p>New terms</p>", 4});
    terms.send(Completion<Error>::finished());
    shown.settle();
    EXPECT_EQ(shown.registration->termsContent.peek(), "<p>New terms</p>");
    EXPECT_TRUE(shown.registration->termsPresented.peek());
    // Depth 2 stands for the registration screen with the terms page on top of it.
    EXPECT_NE(shown.host->dump().find("depth=2"), std::string::npos) << "the terms page is pushed";
    // The flag works in both directions: the finished load raises it to push the page, and popping
    // the page on the host has to lower it in the model.
    shown.host->goBack();
    shown.settle();
    EXPECT_FALSE(shown.registration->termsPresented.peek()) << "going back clears the flag";
}

TEST(EBillRegistrationScreen, AFailedTermsLoadIsSaidInTheBanner) {
    ShownRegistration shown(false, true);
    shown.state.profile->termsDocument = [] { return failNow<ContractTermsResponse>(503); };
    // Goes through the text on the screen instead of calling loadTerms(), so it also shows that a
    // tap there reaches the loader.
    shown.host->find(byIdentifier("ebill_registration_terms_text")).tap(Point{1, 1});
    shown.settle();
    // A failure must not push a page without content: the flag stays false while the error is set.
    EXPECT_FALSE(shown.registration->termsPresented.peek());
    EXPECT_TRUE(shown.registration->error.peek().has_value());
    EXPECT_TRUE(shown.host->exists(byIdentifier("ebill_registration_terms_error")));
}

// Takes hold of a control, lets a banner appear above it, and then touches it through the
// reference taken earlier. This is the customer whose finger is already on its way when the layout
// shifts. The touch counts only if the control keeps its identity while it moves down.
TEST(EBillRegistrationScreen, AControlTouchedAsABannerComesAboveItStillTakesTheTouch) {
    struct Case {
        const char* name;
        bool acceptanceRequired;
        const char* control;
        std::function<void(ShownRegistration&)> comes; // between the user's look and the touch
        const char* banner;
        std::function<void(ElementRef&)> touch;
        std::function<void(ShownRegistration&)> check;
    };
    // Declared ahead of the cases because the first one captures it by reference. Its failure ends
    // the subject for good, so a single case can use it.
    PassthroughSubject<ContractTermsResponse, Error> terms;
    const std::vector<Case> cases{
        {"the terms load failing above the switch", true, "ebill_registration_terms_switch",
         [&terms](ShownRegistration& s) {
             s.state.profile->termsDocument = [terms] {
                 return AnyPublisher<ContractTermsResponse, Error>(terms);
             };
             // The load is first left pending and settled, and fails afterwards. The loop's own
             // settle() then brings up the banner.
             s.registration->loadTerms();
             s.settle();
             terms.send(Completion<Error>::failure(apiError(503)));
         },
         "ebill_registration_terms_error", [](ElementRef& toggle) { toggle.toggle(); },
         [](ShownRegistration& s) { EXPECT_TRUE(s.state.model->termsAccepted.peek()); }},
        {"a failure of the flow above the button", false, "ebill_registration_button",
         [](ShownRegistration& s) {
             // Here the error is put straight into the shared model. No acceptance is required in
             // this case, so the button is enabled from the start and the tap leads to one
             // "register".
             APIError failure;
             failure.status = 503;
             s.state.model->error = failure;
         },
         "ebill_registration_error", [](ElementRef& button) { button.tap(); },
         [](ShownRegistration& s) {
             EXPECT_EQ(std::count(s.state.api->calls.begin(), s.state.api->calls.end(), "register"), 1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShownRegistration shown(false, c.acceptanceRequired);
        auto control = shown.host->find(byIdentifier(c.control));
        // Kept for comparison: if inserting the banner rebuilt the control, the element found
        // later would have another id and the held reference would point to one that is gone.
        const auto before = control.id();
        c.comes(shown);
        shown.settle();
        ASSERT_TRUE(shown.host->exists(byIdentifier(c.banner)));
        EXPECT_EQ(shown.host->find(byIdentifier(c.control)).id(), before);
        // Uses the old reference on purpose; finding the control again here would hide a lost
        // identity.
        c.touch(control);
        shown.settle();
        c.check(shown);
    }
}

} // namespace
} // namespace hvk
