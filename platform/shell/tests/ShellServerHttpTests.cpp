/*
 * Sends requests to a running ShellServer over loopback and checks who is let in, which headers
 * come back and which paths are refused. Access takes the token, in the query or in a cookie,
 * together with an acceptable Host and, when one is sent, Origin. Well-formed requests go through
 * get and httpRequest, while duplicate headers and garbage are written to a socket by hand. The
 * last tests look at the listening socket itself and at how start() fails.
 */
#include "RawConnection.h"
#include "ShellServerFixture.h"

#include <fstream>
#include <sstream>

namespace hvk::test {
namespace {

struct HttpCase {
    std::string name;
    std::string target;  // "{T}" is replaced by the token
    std::string host;    // "{H}" = 127.0.0.1:<port>, "{L}" = localhost:<port>, "{P}" = <port>
    std::string origin;  // empty: no Origin header
    bool cookie = false; // send the cookie an authorised page load sets
    int status = 0;
};

std::string expand(std::string text, const std::string& token, std::uint16_t port) {
    auto replace = [&](const std::string& from, const std::string& to) {
        // The search goes on behind the inserted text, so a replacement is not scanned again and
        // cannot loop. With port 8080, "localhost:{P}" becomes "localhost:8080".
        for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    };
    replace("{T}", token);
    replace("{H}", "127.0.0.1:" + std::to_string(port));
    replace("{L}", "localhost:" + std::to_string(port));
    replace("{P}", std::to_string(port));
    return text;
}

TEST_F(ShellServerTest, HttpAccessTable) {
    // The refused rows mainly spoil one condition of a request that would otherwise pass: a valid
    // token or cookie does not make up for a foreign host, nor a valid token for a foreign origin.
    // The 404 rows carry the token, so they test the file lookup and not the access check.
    const HttpCase cases[] = {
        {"page without token", "/", "{H}", "", false, 403},
        {"page with wrong token", "/?token=0123456789abcdef0123456789abcdef", "{H}", "", false, 403},
        {"page with empty token", "/?token=", "{H}", "", false, 403},
        {"page with token", "/?token={T}", "{H}", "", false, 200},
        {"index with token", "/index.html?token={T}", "{H}", "", false, 200},
        {"page by localhost", "/?token={T}", "{L}", "", false, 200},
        {"page with cookie", "/", "{H}", "", true, 200},
        {"script with cookie", "/app.js", "{H}", "", true, 200},
        {"script without token", "/app.js", "{H}", "", false, 403},
        {"vendored script", "/vendor/idiomorph.esm.js", "{H}", "", true, 200},
        {"foreign host", "/?token={T}", "evil.example:{P}", "", false, 403},
        {"foreign host with cookie", "/app.js", "evil.example:{P}", "", true, 403},
        {"host of another port", "/?token={T}", "127.0.0.1:1", "", false, 403},
        {"missing host", "/?token={T}", "", "", false, 403},
        {"foreign origin", "/?token={T}", "{H}", "http://evil.example", false, 403},
        {"null origin", "/?token={T}", "{H}", "null", false, 403},
        {"own origin", "/?token={T}", "{H}", "http://127.0.0.1:{P}", false, 200},
        {"own origin by name", "/?token={T}", "{H}", "http://localhost:{P}", false, 200},
        {"missing file", "/missing.css?token={T}", "{H}", "", false, 404},
        {"not served type", "/package.json?token={T}", "{H}", "", false, 404},
        {"node_modules directly", "/node_modules/idiomorph/dist/idiomorph.esm.js?token={T}", "{H}", "", false,
         404},
        {"absolute-form target", "http://127.0.0.1:{P}/?token={T}", "{H}", "", false, 400},
    };
    for (const auto& c : cases) {
        std::map<std::string, std::string> headers;
        // No header at all and an empty header are different requests, so an empty origin adds
        // nothing.
        if (!c.origin.empty())
            headers["Origin"] = expand(c.origin, server->token(), port);
        if (c.cookie)
            headers["Cookie"] = "hvk_token_" + std::to_string(port) + "=" + server->token();
        auto reply = get(port, expand(c.target, server->token(), port), headers,
                         expand(c.host, server->token(), port));
        // Fatal, since reply is dereferenced below. The other checks let the remaining rows run.
        ASSERT_TRUE(reply) << c.name;
        EXPECT_EQ(reply->status, c.status) << c.name;
        // These headers are expected on refusals too, not only on served files.
        EXPECT_EQ(reply->header("cache-control"), "no-store") << c.name;
        EXPECT_EQ(reply->header("x-content-type-options"), "nosniff") << c.name;
        EXPECT_EQ(reply->header("referrer-policy"), "no-referrer") << c.name;
        if (c.status != 200) {
            EXPECT_EQ(reply->body.find("test page"), std::string::npos) << c.name;
        }
    }
}

// HTTP/1.1 asks for a 400 when Host is repeated. Even two equal hosts are refused, so the outcome
// cannot depend on which of them a parser picks.
TEST_F(ShellServerTest, ARequestWithTwoHostHeadersIsRefused) {
    const auto own = "Host: " + hostHeader(port) + "\r\n";
    const auto foreign = "Host: evil.example:" + std::to_string(port) + "\r\n";
    // A WebSocket handshake, so the rule is tried on an upgrade as well as on plain page requests.
    const auto upgrade = "Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: 13\r\n"
                         "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n";
    const struct {
        std::string name;
        std::string target;
        std::string headers;
        std::string status;
    } cases[] = {
        {"one host", "/", own, "HTTP/1.1 200"},
        {"the same host twice", "/", own + own, "HTTP/1.1 400"},
        {"own, then foreign", "/", own + foreign, "HTTP/1.1 400"},
        {"foreign, then own", "/", foreign + own, "HTTP/1.1 400"},
        {"upgrade with two hosts", "/ws", own + own + upgrade, "HTTP/1.1 400"},
    };
    for (const auto& c : cases) {
        RawConnection connection(port);
        // "Connection: close" makes the server end the connection after its answer, which is what
        // readUntilClosed waits for.
        ASSERT_TRUE(connection.send("GET " + withToken(c.target) + " HTTP/1.1\r\n" + c.headers +
                                    "Connection: close\r\n\r\n"))
            << c.name;
        const auto answer = connection.readUntilClosed(5s);
        ASSERT_TRUE(answer) << c.name;
        EXPECT_TRUE(answer->starts_with(c.status)) << c.name << ": " << answer->substr(0, 40);
        if (c.status != "HTTP/1.1 200") {
            EXPECT_EQ(answer->find("test page"), std::string::npos) << c.name;
        }
    }
    // The refused upgrade must leave no connection behind.
    EXPECT_EQ(server->connectionCount(), 0u);
}

TEST_F(ShellServerTest, AuthorisedPageLoadServesThePageAndSetsTheCookie) {
    auto reply = get(port, withToken("/"));
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->status, 200);
    EXPECT_EQ(reply->body, TempWebRoot::page);
    EXPECT_EQ(reply->header("content-type"), "text/html; charset=utf-8");
    const auto cookie = reply->header("set-cookie");
    // The same name and value that the access table sends back as its cookie.
    EXPECT_NE(cookie.find("hvk_token_" + std::to_string(port) + "=" + server->token()), std::string::npos);
    // HttpOnly hides the token from scripts in the page, and SameSite=Strict keeps browsers from
    // sending it with requests that other sites start.
    EXPECT_NE(cookie.find("HttpOnly"), std::string::npos);
    EXPECT_NE(cookie.find("SameSite=Strict"), std::string::npos);
    const auto csp = reply->header("content-security-policy");
    EXPECT_NE(csp.find("connect-src ws://127.0.0.1:" + std::to_string(port) +
                       " ws://localhost:" + std::to_string(port)),
              std::string::npos)
        << csp;
    EXPECT_NE(csp.find("script-src 'self'"), std::string::npos) << csp;
    EXPECT_NE(csp.find("img-src 'self' data: blob:"), std::string::npos) << csp;
    EXPECT_EQ(csp.find("unsafe-eval"), std::string::npos) << csp;

