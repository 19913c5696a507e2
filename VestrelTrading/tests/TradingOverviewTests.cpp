// The trading tab: the custody accounts that may trade, by owner in the order of the answer; the
// sell tile only with such an account; the tiles and their grid by the market address and the
// contract's crypto switch; how each tile presents its route.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "VestrelTrading/TradingOverview/TradingOverview.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Subjects.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace hvk {
namespace {

// An account whose type and stock exchange flag are what the tests vary; the overview offers it
// for trading when it is custody of either kind and the flag is set. The other answers are fixed
// or derived from the id and the owner.
class OverviewTestAccount final : public AccountProtocol {
public:
    OverviewTestAccount(std::string id, std::string owner, AccountType type, bool stockExchange)
        : id_(std::move(id))
        , owner_(std::move(owner))
        , type_(type)
        , stockExchange_(stockExchange) {}

    std::string id() const override { return id_; }
    std::optional<Amount> balance() const override { return Amount(Decimal(-1250), "EUR"); }
    std::string groupName() const override { return "Anlegen"; }
    std::int64_t groupId() const override { return 5; }
    std::optional<std::string> category() const override { return std::nullopt; }
    std::string accountOwnerName() const override { return owner_; }
    std::string accountNumber() const override { return "0835-" + id_; }
    std::optional<std::string> iban() const override { return std::nullopt; }
    std::optional<std::string> linkedAccountId() const override { return std::nullopt; }
    bool canDebitAccountTransfer() const override { return false; }
    bool canCreditAccountTransfer() const override { return false; }
    bool canDebitPayment() const override { return false; }
    bool stockExchangeAllowed() const override { return stockExchange_; }
    // Derived from the type, so the three answers cannot contradict each other: a retirement
    // custody account answers true here and false to isCustodyAccount().
    bool isCustody() const override { return isCustodyAccount() || isRetirementCustody(); }
    bool isCustodyAccount() const override { return type_ == AccountType::custodyAccount; }
    bool isRetirementCustody() const override { return type_ == AccountType::retirementCustodyAccount; }
    // Gives id-Regula for Regula, the same id that the answer below names as the main owner's.
    std::string accountOwnerId() const override { return "id-" + owner_; }
    std::string illustration() const override { return "Illustrations/Assets/AccountCustody/48x48"; }
    std::string icon() const override { return "Icons/Assets/AccountCustody/Outlined-30"; }
    AccountType type() const override { return type_; }
    std::string typeVoiceOverText() const override { return "custody account"; }
    std::string numberVoiceOverText() const override { return accountNumber(); }
    std::string displayCategory() const override { return groupName(); }
    bool useEBills() const override { return false; }
    bool viewSalaryBooking() const override { return false; }
    bool isSavingsGroup() const override { return false; }
    bool eligibleForPaymentApproval() const override { return false; }
    std::optional<Portfolio> portfolio() const override { return std::nullopt; }
    bool isPillar3aAccount() const override { return false; }
    bool isTimeDeposit() const override { return false; }
    std::shared_ptr<const AccountProtocol> withPortfolio(const std::optional<Portfolio>&) const override {
        return std::make_shared<OverviewTestAccount>(*this);
    }

private:
    std::string id_;
    std::string owner_;
    AccountType type_;
    bool stockExchange_;
};

// The main owner is fixed to Regula, so when Beat's group comes first, that shows that the order
// of the answer counts and not who the main owner is.
class OverviewTestAnswer final : public AccountsResponseProtocol {
public:
    explicit OverviewTestAnswer(std::vector<std::shared_ptr<const AccountProtocol>> accounts)
        : accounts_(std::move(accounts)) {}
    std::string mainAccountOwner() const override { return "Regula"; }
    std::string mainAccountOwnerId() const override { return "id-Regula"; }
    std::vector<std::shared_ptr<const AccountProtocol>> accounts() const override { return accounts_; }

private:
    std::vector<std::shared_ptr<const AccountProtocol>> accounts_;
};

// The defaults give an account that may trade, so a test spells out the type or the flag where it
// departs from that plain case.
std::shared_ptr<const AccountProtocol> overviewAccount(std::string id, std::string owner,
                                                       AccountType type = AccountType::custodyAccount,
                                                       bool stockExchange = true) {
    return std::make_shared<OverviewTestAccount>(std::move(id), std::move(owner), type, stockExchange);
}

// No value means that the contract does not mention the switch, which the tile test covers apart
// from an explicit false.
ContractResponse overviewContract(std::optional<bool> crypto) {
    ContractResponse contract;
    contract.profileParameters.cryptoTradingEnabled = crypto;
    return contract;
}

// Shows the trading tab over loads the test answers. The host is declared last and so destroyed
// first, because its view is built with closures that read the members above it.
struct OverviewHarness {
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    PassthroughSubject<TradingOverviewViewModel::AccountsResponse, Error> accounts;
    PassthroughSubject<ContractResponse, Error> contract;
    std::vector<bool> reloadFlags;
    int contractRequests = 0;
    std::shared_ptr<NavigationModel> root = std::make_shared<NavigationModel>(scheduler);
    std::shared_ptr<TradingOverviewViewModel> model;
    std::unique_ptr<TestHost> host;

