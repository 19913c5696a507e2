// The deregistration from the e-bill settings: confirming fetches the e-bill id and sends the
// deregistration with it, the flags follow the calls, a success is reported once and as a success
// (the follow-up id fetch that now fails raises no error banner), and a shown success banner stops
// a further deregistration. The row asks before it sends; the success banner goes with its screen.
#include "Accounts/EBillScreensTestSupport.h"
#include "Testing/FakeEBillApi.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "VestrelEBill/Deregistration/EBillDeregisterMenuItem.h"
#include "VestrelEBill/Deregistration/EBillDeregisterMenuItemViewModel.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Subjects.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using testing_ebill::answerNow;
using testing_ebill::failNow;
using testing_ebill::FakeEBillApi;

// Runs the menu item's view model without a view. The flags below play the part of the screen's
// state, and the bindings capture this, so an instance has to stay where it was created.
struct Deregistration {
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<FakeEBillApi> api = std::make_shared<FakeEBillApi>();
    // Keeps the whole history of writes rather than the latest value; the binding's getter answers
    // the last entry, or false while nothing has been written.
    std::vector<bool> progress;
    bool success = false;
    bool failure = false;
    // Starts as true so that a success closing the options shows up as a change.
    bool options = true;
    std::shared_ptr<EBillDeregisterMenuItemViewModel> model;

    Deregistration() {
        loadingtest::ensureServerConfig();
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        // The bindings are positional and all of the same type, so swapping two would still
        // compile: progress, success, failure, options.
        model = std::make_shared<EBillDeregisterMenuItemViewModel>(
            Binding<bool>([this] { return progress.empty() ? false : progress.back(); },
                          [this](bool value) { progress.push_back(value); }),
            Binding<bool>([this] { return success; }, [this](bool value) { success = value; }),
            Binding<bool>([this] { return failure; }, [this](bool value) { failure = value; }),
            Binding<bool>([this] { return options; }, [this](bool value) { options = value; }),
            EBillScreenLoaders{.api = api, .scheduler = scheduler});
        scheduler->advance();
        // Drops writes made during setup, so that entries found later come from a confirmation.
        progress.clear();
    }
    ~Deregistration() {
        // Releasing the model before the last advance lets work it left behind run out before the
        // logout.
        model.reset();
        scheduler->advance();
        AppCore::shared().authenticationState = AuthState(AuthState::notAuthenticated{});
    }
    // Advances the scheduler once after confirming. Tests that also wait for follow-up work, such
    // as the id reload after a success, advance again themselves.
    void confirm() {
        model->confirmDeregistration();
        scheduler->advance();
    }
};

TEST(EBillDeregistration, AConfirmedDeregistrationSendsOnceAndReportsItsSuccess) {
    Deregistration run;
    // Keeps the deregistration unanswered until the test sends, which makes the state in the
    // middle of the call observable.
    PassthroughSubject<Void, Error> answer;
    run.api->deregistration = [answer](const std::string&) { return AnyPublisher<Void, Error>(answer); };
    // A deregistered customer has no e-bill id any more: the follow-up fetch answers 404.
    run.api->ebillId = [](bool reload) {
        return reload ? failNow<EBillIdResponse>(404) : answerNow(EBillIdResponse{"E-7"});
    };
    run.confirm();
    // The id has been fetched and used, and no reload has started, because the deregistration
    // itself is still open.
    EXPECT_EQ(run.api->calls, (std::vector<std::string>{"id", "deregister E-7"}));
    ASSERT_FALSE(run.progress.empty());
    EXPECT_TRUE(run.progress.back()) << "in progress while the deregistration runs";

    answer.send(Void{});
    answer.send(Completion<Error>::finished());
    // Two rounds leave room for the success to arrive and for the id reload it sets off to fail.
    run.scheduler->advance();
    run.scheduler->advance();
    EXPECT_TRUE(run.success);
    EXPECT_FALSE(run.options) << "the settings page closes its options";
    EXPECT_FALSE(run.failure) << "the id fetch that fails after a success is no failure";
    // The fake logs a forced fetch as "id reload", which tells the follow-up apart from the first,
    // cacheable fetch.
    EXPECT_EQ(run.api->calls, (std::vector<std::string>{"id", "deregister E-7", "id reload"}));
    EXPECT_EQ(run.api->count("deregister"), 1u);
    EXPECT_FALSE(run.progress.back()) << "nothing runs at the end";
}