    auto script = get(port, withToken("/app.js"));
    ASSERT_TRUE(script);
    // With nosniff set, browsers refuse to run a script that is served under a type that is not
    // JavaScript.
    EXPECT_EQ(script->header("content-type"), "text/javascript; charset=utf-8");
}

TEST_F(ShellServerTest, TraversalNeverServesAFileOutsideTheRoot) {
    // %2e is a dot, %2f a slash and %5c a backslash. "/style/..%2f..%2fsecret.css" decodes to
    // "/style/../../secret.css": the first step up reaches the root, the second leaves it. A check
    // made only before decoding would miss that.
    const char* targets[] = {
        "/../secret.txt",
        "/../secret.css",
        "/%2e%2e/secret.css",
        "/%2E%2E%2Fsecret.css",
        "/%2e%2e%2fsecret.txt",
        "/style/../../secret.css",
        "/style/..%2f..%2fsecret.css",
        "/link/secret.css",
        "/..%5csecret.css",
        "//secret.css",
        "/%2fsecret.css",
    };
    for (const auto* target : targets) {
        // The token is valid, so a refusal comes from the path and not from missing access.
        auto reply = get(port, withToken(target));
        ASSERT_TRUE(reply) << target;
        // The status depends on where a target is stopped, so each of the three will do; the
        // secret must be absent in every case.
        EXPECT_TRUE(reply->status == 403 || reply->status == 404 || reply->status == 400)
            << target << " -> " << reply->status;
        EXPECT_EQ(reply->body.find(TempWebRoot::secret), std::string::npos) << target;
    }
}

TEST_F(ShellServerTest, OnlyGetAndHeadAreAnswered) {
    auto head = httpRequest(port, http::verb::head, withToken("/"));
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_EQ(head->body, "");
    // HEAD announces the length that GET would send, though its body is empty.
    EXPECT_EQ(head->header("content-length"), std::to_string(std::string(TempWebRoot::page).size()));

    for (auto verb : {http::verb::post, http::verb::put, http::verb::delete_}) {
        auto reply = httpRequest(port, verb, withToken("/"));
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 405) << http::to_string(verb);
        // HTTP requires a 405 to name the methods that are allowed.
        EXPECT_EQ(reply->header("allow"), "GET, HEAD");
    }
}

