#pragma once
// The three transaction-signing calls that every signing screen uses: start a signature, then
// confirm or withdraw it. The core's clients offer them; the publishers are cold.
#include "VestrelCore/Networking/TransactionSigning.h"
#include "VestrelCore/Networking/VeslApi.h"
#include "VestrelCore/Networking/VeslOfflineMocks.h"

#include <functional>
#include <string>

namespace hvk {

struct VeslApiTransactionSigningProtocol : virtual VeslApiBaseProtocol {
    virtual AnyPublisher<SignatureInitiateResponseBody, Error> initiateTransactionSigning() const = 0;
    /// Finishes without a value, or fails.
    virtual AnyPublisher<Void, Error> signTransaction(std::string token, bool rememberSignature) const = 0;
    /// Finishes without a value, or fails.
    virtual AnyPublisher<Void, Error> cancelTransactionSigning() const = 0;
};

/// The calls on the REST client: POST "sign/initiate", "sign" and "sign/cancel" on the version-2 base.
struct VeslApiTransactionSigning : virtual VeslApi, VeslApiTransactionSigningProtocol {
    explicit VeslApiTransactionSigning(const VeslApi& api = VeslApi::shared());

    AnyPublisher<SignatureInitiateResponseBody, Error> initiateTransactionSigning() const override;
    AnyPublisher<Void, Error> signTransaction(std::string token, bool rememberSignature) const override;
    AnyPublisher<Void, Error> cancelTransactionSigning() const override;
};

/// Fixed answers: a push signature with optical challenge that may not be remembered, and calls
/// that finish at once. Also the offline client's answers.
struct VeslApiTransactionSigningProtocolMock {
    std::function<AnyPublisher<SignatureInitiateResponseBody, Error>()> initiateTransactionSigning;
    std::function<AnyPublisher<Void, Error>(std::string, bool)> signTransaction;
    std::function<AnyPublisher<Void, Error>()> cancelTransactionSigning;

    VeslApiTransactionSigningProtocolMock();
    VeslApiTransactionSigningProtocolMock(decltype(initiateTransactionSigning) initiate,
                                          decltype(signTransaction) sign, decltype(cancelTransactionSigning) cancel)
        : initiateTransactionSigning(std::move(initiate))
        , signTransaction(std::move(sign))
        , cancelTransactionSigning(std::move(cancel)) {}

    /// The fixed answer of "sign/initiate".
    static SignatureInitiateResponseBody fixedInitiateAnswer();
};

/// Offline: the offline answer files have no signing calls, so the mock's fixed answers stand in; a
/// registered `OfflineSigningSessions` gives "sign/initiate" the uri of a fresh session.
struct VeslOfflineMocksTransactionSigning : virtual VeslOfflineMocks, VeslApiTransactionSigningProtocol {
    VeslOfflineMocksTransactionSigning() = default;
    explicit VeslOfflineMocksTransactionSigning(std::shared_ptr<ServerConfig> serverConfig)
        : VeslOfflineMocks(std::move(serverConfig)) {}

    AnyPublisher<SignatureInitiateResponseBody, Error> initiateTransactionSigning() const override;
    AnyPublisher<Void, Error> signTransaction(std::string token, bool rememberSignature) const override;
    AnyPublisher<Void, Error> cancelTransactionSigning() const override;

private:
    VeslApiTransactionSigningProtocolMock answers_;
};

/// The mock's closures as the protocol, for whoever needs it as a service.
struct VeslApiTransactionSigningProtocolMockClient : virtual VeslApiBaseProtocol, VeslApiTransactionSigningProtocol {
    explicit VeslApiTransactionSigningProtocolMockClient(VeslApiTransactionSigningProtocolMock mock = {},
                                                         std::shared_ptr<ServerConfig> serverConfig = nullptr)
        : mock_(std::move(mock))
        , serverConfig_(std::move(serverConfig)) {}
    std::shared_ptr<ServerConfig> serverConfig() const override { return serverConfig_; }
    AnyPublisher<SignatureInitiateResponseBody, Error> initiateTransactionSigning() const override {
        return mock_.initiateTransactionSigning();
    }
    AnyPublisher<Void, Error> signTransaction(std::string token, bool rememberSignature) const override {
        return mock_.signTransaction(std::move(token), rememberSignature);
    }
    AnyPublisher<Void, Error> cancelTransactionSigning() const override { return mock_.cancelTransactionSigning(); }

private:
    VeslApiTransactionSigningProtocolMock mock_;
    std::shared_ptr<ServerConfig> serverConfig_;
};

} // namespace hvk
