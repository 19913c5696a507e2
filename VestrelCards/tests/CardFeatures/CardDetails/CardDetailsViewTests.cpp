// The card details screen in the test host: loading by id or showing the card handed over, the
// key data by card kind, the rows by the card's functions and issuer, the transactions link of
// the finance manager, the banners, and the card number behind the device owner's check.
#include "Api/FakeCardsApi.h"
#include "CardFeatures/CardDetails/CardDetailsRoute.h"
#include "CardFeatures/CardDetails/CardDetailsView.h"
#include "CardFeatures/CardNumber/CardInfoView.h"
#include "Support/CardJSON.h"
#include "Support/CardsRoutes.h"
#include "Testing/FakeCardPANDecryptor.h"
#include "Testing/FakeLAContextClient.h"
#include "Testing/FakeProfileApi.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Configuration/DefaultConfig.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/UI/CardItems.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hvk::cardstest::details {

/// The finance manager's accounts as "//accounts/contovistaData" serves them, counted.
struct FinanceManagerRoute {
    // A static list, because the route's functions are static and have no object to keep it in. It
    // outlives a test, so the fixture clears it in SetUp.
    static std::vector<ContovistaAccount>& accounts() {
        static std::vector<ContovistaAccount> list;
        return list;
    }
    static int& requests() {
        static int count = 0;
        return count;
    }
    // An empty optional means that the address belongs to another route. The count goes up after
    // that check, so it covers answered requests and not every address offered.
    static std::optional<ModularResponse> response(const URL& url, const std::any& data) {
        if (!canHandle(url, data))
            return std::nullopt;
        ++requests();
        return ModularResponse::makeData(Just(accounts()).setFailureType<Error>());
    }
    // For "//accounts/contovistaData" the host is "accounts" and the path "/contovistaData". Any
    // data passed along is ignored.
    static bool canHandle(const URL& url, const std::any&) {
        return url.host() == "accounts" && url.path() == "/contovistaData";
    }
    static void registerDependencies() {}
    static void prepareForSearch() {}
};

/// The finance manager's transactions page.
struct TransactionsRoute {
    // Puts the address into the text, so a test can tell which link was opened: "transactions
    // //contovista/first" is not the page of "//contovista/second".
    static std::optional<ModularResponse> response(const URL& url, const std::any& data) {
        if (!canHandle(url, data))
            return std::nullopt;
        return ModularResponse::makeView(Text("transactions " + url.absoluteString()));
    }
    // Matches by host alone, so one route serves all the different paths used in the tests.
    static bool canHandle(const URL& url, const std::any&) { return url.host() == "contovista"; }
    static void registerDependencies() {}
    static void prepareForSearch() {}
};

// The card id is what the details compare with the end of the card number, such as "4021"; without
// one the entry matches no card. The action is the address to open.
ContovistaAccount financeAccount(std::optional<std::string> cardId, std::string action) {
    return ContovistaAccount{std::nullopt, std::move(cardId), std::move(action)};
}

// Holds the fakes, the one scheduler and the host that show() fills. A test sets the fakes, calls
// show(), acts on the host, calls settle() and then reads the screen or the recorded members.
class CardDetailsScreen : public ::testing::Test {
protected:
    void SetUp() override {
        loadingtest::ensureServerConfig();
        fixtures::useDesignFonts();
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        // The list and the counter are static and would otherwise carry over from the test before.
        FinanceManagerRoute::accounts().clear();
        FinanceManagerRoute::requests() = 0;
        api->card = decodedCard();
        // The API answers with the text "enciphered", and the decryptor knows the plain number for
        // exactly that text. The plain number on screen therefore shows that the decryptor was
        // used.
        api->cardNumber.cardNumber = "enciphered";
        decryptor->plainNumbers["enciphered"] = "5413330089104021";
        // The configuration is shared by the whole process and one test changes it, so it is kept
        // here and put back in TearDown.
        savedConfig = DefaultConfig::shared().cardsConfig();
        // The pushed sub-screens take the container's client.
        Container::shared().register_<VeslApiCardsProtocol>([api = api] { return api; });
    }
    // The host goes first, so that no view is alive when the configuration changes back. Draining
    // the main queue last keeps leftover work from running in the next test.
    void TearDown() override {
        host.reset();
        DefaultConfig::shared().setCardsConfig(savedConfig);
        MainQueue::shared().runUntilIdle();
    }

