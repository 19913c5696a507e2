// The payments hub: which tiles and entries appear for which loaded data, where a tile presents,
// and what a return to the screen loads again.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/tests/FakeAccount.h"
#include "VestrelCore/UI/tests/InputTestSupport.h"
#include "VestrelPayments/Hub/PaymentsOverview.h"
#include "VestrelPayments/tests/Api/ControllablePayments.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using paymentstest::PendingCalls;
using Accounts = std::vector<std::shared_ptr<const AccountProtocol>>;

// Only the id and the approval flag vary between accounts, so a difference in what the hub shows
// can come only from the flag or from the number of accounts.
std::shared_ptr<const AccountProtocol> hubAccount(std::string id, bool approval) {
    return fixtures::FakeAccount::make(std::move(id), "Anna Muster", "Private account", std::nullopt,
                                       Amount(Decimal(1), "CHF"), std::nullopt,
                                       {.eligibleForPaymentApproval = approval});
}

/// A module that answers "//scanner-plus", for the hub's fourth tile.
struct ScannerPlusModule {
    static bool canHandle(const URL& url, const std::any&) {
        // host() is optional. Comparing it with an optional makes a URL without a host simply
        // unequal, with no check of its own.
        return url.host() == std::optional<std::string>("scanner-plus");
    }
    static std::optional<ModularResponse> response(const URL& url, const std::any& data) {
        if (!canHandle(url, data))
            return std::nullopt;
        // The closure holds the view's recipe, and the view is built when the answer is shown.
        return ModularResponse::makeView([] { return AnyView(Text("pairing")); });
    }
};

/// A module for e-bills whose menu entry shows the e-bill id it was given.
struct EBillModule {
    static bool canHandle(const URL& url, const std::any&) {
        return url.host() == std::optional<std::string>("ebill");
    }
    static std::optional<ModularResponse> response(const URL& url, const std::any& data) {
        if (!canHandle(url, data))
            return std::nullopt;
        // The pointer form of any_cast gives null instead of throwing when the data is no string.
        // The view then reads "e-bills of none", so a test that looks for "e-bills of EB-1" also
        // proves that the hub passed the loaded id on.
        const auto* id = std::any_cast<std::string>(&data);
        return ModularResponse::makeView(
            [id = id ? *id : std::string("none")] { return AnyView(Text("e-bills of " + id)); });
    }
};

/// A module for the hub's list entries: each shows the route it was opened with.
struct PaymentListsModule {
    static bool canHandle(const URL& url, const std::any&) {
        // Compares whole URLs and not just the host, so this module claims these three routes and
        // leaves the other payment routes to whoever answers them.
        return url == DataURL::Payment::pending() || url == DataURL::Payment::standingOrders() ||
               url == DataURL::Payment::cancelled();
    }
    static std::optional<ModularResponse> response(const URL& url, const std::any& data) {
        if (!canHandle(url, data))
            return std::nullopt;
        return ModularResponse::makeView(
            [route = url.absoluteString()] { return AnyView(Text("opened " + route)); });
    }
};

