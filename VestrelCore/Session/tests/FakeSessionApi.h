#pragma once
// A session API whose answers the test sends through subjects: each call gets a new one.
#include "VestrelCore/Session/VeslApiSessionProtocol.h"
#include "reactive/Subjects.h"

namespace hvk::session_test {

struct FakeSessionApi final : VeslSessionValidationProtocol {
    /// The subjects of the latest call of each kind.
    mutable PassthroughSubject<std::optional<SessionValidationResponse>, Error> authenticateAnswer;
    mutable PassthroughSubject<Void, Error> keepAliveAnswer;
    mutable PassthroughSubject<Void, Error> logoutAnswer;
    mutable int authenticateCalls = 0, keepAliveCalls = 0, logoutCalls = 0;

    std::shared_ptr<ServerConfig> serverConfig() const override { return nullptr; }
    AnyPublisher<std::optional<SessionValidationResponse>, Error> authenticate() const override {
        ++authenticateCalls;
        authenticateAnswer = {};
        return authenticateAnswer;
    }
    AnyPublisher<Void, Error> keepAlive() const override {
        ++keepAliveCalls;
        keepAliveAnswer = {};
        return keepAliveAnswer;
    }
    AnyPublisher<Void, Error> logout() const override {
        ++logoutCalls;
        logoutAnswer = {};
        return logoutAnswer;
    }
};

} // namespace hvk::session_test
