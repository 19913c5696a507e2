#include "DemoBackend/DemoMigrationPage.h"

#include "foundation/URL.h"
#include "foundation/Base64.h"
#include "security/CryptoError.h"
#include "security/Keys.h"

#include <cctype>

namespace hvk {

namespace {

std::string htmlEscaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

constexpr std::string_view style =
    "<style>body{font-family:sans-serif;max-width:26rem;margin:2rem auto;padding:0 1rem;color:#1d1d1f;"
    "background:#fff}@media (prefers-color-scheme:dark){body{color:#f5f5f7;background:#1c1c1e}}"
    "button{display:block;width:100%;margin:.6rem 0;padding:.8rem;font-size:1rem;border-radius:.5rem;"
    "border:1px solid #888;cursor:pointer}button.primary{background:#0a5fd6;color:#fff;border:none}"
    "label{display:block;margin-top:1rem}input[type=password]{display:block;width:100%;box-sizing:border-box;"
    "margin:.3rem 0 .6rem;padding:.7rem;font-size:1rem;border-radius:.5rem;border:1px solid #888}"
    ".error{color:#c5221f}@media (prefers-color-scheme:dark){.error{color:#ff8a80}}</style>";

} // namespace

std::optional<std::string> formValue(std::string_view text, std::string_view name) {
    std::optional<std::string> found;
    while (!text.empty()) {
        auto end = text.find('&');
        auto item = text.substr(0, end);
        auto equals = item.find('=');
        if (equals != std::string_view::npos && item.substr(0, equals) == name)
            found = removingPercentEncoding(item.substr(equals + 1));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return found;
}

std::string queryEncoded(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string migrationLoginPage(std::string_view fmctxt, std::string_view language, bool wrongPassword) {
    const bool german = language == "de";
    const std::string title = german ? "Anmeldung Demo-Bank" : "Demo bank login";
    const std::string intro = german ? "Melden Sie sich an, um die App auf diesem Gerät zu aktivieren."
                                     : "Log in to activate the app on this device.";
    const std::string login = german ? "Anmelden" : "Log in";
    const std::string other = german ? "Andere Anmeldemethode" : "Use another login method";
    const std::string password = german ? "Passwort" : "Password";
    const std::string wrong = wrongPassword ? std::string("<p class=\"error\" role=\"alert\">") +
                                                  (german ? "Das Passwort ist falsch." : "The password is wrong.") +
                                                  "</p>"
                                            : std::string();
    return "<!doctype html><html lang=\"" + std::string(german ? "de" : "en") +
           "\"><head><meta charset=\"utf-8\"><meta name=\"viewport\" content=\"width=device-width\"><title>" + title +
           "</title>" + std::string(style) + "</head><body><h1>" + title + "</h1><p>" + intro +
           "</p>" + wrong + "<form method=\"post\" action=\"/migration/login\"><input type=\"hidden\" name=\"fmctxt\" value=\"" +
           htmlEscaped(fmctxt) + "\"><input type=\"hidden\" name=\"LANGUAGE\" value=\"" + (german ? "de" : "en") +
           "\"><label for=\"password\">" + password +
           "</label><input type=\"password\" id=\"password\" name=\"password\" autocomplete=\"current-password\">"
           "<button class=\"primary\" name=\"action\" value=\"login\">" + login +
           "</button><button name=\"action\" value=\"other\">" + other + "</button></form></body></html>";
}

std::string migrationErrorPage(std::string_view message) {
    return "<!doctype html><html><head><meta charset=\"utf-8\"><title>Demo bank login</title>" + std::string(style) +
           "</head><body><h1>Demo bank login</h1><p>" + htmlEscaped(message) + "</p></body></html>";
}

std::optional<std::string> encryptedActivationCode(std::string_view code, std::string_view publicKeyBase64) {
    auto spki = base64Decoded(publicKeyBase64);
    if (!spki)
        return std::nullopt;
    try {
        auto key = PublicKey::fromSubjectPublicKeyInfo(*spki);
        if (key.keyType() != KeyType::rsa || !key.isAlgorithmSupported(EncryptionAlgorithm::rsaEncryptionOAEPSHA256))
            return std::nullopt;
        return base64urlEncoded(key.encrypt(EncryptionAlgorithm::rsaEncryptionOAEPSHA256, byteView(code)));
    } catch (const CryptoError&) {
        return std::nullopt;
    }
}

} // namespace hvk
