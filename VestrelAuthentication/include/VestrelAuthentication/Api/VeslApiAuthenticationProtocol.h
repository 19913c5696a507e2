#pragma once
// The test back-end's one call: POST "login" logs the user in by name (no password: a test
// back-end by design). Live on the REST client; offline it succeeds at once and sends nothing.
#include "VestrelAuthentication/Api/AuthenticationRequestBody.h"
#include "VestrelCore/Networking/VeslApi.h"
#include "VestrelCore/Networking/VeslOfflineMocks.h"
#include "reactive/AnyPublisher.h"

#include <functional>
#include <optional>
#include <string>

namespace hvk::testlogin {

struct VeslApiAuthenticationProtocol : virtual VeslApiBaseProtocol {
    /// One empty value when the back-end accepts the login, or the failure. A verification type
    /// of `default_` is left out of the body, a sign action of `default_` is sent as "ACCEPT".
    virtual AnyPublisher<Void, Error> login(std::string username, std::optional<std::string> tenant,
                                            SignAction signAction,
                                            TransactionVerificationType verificationType,
                                            TokenType tokenType) const = 0;
};

/// The body the login call sends for these arguments and this device identifier.
AuthenticationRequestBody makeAuthenticationRequestBody(std::string username,
                                                        std::optional<std::string> tenant,
                                                        SignAction signAction,
                                                        TransactionVerificationType verificationType,
                                                        TokenType tokenType, std::string deviceId);

struct VeslApiAuthentication : virtual VeslApi, VeslApiAuthenticationProtocol {
    explicit VeslApiAuthentication(const VeslApi& api = VeslApi::shared());
    /// `deviceId` gives the device's vendor identifier ("" when it has none); by default this device's.
    VeslApiAuthentication(const VeslApi& api, std::function<std::string()> deviceId);

    /// Deletes every cookie and empties the URL caches at once, then sends the request when
    /// subscribed; the answer's body is never read.
    AnyPublisher<Void, Error> login(std::string username, std::optional<std::string> tenant,
                                    SignAction signAction, TransactionVerificationType verificationType,
                                    TokenType tokenType) const override;

private:
    std::function<std::string()> deviceId_;
};

struct VeslOfflineMocksAuthentication : virtual VeslOfflineMocks, VeslApiAuthenticationProtocol {
    VeslOfflineMocksAuthentication() = default;
    explicit VeslOfflineMocksAuthentication(std::shared_ptr<ServerConfig> serverConfig)
        : VeslOfflineMocks(std::move(serverConfig)) {}

    /// Succeeds at once; touches neither cookies nor caches.
    AnyPublisher<Void, Error> login(std::string username, std::optional<std::string> tenant,
                                    SignAction signAction, TransactionVerificationType verificationType,
                                    TokenType tokenType) const override;
};

} // namespace hvk::testlogin
