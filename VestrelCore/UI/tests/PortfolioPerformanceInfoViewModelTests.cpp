// The performance explanation from the contract's profile parameters, across loads that
// succeed, repeat and fail.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/UI/PortfolioPerformanceInfoViewModel.h"
#include "dispatch/MainQueue.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Reactive.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace hvk {
namespace {

using PerformanceParameters = ContractResponse::ProfileParameters;

// Fills only the two fields the explanation is built from. An absent value stays distinct from an
// empty string, and the cases below use both.
PerformanceParameters profileParametersOf(std::optional<std::string> netbrut, std::optional<std::string> mwrtwr) {
    PerformanceParameters p;
    p.perfNetbrut = std::move(netbrut);
    p.perfMwrtwr = std::move(mwrtwr);
    return p;
}

class PortfolioPerformanceInfo : public ::testing::Test {
protected:
    // The login state is set and the main queue drained before the model is created, so work
    // queued by the login change has run by then. The model's loader reads the fixture's answer at
    // the moment of each load, which lets one model go through different answers in turn.
    void SetUp() override {
        loadingtest::ensureServerConfig();
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        MainQueue::shared().runUntilIdle();
        model = std::make_unique<PortfolioPerformanceInfoViewModel>(
            [this](const Void&) -> AnyPublisher<PerformanceParameters, Error> {
                // Counted before the outcome is chosen, so failed loads count as well.
                ++loads;
                if (!next)
                    return Fail<PerformanceParameters>(Error(APIError::timeout()));
                return Just(*next).setFailureType<Error>();
            },
            scheduler);
        // Runs what the model scheduled while being built, so a test starts from a settled state.
        scheduler->advance();
    }
    // Plays one complete load: the answer must be in place before reload asks for it, and the
    // scheduler must advance before the result is visible in the model. An empty answer makes the
    // load fail with a timeout.
    void load(std::optional<PerformanceParameters> answer) {
        next = std::move(answer);
        model->profileProvider.value()->reload();
        scheduler->advance();
    }

    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::optional<PerformanceParameters> next;
    int loads = 0;
    // Declared last and so destroyed first, while the scheduler, the answer and the counter that
    // its loader refers to still exist.
    std::unique_ptr<PortfolioPerformanceInfoViewModel> model;
};

TEST_F(PortfolioPerformanceInfo, TheKeyFollowsBasisAndMethodExactlyAsSpelled) {
    struct Case {
        std::optional<std::string> netbrut, mwrtwr;
        const std::string& expected;
    };
    // Both codes must match to the letter. "NET" with "TWR" gives the netto text, while "net", "
    // NET" or "twr" falls back to the general one, as does a pair with one half absent.
    const Case cases[] = {
        {"BRUT", "MWR", L10n::trading_info_all_performance_key_figures_are_brutto_mwr()},
        {"BRUT", "TWR", L10n::trading_info_all_performance_key_figures_are_brutto_twr()},
        {"NET", "MWR", L10n::trading_info_all_performance_key_figures_are_netto_mwr()},
        {"NET", "TWR", L10n::trading_info_all_performance_key_figures_are_netto_twr()},
        {"NETVS", "MWR", L10n::trading_info_all_performance_key_figures_are_net_before_taxes_mwr()},
        {"NETVS", "TWR", L10n::trading_info_all_performance_key_figures_are_netto_before_taxes_twr()},
        {"net", "TWR", L10n::trading_info_portfolio_performance()},
        {" NET", "TWR", L10n::trading_info_portfolio_performance()},
        {"NET", "twr", L10n::trading_info_portfolio_performance()},
        {"BRUT", std::nullopt, L10n::trading_info_portfolio_performance()},
        {std::nullopt, "MWR", L10n::trading_info_portfolio_performance()},
        {"", "", L10n::trading_info_portfolio_performance()},
    };
    // All cases run on the same model, so the order matters: the first unknown code follows a good
    // "NETVS" and "TWR" load, and the general text shows that the earlier parameters were
    // replaced.
    for (const auto& c : cases) {
        load(profileParametersOf(c.netbrut, c.mwrtwr));
        EXPECT_EQ(model->infoText(), c.expected) << c.netbrut.value_or("(none)") << " " << c.mwrtwr.value_or("(none)");
    }
}

TEST_F(PortfolioPerformanceInfo, NoLoadOrAFailedOneGivesTheGeneralTextAndLaterFailuresKeepTheParameters) {
    EXPECT_EQ(loads, 0) << "the model starts no load by itself";
    EXPECT_EQ(model->infoText(), L10n::trading_info_portfolio_performance());
    load(std::nullopt);
    EXPECT_EQ(model->infoText(), L10n::trading_info_portfolio_performance());
    // A failure must end the loading state too, not only a delivered value.
    EXPECT_FALSE(model->isLoading.value());

    load(profileParametersOf("NET", "TWR"));
    EXPECT_EQ(model->figuresBasis(), PerformanceFiguresBasis::netto);
    EXPECT_EQ(model->calculationMethod(), PerformanceCalculationMethod::twr);
    // Loading equal parameters again must leave the text as it was.
    load(profileParametersOf("NET", "TWR"));
    EXPECT_EQ(model->infoText(), L10n::trading_info_all_performance_key_figures_are_netto_twr());
    load(std::nullopt);
    EXPECT_EQ(model->infoText(), L10n::trading_info_all_performance_key_figures_are_netto_twr())
        << "a failing load keeps the parameters of the last good one";
    // One failure, two successes and one more failure make four; none of them was repeated or
    // skipped.
    EXPECT_EQ(loads, 4);
}

TEST_F(PortfolioPerformanceInfo, IsLoadingMirrorsTheProviderOnTheScheduler) {
    // The subject delivers nothing until told to, which keeps the load open long enough to see the
    // loading state. An immediate answer would be finished by the first advance.
    auto subject = std::make_shared<PassthroughSubject<PerformanceParameters, Error>>();
    auto held = std::make_unique<PortfolioPerformanceInfoViewModel>(
        [subject](const Void&) { return AnyPublisher<PerformanceParameters, Error>(*subject); }, scheduler);
    held->profileProvider.value()->reload();
    scheduler->advance();
    EXPECT_TRUE(held->isLoading.value());
    // A passthrough subject does not replay, so the value may be sent only after the reload and
    // the advance above have subscribed to it.
    subject->send(profileParametersOf("BRUT", "MWR"));
    subject->send(Completion<Error>::finished());
    scheduler->advance();
    EXPECT_FALSE(held->isLoading.value());
    EXPECT_EQ(held->infoText(), L10n::trading_info_all_performance_key_figures_are_brutto_mwr());
    // A separate handle keeps the provider usable once the model is gone. The steps after the
    // reset have no expectation; they only have to run through without reaching the destroyed
    // model.
    auto provider = held->profileProvider.value();
    held.reset();
    provider->reload(); // the subscriptions went with the model
    scheduler->advance();
}

TEST(FinanceManagementType, PublishesItsValue) {
    FinanceManagementTypeViewModel model(ContractResponse::FinancialOverviewType::basic);
    // Declared before the subscription and thus destroyed after it, because the sink writes into
    // it by reference.
    std::vector<ContractResponse::FinancialOverviewType> seen;
    auto subscription = model.financeManagementType.publisher().sink(
        [&seen](ContractResponse::FinancialOverviewType type) { seen.push_back(type); });
    model.financeManagementType = ContractResponse::FinancialOverviewType::advanced;
    // The first entry is the value the model was built with, delivered on subscribing; only the
    // second comes from the assignment.
    EXPECT_EQ(seen, (std::vector{ContractResponse::FinancialOverviewType::basic,
                                 ContractResponse::FinancialOverviewType::advanced}));
}

} // namespace
} // namespace hvk