    // Builds a new screen on every call, with new providers and a new view model, so a test may
    // call it several times to compare cards. The API fake, the device and the navigation model
    // carry over, along with recorded calls and prompts.
    void show(std::string id, std::optional<CardInfo> info,
              std::optional<CardActionBanner> banner = std::nullopt) {
        CardDetailsView view = CardDetailsView::forRoute(std::move(id), std::move(info));
        // Keeps the provider the view gets, so a test can assign its input to load again and read
        // its error or its output. After another show() the member refers to the new screen's
        // provider.
        view.provider = [this] {
            provider = std::make_shared<CardDetailsProvider>(api, scheduler);
            return provider;
        };
        // Goes through the real route lookup, so FinanceManagerRoute answers and counts the
        // request. Only the scheduler is replaced, which lets settle() drive the load.
        view.contovistaAccountsProvider = [this] {
            auto made = std::make_shared<CardDetailsView::ContovistaAccountsProvider>(
                CardDetailsView::ContovistaAccountsProvider::Configuration{.scheduler = scheduler},
                [](const Void&) {
                    return loading::routePublisher<std::vector<ContovistaAccount>>(
                        DataURL::Accounts::contovistaData(), std::any());
                });
            return made;
        };
        // Ties the owner's check to the fake device, where the test answers the prompts itself.
        view.viewModel = [this] {
            return std::make_shared<CardDetailsViewModel>(device.client(), scheduler);
        };
        view.cardActionBanner = banner;
        view.cardInfoServices = CardInfoViewModel::Services{decryptor, api, scheduler};
        // Cleared before the host is built: an empty value afterwards means that this screen has
        // reported nothing, which differs from a reported false.
        reportedUpdate.reset();
        host = std::make_unique<TestHost>(
            NavigationStack(AnyView(std::move(view))
                                .onPreferenceChange<CardUpdatePreferenceKey>(
                                    [this](const bool& value) { reportedUpdate = value; }))
                .environmentObject(AppCore::sharedPointer())
                .environmentObject(navigation));
        settle();
    }
    // Work on the scheduler can cause a drawing, and a drawing can queue new work, so the two take
    // turns. Six rounds are a fixed bound and not a wait for an end; a longer chain of steps would
    // need more. The main queue is not run here.
    void settle() {
        for (int i = 0; i < 6; ++i) {
            scheduler->advance();
            host->runUntilIdle();
        }
    }
    bool exists(const char* identifier) { return host->exists(byIdentifier(identifier)); }
    // Joins the card with the account A-1, which the IBAN row needs. The fields are raw JSON laid
    // over the default card, so a test can also turn it into a credit card this way.
    CardInfo debitCard(std::map<std::string, std::string> fields = {}) {
        return CardInfo(decodedCard(std::move(fields)), std::nullopt, std::make_shared<FakeAccount>("A-1"));
    }

    std::shared_ptr<FakeCardsApi> api = std::make_shared<FakeCardsApi>();
    std::shared_ptr<FakeCardPANDecryptor> decryptor = std::make_shared<FakeCardPANDecryptor>();
    FakeLAContextClient device;
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    // Uses the same scheduler as the loads, so settle() also brings a tapped action into the
    // navigation state. It must stay declared after the scheduler.
    std::shared_ptr<NavigationModel> navigation = std::make_shared<NavigationModel>(scheduler);
    std::shared_ptr<CardDetailsProvider> provider;
    std::optional<bool> reportedUpdate;
    // Declared after the fakes it uses, so it would be destroyed before them even without the
    // reset in TearDown.
    std::unique_ptr<TestHost> host;
    std::optional<CardsConfigModel> savedConfig;
    ServedAccounts accounts{CardsAccountList{std::make_shared<FakeAccount>("A-1")}};
    ScopedModule<FinanceManagerRoute> financeManager;
    ScopedModule<TransactionsRoute> transactions;
};