    explicit OverviewHarness(std::optional<URL> marketingUrl = std::nullopt) {
        // The session and the market address are set before the view is built, since they live in
        // the shared app core that the view is given. Without an argument the address is cleared.
        loadingtest::ensureServerConfig();
        fixtures::useDesignFonts();
        AppCore::shared().authenticationState = AuthState::loggedIn{true};
        AppCore::shared().marketingUrl = marketingUrl;
        host = std::make_unique<TestHost>(NavigationStack(
            AnyView(TradingOverview{[this] {
                // The view makes its model through this closure, and keeping the pointer lets a
                // test look at the very model on screen. It is null until the closure has run.
                model = std::make_shared<TradingOverviewViewModel>(
                    TradingOverviewViewModel::Services{.accountsResponse =
                                                           [this](bool reload) {
                                                               reloadFlags.push_back(reload);
                                                               return accounts.eraseToAnyPublisher();
                                                           },
                                                       .contract =
                                                           [this] {
                                                               ++contractRequests;
                                                               return contract.eraseToAnyPublisher();
                                                           },
                                                       .scheduler = scheduler});
                return model;
            }})
                .environmentObject(root)
                .environmentObject(AppCore::sharedPointer())));
        // Lets the first loads start, so that a test can send an answer right after construction.
        settle();
    }
    // The shared state is put back while the host still lives, and the last settle runs what this
    // change sets off before the members go.
    ~OverviewHarness() {
        AppCore::shared().marketingUrl = std::nullopt;
        AppCore::shared().authenticationState = AuthState::notAuthenticated{};
        settle();
    }
    void settle() {
        for (int i = 0; i < 3; ++i) {
            scheduler->advance();
            host->runUntilIdle();
        }
    }
    // Ends the accounts load for good: the subject is finished afterwards, so a harness can answer
    // it once.
    void answer(std::vector<std::shared_ptr<const AccountProtocol>> list) {
        accounts.send(std::make_shared<OverviewTestAnswer>(std::move(list)));
        accounts.send(Completion<Error>::finished());
        settle();
    }
    void answerContract(std::optional<bool> crypto) {
        contract.send(overviewContract(crypto));
        contract.send(Completion<Error>::finished());
        settle();
    }
    // The grid gives its columns as text with one word per column, so three words count as 3. A
    // grid without the attribute counts as 0, which fails the comparison in the tile test instead
    // of reading an empty optional.
    std::size_t columns() {
        const auto* columnText = host->find(byKind(ElementKind::lazyVGrid)).element().attribute("columns");
        if (!columnText)
            return 0;
        std::istringstream words(*columnText);
        std::size_t count = 0;
        for (std::string word; words >> word;)
            ++count;
        return count;
    }
};

std::vector<std::string> overviewIds(const std::vector<std::shared_ptr<const AccountProtocol>>& accounts) {
    std::vector<std::string> ids;
    for (const auto& account : accounts)
        ids.push_back(account->id());
    return ids;
}

TEST(TradingOverviewViewModelTest, GroupsTheTradableCustodyAccountsByOwnerInAnswerOrder) {
    // The constructor has already shown the tab and settled, so both loads are under way here and
    // neither is answered.
    OverviewHarness h;
    EXPECT_EQ(h.reloadFlags, std::vector<bool>{false}) << "the accounts load once, without a forced reload";
    EXPECT_EQ(h.contractRequests, 1);
    EXPECT_TRUE(h.model->accountsAreLoading.value());
    EXPECT_TRUE(h.model->custodyAccountsAvailable.value()) << "sell stays enabled before the answer";
    EXPECT_TRUE(h.host->find(byIdentifier("trading_tile_sell")).isEnabled());
    // P1 falls out because it is not custody, R2 because the stock exchange is not allowed. B2
    // stands after R1 in the answer but joins B1, as a group takes the place of its owner's first
    // account: Beat with B1 and B2, then Regula with R1.
    h.answer({overviewAccount("B1", "Beat"), overviewAccount("P1", "Regula", AccountType::account),
              overviewAccount("R1", "Regula"),
              overviewAccount("B2", "Beat", AccountType::retirementCustodyAccount),
              overviewAccount("R2", "Regula", AccountType::custodyAccount, false)});
    EXPECT_FALSE(h.model->accountsAreLoading.value());
    // The filter applies to the groups; the account list keeps the two that may not trade.
    EXPECT_EQ(h.model->accounts->size(), 5u);
    const auto& groups = h.model->custodyAccountsGroupedByOwner.value();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(overviewIds(groups[0]), (std::vector<std::string>{"B1", "B2"}));
    EXPECT_EQ(overviewIds(groups[1]), (std::vector<std::string>{"R1"}));
    EXPECT_EQ(h.host->findAll(byIdentifier("custody_account_owner_header")).size(), 2u);
    EXPECT_TRUE(h.host->exists(byIdentifier("custody_account_row_B2")));
    EXPECT_FALSE(h.host->exists(byIdentifier("custody_account_row_R2")));
}

TEST(TradingOverviewViewModelTest, WithoutATradableCustodyAccountSellIsDisabledAndNoSectionShows) {
    OverviewHarness h;
    // Each account misses one of the two conditions: R2 is custody without the stock exchange, P1
    // may use the stock exchange but is not custody.
    h.answer({overviewAccount("R2", "Regula", AccountType::custodyAccount, false),
              overviewAccount("P1", "Regula", AccountType::account)});
    EXPECT_FALSE(h.model->custodyAccountsAvailable.value());
    EXPECT_FALSE(h.host->find(byIdentifier("trading_tile_sell")).isEnabled());
    EXPECT_FALSE(h.host->exists(byIdentifier("custody_account_owner_header")));
    EXPECT_TRUE(h.host->find(byIdentifier("trading_tile_orders")).isEnabled());
}

TEST(TradingOverviewViewModelTest, AFailedAccountsLoadKeepsWhatWasThereAndTheCryptoTileFollowsTheContract) {
    OverviewHarness h;
    // The failure comes before any answer, so what stays is the starting state: selling available,
    // and one group with no accounts in it rather than an empty list of groups.
    h.accounts.send(Completion<Error>::failure(Error(APIError::timeout())));
    h.settle();
    EXPECT_FALSE(h.model->accountsAreLoading.value());
    EXPECT_TRUE(h.model->custodyAccountsAvailable.value());
    ASSERT_EQ(h.model->custodyAccountsGroupedByOwner->size(), 1u);
    EXPECT_TRUE(h.model->custodyAccountsGroupedByOwner->front().empty());
    // The contract loads apart from the accounts, so their failure does not hold back the crypto
    // switch.
    h.answerContract(true);
    EXPECT_TRUE(h.model->cryptoTradingEnabled.value());
}

TEST(TradingOverviewTest, TheTilesAndTheirColumnsFollowTheMarketAddressAndTheCryptoSwitch) {
    struct Case {
        bool market;
        std::optional<bool> crypto;
        std::size_t tiles;
        std::size_t columns;
    };
    // Search, sell and orders show in each case, and the address and the switch add one tile each:
    // 3 + 1 + 1 = 5. The columns follow the address alone, 2 with it and 3 without, so crypto
    // without an address gives four tiles in three columns. A missing switch counts like false.
    const std::vector<Case> cases{{true, true, 5, 2},
                                  {false, false, 3, 3},
                                  {false, true, 4, 3},
                                  {true, false, 4, 2},
                                  {false, std::nullopt, 3, 3}};
    for (const auto& c : cases) {
        // Each case gets a new harness, because the address is set at construction and the
        // contract can be answered once.
        OverviewHarness h(c.market ? URL::parse("https://www.example.ch/boersen") : std::nullopt);
        h.answerContract(c.crypto);
        std::size_t shown = 0;
        for (const char* id : {"trading_tile_search_and_buy", "trading_tile_sell", "trading_tile_orders",
                               "trading_tile_market_information", "trading_tile_about_crypto"})
            shown += h.host->exists(byIdentifier(id)) ? 1 : 0;
        EXPECT_EQ(shown, c.tiles) << c.market << " " << c.crypto.value_or(false);
        EXPECT_EQ(h.columns(), c.columns) << c.market << " " << c.crypto.value_or(false);
    }
}

// The market address comes with the profile, maybe after the contract's crypto switch: the crypto
// tile keeps its identity, so a tap on its way still opens the crypto page, not the sheet.
TEST(TradingOverviewTest, ATileTappedAsTheMarketInformationComesBeforeItStillOpensItsRoute) {
    OverviewHarness h;
    h.answerContract(true);
    // The handle is for the element that takes the tap, which need not be the one with the
    // identifier, and it is taken before the address arrives.
    const auto crypto = h.host->find(byIdentifier("trading_tile_about_crypto")).interactiveAncestor();
    const auto before = crypto.id();

    AppCore::shared().marketingUrl = URL::parse("https://www.example.ch/boersen");
    h.settle();
    ASSERT_TRUE(h.host->exists(byIdentifier("trading_tile_market_information")));
    EXPECT_EQ(h.host->find(byIdentifier("trading_tile_about_crypto")).interactiveAncestor().id(), before);
    // The tap uses the handle from before the change. Had the tiles been told apart by their
    // place, it could now belong to the market information.
    crypto.tap();
    h.settle();
    ASSERT_TRUE(h.root->state->has_value());
    EXPECT_EQ(h.root->state.value()->url.absoluteString(), DataURL::Trading::aboutCrypto().absoluteString());
}

TEST(TradingOverviewTest, MarketInformationOpensASheetAndTheOtherTilesFullScreen) {
    struct Case {
        const char* tile;
        URL route;
        NavigationModel::NavigationType type;
    };
    using Type = NavigationModel::NavigationType;
    const std::vector<Case> cases{
        {"trading_tile_search_and_buy", DataURL::Trading::searchAndBuy(), Type::fullScreen},
        {"trading_tile_sell", DataURL::Trading::sell(), Type::fullScreen},
        {"trading_tile_orders", DataURL::Trading::stockExchangeOrders(), Type::fullScreen},
        {"trading_tile_market_information", DataURL::Trading::marketInformation(), Type::sheet},
        {"trading_tile_about_crypto", DataURL::Trading::aboutCrypto(), Type::fullScreen}};
    for (const auto& c : cases) {
        // Address and switch are both set, so the five tiles exist. The accounts stay unanswered,
        // which leaves the sell tile enabled and lets its tap through.
        OverviewHarness h(URL::parse("https://www.example.ch/boersen"));
        h.answerContract(true);
        h.host->find(byIdentifier(c.tile)).tap();
        h.settle();
        ASSERT_TRUE(h.root->state->has_value()) << c.tile;
        EXPECT_EQ(h.root->state.value()->url, c.route) << c.tile;
        EXPECT_EQ(h.root->state.value()->type, c.type) << c.tile;
        // Takes down what was presented before the harness goes, so that its destructor settles
        // without an open route.
        h.root->dismiss();
        h.settle();
    }
}

} // namespace
} // namespace hvk