// The id is still fetched while the banner shows; what the banner holds back is the deregistration
// call, so the log ends after "id".
TEST(EBillDeregistration, AShownSuccessBannerStopsAFurtherDeregistration) {
    Deregistration run;
    run.success = true;
    run.confirm();
    EXPECT_EQ(run.api->calls, std::vector<std::string>{"id"});
    // Clearing the flag and advancing once more would bring out a request that had merely been
    // postponed.
    run.success = false;
    run.scheduler->advance();
    EXPECT_EQ(run.api->count("deregister"), 0u) << "not sent later when the banner goes";
}

TEST(EBillDeregistration, FailuresRaiseTheErrorBannerAndANewAttemptClearsItFirst) {
    {
        // The inner scope ends this fixture, and with it its login, before the next one logs in
        // again. Without an id there is nothing to deregister, so the failure has to come from the
        // fetch alone.
        Deregistration noId;
        noId.api->ebillId = [](bool) { return failNow<EBillIdResponse>(404); };
        noId.confirm();
        EXPECT_TRUE(noId.failure);
        EXPECT_EQ(noId.api->count("deregister"), 0u);
        EXPECT_FALSE(noId.success);
    }
    Deregistration refused;
    int attempts = 0;
    // Answers by attempt: the first call gets a 500, later ones succeed. The counter is captured
    // by reference so that it carries over between the two confirmations.
    refused.api->deregistration = [&attempts](const std::string&) {
        return ++attempts == 1 ? failNow<Void>(500) : answerNow(Void{});
    };
    refused.confirm();
    EXPECT_TRUE(refused.failure);
    EXPECT_FALSE(refused.success);
    EXPECT_TRUE(refused.options) << "the options stay open after a failure";

    std::vector<bool> errorWrites;
    // Replaces the binding after the first failure, so errorWrites records the second attempt
    // alone. Its first entry must be false: the old banner is taken down before the new result is
    // known.
    refused.model->isDeregistrationErrorBannerPresented =
        Binding<bool>([&refused] { return refused.failure; },
                      [&refused, &errorWrites](bool value) {
                          errorWrites.push_back(value);
                          refused.failure = value;
                      });
    refused.confirm();
    refused.scheduler->advance();
    ASSERT_FALSE(errorWrites.empty());
    EXPECT_FALSE(errorWrites.front()) << "the earlier failure banner goes first";
    EXPECT_FALSE(refused.failure);
    EXPECT_TRUE(refused.success);
    // One refused request plus one accepted request; a failure doesn't block a retry.
    EXPECT_EQ(refused.api->count("deregister"), 2u);
}

// After a success the failing id reload is kept quiet. This checks that the silence ends with that
// attempt and doesn't swallow the failure of the next one.
TEST(EBillDeregistration, AFailedIdFetchOfANewAttemptIsReportedAgainAfterASuccess) {
    Deregistration run;
    run.api->ebillId = [](bool reload) {
        return reload ? failNow<EBillIdResponse>(404) : answerNow(EBillIdResponse{"E-7"});
    };
    run.confirm();
    run.scheduler->advance();
    ASSERT_TRUE(run.success);
    ASSERT_FALSE(run.failure);
    // The banner went; the next confirmation finds no id and says so.
    run.success = false;
    // Now the ordinary fetch fails as well, not just the reload, so the new attempt stops before
    // it can send.
    run.api->ebillId = [](bool) { return failNow<EBillIdResponse>(404); };
    run.confirm();
    EXPECT_TRUE(run.failure);
}

// Hosts the real row in a test host. The flags are members because the row's bindings refer to
// them for as long as the host lives.
struct DeregisterRow {
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<FakeEBillApi> api = std::make_shared<FakeEBillApi>();
    bool progress = false, success = false, failure = false, options = true;
    std::unique_ptr<TestHost> host;

