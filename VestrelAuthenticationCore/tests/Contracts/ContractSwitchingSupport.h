/*
 * Lets a test hold a contract synchronisation open and end it at a moment of its choosing.
 * `syncContracts()` appends a fresh subject and returns it as the publisher, and the test later
 * sends the completion through the list entry. The multi-contract state is a plain field that
 * tests can preset and read back. The remaining overrides record a test failure and, where a
 * result is due, return an empty publisher or false.
 */
#pragma once
// An authentication client for the contract actions: its synchronisation is answered by the test,
// its multi-contract state is kept; every other operation fails the test.
#include "VestrelAuthenticationCore/Interfaces/AuthenticationProtocol.h"
#include "reactive/Reactive.h"

#include <gtest/gtest.h>

#include <memory>

namespace hvk::fixtures {

struct SwitchingAuthClient final : AuthenticationProtocol {
    /// One subject per `syncContracts()` call, in call order: the test completes them.
    std::vector<PassthroughSubject<Void, Error>> syncs;
    std::optional<MultiContractState> state;

    AnyPublisher<Void, Error> syncContracts() override {
        // Calls do not replace each other's subject, so with two switches pending a test can end
        // `syncs[1]` before `syncs[0]`.
        syncs.emplace_back();
        return syncs.back();
    }
    std::optional<MultiContractState> multiContractState() const override { return state; }
    void setMultiContractState(std::optional<MultiContractState> value) override { state = value; }

    AnyPublisher<Void, Error> activateBiometrics(std::shared_ptr<LAContext>) override { return unused<Void>(); }
    AnyPublisher<Void, Error> skipActivatingBiometrics() override { return unused<Void>(); }
    AnyPublisher<bool, Error> checkForExistingAppPin() override { return unused<bool>(); }
    AnyPublisher<Void, Error> sendSelectedOptionForSettingAppPin(AppPinSelectionOption) override {
        return unused<Void>();
    }
    AnyPublisher<bool, Error> activateAppPin(std::optional<std::string>, std::string) override {
        return unused<bool>();
    }
    AnyPublisher<bool, Error> reactivate(std::string) override { return unused<bool>(); }
    bool isActivated() override { return unusedFlag(); }
    bool shouldDeactivateAfterBiometricChange() override { return unusedFlag(); }
    AnyPublisher<Void, Error> logout() override { return unused<Void>(); }
    void clearUserActivationData(const std::function<void()>&) override { unusedFlag(); }
    void clearAllUserActivations() override { unusedFlag(); }
    bool isSoftLockFunctionalityAvailable() override { return unusedFlag(); }
    // Cannot use `unused()`, which is tied to `Error`, while this publisher fails with
    // `AuthenticationError`.
    AnyPublisher<Void, AuthenticationError> authenticateOnActivation() override {
        ADD_FAILURE() << "the contract actions do not log in";
        return Empty<Void, AuthenticationError>();
    }
    bool shouldShowContractSwitcher() override { return unusedFlag(); }

    template <class T> static AnyPublisher<T, Error> unused() {
        // ADD_FAILURE marks the test as failed but does not leave the function, so a publisher
        // must still be returned; this one delivers no value.
        ADD_FAILURE() << "the contract actions made a call they do not need";
        return Empty<T, Error>();
    }
    static bool unusedFlag() {
        ADD_FAILURE() << "the contract actions made a call they do not need";
        return false;
    }
};

} // namespace hvk::fixtures
