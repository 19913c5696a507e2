#pragma once
// The one-app back-end's own headers: the app headers "x-mapp-os" and "x-mapp-version", and
// "x-req-signature", an RSA PKCS#1 v1.5 SHA-256 signature of the request with the device key.
// A request that must be signed and cannot be is not sent: signing throws `RequestSigningError`.
#include "VestrelAuthenticationCore/Contracts/ContractStorageProtocol.h"
#include "VestrelAuthenticationCore/CryptoClient.h"
#include "VestrelOneApp/Models/OneAppAuthAttemptManager.h"
#include "foundation/Bundle.h"
#include "net/URLRequest.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace hvk {

struct TolvoHeaders {
    TolvoHeaders() = delete;
    static constexpr std::string_view os = "x-mapp-os";
    static constexpr std::string_view version = "x-mapp-version";
    static constexpr std::string_view signature = "x-req-signature";
    static constexpr std::string_view osValue = "iOS";
};

/// Why a request could not be signed; it is then not sent.
struct RequestSigningError {
    enum class Reason {
        /// No contract entry for the named contract, or no current contract and no activation.
        noKeyId,
        /// The request has no method, no URL or a URL without host.
        noSignatureBase,
        /// The signed text holds a character outside ASCII (only the body can).
        notAscii,
        /// The keychain holds no private key under the key id.
        noKey,
        signingFailed,
    };
    Reason reason;

    std::string description() const;
    friend bool operator==(const RequestSigningError&, const RequestSigningError&) = default;
};

/// "x-mapp-os" "iOS" and, when the bundle has a short version string, "x-mapp-version" with it.
URLRequest addingAppHeaders(const URLRequest& request, const Bundle& bundle = Bundle::main());

/// The four signed lines, each ended by a line feed: the method upper-cased, the URL's host
/// lower-cased, the URL's percent-decoded path (no query, no fragment), the body as UTF-8 text
/// (empty when there is none or it is not UTF-8). None without method, URL or host.
std::optional<std::string> signatureBase(const URLRequest& request);

/// Chooses the device key and signs with it. The crypto client and the contract storage are the
/// container's, each resolved on its first use.
class RequestSigner {
public:
    /// Over the shared container's `CryptoClient` (the live one when none is registered), its
    /// `ContractStorageProtocol` and the shared attempt; made once, safe under concurrent first use.
    static const RequestSigner& shared();

    RequestSigner(CryptoClient cryptoClient, std::shared_ptr<ContractStorageProtocol> storage,
                  OneAppAuthAttemptManager& attempt = OneAppAuthAttemptManager::shared());

    /// 1. A named contract: its stored key id, nothing else. 2. An activation in progress: the
    /// attempt's `activationKeyId`. 3. The current contract's stored key id. None when the storage
    /// has no entry (or no current contract).
    std::optional<std::string> signingKeyId(const std::optional<std::string>& contractId) const;

    /// The request with "x-req-signature" set (standard base64). Throws `Error` holding a
    /// `RequestSigningError` when a step fails; the input is never changed.
    URLRequest sign(const URLRequest& request, const std::optional<std::string>& contractId) const;

private:
    CryptoClient cryptoClient_;
    std::shared_ptr<ContractStorageProtocol> storage_;
    OneAppAuthAttemptManager* attempt_;
};

/// `RequestSigner::shared().sign(request, contractId)`.
URLRequest signedRequest(const URLRequest& request, const std::optional<std::string>& contractId);

} // namespace hvk