TEST_F(ShellServerTest, GarbageRequestGetsBadRequestAndTheServerGoesOn) {
    {
        boost::asio::io_context ioc;
        tcp::socket socket(ioc);
        socket.connect({boost::asio::ip::address_v4::loopback(), port});
        // Control bytes cannot begin a method name. The blank line ends the head, so the server
        // has no reason to wait for more.
        const std::string garbage = "\x01\x02 NOT HTTP\r\n\r\n";
        boost::asio::write(socket, boost::asio::buffer(garbage));
        std::string answer;
        beast::error_code ec;
        std::array<char, 512> chunk{};
        // Reads until the server closes, which sets ec and ends the loop; if it kept the
        // connection open, this would block.
        for (std::size_t n; (n = socket.read_some(boost::asio::buffer(chunk), ec)) > 0 && !ec;)
            answer.append(chunk.data(), n);
        EXPECT_TRUE(answer.starts_with("HTTP/1.1 400")) << answer;
    }
    // A new connection shows that the bad request ended only its own.
    auto reply = get(port, withToken("/"));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
}

TEST_F(ShellServerTest, ListensOnLoopbackOnly) {
    // The kernel's table of listening sockets: local address in hex, 0100007F is 127.0.0.1.
    auto listeners = [](const char* table) {
        std::ifstream in(table);
        std::string line;
        std::vector<std::string> out;
        // Skips the line of column titles.
        std::getline(in, line);
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string slot, local, remote, state;
            fields >> slot >> local >> remote >> state;
            // 0A is the listening state. Connected sockets of the server have the same local port
            // and must not be counted.
            if (state == "0A")
                out.push_back(local);
        }
        return out;
    };
    char portHex[8];
    // The kernel prints ports as four upper-case hex digits, so 8080 becomes ":1F90". With the
    // closing null that is 6 of the 8 characters.
    std::snprintf(portHex, sizeof portHex, ":%04X", port);
    int found = 0;
    for (const auto& local : listeners("/proc/net/tcp")) {
        if (!local.ends_with(portHex))
            continue;
        ++found;
        // A socket bound to all interfaces would show 00000000 here and fail.
        EXPECT_EQ(local, std::string("0100007F") + portHex);
    }
    for (const auto& local : listeners("/proc/net/tcp6"))
        EXPECT_FALSE(local.ends_with(portHex)) << local;
    // Without this count the test would pass when no listener was found at all.
    EXPECT_EQ(found, 1);
    EXPECT_EQ(server->address(), "http://127.0.0.1:" + std::to_string(port) + "/?token=" + server->token());
}

TEST(ShellServer, RefusesAMissingWebRootAndABusyPort) {
    ShellServer missing({.webRoot = "/nonexistent/hvk-web-root"});
    // The missing root is reported by start(), not by the constructor.
    EXPECT_THROW(missing.start(), std::runtime_error);

    TempWebRoot web;
    ShellServer first({.webRoot = web.root()});
    first.start();
    // Asks for a port that first is already listening on, so the failure comes when second starts.
    ShellServer second({.webRoot = web.root(), .port = first.port()});
    EXPECT_THROW(second.start(), std::runtime_error);
    // Misuse of a running server throws logic_error, while trouble with the root or the port
    // throws runtime_error.
    EXPECT_THROW(first.start(), std::logic_error);
    EXPECT_THROW(first.setMessageHandler({}), std::logic_error);
    // The second server never got to run, yet it has a token, and one that differs from the
    // first's.
    EXPECT_NE(first.token(), second.token());
}

} // namespace
} // namespace hvk::test
