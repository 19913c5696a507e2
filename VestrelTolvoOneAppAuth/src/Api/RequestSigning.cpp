/*
 * Signs requests with a device's private key. sign() picks a key id, builds a canonical text with
 * signatureBase(), loads the key and returns the request with the signature in one more header; a
 * step that can't go on throws a RequestSigningError with its own reason. The text covers method,
 * host, path and body, so these must be final before signing, whereas headers may still be added
 * afterwards. The contract storage and the attempt manager are read on each call, so the key
 * follows an activation as it starts and ends.
 */
#include "VestrelTolvoOneAppAuth/Api/RequestSigning.h"

#include "VestrelCore/Extensions/BundleHelpers.h"
#include "VestrelCore/Networking/RequestBuilding.h"
#include "di/Container.h"
#include "foundation/Base64.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace hvk {

namespace {

// Decodes each sequence into its code point, since the bit patterns alone would let malformed text
// through. For C3 A9 the lead gives 0x03, the next byte 0x29, and (0x03 << 6) | 0x29 = 0xE9, which
// is valid.
bool isValidUTF8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t point = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            point = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            point = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            point = lead & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is rejected here; without this the loop below
        // would read past the end.
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            point = (point << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and points beyond U+10FFFF are not UTF-8.
        static constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // Indexed by sequence length, 2 to 4 at this point. C0 80 decodes to 0, below the 0x80
        // that two bytes must reach, so it is refused.
        if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char above 0x7F can be.
std::string lowercased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return text;
}

std::string uppercased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return text;
}

[[noreturn]] void fail(RequestSigningError::Reason reason) {
    throw Error(RequestSigningError{reason});
}

} // namespace

std::string RequestSigningError::description() const {
    switch (reason) {
    case Reason::noKeyId:
        return "RequestSigningError.noKeyId: no device key is stored for the request's contract";
    case Reason::noSignatureBase:
        return "RequestSigningError.noSignatureBase: the request has no method, URL or host";
    case Reason::notAscii:
        return "RequestSigningError.notAscii: the signed text holds a character outside ASCII";
    case Reason::noKey:
        return "RequestSigningError.noKey: the keychain holds no private key under the key id";
    case Reason::signingFailed:
        return "RequestSigningError.signingFailed: the device key did not sign";
    }
    return "RequestSigningError";
}

// The version header is left out when the bundle has no short version; the os header is set in
// either case.
URLRequest addingAppHeaders(const URLRequest& request, const Bundle& bundle) {
    std::map<std::string, std::string> headers{
        {std::string(TolvoHeaders::os), std::string(TolvoHeaders::osValue)}};
    if (auto version = shortVersion(bundle))
        headers.emplace(std::string(TolvoHeaders::version), *version);
    return addingHeaders(request, headers);
}

// Four parts, each ended by a newline, the last one included: a POST to host "Example.org", path
// "/a", without a body gives "POST\nexample.org\n/a\n\n". Changing case, order or newlines changes
// the signed bytes.
std::optional<std::string> signatureBase(const URLRequest& request) {
    if (request.httpMethod.empty() || !request.url)
        return std::nullopt;
    auto host = request.url->host();
    if (!host || host->empty())
        return std::nullopt;
    std::string body;
    if (request.body) {
        std::string_view text(reinterpret_cast<const char*>(request.body->data()), request.body->size());
        if (isValidUTF8(text))
            body = text;
    }
    std::string base;
    base += uppercased(request.httpMethod) + '\n';
    base += lowercased(*host) + '\n';
    base += request.url->path() + '\n';
    base += body + '\n';
    return base;
}

// Built once, at the first call: the crypto client and storage found in the container then stay
// for the process, so they must be registered before the first signed request.
const RequestSigner& RequestSigner::shared() {
    static const RequestSigner signer = [] {
        auto crypto = Container::shared().optional<CryptoClient>();
        return RequestSigner(crypto ? *crypto : CryptoClient::live(),
                             Container::shared().resolve<ContractStorageProtocol>());
    }();
    return signer;
}

// The attempt manager is held by address and must outlive the signer.
RequestSigner::RequestSigner(CryptoClient cryptoClient, std::shared_ptr<ContractStorageProtocol> storage,
                             OneAppAuthAttemptManager& attempt)
    : cryptoClient_(std::move(cryptoClient))
    , storage_(std::move(storage))
    , attempt_(&attempt) {}

// A named contract wins, then the key of a running activation, then the current contract's key.
// The activation comes before the current contract because that one may still be an older contract
// with another key. Only storage errors become "no key id"; other exceptions pass through.
std::optional<std::string> RequestSigner::signingKeyId(const std::optional<std::string>& contractId) const {
    try {
        if (contractId)
            return storage_->keychainId(*contractId);
        if (attempt_->activationKeyId)
            return attempt_->activationKeyId;
        return storage_->keychainId(storage_->currentContractId());
    } catch (const ContractStorageError&) {
        return std::nullopt;
    }
}

URLRequest RequestSigner::sign(const URLRequest& request,
                               const std::optional<std::string>& contractId) const {
    auto keyId = signingKeyId(contractId);
    if (!keyId)
        fail(RequestSigningError::Reason::noKeyId);
    auto base = signatureBase(request);
    if (!base)
        fail(RequestSigningError::Reason::noSignatureBase);
    // The cast matters where char is signed: a byte such as 0xC3 would be negative there and slip
    // under the comparison.
    if (std::any_of(base->begin(), base->end(),
                    [](char ch) { return static_cast<unsigned char>(ch) > 0x7F; }))
        fail(RequestSigningError::Reason::notAscii);
    auto key = cryptoClient_.getPrivateKeyWithId ? cryptoClient_.getPrivateKeyWithId(*keyId) : std::nullopt;
    if (!key || !key->isPrivate())
        fail(RequestSigningError::Reason::noKey);
    // The "message" algorithm hashes the text with SHA-256 itself, so the raw text goes in, not a
    // digest. A 3072-bit key yields 384 bytes.
    auto signature =
        SecKeyCreateSignature(*key, SignatureAlgorithm::rsaSignatureMessagePKCS1v15SHA256,
                              ByteView(reinterpret_cast<const std::uint8_t*>(base->data()), base->size()));
    if (!signature || signature->empty())
        fail(RequestSigningError::Reason::signingFailed);
    return addingHeader(request, TolvoHeaders::signature, base64Encoded(ByteView(*signature)));
}

URLRequest signedRequest(const URLRequest& request, const std::optional<std::string>& contractId) {
    return RequestSigner::shared().sign(request, contractId);
}

} // namespace hvk
