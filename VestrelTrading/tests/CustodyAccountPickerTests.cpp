// The custody account picker: which accounts it offers and how it groups them, where a chosen
// account leads (the account details, or the buy order with its position data and a binding that
// really closes the wizard), the sell flow's shortcut to the only account, and the end of the
// session closing the screen.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "VestrelTrading/CustodyAccountPicker/CustodyAccountPickerView.h"
#include "VestrelTrading/TradingModule.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Subjects.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk {
namespace {

/// An account of the picker's tests: its kind and stock-exchange permission are what a test varies.
class PickerTestAccount final : public AccountProtocol {
public:
    PickerTestAccount(std::string id, std::string owner, AccountType type, bool stockExchange)
        : id_(std::move(id))
        , owner_(std::move(owner))
        , type_(type)
        , stockExchange_(stockExchange) {}

    // The defaults describe an account the picker offers, custody with stock exchange allowed, so
    // a test spells out only what should keep an account out. The result has the type that an
    // account list holds.
    static std::shared_ptr<const AccountProtocol> make(std::string id, std::string owner,
                                                       AccountType type = AccountType::custodyAccount,
                                                       bool stockExchange = true) {
        return std::make_shared<PickerTestAccount>(std::move(id), std::move(owner), type, stockExchange);
    }

    std::string id() const override { return id_; }
    std::optional<Amount> balance() const override { return Amount(Decimal(125000), "CHF"); }
    std::string groupName() const override { return "Anlegen"; }
    std::int64_t groupId() const override { return 5; }
    std::optional<std::string> category() const override { return std::nullopt; }
    std::string accountOwnerName() const override { return owner_ == "-" ? "" : owner_; }
    std::string accountNumber() const override { return "0835-" + id_; }
    std::optional<std::string> iban() const override { return std::nullopt; }
    std::optional<std::string> linkedAccountId() const override { return std::nullopt; }
    bool canDebitAccountTransfer() const override { return false; }
    bool canCreditAccountTransfer() const override { return false; }
    bool canDebitPayment() const override { return false; }
    bool stockExchangeAllowed() const override { return stockExchange_; }
    // The three custody answers all come from the one type: a custody account and a retirement
    // custody account count as custody, a plain account does not.
    bool isCustody() const override { return isCustodyAccount() || isRetirementCustody(); }
    bool isCustodyAccount() const override { return type_ == AccountType::custodyAccount; }
    bool isRetirementCustody() const override { return type_ == AccountType::retirementCustodyAccount; }
    // Derived from the owner, so accounts made with the same owner share both the name and the
    // owner id and belong together by either one.
    std::string accountOwnerId() const override { return "owner-" + owner_; }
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
    // The portfolio is ignored and a plain copy returned, so portfolio() stays empty.
    std::shared_ptr<const AccountProtocol> withPortfolio(const std::optional<Portfolio>&) const override {
        return std::make_shared<PickerTestAccount>(*this);
    }

private:
    std::string id_;
    std::string owner_;
    AccountType type_;
    bool stockExchange_;
};

using AccountList = CustodyAccountPickerViewModel::AccountList;
using Alignment_ = CustodyAccountPickerViewModel::AmountAlignment;

// Reduces accounts to their ids, so a comparison covers selection and order and a failure prints
// readable text.
std::vector<std::string> pickerIds(const AccountList& accounts) {
    std::vector<std::string> ids;
    for (const auto& account : accounts)
        ids.push_back(account->id());
    return ids;
}

// Only the allowed account types vary; an empty list means no restriction, not that nothing is
// allowed. The other values turn up again in the position data checked below.
SecurityDetailsResponse pickerSecurity(std::vector<AccountType> allowed) {
    SecurityDetailsResponse details;
    details.id = "SEC-1201";
    details.description = "Nestlé SA";
    details.defaultTradingCurrencyId = "CHF";
    details.kindId = 101;
    details.dataProviderUrl = "https://www.example.ch/valor/3886335";
    details.allowedAccountTypes = std::move(allowed);
    return details;
}

/// What the destinations of the picker were asked with: the account details and the buy order.
struct PickerDestinations {
    // The list is static because the module's functions are static too. It is therefore shared by
    // all tests of the process and has to be emptied between them.
    static std::vector<std::pair<URL, std::any>>& requests() {
        static std::vector<std::pair<URL, std::any>> list;
        return list;
    }
    // Claims just the two routes the picker leads to: host "accounts" with "detail", and host
    // "trading" with "buyOrder".
    static bool canHandle(const URL& url, const std::any&) {
        return (url.host() == std::optional<std::string>("accounts") &&
                url.lastPathComponent() == "detail") ||
               (url.host() == std::optional<std::string>("trading") && url.lastPathComponent() == "buyOrder");
    }
    static std::optional<ModularResponse> response(const URL& url, const std::any& data) {
        if (!canHandle(url, data))
            return std::nullopt;
        // Recorded before the data is examined, so a request that gets no answer because of wrong
        // data still shows up in the list.
        requests().emplace_back(url, data);
        if (url.lastPathComponent() == "detail")
            return ModularResponse::makeView([url] {
                return Text("details " + url.absoluteString()).accessibilityIdentifier("fake_details");
            });
        // The wizard answers only with position data, as the trading module's route does.
        const auto* order = std::any_cast<std::pair<TradingPositionData, Binding<bool>>>(&data);
        // The pointer form of any_cast gives null for another type instead of throwing, so data
        // without a position ends as no answer.
        if (!order)
            return std::nullopt;
        // The binding is copied because the data is only borrowed for this call, while the
        // button's action runs much later.
        auto back = order->second;
        return ModularResponse::makeView([back] {
            return Button([back] { back.set(false); }, Text("wizard back"))
                .accessibilityIdentifier("fake_wizard_back");
        });
    }
    static void registerDependencies() {}
    static void prepareForSearch() {}
    static void ensureRegistered() {
        // A function's static is initialised once, so the module is registered a single time
        // however many harnesses are built.
        static const bool registered = [] {
            loadingtest::ensureServerConfig();
            AppCore::shared().register_<PickerDestinations>();
            return true;
        }();
        (void)registered;
        // Runs on each call, unlike the registration above, so a test sees only its own requests.
        requests().clear();
    }
};

// Runs the picker inside a presented navigation level, as the app would. The root stays outside
// that level, so a test can see from the root's state whether the picker has closed itself.
struct PickerHarness {
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    PassthroughSubject<AccountList, Error> accounts;
    int accountRequests = 0;
    std::shared_ptr<NavigationModel> root = std::make_shared<NavigationModel>(scheduler);
    std::shared_ptr<NavigationModel> level;
    std::shared_ptr<CustodyAccountPickerViewModel> model;
    std::unique_ptr<TestHost> host;

