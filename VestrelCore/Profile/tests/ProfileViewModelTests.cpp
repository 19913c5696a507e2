// The profile view model: loads after a completed login, hands the contract's switches to
// AppCore (and takes them back at logout), keeps the first contract id, and shows the contract
// error screen once however many view models fail.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/Profile/ProfileViewModel.h"
#include "VestrelCore/Profile/tests/UnusedProfileApi.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Reactive.h"
#include "testmain/TestPaths.h"
#include "json/JSONDecoder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace hvk {
namespace {

// Decodes the contract from the JSON resource, which a test can then change field by field. The
// temporary string behind the view lives until the end of the return expression, which covers the
// whole decode. A file that cannot be opened leaves the decoder with an empty text.
ContractResponse sampleContract() {
    std::ifstream file(std::string(hvk::testSourceDir()) + "/resources/contract_response.json");
    std::stringstream text;
    text << file.rdbuf();
    return JSONDecoder::shared().decode<ContractResponse>(std::string_view(text.str()));
}

// Answers the contract and the owner name; the base sends its other publisher calls through
// `unexpectedCall`, so an unplanned request marks the test as failed. `contract` has to be set
// before it is called, since an empty std::function throws; the fixture's SetUp does this.
struct FakeProfileApi final : profiletest::UnusedProfileApi {
    std::function<AnyPublisher<ContractResponse, Error>()> contract;
    mutable int contractCalls = 0;
    mutable int nameCalls = 0;

    AnyPublisher<ContractResponse, Error> getContract() const override {
        // Counted before the closure runs, so a load that fails or never answers counts as well.
        ++contractCalls;
        return contract();
    }
    AnyPublisher<std::string, Error> getContractOwnerName() const override {
        ++nameCalls;
        return Just(std::string("Martina Keller-Brunner")).setFailureType<Error>();
    }
    Error unexpectedCall(std::string_view call) const override {
        ADD_FAILURE() << "the view model made a call it does not need: " << call;
        return Error(APIError::general());
    }
};

// Keeps stored values in a map that the tests read directly. The client's closures hold a plain
// pointer to this object, so it must stay in place and outlive the view models that got a client.
// Clients made by the same store work on the same map.
struct FakeStore {
    std::map<TechnicalType, std::string> values;
    bool failing = false;
    int writes = 0;
    TechnicalStorageClient client() {
        TechnicalStorageClient result;
        result.isAvailable = [this](TechnicalType type) { return values.count(type) > 0; };
        result.store = [this](TechnicalType type, const std::string& value) {
            // Counts attempts, not successes: with `failing` set, the count rises while the map
            // stays unchanged.
            ++writes;
            if (failing)
                throw TechnicalStorageClientError(TechnicalStorageClientError::Code::writingFailed);
            values[type] = value;
        };
        return result;
    }
};

class ProfileViewModelTest : public ::testing::Test {
protected:
    // AppCore is a shared instance, so the login is put to not completed before a view model
    // exists. The contract closure reads the member when it is called, not here: a test can change
    // `contract` between two logins and the next load returns the new values.
    void SetUp() override {
        loadingtest::ensureServerConfig();
        setState(AuthState::loggedIn{false});
        api->contract = [this] { return Just(contract).setFailureType<Error>(); };
    }
    void TearDown() override {
        setState(AuthState::loggedIn{false});
        // The navigation model outlives the test: an error screen left open, or work still waiting
        // on the main queue, could otherwise reach the next one.
        core().navigationModel->dismiss();
        MainQueue::shared().runUntilIdle();
    }