    DeregisterRow() {
        loadingtest::ensureServerConfig();
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        fixtures::useDesignFonts();
        // Takes the flag by reference and captures that reference, so the result must be used with
        // members of this fixture and never with a temporary.
        auto bind = [](bool& flag) {
            return Binding<bool>([&flag] { return flag; }, [&flag](bool v) { flag = v; });
        };
        EBillDeregisterMenuItem row{[this, bind] {
            return std::make_shared<EBillDeregisterMenuItemViewModel>(
                bind(progress), bind(success), bind(failure), bind(options),
                EBillScreenLoaders{.api = api, .scheduler = scheduler});
        }};
        host = std::make_unique<TestHost>(AnyView(row));
        settle();
    }
    ~DeregisterRow() {
        // The view tree goes first, since its bindings point into this object; then the scheduler
        // is drained, and the logout follows.
        host.reset();
        scheduler->advance();
        AppCore::shared().authenticationState = AuthState(AuthState::notAuthenticated{});
    }
    // Scheduler work can change the views, and a view update can queue new scheduler work, so the
    // two take turns. Three rounds cover the chain from tap to id fetch, deregistration and
    // result.
    void settle() {
        for (int i = 0; i < 3; ++i) {
            scheduler->advance();
            host->runUntilIdle();
        }
    }
};

TEST(EBillDeregisterRow, TheRowAsksFirstAndOnlyAConfirmationSends) {
    DeregisterRow row;
    EXPECT_TRUE(row.host->exists(byText(L10n::appsettings_ebill_deregister_title())));
    row.host->find(byIdentifier(std::string(EBillDeregisterMenuItem::identifier))).tap(Point{1, 1});
    row.host->runUntilIdle();
    ASSERT_TRUE(row.host->exists(byText(L10n::appsettings_ebill_deregister_dialog_title())));
    // The dialog's description is read as the value of the element found by its title.
    EXPECT_EQ(row.host->find(byText(L10n::appsettings_ebill_deregister_dialog_title())).value(),
              L10n::appsettings_ebill_deregister_dialog_description());
    row.host->find(byText(L10n::generic_cancel())).tap();
    row.settle();
    EXPECT_TRUE(row.api->calls.empty()) << "cancel sends nothing";
    EXPECT_FALSE(row.failure);

    // The second tap also shows that cancelling leaves the row usable.
    row.host->find(byIdentifier(std::string(EBillDeregisterMenuItem::identifier))).tap(Point{1, 1});
    row.host->runUntilIdle();
    row.host->find(byText(L10n::appsettings_ebill_deregister_dialog_confirm_button())).tap();
    row.settle();
    // Counting with the id included proves that the fetched id, E-7, was the one sent.
    EXPECT_EQ(row.api->count("deregister E-7"), 1u);
    EXPECT_TRUE(row.success);
}

/// A root screen that has pushed a screen with the success banner.
struct PushedSuccessBanner {
    AnyView body(ViewContext& cx) const {
        // Starts as true, so the banner screen is already pushed at the first render and going
        // back has a screen to leave.
        auto& pushed = cx.state<bool>(true);
        return NavigationStack(
            NavigationLink(pushed.binding(), [] { return AnyView(EBillDeregistrationSuccessBanner{}); }));
    }
};

TEST(EBillDeregistrationBanner, ShowsWhileTheFlagIsSetAndClearsItWhenItGoesOffScreen) {
    testing_ebill::EBillStateOnFakes state;
    fixtures::useDesignFonts();
    TestHost host(AnyView(PushedSuccessBanner{}).environmentObject(state.model));
    host.runUntilIdle();
    // The screen is on top but the flag isn't set, so the banner draws nothing yet.
    EXPECT_FALSE(host.exists(byText(L10n::appsettings_ebill_deregister_success_banner_title())));
    state.model->isDeregistrationSuccessBannerPresented = true;
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText(L10n::appsettings_ebill_deregister_success_banner_title())));
    host.goBack();
    host.runUntilIdle();
    // The test set the flag and never cleared it; leaving the screen is what did.
    EXPECT_FALSE(state.model->isDeregistrationSuccessBannerPresented.peek());
}

} // namespace
} // namespace hvk
