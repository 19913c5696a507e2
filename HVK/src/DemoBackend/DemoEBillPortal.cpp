/*
 * Plays the receiving end of a SAML artifact sign-on and serves the pages behind it. A valid
 * artifact is marked as used and exchanged for a random session id, which goes to the browser as a
 * cookie along with a redirect; the portal page then looks that cookie up. Used artifacts and
 * sessions sit in two sets under one mutex, and entries stay there as long as the object lives.
 */
#include "DemoBackend/DemoEBillPortal.h"

#include "DemoBackend/DemoBackend.h"
#include "DemoBackend/DemoMigrationPage.h"
#include "foundation/Base64.h"
#include "security/Random.h"

#include <string>

namespace hvk {

namespace {

// The page takes the appearance the device page tells its frame: a frame's media queries see the
// browser's colour scheme, not the device's. Its colours follow the scheme in use, and its own
// background stays clear, so the app's screen shows behind it in either.
constexpr std::string_view portalAppearanceScript =
    "<script>addEventListener(\"message\",(e)=>{if(e.source!==parent||!e.data||e.data.hvk!==\"appearance\")return;"
    "document.documentElement.style.colorScheme=e.data.value===\"dark\"?\"dark\":\"light\";});</script>";

// Title and body go into the page as they are, without escaping, so callers must pass finished
// markup. The refusal reasons that `answer` inserts are fixed texts, not request data.
std::string portalPage(std::string_view title, std::string_view body) {
    return "<!doctype html><html><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>" +
           std::string(title) + "</title>" + std::string(portalAppearanceScript) +
           "<style>:root{color-scheme:light dark;font-family:sans-serif;color:light-dark(#1b232b,#e8edf1)}"
           "body{margin:0;padding:20px;line-height:1.5}h1{font-size:22px}"
           ".card{border:1px solid light-dark(#1b232b33,#e8edf140);border-radius:10px;padding:12px;margin:12px 0;"
           "background:light-dark(#ffffff,#1c252e)}</style></head><body>" +
           std::string(body) + "</body></html>";
}

// "no-store" matters because the same address answers differently before and after sign-on.
DemoHTTPResponse portalAnswer(int status, std::string_view title, std::string_view body) {
    return DemoHTTPResponse{status,
                            portalPage(title, body),
                            {{"Content-Type", "text/html; charset=utf-8"}, {"Cache-Control", "no-store"}}};
}

/// Why an artifact is refused; empty when it is a well-formed type-4 artifact.
std::string artifactProblem(std::string_view artifact) {
    // A type-4 artifact has a 2-byte type code, a 2-byte endpoint index, a 20-byte source id and a
    // 20-byte message handle, 44 bytes in all. Text that does not decode is refused the same way.
    const auto bytes = base64Decoded(artifact);
    if (!bytes || bytes->size() != 44)
        return "not a SAML artifact";
    if ((*bytes)[0] != 0 || (*bytes)[1] != 4)
        return "not a type-4 artifact";
    return {};
}

/// The value of the cookie `name` in a Cookie header; empty when it has none.
std::string cookieValue(std::string_view header, std::string_view name) {
    // For "a=1; portal_session=x" the first pair does not match, the second loses its leading
    // space and yields "x". Checking for '=' right after the name keeps "portal_session2=y" from
    // matching. The first match wins.
    while (!header.empty()) {
        const auto end = header.find(';');
        auto pair = header.substr(0, end);
        while (!pair.empty() && pair.front() == ' ')
            pair.remove_prefix(1);
        if (pair.size() > name.size() && pair.starts_with(name) && pair[name.size()] == '=')
            return std::string(pair.substr(name.size() + 1));
        // The last pair has no semicolon. Without this exit, npos + 1 would wrap to 0, nothing
        // would be removed and the loop would not end.
        if (end == std::string_view::npos)
            break;
        header.remove_prefix(end + 1);
    }
    return {};
}

// 16 random bytes become 32 hex digits, high half first: 0x4f gives "4f".
std::string newSessionId() {
    static constexpr char digits[] = "0123456789abcdef";
    std::string id;
    for (const auto byte : secureRandomBytes(16)) {
        id += digits[byte >> 4];
        id += digits[byte & 0xF];
    }
    return id;
}

} // namespace

DemoHTTPResponse DemoEBillPortal::answer(const DemoHTTPRequest& request, std::string_view path,
                                         const std::string& base) {
    // `path` must start with the prefix, as the header demands; "/ebill/portal/" leaves "portal/".
    const auto call = path.substr(pathPrefix.size());
    if (call == "saml/acs") {
        const auto question = request.target.find('?');
        const std::string_view query = question == std::string::npos
                                           ? std::string_view()
                                           : std::string_view(request.target).substr(question + 1);
        // A POST carries the fields in its body, other methods in the query. A missing field
        // becomes an empty string, which the checks below refuse.
        const std::string_view fields = request.method == "POST" ? std::string_view(request.body) : query;
        const auto artifact = formValue(fields, "SAMLart").value_or("");
        const auto relay = formValue(fields, "RelayState").value_or("");
        // `base` already ends in a slash, so the prefix drops its leading one.
        const auto portal = base + std::string(pathPrefix.substr(1)) + "portal/";
        std::string problem = artifactProblem(artifact);
        // The lock is held from the lookup to the insertion, so of two simultaneous requests with
        // one artifact only the first gets a session.
        std::lock_guard lock(mutex_);
        if (problem.empty() && usedArtifacts_.contains(artifact))
            problem = "artifact already used";
        if (problem.empty() && relay != portal)
            problem = "unexpected relay state";
        if (!problem.empty())
            return portalAnswer(403, "Sign-on refused", "<h1 id=\"refused\">Sign-on refused</h1><p>" + problem + "</p>");
        // Reached only after all checks pass, so a wrong relay state does not use the artifact up.
        usedArtifacts_.insert(artifact);
        const auto session = newSessionId();
        sessions_.insert(session);
        // Status 303 makes the browser fetch the portal with GET even after a POST. The cookie's
        // path covers the portal page.
        return DemoHTTPResponse{303,
                                "",
                                {{"Location", portal},
                                 {"Set-Cookie", "portal_session=" + session + "; Path=/ebill/; HttpOnly; Secure; SameSite=Lax"},
                                 {"Content-Type", "text/plain"}}};
    }
    if (call == "portal/") {
        const auto session = cookieValue(request.header("Cookie").value_or(""), "portal_session");
        std::lock_guard lock(mutex_);
        // A cookie counts only if its id was issued by this object, so sessions from before a
        // restart get 401.
        if (session.empty() || !sessions_.contains(session))
            return portalAnswer(401, "Not signed on", "<h1 id=\"not-signed-on\">Not signed on</h1>");
        return portalAnswer(200, "eBill portal",
                            "<h1 id=\"title\">Your eBills</h1><p id=\"signed-on\">Signed on as Regula Brunner-Zwahlen</p>"
                            "<div class=\"card\"><b>Immobilien Seeblick AG</b><br>Rent January · CHF 2,150.00 · due "
                            "31.01.</div><div class=\"card\"><b>Stadtwerke Demo</b><br>Electricity Q4 · CHF 184.35 · "
                            "overdue</div>");
    }
    return portalAnswer(404, "Not found", "<h1>Not found</h1>");
}

} // namespace hvk