    static AppCore& core() { return AppCore::shared(); }
    void setState(AuthState state) {
        // The state changes first and the scheduler is advanced after it, so that work scheduled
        // on it in reaction has run when the test looks at the results.
        core().authenticationState = std::move(state);
        scheduler->advance();
    }
    std::unique_ptr<ProfileViewModel> makeViewModel() {
        auto model = std::make_unique<ProfileViewModel>(
            ProfileViewModel::Dependencies{api, store.client(), scheduler});
        scheduler->advance();
        return model;
    }
    /// How often the contract error screen was put on a level since the call.
    std::shared_ptr<int> countContractErrorPresentations() {
        auto count = std::make_shared<int>(0);
        subscriptions.push_back(core().navigationModel->state.publisher().sink(
            [count](const std::optional<NavigationModel::State>& state) {
                if (state && state->url.absoluteString() == ProfileViewModel::contractErrorRoute) {
                    EXPECT_EQ(state->type, NavigationModel::NavigationType::fullScreen);
                    ++*count;
                }
            }));
        return count;
    }

    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<FakeProfileApi> api = std::make_shared<FakeProfileApi>();
    FakeStore store;
    ContractResponse contract = sampleContract();
    CancellableSet subscriptions;
};

// Three completed logins follow each other without a logout between them, and each must replace
// what the last contract set. Only then does the state go to not authenticated, which must clear
// the model and the switches.
TEST_F(ProfileViewModelTest, AppliesEachContractInFullAndResetsAtLogout) {
    auto model = makeViewModel();
    EXPECT_EQ(api->contractCalls, 0) << "no load before a completed login";

    struct Step {
        std::optional<std::string> cardMaxLim;
        std::optional<std::string> fininfoUrlGlobal;
        std::optional<bool> tradingV2;
        std::string webarchiveEinst;
        std::string expectedCardMaxLimit;
        std::optional<std::string> expectedMarketingUrl;
        bool settings, functionality;
    };
    // `webarchiveEinst` is expected to be read by position: the first character switches the
    // settings, the second the functionality. "11" turns both on, "10" only the settings, and "1",
    // which lacks the second character, turns both off although it starts with a 1. An address
    // that does not parse counts as none.
    const std::vector<Step> steps = {
        {"20000", "https://www.example.ch/maerkte", true, "11", "20000", "https://www.example.ch/maerkte",
         true, true},
        // A contract that leaves the limit and the address out must not inherit the last ones.
        {std::nullopt, std::nullopt, std::nullopt, "10", "", std::nullopt, true, false},
        {"5000", "ht tp://not a url", false, "1", "5000", std::nullopt, false, false},
    };
    // The model shows the identification of the latest contract, while the store keeps the one
    // from the first login through all three rounds.
    const std::vector<std::string> identifications = {"5120-0042.871", "5120-0042.872", ""};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& step = steps[i];
        contract.profileParameters.cardMaxLim = step.cardMaxLim;
        contract.profileParameters.fininfoUrlGlobal = step.fininfoUrlGlobal;
        contract.profileParameters.cryptoTradingEnabled = step.tradingV2;
        contract.profileParameters.documentsModuleAvailability = step.webarchiveEinst;
        contract.profileParameters.tradingEnabled = i != 1;
        contract.profileParameters.unotMobile = i == 0;
        contract.contractIdentification = identifications[i];
        setState(AuthState::loggedIn{true});

        EXPECT_EQ(api->contractCalls, int(i) + 1);
        EXPECT_EQ(core().cardMaxLimit.value(), step.expectedCardMaxLimit);
        EXPECT_EQ(core().marketingUrl.value() ? std::optional(core().marketingUrl.value()->absoluteString())
                                              : std::nullopt,
                  step.expectedMarketingUrl);
        EXPECT_EQ(core().cryptoTradingEnabled.value(), step.tradingV2.value_or(false));
        EXPECT_EQ(core().tradingModuleEnabled.value(), i != 1);
        EXPECT_EQ(core().eDocumentsSettingsEnabled.value(), step.settings);
        EXPECT_EQ(core().eDocumentsFunctionalityEnabled.value(), step.functionality);
        EXPECT_EQ(core().financialOverviewType.value(), ContractResponse::FinancialOverviewType::advanced);
        EXPECT_EQ(core().shouldHideContovistaItems.value(), false);
        EXPECT_EQ(model->name.value(), "Martina Keller-Brunner");
        EXPECT_EQ(model->contractIdentification.value(), identifications[i]);
        EXPECT_TRUE(model->contractParametersSet.value());
        EXPECT_EQ(model->notificationsOverviewAvailable, i == 0);
        // The first identification stays the stored contract id.
        EXPECT_EQ(store.values[TechnicalType::contractId], identifications[0]);
    }

