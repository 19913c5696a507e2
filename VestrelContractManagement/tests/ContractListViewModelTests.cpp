// The contract list's state: the load and its failure, a removal and its failure with their
// banners, the loading flag of both loaders, and the add and switch requests, whose loading ends
// 1.5 seconds later in virtual time; the switch route carries the contract id percent-encoded.
#include "ContractListTestSupport.h"
#include "VestrelContractManagement/ContractListViewModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "dispatch/TestScheduler.h"

#include <gtest/gtest.h>

#include <chrono>

namespace hvk {
namespace {

using namespace contractlisttest;
using namespace std::chrono_literals;

class ContractListViewModelTest : public ::testing::Test {
protected:
    std::shared_ptr<ContractListViewModel> makeLoaded() {
        auto model = std::make_shared<ContractListViewModel>(scheduler);
        scheduler->advance();
        return model;
    }

    ContractListServices services;
    FakeContractService& service = *services.service;
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
};

TEST_F(ContractListViewModelTest, LoadsTheContractsAndKeepsThemWhenALaterLoadFails) {
    auto model = std::make_shared<ContractListViewModel>(scheduler);
    EXPECT_FALSE(model->contracts.value()) << "nothing before the first load";
    EXPECT_TRUE(model->otherContracts().empty());
    scheduler->advance();
    ASSERT_TRUE(model->contracts.value());
    EXPECT_EQ(model->contracts.value()->first, service.current);
    EXPECT_EQ(model->otherContracts(), service.others) << "in the service's order";
    EXPECT_FALSE(model->isLoading.value());

    const auto before = model->contracts.value();
    service.fetchFailure = Error(APIError::notFound());
    service.others.clear();
    model->contractsProvider->reload();
    scheduler->advance();
    ASSERT_TRUE(model->error.value());
    EXPECT_TRUE(model->error.value()->is<APIError>());
    EXPECT_EQ(model->contracts.value(), before) << "a failed load keeps the last pair";

    service.fetchFailure.reset();
    model->contractsProvider->reload();
    scheduler->advance();
    EXPECT_FALSE(model->error.value()) << "the next load clears the error";
    EXPECT_TRUE(model->otherContracts().empty());
}

TEST_F(ContractListViewModelTest, ARemovalReloadsEndsEditingAndReportsTheName) {
    // Without a name, the name in the banner is empty.
    const std::vector<std::pair<Contract, std::string>> cases{
        {sampleContract("B", "Muster Immobilien AG"), "Muster Immobilien AG"}, {sampleContract("C"), ""}};
    for (const auto& [gone, name] : cases) {
        SCOPED_TRACE(gone.id);
        auto model = makeLoaded();
        const int fetchesBefore = service.fetches;
        model->isEditing = true;
        model->removeContract(gone);
        EXPECT_EQ(model->removedContractName.value(), name);
        scheduler->advance();
        ASSERT_EQ(service.removed.back(), gone);
        EXPECT_FALSE(model->isEditing.value());
        ASSERT_TRUE(model->removeContractBanner.value());
        EXPECT_EQ(model->removeContractBanner.value()->kind,
                  StatusBannerKind(status_banner::Success{.autoDismiss = true}));
        EXPECT_EQ(model->removeContractBanner.value()->title,
                  L10n::contract_management_module_overview_remove_contract_banner_success(name));
        EXPECT_EQ(service.fetches, fetchesBefore + 1) << "the list is loaded again";
        const auto others = model->otherContracts();
        EXPECT_EQ(std::count(others.begin(), others.end(), gone), 0) << "the reloaded list holds it no more";
        EXPECT_FALSE(model->error.value());
    }
    EXPECT_TRUE(service.others.empty());
}

TEST_F(ContractListViewModelTest, AFailedRemovalShowsOnlyTheWarningBanner) {
    auto model = makeLoaded();
    const auto before = model->contracts.value();
    const int fetchesBefore = service.fetches;
    service.removeFailure = Error(APIError::notFound());
    model->isEditing = true;
    model->removeContract(sampleContract("B", "Muster Immobilien AG"));
    scheduler->advance();
    EXPECT_FALSE(model->isEditing.value());
    ASSERT_TRUE(model->removeContractBanner.value());
    EXPECT_EQ(model->removeContractBanner.value()->kind,
              StatusBannerKind(status_banner::Warning{.autoDismiss = true}));
    EXPECT_EQ(model->removeContractBanner.value()->title,
              L10n::contract_management_module_overview_remove_contract_banner_error("Muster Immobilien AG"));
    EXPECT_FALSE(model->error.value()) << "no full-screen error for a removal";
    EXPECT_EQ(model->contracts.value(), before);
    EXPECT_EQ(service.fetches, fetchesBefore) << "no reload after a failure";
}

TEST_F(ContractListViewModelTest, LoadsWhileARemovalRunsAndStopsWhenItEnds) {
    auto model = makeLoaded();
    service.holdRemoval = true;
    model->removeContract(sampleContract("B", "Muster Immobilien AG"));
    scheduler->advance();
    EXPECT_TRUE(model->isLoading.value());
    ASSERT_TRUE(service.pendingRemoval);
    service.pendingRemoval->send(Completion<Error>::failure(Error(APIError::notFound())));
    scheduler->advance();
    EXPECT_FALSE(model->isLoading.value());
    EXPECT_TRUE(model->removeContractBanner.value());
}

TEST_F(ContractListViewModelTest, AddingAsksForItsRouteAndTheLoadingEndsAfterOneAndAHalfSeconds) {
    auto model = makeLoaded();
    model->addContract();
    EXPECT_EQ(RecordingContractRoutes::requested(),
              std::vector<std::string>{"//contract-management/add-contract"});
    EXPECT_TRUE(model->isLoading.value());
    scheduler->advance(1499ms);
    EXPECT_TRUE(model->isLoading.value()) << "the route did nothing, but the overlay stays";
    scheduler->advance(1ms);
    EXPECT_FALSE(model->isLoading.value());

    // Gone before the delay: the reset reaches nothing.
    model->addContract();
    model.reset();
    scheduler->advance(2s);
}

TEST_F(ContractListViewModelTest, SwitchingCarriesTheIdPercentEncoded) {
    auto model = makeLoaded();
    const std::vector<std::pair<std::string, std::string>> ids{
        {"B", "//contract-management/switch-contract?id=B"},
        {"1&admin=true", "//contract-management/switch-contract?id=1%26admin%3Dtrue"},
        {"x#y", "//contract-management/switch-contract?id=x%23y"},
        {"with space", "//contract-management/switch-contract?id=with%20space"},
        {"K\xC3\xA4rtli", "//contract-management/switch-contract?id=K%C3%A4rtli"},
    };
    for (const auto& [id, route] : ids) {
        SCOPED_TRACE(id);
        RecordingContractRoutes::requested().clear();
        model->switchContract(sampleContract(id));
        ASSERT_EQ(RecordingContractRoutes::requested(), std::vector<std::string>{route});
        const auto query = queryParameters(*URL::parse(route));
        ASSERT_EQ(query.count("id"), 1u);
        EXPECT_EQ(query.at("id"), id) << "the one-app module reads the id back unchanged";
        EXPECT_TRUE(model->isLoading.value());
        scheduler->advance(1500ms);
        EXPECT_FALSE(model->isLoading.value());
    }

    // An id the route cannot carry asks for no switch (which would switch to no contract at all).
    RecordingContractRoutes::requested().clear();
    model->switchContract(sampleContract("\xC3"));
    EXPECT_TRUE(RecordingContractRoutes::requested().empty());
    scheduler->advance(1500ms);
    EXPECT_FALSE(model->isLoading.value());
}

} // namespace
} // namespace hvk
