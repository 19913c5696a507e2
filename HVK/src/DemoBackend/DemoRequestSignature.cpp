/*
 * Rebuilds the text a device signed from the parts of an HTTP request and checks an RSA signature
 * over such a text. demoSignatureBase() yields what demoSignatureIsValid() takes as its base, and
 * a single differing byte fails the check. Nothing is kept between calls.
 */
#include "DemoBackend/DemoRequestSignature.h"

#include "foundation/AsciiText.h"
#include "foundation/Base64.h"
#include "foundation/URL.h"
#include "security/CryptoError.h"
#include "security/Keys.h"

#include <cctype>

namespace hvk {

std::optional<std::string> decodedTargetPath(std::string_view target) {
    // Without either mark `end` is npos, and substr() then keeps the whole target.
    auto end = target.find_first_of("?#");
    auto path = target.substr(0, end);
    return removingPercentEncoding(path);
}

std::optional<std::string> demoSignatureBase(std::string_view method, std::string_view hostHeader,
                                             std::string_view target, std::string_view body) {
    auto path = decodedTargetPath(target);
    if (!path)
        return std::nullopt;
    std::string_view host = hostHeader;
    // An IPv6 literal has colons of its own, so it is cut at its bracket: "[::1]:8080" gives
    // "::1", while "Example.com:443" is cut at the last colon.
    if (host.starts_with('[')) {
        auto close = host.find(']');
        host = close == std::string_view::npos ? host : host.substr(1, close - 1);
    } else if (auto colon = host.rfind(':'); colon != std::string_view::npos) {
        host = host.substr(0, colon);
    }
    std::string upperMethod(method);
    for (auto& c : upperMethod)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upperMethod + "\n" + ascii::lowercased(host) + "\n" + *path + "\n" + std::string(body) + "\n";
}

bool demoSignatureIsValid(std::string_view base, std::string_view signatureBase64, std::string_view publicKeyBase64) {
    auto signature = base64Decoded(signatureBase64);
    auto spki = base64Decoded(publicKeyBase64);
    if (!signature || !spki || signature->empty())
        return false;
    try {
        auto key = PublicKey::fromSubjectPublicKeyInfo(*spki);
        // The algorithm below is RSA's, so a key of another type is refused before it is used.
        if (key.keyType() != KeyType::rsa)
            return false;
        return key.verify(SignatureAlgorithm::rsaSignatureMessagePKCS1v15SHA256, byteView(base), *signature);
    } catch (const CryptoError&) {
        return false;
    }
}

} // namespace hvk