    setState(AuthState::notAuthenticated{});
    EXPECT_EQ(model->name.value(), "");
    EXPECT_EQ(model->contractIdentification.value(), "");
    EXPECT_FALSE(model->contractParametersSet.value());
    EXPECT_EQ(core().cardMaxLimit.value(), "");
    // After logout the switches hold no value at all, which is not the same as false: false is
    // what a contract or a failed load sets.
    EXPECT_FALSE(core().tradingModuleEnabled->has_value());
    EXPECT_FALSE(core().financialOverviewType->has_value());
    EXPECT_FALSE(core().marketingUrl->has_value());
    EXPECT_FALSE(core().eBillModuleEnabled->has_value());
}

// A failed write leaves the id unstored and must not keep the model from trying again. Once a
// value is there, `isAvailable` answers true and a later identification must not replace it.
TEST_F(ProfileViewModelTest, StoresTheContractIdOnlyWhenNoneIsStored) {
    store.failing = true;
    auto model = makeViewModel();
    setState(AuthState::loggedIn{true});
    EXPECT_TRUE(store.values.empty());
    const int failedWrites = store.writes;
    EXPECT_GE(failedWrites, 1);

    store.failing = false; // the next assignment tries again
    model->contractIdentification = std::string("5120-0042.999");
    EXPECT_EQ(store.values[TechnicalType::contractId], "5120-0042.999");
    model->contractIdentification = std::string("5120-0042.000");
    EXPECT_EQ(store.values[TechnicalType::contractId], "5120-0042.999");
}

TEST_F(ProfileViewModelTest, ALoginWhileTheContractLoadsStartsOnlyTheName) {
    // Nothing is sent through this subject, so the first load stays open for the whole test. The
    // closure holds it by reference; being declared before the model, it is destroyed after it.
    PassthroughSubject<ContractResponse, Error> pending;
    api->contract = [&] { return AnyPublisher<ContractResponse, Error>(pending); };
    auto model = makeViewModel();
    setState(AuthState::loggedIn{true});
    setState(AuthState::loggedIn{true});
    EXPECT_EQ(api->contractCalls, 1);
    EXPECT_EQ(api->nameCalls, 2);
    EXPECT_FALSE(model->contractParametersSet.value());
}

TEST_F(ProfileViewModelTest, AFailedContractShowsTheErrorScreenOnceForAllViewModels) {
    api->contract = [] { return Fail<ContractResponse>(Error(APIError::general())); };
    // Set to true beforehand, so that the false checked below shows that the failed load wrote it.
    core().tradingModuleEnabled = std::optional<bool>(true);
    auto dashboard = makeViewModel();
    auto settings = makeViewModel();
    auto presented = countContractErrorPresentations();

    setState(AuthState::loggedIn{true});
    MainQueue::shared().runUntilIdle();
    // Each of the two models starts its own load and sees it fail, so there are two calls but one
    // showing of the screen.
    EXPECT_EQ(api->contractCalls, 2);
    EXPECT_EQ(*presented, 1);
    // An optional without a value does not equal false, so these checks ask for switches that were
    // set to off, not merely left empty.
    EXPECT_EQ(core().tradingModuleEnabled.value(), false);
    EXPECT_EQ(core().scannerPlusModuleEnabled.value(), false);
    EXPECT_EQ(core().eBillModuleEnabled.value(), false);
    EXPECT_FALSE(dashboard->contractParametersSet.value());

    // Once the screen is closed, the next failure shows it again.
    core().navigationModel->dismiss();
    MainQueue::shared().runUntilIdle();
    setState(AuthState::loggedIn{true});
    MainQueue::shared().runUntilIdle();
    EXPECT_EQ(*presented, 2);
}

} // namespace
} // namespace hvk