TEST_F(CardDetailsScreen, ACardHandedOverShowsAtOnceAndOnlyTheFinanceManagerIsAsked) {
    show("C-1", debitCard());
    EXPECT_TRUE(api->calls.empty());
    EXPECT_EQ(host->find(byKind(ElementKind::navigationBar)).text(), "Debit Mastercard");
    EXPECT_EQ(host->find(byIdentifier(CardDetailsView::holderIdentifier)).text(), "Anna Muster");
    EXPECT_EQ(host->find(byIdentifier(CardDetailsView::ibanIdentifier)).text(), "CH93 0076 2011 6238 5295 7");
    EXPECT_EQ(host->find(byIdentifier(CardDetailsView::expiryIdentifier)).text(), "09/28");
    EXPECT_EQ(host->find(byIdentifier(CardDetailsView::numberIdentifier)).text(), "5413 **** **** 4021");
    // One request for the finance manager's accounts, made although the card itself needed no
    // load.
    EXPECT_EQ(FinanceManagerRoute::requests(), 1);
    EXPECT_FALSE(provider->cardUpdated.value());
    EXPECT_TRUE(exists("card_image_base_layer"));
    EXPECT_TRUE(exists("card_action_block"));
}

TEST_F(CardDetailsScreen, ACardHandedOverIsInTheFirstDrawingAndOnlyTheAccountsAnswerDrawsAgain) {
    for (const bool linked : {false, true}) {
        // The card number ends in 4021, so "4021" gives a transactions row and "9999" does not.
        FinanceManagerRoute::accounts() = {financeAccount(linked ? "4021" : "9999", "//contovista/first")};
        CardDetailsView view = CardDetailsView::forRoute("C-1", debitCard());
        // Only the card provider is replaced for this host, because it is looked at before any
        // scheduler runs.
        view.provider = [this] { return provider = std::make_shared<CardDetailsProvider>(api, scheduler); };
        TestHost first{NavigationStack(AnyView(view)).environmentObject(navigation)};
        EXPECT_EQ(first.find(byIdentifier(CardDetailsView::holderIdentifier)).text(), "Anna Muster");
        // A single run of the body already shows the holder, so the card is not filled in by a
        // second drawing.
        EXPECT_EQ(first.bodyRuns<CardDetailsView>(), 1u);

        // Drawn once with the card, once when the accounts answer: their loading draws nothing.
        show("C-1", debitCard());
        EXPECT_EQ(exists(CardDetailsView::transactionsRowIdentifier), linked);
        // Two runs in both cases: one with the card, one with the answer. A third would mean that
        // the start or the end of the loading draws on its own.
        EXPECT_EQ(host->bodyRuns<CardDetailsView>(), 2u) << (linked ? "linked" : "not linked");
    }
    EXPECT_TRUE(api->calls.empty());
}

TEST_F(CardDetailsScreen, AnActionsCardReplacesTheShownOneWithItsBannerAndIsReportedUpwards) {
    show("C-1", debitCard());
    // Written as "not true" because both no report and a reported false are fine at this point.
    EXPECT_NE(reportedUpdate, std::optional<bool>(true));
    host->find(byIdentifier("card_action_block")).tap();
    settle();
    ASSERT_TRUE(navigation->state.value().has_value());
    EXPECT_EQ(navigation->state.value()->url.absoluteString(), "//cards/blocking");
    // Points into the navigation state, so it may be used only as long as that state is not
    // replaced.
    const auto* pair = std::any_cast<CardActionPair>(&navigation->state.value()->data);
    ASSERT_NE(pair, nullptr);
    Card blocked = pair->card;
    // Blocking alone would not change the rows checked below, so the name is changed too and shows
    // that the new card is on screen.
    blocked.blocked = true;
    blocked.ownerName = "Anna Muster-Keller";
    // Does what the blocking screen would do at its end. That screen is not opened here; the
    // navigation model merely records the request.
    pair->onCardUpdate(blocked, CardActionBanner::blockCard);
    settle();

    EXPECT_EQ(host->find(byIdentifier(CardDetailsView::holderIdentifier)).text(), "Anna Muster-Keller");
    // The callback passes a bare card without an account, so the IBAN can only come from what the
    // screen already held.
    EXPECT_TRUE(exists(CardDetailsView::ibanIdentifier)) << "the account stays with the new card";
    EXPECT_TRUE(host->exists(byText(L10n::cards_blocking_block_successful_message())));
    EXPECT_TRUE(provider->cardUpdated.value());
    EXPECT_EQ(reportedUpdate, std::optional<bool>(true));
    // One request from the first showing and one for the replaced card.
    EXPECT_EQ(FinanceManagerRoute::requests(), 2) << "the new card asks for its transactions link again";
    EXPECT_TRUE(std::none_of(api->calls.begin(), api->calls.end(), [](const FakeCardsApi::Call& call) {
        return call.name == "getCard";
    })) << "the card travels back, it is not loaded again";
}