class PaymentsHub : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::ensureFontProvider();
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        // The core is shared by all tests in the process, so the flag is cleared both before and
        // after each of them.
        AppCore::shared().scannerPlusModuleEnabled = std::nullopt;
    }
    void TearDown() override {
        // Removes as many modules from the front of the shared list as the flags say were
        // registered. A flag must therefore be set together with its registration: a registration
        // without its flag would stay for later tests, and a flag without a registration would
        // remove a module of someone else.
        auto& modules = AppCore::modules();
        // The newest modules stand first.
        modules.erase(modules.begin(), modules.begin() + (pairingRegistered ? 1 : 0) +
                                           (ebillRegistered ? 1 : 0) + (listsRegistered ? 1 : 0));
        AppCore::shared().scannerPlusModuleEnabled = std::nullopt;
    }

    // Takes the provider's default configuration and changes only the scheduler, so that
    // deliveries wait until a test advances ui.
    template <class P> typename P::Configuration configuration() {
        typename P::Configuration c;
        c.scheduler = ui;
        return c;
    }

    // Builds a hub whose loaders ask the PendingCalls of the fixture. Each factory call makes a
    // new provider, but the request queues are shared by all hubs of one test, so counts add up
    // across them.
    PaymentsOverview overview() {
        return {.makeContractProvider =
                    [this] {
                        using P = PaymentsOverview::ContractProvider;
                        return std::make_shared<P>(configuration<P>(),
                                                   [this](const Void&) { return contracts.next(); });
                    },
                .makeEBillIdProvider =
                    [this] {
                        using P = PaymentsOverview::EBillIdProvider;
                        return std::make_shared<P>(configuration<P>(),
                                                   [this](const Void&) { return ebillIds.next(); });
                    },
                .makeAccountsProvider =
                    [this] {
                        using P = PaymentsOverview::AccountsProvider;
                        return std::make_shared<P>(configuration<P>(), [this](const bool& reload) {
                            // The input is noted before the request is made. The length of
                            // accountReloads is thus the number of account loads begun, and its
                            // values tell how each was asked for.
                            accountReloads.push_back(reload);
                            return accounts.next();
                        });
                    }};
    }

    // The navigation stack lets an entry push a screen and goBack() return from it. When this
    // returns, the first loads have been requested but are still open, because only the test
    // answers them.
    std::unique_ptr<TestHost> show() {
        auto host = std::make_unique<TestHost>(NavigationStack(AnyView(overview()))
                                                   .environmentObject(AppCore::sharedPointer())
                                                   .environmentObject(navigation));
        settle(*host);
        return host;
    }

    // One round is not enough: what the scheduler delivers can change the view, and updating the
    // view can schedule new work, which the second round carries out.
    void settle(TestHost& host) {
        ui->advance();
        host.runUntilIdle();
        ui->advance();
        host.runUntilIdle();
    }

    // The ids come in the order of this list, not in their order on the screen. A comparison
    // therefore shows which tiles exist but says nothing about their arrangement.
    std::vector<std::string> tileIds(TestHost& host) {
        std::vector<std::string> ids;
        for (const char* id : {"payments_tile_scan", "payments_tile_payment", "payments_tile_scanner_plus",
                               "payments_tile_transfer"})
            if (host.exists(byIdentifier(id)))
                ids.emplace_back(id);
        return ids;
    }

    // Sets just the flag the e-bill entry depends on; everything else in the answer keeps its
    // default.
    static ContractResponse contract(bool paynet) {
        ContractResponse answer;
        answer.profileParameters.paynetEnabled = paynet;
        return answer;
    }

    // Has to stand before navigation, which is initialized from it: members are initialized in the
    // order of their declaration.
    std::shared_ptr<TestScheduler> ui = std::make_shared<TestScheduler>();
    std::shared_ptr<NavigationModel> navigation = std::make_shared<NavigationModel>(ui);
    // A request stays open until the test answers or fails it, so the hub can also be checked
    // while it is loading.
    PendingCalls<ContractResponse> contracts;
    PendingCalls<std::string> ebillIds;
    PendingCalls<Accounts> accounts;
    std::vector<bool> accountReloads;
    // These three flags tell TearDown how many modules to take out again.
    bool pairingRegistered = false;
    bool ebillRegistered = false;
    bool listsRegistered = false;
};

