// The optional amount's text and sign colour, the percent text, and the performance explanation
// screen's loading on appearance.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/tests/AppTestSupport.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/Models/tests/ModelsTestSupport.h"
#include "VestrelCore/UI/FinanceItems.h"
#include "VestrelCore/UI/PortfolioPerformanceInfoViewModel.h"
#include "dispatch/MainQueue.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Reactive.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace hvk {
namespace {

// Two decimals for CHF and none for JPY, so the cases below can show how the currency's own
// precision shapes the text.
const CurrenciesStore::CurrencyDecimals financeItemsTable{{"CHF", 2}, {"JPY", 0}};

TEST(FinanceItems, AnOptionalAmountIsColouredByItsSignAndShowsItsCodeInCapitals) {
    app_test::ensureFontProvider();
    // The table and the locale must stay in force for the whole loop: the expected decimals,
    // grouping commas and decimal points depend on them.
    fixtures::CurrencyTableScope table(financeItemsTable);
    fixtures::LocaleScope locale("en_US");
    const Color negative = ColorAssets::semanticNegative500();
    const Color positive = ColorAssets::standardAccent500();
    struct Case {
        const char* amount; // nullptr: none
        std::optional<std::string> currency;
        std::optional<Color> colour;
        const char* contains;
    };
    // Zero takes the neutral text colour, not the positive one. The expected "0.01" leaves out the
    // sign, so the check does not depend on how a minus is written. 1234.99 in JPY loses its
    // decimals and must read 1,234.
    const Case cases[] = {
        {"0", "chf", ColorAssets::typographyText(), "CHF"},
        {"-0.01", "CHF", negative, "0.01"},
        {"1250.5", "Chf", positive, "1,250.50"},
        {"1234.99", "jpy", positive, "1,234"},
        {nullptr, "CHF", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        std::optional<Decimal> amount;
        if (c.amount)
            amount = *Decimal::parse(c.amount);
        NullableAmountView view{amount, c.currency, negative, positive};
        // The colour is checked twice, here as the view computes it and below as the rendered text
        // carries it.
        EXPECT_EQ(view.foregroundColor(), c.colour) << (c.amount ? c.amount : "none");
        TestHost host(view);
        const auto& stack = host.find(byIdentifier("nullable_amount")).element();
        EXPECT_EQ(stack.spacing, 1.0);
        EXPECT_EQ(*stack.attribute("accessibilityElement"), "combine");
        auto text = host.find(byKind(ElementKind::text));
        EXPECT_EQ(text.font(), Typography::bodyStrongM());
        EXPECT_EQ(text.element().lineLimit, 1);
        EXPECT_EQ(text.foregroundColor(), c.colour);
        EXPECT_NE(text.text().find(c.contains), std::string::npos) << text.text();
        // Needed besides the search above, because finding an empty string succeeds in any text.
        if (!c.amount)
            EXPECT_EQ(text.text(), "");
        else
            EXPECT_EQ(text.text().find("1,235"), std::string::npos) << "never rounded up: " << text.text();
    }
}

TEST(FinanceItems, APercentIsWhatItsFormatterWritesWithNoLookOfItsOwn) {
    fixtures::LocaleScope locale("en_US");
    Percent percent(*Decimal::parse("0.12345"), 1);
    TestHost host(PercentView{percent});
    auto text = host.find(byKind(ElementKind::text));
    // Compared with the formatter's own output, so the test holds whatever the locale makes of
    // 0.12345 with one decimal.
    EXPECT_EQ(text.text(), percent.description());
    EXPECT_FALSE(text.text().empty());
    // With neither font nor colour set on the text, both are left to the surrounding view.
    EXPECT_FALSE(text.element().font);
    EXPECT_FALSE(text.element().foreground);
}

class PerformanceInfoScreen : public ::testing::Test {
protected:
    using Parameters = ContractResponse::ProfileParameters;
    // The login state is set on the shared core and the main queue drained before the model
    // exists, so changes queued by the login do not reach it later as news. The final advance runs
    // what building the model has scheduled.
    void SetUp() override {
        app_test::ensureFontProvider();
        loadingtest::ensureServerConfig();
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        MainQueue::shared().runUntilIdle();
        model = std::make_shared<PortfolioPerformanceInfoViewModel>(
            [this](const Void&) -> AnyPublisher<Parameters, Error> {
                // Counts the calls, and hands out whichever subject is current at that moment.
                ++loads;
                return answers.eraseToAnyPublisher();
            },
            scheduler);
        scheduler->advance();
    }
    // The factory returns the fixture's model, so the screen works with the same object whose
    // loads are counted. Leaving out the text lets the screen load its parameters.
    AnyView screen(std::optional<std::string> text = std::nullopt) {
        PortfolioPerformanceInfoView view{std::move(text), [this] { return model; }};
        return NavigationStack(AnyView(view)).environmentObject(core).environmentObject(level);
    }
    // Plays the server's reply to a load already under way. A passthrough subject keeps nothing
    // for later subscribers, so calling this before the screen has subscribed would lose the
    // answer.
    void answer(std::optional<std::string> netbrut, std::optional<std::string> mwrtwr) {
        Parameters p;
        p.perfNetbrut = std::move(netbrut);
        p.perfMwrtwr = std::move(mwrtwr);
        answers.send(p);
        answers.send(Completion<Error>::finished());
        // A finished subject delivers no further values, so the next load needs a fresh one.
        answers = PassthroughSubject<Parameters, Error>();
        scheduler->advance();
    }

    // Must stay ahead of core and level, whose initialisers below pass it on; members are
    // initialised in declaration order.
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<AppCore> core = std::make_shared<AppCore>(scheduler);
    std::shared_ptr<NavigationModel> level = std::make_shared<NavigationModel>(scheduler);
    PassthroughSubject<Parameters, Error> answers;
    std::shared_ptr<PortfolioPerformanceInfoViewModel> model;
    int loads = 0;
};

TEST_F(PerformanceInfoScreen, AppearingLoadsOnceAndTheTextFollowsTheParameters) {
    TestHost host(screen());
    // Lets the work scheduled on appearance run; the reply is still outstanding, so the general
    // text is showing.
    scheduler->advance();
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(host.exists(byTextContaining(L10n::trading_info_portfolio_performance().substr(0, 20))))
        << "the general text while loading";
    answer("NET", "TWR");
    EXPECT_TRUE(host.exists(byTextContaining(L10n::trading_info_all_performance_key_figures_are_netto_twr().substr(0, 20))))
        << host.dump();
    // Still one: the new text rendered after the answer has not started another load.
    EXPECT_EQ(loads, 1);
}

TEST_F(PerformanceInfoScreen, AGivenTextSuppressesTheLoad) {
    TestHost host(screen("Given"));
    // Gives a load the chance to start, so the zero below means that none was requested, not that
    // it was still waiting.
    scheduler->advance();
    EXPECT_EQ(loads, 0);
}

} // namespace
} // namespace hvk
