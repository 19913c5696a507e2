// One account's e-bill switch: nothing is sent until it is flipped; each flip sends the position,
// shows a spinner and then the switch again, or a retry that sends the same position again; the
// shared map of active accounts takes a position only once the back-end accepted it; and the
// savings warning follows the savings accounts switched on.
#include "Accounts/EBillScreensTestSupport.h"
#include "VestrelEBill/Accounts/AccountToggleViewModel.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace testing_ebill;
using State = ReloadingToggleStyle::State;

// One row's view model on fakes. The banner binding captures this, so a ToggleRow has to stay
// where it was built and must not be copied or moved.
struct ToggleRow {
    EBillStateOnFakes state;
    bool banner = false;
    std::shared_ptr<AccountToggleViewModel> row;

    explicit ToggleRow(std::shared_ptr<const AccountProtocol> account, bool initial = false) {
        row = std::make_shared<AccountToggleViewModel>(
            initial, Binding<bool>([this] { return banner; }, [this](bool value) { banner = value; }),
            std::move(account), state.model,
            EBillScreenLoaders{.api = state.api, .scheduler = state.scheduler});
        // Runs whatever the construction scheduled, so each test begins with a row at rest.
        state.scheduler->advance();
    }
    const std::map<std::string, bool>& map() const { return state.model->accountEBillMap.peek(); }
};

TEST(EBillAccountToggle, AFlipSendsThePositionAndTheMapTakesItOnceAccepted) {
    ToggleRow shown(EBillScreenAccount::make("A-1", "Anna", "Household"));
    EXPECT_TRUE(shown.state.api->calls.empty()) << "showing a row sends nothing";
    EXPECT_EQ(shown.row->toggleState(), State::active);

    // A subject that answers only when told to keeps the request open, which lets the test look at
    // the loading state. An immediate answer would skip past it.
    PassthroughSubject<Void, Error> answer;
    shown.state.api->accountActive = [answer](bool, const std::string&) {
        return AnyPublisher<Void, Error>(answer);
    };
    shown.row->switchTo(true);
    EXPECT_TRUE(shown.map().empty()) << "nothing is active before the back-end answered";
    // Scheduled work waits for this call, so the checks before and after it see separate moments
    // of the flip.
    shown.state.scheduler->advance();
    EXPECT_EQ(shown.state.api->calls, std::vector<std::string>{"active true A-1"});
    EXPECT_EQ(shown.row->toggleState(), State::loading);
    EXPECT_TRUE(shown.map().empty());

    // The value and the completion are both needed to play a full successful request; the row is
    // checked after the next advance.
    answer.send(Void{});
    answer.send(Completion<Error>::finished());
    shown.state.scheduler->advance();
    EXPECT_EQ(shown.row->toggleState(), State::active);
    EXPECT_EQ(shown.map(), (std::map<std::string, bool>{{"A-1", true}}));
    EXPECT_TRUE(shown.row->associatedWithEBill.peek());
}

TEST(EBillAccountToggle, AFailedFlipKeepsTheMapAndTheRetrySendsTheSamePositionAgain) {
    ToggleRow shown(EBillScreenAccount::make("A-1", "Anna", "Household"));
    int attempts = 0;
    // The first attempt fails with 500 and later ones succeed, so the same fake serves both the
    // flip and the retry.
    shown.state.api->accountActive = [&attempts](bool, const std::string&) {
        return ++attempts == 1 ? failNow<Void>(500) : answerNow(Void{});
    };
    shown.row->switchTo(true);
    shown.state.scheduler->advance();
    EXPECT_EQ(shown.row->toggleState(), State::retry);
    EXPECT_TRUE(shown.map().empty()) << "a refused activation leaves the map as it was";
    EXPECT_TRUE(shown.row->associatedWithEBill.peek()) << "the row keeps the user's position";

    // This is the retry: it sends the position the row already holds and does not invert it, which
    // is why the log shows "active true A-1" twice.
    shown.row->toggleEBillActivation();
    shown.state.scheduler->advance();
    EXPECT_EQ(shown.state.api->calls, (std::vector<std::string>{"active true A-1", "active true A-1"}));
    EXPECT_EQ(shown.row->toggleState(), State::active);
    EXPECT_EQ(shown.map(), (std::map<std::string, bool>{{"A-1", true}}));
}

TEST(EBillAccountToggle, SwitchingOffAnActiveAccountTakesItOutOfTheMapOnSuccess) {
    ToggleRow shown(EBillScreenAccount::make("A-1", "Anna", "Household", true), true);
    // B-1 is there to catch an update that replaces the whole map when it should change one key.
    shown.state.model->accountEBillMap = std::map<std::string, bool>{{"A-1", true}, {"B-1", true}};
    shown.row->switchTo(false);
    shown.state.scheduler->advance();
    EXPECT_EQ(shown.state.api->calls, std::vector<std::string>{"active false A-1"});
    // Switching off stores false under A-1 and leaves the key in place, so a reader of the map has
    // to look at the value, not just at whether the key exists.
    EXPECT_EQ(shown.map(), (std::map<std::string, bool>{{"A-1", false}, {"B-1", true}}))
        << "only the row's own entry changes";
}

TEST(EBillAccountToggle, TheSavingsWarningFollowsTheSavingsAccountsSwitchedOn) {
    struct Case {
        const char* what;
        bool savings;
        bool bannerBefore;
        bool switchOn;
        bool bannerAfter;
    };
    // In every row bannerAfter equals savings and switchOn taken together, whatever bannerBefore
    // was. The fourth case, for example, has savings false and switchOn true, so a visible banner
    // goes away.
    for (const auto& c : std::vector<Case>{
             {"a savings account switched on shows it", true, false, true, true},
             {"a savings account switched on keeps it", true, true, true, true},
             {"a savings account switched off hides it", true, true, false, false},
             {"another account switched on hides it", false, true, true, false},
             {"another account switched off hides it", false, true, false, false},
         }) {
        // The row starts in the opposite position, so each switchTo is a real change.
        ToggleRow shown(EBillScreenAccount::make("S-1", "Anna", "Savings", false, c.savings), !c.switchOn);
        // Set after construction, so the case starts from its own value whatever building the row
        // did to the banner.
        shown.banner = c.bannerBefore;
        shown.row->switchTo(c.switchOn);
        shown.state.scheduler->advance();
        EXPECT_EQ(shown.banner, c.bannerAfter) << c.what;
    }
}

} // namespace
} // namespace hvk