    PickerHarness(OrderKind flow, std::optional<SecurityDetailsResponse> details = std::nullopt,
                  std::optional<Error> securityError = std::nullopt) {
        PickerDestinations::ensureRegistered();
        fixtures::useDesignFonts();
        AppCore::shared().authenticationState = AuthState::loggedIn{true};
        // Presents a level for the picker to live in. The scheduler has to run before child() is
        // read, because the root navigation model works on that scheduler.
        root->present(DataURL::Trading::sell(), {}, NavigationModel::NavigationType::fullScreen);
        scheduler->advance();
        level = root->child();
        // Both the second argument and the alignment depend on the flow: buying uses true and
        // bottom, selling uses false and trailing.
        model = std::make_shared<CustodyAccountPickerViewModel>(
            flow, flow == OrderKind::buy, flow == OrderKind::buy ? Alignment_::bottom : Alignment_::trailing,
            std::move(details), std::move(securityError),
            CustodyAccountPickerViewModel::Services{.accounts =
                                                        [this] {
                                                            // The count lets a test verify that the accounts are
                                                            // asked for once, when the model is made and not
                                                            // when the view appears.
                                                            ++accountRequests;
                                                            return accounts.eraseToAnyPublisher();
                                                        },
                                                    .scheduler = scheduler});
        // The view gets the presented level, not the root, as its navigation model, so closing the
        // picker ends that level.
        host = std::make_unique<TestHost>(NavigationStack(
            AnyView(CustodyAccountPickerView{[m = model] { return m; }}).environmentObject(level)));
        settle();
    }
    ~PickerHarness() {
        // Ends the login shared by the whole process, so the next harness starts with a new one.
        AppCore::shared().authenticationState = AuthState::notAuthenticated{};
        // The session's end closes the picker's level: let that run, so no queued work keeps it.
        settle();
    }
    // The scheduler and the screen can each give the other more work, so they take turns for a
    // fixed number of rounds.
    void settle() {
        for (int i = 0; i < 3; ++i) {
            scheduler->advance();
            host->runUntilIdle();
        }
    }
    // Sends the list and then the completion, as a call that answers once would, and settles so
    // that the screen shows the result.
    void answer(AccountList list) {
        accounts.send(std::move(list));
        accounts.send(Completion<Error>::finished());
        settle();
    }
};

// Three of the five can be offered: A1, B1 and A2. P1 drops out because it is no custody account,
// and A3 because trading is not allowed for it. B1 stands between Regula's accounts, so grouping
// has to gather accounts that are not next to each other.
AccountList mixedPickerAccounts() {
    return {PickerTestAccount::make("A1", "Regula"),
            PickerTestAccount::make("P1", "Regula", AccountType::account),
            PickerTestAccount::make("B1", "Beat"),
            PickerTestAccount::make("A2", "Regula", AccountType::retirementCustodyAccount),
            PickerTestAccount::make("A3", "Regula", AccountType::custodyAccount, false)};
}

// Checks the flat list and the groups side by side. The flat list keeps the order of the answer,
// A1, B1, A2, while the groups come in the order in which their owners first appear, so Regula
// stands before Beat although the alphabet says otherwise.
TEST(CustodyAccountPickerViewModelTest, OffersTradableCustodyAccountsByOwnerLimitedToTheSecuritysTypes) {
    struct Case {
        const char* name;
        std::optional<SecurityDetailsResponse> details;
        std::vector<std::string> offered;
        std::vector<std::vector<std::string>> groups;
    };
    const std::vector<Case> cases{
        {"sell flow, no security", std::nullopt, {"A1", "B1", "A2"}, {{"A1", "A2"}, {"B1"}}},
        {"no allowed types", pickerSecurity({}), {"A1", "B1", "A2"}, {{"A1", "A2"}, {"B1"}}},
        {"custody only", pickerSecurity({AccountType::custodyAccount}), {"A1", "B1"}, {{"A1"}, {"B1"}}},
        {"retirement only", pickerSecurity({AccountType::retirementCustodyAccount}), {"A2"}, {{"A2"}}},
    };
    for (const auto& c : cases) {
        // A case with security details is a purchase, one without is a sale.
        PickerHarness h(c.details ? OrderKind::buy : OrderKind::sell, c.details);
        EXPECT_EQ(h.accountRequests, 1) << c.name << ": the accounts load when the model is made";
        EXPECT_TRUE(h.model->isLoading.value()) << c.name;
        // The groups do not start out empty: there is one group without accounts, so code that
        // walks them must cope with an empty group.
        ASSERT_EQ(h.model->groupedAccounts->size(), 1u) << c.name << ": one empty group before the answer";
        EXPECT_TRUE(h.model->groupedAccounts->front().empty());
        h.answer(mixedPickerAccounts());
        EXPECT_FALSE(h.model->isLoading.value()) << c.name;
        EXPECT_EQ(pickerIds(h.model->custodyAccounts.value()), c.offered) << c.name;
        std::vector<std::vector<std::string>> groups;
        for (const auto& group : h.model->groupedAccounts.value())
            groups.push_back(pickerIds(group));
        // An owner left without an offered account gets no group: with only retirement accounts
        // allowed, A2 remains and Beat disappears altogether.
        EXPECT_EQ(groups, c.groups) << c.name;
    }
}

TEST(AccountPickerOwnerSectionTest, ADestinationIsTheDetailsOrTheBuyOrderWithThePositionOfTheChosenAccount) {
    const AccountList owner{PickerTestAccount::make("A1", "Regula"),
                            PickerTestAccount::make("A2", "Regula", AccountType::retirementCustodyAccount)};
    // Without an order kind the section leads to the account's details, so there is no position
    // data and no security is needed to open an account.
    const AccountPickerOwnerSectionViewModel overview(true, owner, Alignment_::trailing, std::nullopt, false,
                                                      std::nullopt);
    // The address has no scheme and "accounts" is its host, which is what the fake module above
    // matches on.
    EXPECT_EQ(overview.destinationRoute(*owner[0]).absoluteString(), "//accounts/detail?accountId=A1");
    EXPECT_FALSE(overview.positionData(*owner[0]));
    EXPECT_TRUE(overview.canOpenAccounts());
    EXPECT_EQ(overview.ownerName(), "Regula");

    const AccountPickerOwnerSectionViewModel buy(true, owner, Alignment_::bottom, OrderKind::buy, true,
                                                 pickerSecurity({}));
    EXPECT_EQ(buy.destinationRoute(*owner[1]), DataURL::Trading::buyOrder());
    const auto position = buy.positionData(*owner[1]);
    ASSERT_TRUE(position);
    EXPECT_EQ(position->accountId, "A2");
    EXPECT_EQ(position->securityId, "SEC-1201");
    // True because the chosen account A2 is a retirement custody account, not because of anything
    // in the security.
    EXPECT_TRUE(position->retirementCustodyAccountTrade);
    EXPECT_EQ(position->tradingCurrency, std::optional<std::string>("CHF"));
    EXPECT_EQ(position->positionName, std::optional<std::string>("Nestlé SA"));
    EXPECT_EQ(position->kindIdOfTheAsset, std::optional<std::int64_t>(101));
    // The security's default currency CHF goes into tradingCurrency alone; the investment currency
    // stays absent.
    EXPECT_FALSE(position->investmentCurrencyId);
    EXPECT_FALSE(position->custodyAccountPositionId);
    EXPECT_FALSE(position->linkedAccountId);
    ASSERT_TRUE(position->accounts);
    // The position carries all of the owner's accounts and not just the chosen A2.
    EXPECT_EQ(pickerIds(*position->accounts), (std::vector<std::string>{"A1", "A2"}));
    EXPECT_TRUE(position->isSearchAndBuySecurityFlow);
    EXPECT_EQ(position->valorDataProviderUrl,
              std::optional<std::string>("https://www.example.ch/valor/3886335"));

    const AccountPickerOwnerSectionViewModel early(true, owner, Alignment_::bottom, OrderKind::buy, true,
                                                   std::nullopt);
    EXPECT_FALSE(early.canOpenAccounts())
        << "the wizard cannot start before the security's details are there";
    const AccountPickerOwnerSectionViewModel nobody(true, {}, Alignment_::trailing, OrderKind::sell, false,
                                                    std::nullopt);
    // With no accounts there is no first one to take the name from, so the name is an empty
    // string. The model really produces such a group before the accounts arrive.
    EXPECT_EQ(nobody.ownerName(), "");
}

// The two parts have their own scope, so the first harness ends its session and is gone before the
// second logs in.
TEST(CustodyAccountPickerViewTest, SellingFromTheOnlyAccountShowsItsDetailsAtOnceAndSeveralShowTheSections) {
    {
        PickerHarness h(OrderKind::sell);
        EXPECT_TRUE(h.host->exists(byIdentifier("custody_account_picker_empty")))
            << "the empty text stays under the overlay before the answer";
        // Two accounts are answered but only A1 can be offered, so the shortcut counts the offered
        // accounts and not those received.
        h.answer({PickerTestAccount::make("A1", "Regula"),
                  PickerTestAccount::make("P1", "Regula", AccountType::account)});
        EXPECT_TRUE(h.host->exists(byText("details //accounts/detail?accountId=A1")));
        EXPECT_FALSE(h.host->exists(byText(L10n::trading_module_sell_title())));
    }
    {
        PickerHarness h(OrderKind::sell);
        h.answer(mixedPickerAccounts());
        // Two headers for three rows: A1 and A2 share Regula's section, and B1 has its own.
        EXPECT_EQ(h.host->findAll(byIdentifier("custody_account_owner_header")).size(), 2u);
        EXPECT_TRUE(h.host->exists(byIdentifier("custody_account_row_A2")));
        EXPECT_FALSE(h.host->exists(byIdentifier("custody_account_row_A3")));
        const auto headers = h.host->findAll(byIdentifier("custody_account_owner_header"));
        ASSERT_EQ(headers.size(), 2u);
        EXPECT_EQ(headers[0].accessibilityLabel(), L10n::generic_account_owner_voice("Regula"));
        // With several accounts it takes a tap to reach the details, by the same route the
        // shortcut uses.
        h.host->find(byIdentifier("custody_account_row_B1")).tap();
        EXPECT_TRUE(h.host->exists(byText("details //accounts/detail?accountId=B1")));
    }
}

// Follows the binding all the way round: the picker hands it to the wizard, the wizard's back
// button sets it to false, and the picker must be on the screen again.
TEST(CustodyAccountPickerViewTest, TheBuyOrderGetsThePositionAndABindingThatReallyClosesIt) {
    PickerHarness h(OrderKind::buy, pickerSecurity({}));
    h.answer({PickerTestAccount::make("A1", "Regula")});
    EXPECT_TRUE(h.host->exists(byIdentifier("custody_account_row_A1")))
        << "buying from the only account still shows the picker";
    EXPECT_TRUE(h.host->exists(byText(L10n::trading_module_buy_security_set_custody_accounts_title())));
    h.host->find(byIdentifier("custody_account_row_A1")).tap();
    // Reading the last request of an empty list would be undefined, so the test stops here if the
    // tap led nowhere.
    ASSERT_FALSE(PickerDestinations::requests().empty());
    // These are references into the shared list, which another request could move in memory, so
    // they are read before the next tap.
    const auto& [route, data] = PickerDestinations::requests().back();
    EXPECT_EQ(route, DataURL::Trading::buyOrder());
    const auto* order = std::any_cast<std::pair<TradingPositionData, Binding<bool>>>(&data);
    ASSERT_TRUE(order);
    EXPECT_EQ(order->first.accountId, "A1");
    // The binding is true while the wizard is open; a constant could show this too, so the tap
    // below has to prove that setting it has an effect.
    EXPECT_TRUE(order->second.get());
    h.host->find(byIdentifier("fake_wizard_back")).tap();
    h.settle();
    EXPECT_FALSE(h.host->exists(byIdentifier("fake_wizard_back"))) << "the wizard's back button pops it";
    EXPECT_TRUE(h.host->exists(byIdentifier("custody_account_row_A1")));
}

TEST(CustodyAccountPickerViewTest, BeforeTheSecuritysDetailsArriveNoAccountLeadsToTheErrorPage) {
    // The security failed to load while the accounts load normally, so the error page can only
    // come from the error passed in by the caller.
    PickerHarness h(OrderKind::buy, std::nullopt, Error(APIError::general()));
    h.answer({PickerTestAccount::make("A1", "Regula")});
    EXPECT_TRUE(h.host->exists(byText(L10n::general_data_cant_be_loaded_screen_title())))
        << "the caller's failed security load is shown";
    // Removing the error does not bring the details. The row is now shown, but it stays disabled
    // because the buy order needs the security for its position data.
    h.model->searchSecurityProviderError = std::nullopt;
    h.settle();
    const auto row = h.host->find(byIdentifier("custody_account_row_A1"));
    EXPECT_FALSE(row.isEnabled());
}

TEST(CustodyAccountPickerViewTest, TheEndOfTheSessionWithTheLoadsOwnErrorClosesThePicker) {
    PickerHarness h(OrderKind::sell);
    // The same error is used for the failed load and later for the end of the session; that match
    // is what closes the picker.
    const Error expired(APIError::general());
    h.accounts.send(Completion<Error>::failure(expired));
    h.settle();
    EXPECT_TRUE(h.host->exists(byText(L10n::general_data_cant_be_loaded_screen_title())));
    // The level presented by the harness is still there, so a failed load alone does not close the
    // picker.
    ASSERT_TRUE(h.root->state->has_value());
    // The session ends here with a timeout, which is not the error the load failed with.
    AppCore::shared().authenticationState = AuthState::notAuthenticated{Error(APIError::timeout())};
    h.settle();
    EXPECT_TRUE(h.root->state->has_value()) << "another error is not this screen's session end";
    // Logs in again so that the next line is a new change from logged in to logged out, this time
    // with the matching error.
    AppCore::shared().authenticationState = AuthState::loggedIn{true};
    h.settle();
    AppCore::shared().authenticationState = AuthState::notAuthenticated{expired};
    h.settle();
    EXPECT_FALSE(h.root->state->has_value()) << "the picker's level is closed";
}

} // namespace
} // namespace hvk