TEST_F(CardDetailsScreen, AnActionsAnswerAboutAnotherCardNeverReplacesTheShownOne) {
    show("C-1", debitCard());
    host->find(byIdentifier("card_action_block")).tap();
    settle();
    ASSERT_TRUE(navigation->state.value().has_value());
    const auto* pair = std::any_cast<CardActionPair>(&navigation->state.value()->data);
    ASSERT_NE(pair, nullptr);
    Card other = pair->card;
    // The id is what makes this another card; the other fields are changed so that any of them
    // showing up on screen would be noticed.
    other.id = "C-OTHER";
    other.number = "4761 **** **** 0098";
    other.ownerName = "Someone Else";
    other.product.productName = "Visa Gold";
    pair->onCardUpdate(other, CardActionBanner::blockCard);
    settle();

    EXPECT_NE(host->find(byIdentifier(CardDetailsView::holderIdentifier)).text(), "Someone Else");
    EXPECT_NE(host->find(byKind(ElementKind::navigationBar)).text(), "Visa Gold");
    EXPECT_EQ(provider->output.value()->card.id, "C-1");
    // The card was handed over, so nothing had been loaded before. A getCard for C-1 can therefore
    // only come from the answer about the other card.
    EXPECT_TRUE(std::any_of(api->calls.begin(), api->calls.end(), [](const FakeCardsApi::Call& call) {
        return call == FakeCardsApi::Call{"getCard", {"C-1"}};
    })) << "the screen loads its own card again";
    EXPECT_TRUE(provider->cardUpdated.value()) << "the list still reloads";
}

TEST_F(CardDetailsScreen, AnIdAloneLoadsTheCardAndAFailureShowsNoBannerWithoutACard) {
    show("C-1", std::nullopt);
    // Guards the call to front() below, which must not be made on an empty list.
    ASSERT_FALSE(api->calls.empty());
    EXPECT_EQ(api->calls.front(), (FakeCardsApi::Call{"getCard", {"C-1"}}));
    EXPECT_EQ(host->find(byIdentifier(CardDetailsView::holderIdentifier)).text(), "Anna Muster");
    EXPECT_EQ(host->find(byKind(ElementKind::navigationBar)).text(), "Debit Mastercard");

    api->failures.emplace("getCard", Error(APIError::general()));
    // A second screen with no card at all, unlike a failed reload, where the former card is still
    // there.
    show("C-2", std::nullopt);
    // Shows that the load did fail, so the missing banner below is the screen's choice and not the
    // lack of an error.
    EXPECT_TRUE(provider->error->has_value());
    EXPECT_FALSE(exists(CardDetailsView::errorBannerIdentifier));
    EXPECT_FALSE(exists(CardDetailsView::holderIdentifier));
}

TEST_F(CardDetailsScreen, AFailedLoadAboveACardShownKeepsTheCardUnderTheBackEndsMessage) {
    show("C-1", std::nullopt);
    ASSERT_TRUE(exists(CardDetailsView::holderIdentifier));
    // Carries a title of its own, so the test can see the back end's words in the banner and not a
    // general text.
    APIError failure;
    failure.status = 503;
    failure.title = "Cards are resting";
    api->failures.emplace("getCard", Error(failure));
    // Assigning the id again reloads on the same screen; calling show() would start without the
    // card that has to stay.
    provider->input = std::optional<std::string>("C-1");
    settle();
    EXPECT_TRUE(exists(CardDetailsView::errorBannerIdentifier));
    EXPECT_TRUE(host->exists(byTextContaining("Cards are resting")));
    EXPECT_TRUE(exists(CardDetailsView::holderIdentifier)) << "the card stays";

    api->failures.clear();
    provider->input = std::optional<std::string>("C-1");
    settle();
    EXPECT_FALSE(exists(CardDetailsView::errorBannerIdentifier)) << "a later success clears the message";
}