TEST_F(PaymentsHub, ThreeTilesUnlessScannerPairingIsServedAndEnabled) {
    struct Case {
        bool registered;
        std::optional<bool> enabled;
        std::vector<std::string> tiles;
    };
    const std::vector<std::string> three{"payments_tile_scan", "payments_tile_payment",
                                         "payments_tile_transfer"};
    const std::vector<std::string> four{"payments_tile_scan", "payments_tile_payment",
                                        "payments_tile_scanner_plus", "payments_tile_transfer"};
    // The case without the module has to come first, since a module stays registered until
    // TearDown. Neither the flag alone nor the module alone is enough: unset and false both give
    // three tiles, and only the last case gives four.
    for (const auto& c : std::vector<Case>{
             {false, true, three}, {true, std::nullopt, three}, {true, false, three}, {true, true, four}}) {
        if (c.registered && !pairingRegistered) {
            AppCore::shared().register_<ScannerPlusModule>();
            pairingRegistered = true;
        }
        AppCore::shared().scannerPlusModuleEnabled = c.enabled;
        auto host = show();
        EXPECT_EQ(tileIds(*host), c.tiles) << c.registered << " " << c.enabled.value_or(false);
    }
}

TEST_F(PaymentsHub, ATilePresentsItsRouteFullScreen) {
    auto host = show();
    host->find(byIdentifier("payments_tile_transfer")).tap();
    settle(*host);
    // The tap is read from the navigation model, so no module has to answer //payments/transfer in
    // this test.
    const auto& state = navigation->state.value();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->url.absoluteString(), "//payments/transfer");
    EXPECT_EQ(state->type, NavigationModel::NavigationType::fullScreen);
}

// The pairing tile comes when the profile enables it, while the hub shows: the transfer tile after
// it keeps its identity, so a tap on its way still opens the transfer.
TEST_F(PaymentsHub, ATileTappedAsThePairingTileComesBeforeItStillOpensItsRoute) {
    AppCore::shared().register_<ScannerPlusModule>();
    pairingRegistered = true;
    auto host = show();
    // The element is looked up before the new tile comes and is used again afterwards, like a
    // touch that is already on its way. Its interactive ancestor is the part that takes the tap.
    const auto transfer = host->find(byIdentifier("payments_tile_transfer")).interactiveAncestor();
    const auto before = transfer.id();

    AppCore::shared().scannerPlusModuleEnabled = std::optional<bool>(true);
    settle(*host);
    // Without this check the test could pass although no tile was ever inserted.
    ASSERT_TRUE(host->exists(byIdentifier("payments_tile_scanner_plus")));
    // If identity came from the position, the inserted tile would take over this id, and a tap on
    // the kept element would open the pairing instead of the transfer.
    EXPECT_EQ(host->find(byIdentifier("payments_tile_transfer")).interactiveAncestor().id(), before);
    transfer.tap();
    settle(*host);
    const auto& state = navigation->state.value();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->url.absoluteString(), "//payments/transfer");
}

TEST_F(PaymentsHub, TheListEntriesFollowTheLoadedData) {
    auto host = show();
    const auto approve = byText(L10n::payment_transactions_payments_to_authorise());
    // These three entries wait for no load. The approval entry needs an eligible account and so
    // must be missing while the accounts are still open.
    for (const auto& text : {L10n::payment_transactions_planned_transfers_text(),
                             L10n::payment_transactions_standing_orders_text(),
                             L10n::payment_transactions_cancelled_transfers()})
        EXPECT_TRUE(host->exists(byText(text))) << text;
    EXPECT_FALSE(host->exists(approve)) << "no accounts yet";

    struct Case {
        const char* what;
        Accounts list;
        bool shown;
    };
    // One eligible account among several is enough for the entry; an empty list and a list without
    // an eligible account both leave it out.
    for (const auto& c :
         std::vector<Case>{{"no account", {}, false},
                           {"none eligible", {hubAccount("A1", false)}, false},
                           {"one eligible", {hubAccount("A1", false), hubAccount("A2", true)}, true}}) {
        // Each case gets a new hub, so accounts from the case before cannot carry over. The answer
        // comes after show(), when the load has been requested.
        auto screen = show();
        accounts.answer(c.list);
        settle(*screen);
        EXPECT_EQ(screen->exists(approve), c.shown) << c.what;
    }
    // A failed load keeps what the last one gave: the screen loads again when it comes back.
    auto screen = show();
    accounts.answer({hubAccount("A2", true)});
    settle(*screen);
    // Opening a list and going back makes the hub appear again, which starts a second accounts
    // load. That second load is the one failed below, after the first has already brought the
    // entry.
    screen->find(byText(L10n::payment_transactions_cancelled_transfers())).tap();
    settle(*screen);
    screen->goBack();
    settle(*screen);
    accounts.fail(paymentstest::apiError(500, "down"));
    settle(*screen);
    EXPECT_TRUE(screen->exists(approve));
}

