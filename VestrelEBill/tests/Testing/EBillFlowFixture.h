/*
 * Gives the flow tests a view model whose services are members they can steer. SetUp logs the app
 * in, wires the fakes and subjects into the services, builds the model and advances once. A test
 * then changes an answer or sends on a subject, calls open() or wait(), and reads the model and
 * the noted calls.
 */
#pragma once
// An `EBillViewModel` over the fakes, on a test scheduler, with the root presentation and the
// authentication state in the test's hands; the app counts as logged in.
#include "Testing/EBillTestAccounts.h"
#include "Testing/FakeEBillApi.h"
#include "Testing/FakeEBillProfileApi.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelEBill/Flow/EBillViewModel.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Subjects.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

namespace hvk::testing_ebill {

struct EBillFlowFixture : ::testing::Test {
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<FakeEBillApi> api = std::make_shared<FakeEBillApi>();
    std::shared_ptr<FakeEBillProfileApi> profile = std::make_shared<FakeEBillProfileApi>();
    // A-1 can pay and has e-bills active, A-2 can pay without them, and S-1 has them active
    // although it cannot pay.
    std::vector<EBillTestAccount> accountList{
        {"A-1", true, true}, {"A-2", true, false}, {"S-1", false, true}};
    // One entry for each load of the accounts, holding the reload flag it was asked with.
    std::vector<bool> accountReloads;
    CurrentValueSubject<bool> rootIsPresenting{true};
    // Separate from the state in AppCore: SetUp gives both the same value, but sending here does
    // not change the other.
    CurrentValueSubject<AuthState> authState{AuthState(AuthState::loggedIn{true})};
    std::shared_ptr<EBillViewModel> viewModel;

    void SetUp() override {
        loadingtest::ensureServerConfig();
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        EBillViewModel::Services services;
        services.eBillApi = api;
        services.profileApi = profile;
        // Reads the list at each call, so a test may change it between two loads.
        services.accounts = [this](bool reload) {
            accountReloads.push_back(reload);
            return answerNow(ebillAccounts(accountList));
        };
        services.rootIsPresenting = [this] { return AnyPublisher<bool, Never>(rootIsPresenting); };
        services.authenticationStates = [this] { return AnyPublisher<AuthState, Never>(authState); };
        services.scheduler = scheduler;
        viewModel = std::make_shared<EBillViewModel>(std::move(services));
        scheduler->advance();
    }
    void TearDown() override {
        // The model goes first and the advance lets leftover work run while the fakes and subjects
        // still exist. The login is then undone because AppCore is shared with the tests that
        // follow.
        viewModel.reset();
        scheduler->advance();
        AppCore::shared().authenticationState = AuthState(AuthState::notAuthenticated{});
    }

    /// Opens the e-bill screen as the module does and lets every answer arrive.
    void open() {
        viewModel->startEBillFlow();
        scheduler->advance();
    }
    void wait(std::chrono::milliseconds time) { scheduler->advance(time); }
};

} // namespace hvk::testing_ebill