TEST_F(CardDetailsScreen, OnlyTheIbanIsShareableAndCreditCardsShowNone) {
    show("C-1", debitCard());
    // A row that can be shared is enabled and the others are disabled, so isEnabled() tells them
    // apart.
    EXPECT_TRUE(host->find(byIdentifier(CardDetailsView::ibanIdentifier)).isEnabled());
    for (const auto* id : {CardDetailsView::holderIdentifier, CardDetailsView::expiryIdentifier,
                           CardDetailsView::numberIdentifier})
        EXPECT_FALSE(host->find(byIdentifier(id)).isEnabled()) << id;
    // The spoken label takes the last three digits: "5413 **** **** 4021" gives "021".
    EXPECT_EQ(host->find(byIdentifier(CardDetailsView::numberIdentifier)).accessibilityLabel(),
              L10n::generic_card_number_ending_voice("021"));

    // This card still has its account, so it is the product kind that removes the IBAN. The next
    // card is the default one without an account, which covers the other reason.
    show("C-1", debitCard({{"product", productJSON("SIX", "CREDIT")}}));
    EXPECT_FALSE(exists(CardDetailsView::ibanIdentifier));
    show("C-1", CardInfo(decodedCard()));
    EXPECT_FALSE(exists(CardDetailsView::ibanIdentifier)) << "no account";
}

TEST_F(CardDetailsScreen, TheSettingsRowFollowsIssuerAndFunctions) {
    show("C-1", debitCard());
    EXPECT_TRUE(exists(CardDetailsView::settingsRowIdentifier));
    EXPECT_FALSE(exists(CardDetailsView::settingsFooterIdentifier));
    EXPECT_TRUE(exists(CardDetailsView::limitsRowIdentifier));
    EXPECT_TRUE(exists(CardDetailsView::cardNumberRowIdentifier));

    // With all three functions invisible the settings have nothing to offer. The row stays but is
    // disabled, and a footer gives the reason.
    show("C-1", debitCard({{"actions", actionsJSON({{"multiAccount", R"("INVISIBLE")"},
                                                    {"contactless", R"("INVISIBLE")"},
                                                    {"geoBlocking", R"("INVISIBLE")"}})}}));
    ASSERT_TRUE(exists(CardDetailsView::settingsRowIdentifier));
    EXPECT_FALSE(host->find(byIdentifier(CardDetailsView::settingsRowIdentifier)).isEnabled());
    EXPECT_EQ(host->find(byIdentifier(CardDetailsView::settingsFooterIdentifier)).text(),
              L10n::cards_details_settings_not_available());

    // For this issuer the row goes away altogether, and the footer with it, since there is no
    // disabled row left to explain.
    show("C-1", debitCard({{"product", productJSON("SWISSBANKERS", "PREPAID")}}));
    EXPECT_FALSE(exists(CardDetailsView::settingsRowIdentifier));
    EXPECT_FALSE(exists(CardDetailsView::settingsFooterIdentifier));
}

TEST_F(CardDetailsScreen, TheSettingsAndTheLimitsRowsPushTheirScreens) {
    // Registered before the rows are tapped, because the pushed screens take their profile client
    // from the container.
    auto profile = std::make_shared<FakeProfileApi>();
    Container::shared().register_<VeslApiProfileProtocol>([profile] { return profile; });
    show("C-1", debitCard());
    host->find(byIdentifier(CardDetailsView::settingsRowIdentifier)).tap();
    settle();
    EXPECT_TRUE(exists("card_settings"));
    // The limits row belongs to the details screen, so the settings have to be left before it can
    // be found.
    host->goBack();
    settle();
    host->find(byIdentifier(CardDetailsView::limitsRowIdentifier)).tap();
    settle();
    EXPECT_TRUE(exists("card_limit_overview"));
}