TEST_F(PaymentsHub, TheEBillEntryNeedsTheFlagAndAModuleForEBills) {
    struct Case {
        bool paynet;
        bool module;
        bool shown;
    };
    // The case without the module comes first, as the registration lasts until TearDown. The flag
    // alone and the module alone show nothing; both together show the entry.
    for (const auto& c : std::vector<Case>{{true, false, false}, {false, true, false}, {true, true, true}}) {
        if (c.module && !ebillRegistered) {
            AppCore::shared().register_<EBillModule>();
            ebillRegistered = true;
        }
        auto host = show();
        contracts.answer(contract(c.paynet));
        // The id is answered in every case, so a missing entry is due to the flag or the module
        // and not to a load that is still open.
        ebillIds.answer("EB-1");
        settle(*host);
        EXPECT_EQ(host->exists(byText("e-bills of EB-1")), c.shown) << c.paynet << c.module;
    }
}

TEST_F(PaymentsHub, AnEntryTappedAsTheEBillEntryComesAboveItStillOpens) {
    AppCore::shared().register_<EBillModule>();
    ebillRegistered = true;
    // The e-bill module makes the entry that gets inserted, and this one gives the tap on the
    // standing orders something visible to open.
    AppCore::shared().register_<PaymentListsModule>();
    listsRegistered = true;
    auto host = show();
    const auto entry = host->find(byIdentifier("payments_entry_standing_orders")).interactiveAncestor();
    const auto before = entry.id();

    // The contract's answer brings the e-bill entry between the user's look and the tap.
    contracts.answer(contract(true));
    ebillIds.answer("EB-1");
    settle(*host);
    ASSERT_TRUE(host->exists(byText("e-bills of EB-1")));
    // The entry moves down by one place but must keep its id, or the tap on the element found
    // earlier would reach its new neighbour.
    EXPECT_EQ(host->find(byIdentifier("payments_entry_standing_orders")).interactiveAncestor().id(), before);
    entry.tap();
    settle(*host);
    // The opened screen shows its own route, which tells the standing orders from the other lists
    // this module answers.
    EXPECT_TRUE(host->exists(byText("opened " + DataURL::Payment::standingOrders().absoluteString())));
}

TEST_F(PaymentsHub, AReturnToTheScreenReloadsTheAccountsButNotARunningContractLoad) {
    auto host = show();
    // Showing the hub once starts each of the three loads once, and the accounts are asked for
    // with false.
    EXPECT_EQ(contracts.count(), 1u);
    EXPECT_EQ(ebillIds.count(), 1u);
    EXPECT_EQ(accountReloads, std::vector<bool>{false});
    host->find(byText(L10n::payment_transactions_standing_orders_text())).tap();
    settle(*host);
    host->goBack();
    settle(*host);
    EXPECT_EQ(contracts.count(), 1u) << "the contract is still loading";
    // The first accounts load is still open too, yet the return asks for the accounts again, and
    // again with false. Only the contract load is held back while it runs.
    EXPECT_EQ(accountReloads, (std::vector<bool>{false, false}));
    // Answering finishes the contract load, so the next return may start another one and the count
    // goes from 1 to 2.
    contracts.answer(contract(false));
    settle(*host);
    host->find(byText(L10n::payment_transactions_standing_orders_text())).tap();
    settle(*host);
    host->goBack();
    settle(*host);
    EXPECT_EQ(contracts.count(), 2u) << "a finished load starts again";
}

} // namespace
} // namespace hvk