// A banner put above the rows moves them down. The cases pair each of two banners with a row below
// it and check that the row keeps its identity, so a tap aimed before the move still reaches it.
TEST_F(CardDetailsScreen, ARowTappedAsABannerComesAboveItStillOpens) {
    auto profile = std::make_shared<FakeProfileApi>();
    Container::shared().register_<VeslApiProfileProtocol>([profile] { return profile; });
    struct Case {
        const char* name;
        // Changes the fake before the second load, so the first showing is normal and the banner
        // comes with the reload.
        std::function<void(FakeCardsApi&)> reload; // what the next answer brings
        const char* banner;
        const char* row;
        const char* opens;
    };
    APIError resting;
    resting.status = 503;
    resting.title = "Cards are resting";
    const std::vector<Case> cases{
        {"a failed reload", [resting](FakeCardsApi& a) { a.failures.emplace("getCard", Error(resting)); },
         CardDetailsView::errorBannerIdentifier, CardDetailsView::limitsRowIdentifier, "card_limit_overview"},
        {"a reload finding the card in processing",
         [](FakeCardsApi& a) {
             a.card = decodedCard({{"processing", "true"}});
         },
         CardDetailsView::processingBannerIdentifier, CardDetailsView::settingsRowIdentifier,
         "card_settings"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both are set back for each case, since the one before leaves either a failure or a
        // changed card in the fake.
        api->failures.clear();
        api->card = decodedCard();
        show("C-1", std::nullopt);
        // Taken before the banner exists and tapped after it, which is the moment the test is
        // about.
        auto row = host->find(byIdentifier(c.row));
        const auto before = row.id();

        // The answer comes between the user's look and the tap.
        c.reload(*api);
        provider->input = std::optional<std::string>("C-1");
        settle();
        // Without the banner the rows would not have moved and the rest would prove nothing.
        ASSERT_TRUE(exists(c.banner));
        EXPECT_EQ(host->find(byIdentifier(c.row)).id(), before);
        row.tap();
        settle();
        EXPECT_TRUE(exists(c.opens));
    }
}

TEST_F(CardDetailsScreen, AnExternallyManagedCardShowsOnlyTheLinkToItsApp) {
    // Starts from the saved configuration so that its other settings stay as they are; TearDown
    // puts the original back.
    auto config = savedConfig.value_or(CardsConfigModel{});
    config.externalCardManagement = ExternalCardManagementModel{
        true,
        ApplicationLinkModel{UUID(), "one", *URL::parse("https://apps.example/one"), *URL::parse("one://")}};
    DefaultConfig::shared().setCardsConfig(config);
    // The configuration alone is not enough: the card must also come from the issuer that is
    // managed externally. The second card below keeps the configuration and changes the product.
    show("C-1", debitCard({{"product", productJSON("VISECA", "CREDIT")}}));
    EXPECT_TRUE(exists(CardDetailsView::externalManagementIdentifier));
    EXPECT_TRUE(host->exists(byText(L10n::cards_details_card_management_title())));
    for (const auto* id :
         {CardDetailsView::cardNumberRowIdentifier, CardDetailsView::limitsRowIdentifier,
          CardDetailsView::settingsRowIdentifier, CardDetailsView::transactionsRowIdentifier})
        EXPECT_FALSE(exists(id)) << id;
    // The key data stay visible; it is the rows for managing the card that make way for the link.
    EXPECT_TRUE(exists(CardDetailsView::holderIdentifier));

    show("C-1", debitCard({{"product", productJSON("SIX", "DEBIT")}}));
    EXPECT_FALSE(exists(CardDetailsView::externalManagementIdentifier)) << "another issuer";
}

TEST_F(CardDetailsScreen, TheTransactionsRowTakesTheFirstFinanceManagerLinkOfTheCardsLastFourCharacters) {
    struct Case {
        const char* name;
        std::vector<ContovistaAccount> accounts;
        std::string transactions; // the card's action
        bool shown;
        bool enabled;
        std::string opens;
    };
    // The number ends in "4021". In the first case the entry without an id and "9999" are passed
    // over, and of the two "4021" entries the earlier one wins. "021" fails although the number
    // ends with it, because all four characters are compared. An address outside the app gives no
    // row even when the id matches.
    const std::vector<Case> cases{
        {"first match wins",
         {financeAccount(std::nullopt, "//contovista/none"), financeAccount("9999", "//contovista/other"),
          financeAccount("4021", "//contovista/first"), financeAccount("4021", "//contovista/second")},
         R"("CHANGEABLE")",
         true,
         true,
         "transactions //contovista/first"},
        {"read only", {financeAccount("4021", "//contovista/first")}, R"("READ_ONLY")", true, false, ""},
        {"invisible", {financeAccount("4021", "//contovista/first")}, R"("INVISIBLE")", false, false, ""},
        {"no match", {financeAccount("021", "//contovista/first")}, R"("CHANGEABLE")", false, false, ""},
        {"an address outside the app",
         {financeAccount("4021", "https://finance.example/tx")},
         R"("CHANGEABLE")",
         false,
         false,
         ""},
    };
    for (const auto& c : cases) {
        // Must be set before show(), which already runs the request for the accounts.
        FinanceManagerRoute::accounts() = c.accounts;
        show("C-1", debitCard({{"actions", actionsJSON({{"transactions", c.transactions}})}}));
        // Asserted, because the lookup of the row below needs it to exist.
        ASSERT_EQ(exists(CardDetailsView::transactionsRowIdentifier), c.shown) << c.name;
        if (!c.shown)
            continue;
        auto row = host->find(byIdentifier(CardDetailsView::transactionsRowIdentifier));
        EXPECT_EQ(row.isEnabled(), c.enabled) << c.name;
        // A disabled row cannot be tapped, so its case ends here.
        if (!c.enabled)
            continue;
        row.tap();
        settle();
        EXPECT_TRUE(host->exists(byText(c.opens))) << c.name;
    }
}

TEST(CardDetailsTransactionsLink, MatchesTheLastFourCharactersOfTheNumberNotItsLastFourBytes) {
    // The ids mix characters of different length: in UTF-8 a bullet takes three bytes and é takes
    // two. Cutting by bytes would split them or take too few characters.
    const std::vector<ContovistaAccount> accounts{financeAccount("\u2022\u202221", "//contovista/bullets"),
                                                  financeAccount("4021", "//contovista/digits"),
                                                  financeAccount("\u00e912", "//contovista/short")};
    struct Case {
        const char* number;
        std::optional<std::string> link;
    };
    // "54 •••21" ends in the four characters "••21", which are eight bytes; its last four bytes
    // would begin inside a bullet. "é12" has just three characters and is compared whole. "••" is
    // shorter still and equals none of the ids, so there is no link.
    for (const auto& c : std::vector<Case>{{"5413 \u2022\u2022\u2022\u2022 4021", "//contovista/digits"},
                                           {"54 \u2022\u2022\u202221", "//contovista/bullets"},
                                           {"\u00e912", "//contovista/short"},
                                           {"\u2022\u2022", std::nullopt}})
        EXPECT_EQ(CardDetailsView::transactionsLink(accounts, c.number), c.link) << c.number;
}

TEST_F(CardDetailsScreen, BannersForAProcessingCardAndForTheLastAction) {
    show("C-1", debitCard({{"processing", "true"}}));
    EXPECT_TRUE(host->exists(byText(L10n::cards_details_card_being_processed())));

    // The two banners stand side by side after blocking; the processing banner gives way only to
    // the one for a replacement.
    show("C-1", debitCard({{"processing", "true"}}), CardActionBanner::blockCard);
    EXPECT_TRUE(host->exists(byText(L10n::cards_details_card_being_processed())));
    EXPECT_TRUE(host->exists(byText(L10n::cards_blocking_block_successful_message())));
    EXPECT_TRUE(host->exists(byTextContaining(L10n::cards_blocking_unblock_info())));

    // After a replacement only its banner shows, whatever the card says of processing.
    show("C-1", debitCard({{"processing", "true"}}), CardActionBanner::replaceCard);
    EXPECT_FALSE(host->exists(byText(L10n::cards_details_card_being_processed())));
    EXPECT_TRUE(host->exists(byText(L10n::cards_replace_successful_replacement_text())));

    show("C-1", debitCard());
    EXPECT_FALSE(host->exists(byText(L10n::cards_details_card_being_processed())));
}

TEST_F(CardDetailsScreen, TheCardNumberOpensAfterThePassedCheckWithOnePromptPerVisit) {
    // The default card does not offer unmasking, so the action has to be switched on for the
    // device to ask at all.
    show("C-1", debitCard({{"actions", actionsJSON({{"unmasking", R"("ENABLED")"}})}}));
    auto row = host->find(byIdentifier(CardDetailsView::cardNumberRowIdentifier));
    row.tap();
    settle();
    ASSERT_EQ(device.promptCount(), 1u);
    EXPECT_FALSE(exists(CardInfoView::screenIdentifier)) << "nothing opens before the answer";
    // A cancelled check leaves the decision open, which is why the next tap prompts again.
    device.failLast(LAErrorCode::userCancel);
    settle();
    EXPECT_FALSE(exists(CardInfoView::screenIdentifier));

    host->find(byIdentifier(CardDetailsView::cardNumberRowIdentifier)).tap();
    settle();
    ASSERT_EQ(device.promptCount(), 2u) << "a cancelled check asks again";
    device.answerLast(true);
    settle();
    ASSERT_TRUE(exists(CardInfoView::screenIdentifier));
    // The decryptor's plain number, and not the masked one the details row shows.
    EXPECT_EQ(host->find(byIdentifier(CardInfoView::numberIdentifier)).text(), "5413330089104021");

    // Going back leaves the details screen and its view model in place, so the third tap finds the
    // decision already made and the count stays at 2.
    host->goBack();
    settle();
    EXPECT_FALSE(exists(CardInfoView::screenIdentifier));
    host->find(byIdentifier(CardDetailsView::cardNumberRowIdentifier)).tap();
    settle();
    EXPECT_TRUE(exists(CardInfoView::screenIdentifier));
    EXPECT_EQ(device.promptCount(), 2u) << "the decision holds for the visit";
}

TEST_F(CardDetailsScreen, ACardWithoutUnmaskingOpensTheMaskedNumberWithoutAPrompt) {
    show("C-1", debitCard());
    host->find(byIdentifier(CardDetailsView::cardNumberRowIdentifier)).tap();
    settle();
    EXPECT_EQ(device.promptCount(), 0u);
    ASSERT_TRUE(exists(CardInfoView::screenIdentifier));
    // The masked number is the one the card already carries, so no request to unmask it may be
    // made; the check below confirms it.
    EXPECT_EQ(host->find(byIdentifier(CardInfoView::numberIdentifier)).text(), "5413 **** **** 4021");
    EXPECT_TRUE(std::none_of(api->calls.begin(), api->calls.end(),
                             [](const FakeCardsApi::Call& call) { return call.name == "unmaskCardNumber"; }));
}

// Adds nothing to the fixture; the name of its own puts the route's tests into a separate suite.
class CardDetailsRoute : public CardDetailsScreen {};

TEST_F(CardDetailsRoute, AnswersTheDetailsRouteOnlyAndTakesTheIdAsOneValue) {
    // Other hosts and paths are refused, and so is the details path itself when the id is missing,
    // empty or given under another name.
    for (const char* other : {"//cards/data", "//cards/detail/more", "//accounts/detail?id=1", "//cards",
                              "//cards/detail", "//cards/detail?id=", "//cards/detail?other=1"})
        EXPECT_FALSE(cardDetailsResponse(*URL::parse(other), std::any()).has_value()) << other;

    Container::shared().register_<VeslApiCardsProtocol>([api = api] { return api; });
    CardDetailsProvider::forgetProcessCardsClient();
    // An id holding a slash and other reserved characters stays the one id it is.
    for (const std::any& data : {std::any(), std::any(42)}) {
        // Runs once without data and once with a number as data. Neither is a card, so both must
        // end in a load by id.
        api->calls.clear();
        // The id must reach the API as "a/b?c#d". Without escaping in the address it would break
        // up into a path, a query and a fragment.
        auto answer = cardDetailsResponse(DataURL::Cards::detail("a/b?c#d"), data);
        ASSERT_TRUE(answer && answer->is<ModularResponse::view>());
        host = std::make_unique<TestHost>(NavigationStack(answer->as<ModularResponse::view>()->content)
                                              .environmentObject(AppCore::sharedPointer())
                                              .environmentObject(navigation));
        // show() is not used here, so the view has its own provider and its work goes to the main
        // queue. The fixture's settle() runs the test scheduler and would not move it.
        for (int i = 0; i < 6; ++i) {
            MainQueue::shared().runUntilIdle();
            host->runUntilIdle();
        }
        ASSERT_FALSE(api->calls.empty());
        EXPECT_EQ(api->calls.front(), (FakeCardsApi::Call{"getCard", {"a/b?c#d"}}));
    }

    // The card the list hands over, behind the shared card interface, is shown without a load.
    api->calls.clear();
    // The declared type matters: std::any gives back exactly the type that was put in, so the
    // pointer is stored as one to the card interface and not to CardInfo.
    std::shared_ptr<const CardProtocol> handed = std::make_shared<const CardInfo>(debitCard());
    auto answer = cardDetailsResponse(DataURL::Cards::detail("C-1"), std::any(handed));
    ASSERT_TRUE(answer && answer->is<ModularResponse::view>());
    host = std::make_unique<TestHost>(NavigationStack(answer->as<ModularResponse::view>()->content)
                                          .environmentObject(AppCore::sharedPointer())
                                          .environmentObject(navigation));
    // The host draws first, then the queue runs, then the host draws again. A load started by the
    // first drawing would have reached the API by the time the calls are checked.
    host->runUntilIdle();
    MainQueue::shared().runUntilIdle();
    host->runUntilIdle();
    EXPECT_TRUE(api->calls.empty());
    EXPECT_EQ(host->find(byIdentifier(CardDetailsView::holderIdentifier)).text(), "Anna Muster");
    // Called again at the end, so the client used by this test is not kept for the tests that
    // follow.
    CardDetailsProvider::forgetProcessCardsClient();
}

} // namespace hvk::cardstest::details
