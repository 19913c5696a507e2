/*
 * Answers HTTP requests on one connection, one after another: run enters readRequest, then
 * readHead, onRead and write, which returns to readRequest while keep-alive holds. onRead decides
 * access before it looks at method or path, so a refused caller learns nothing of what exists. An
 * upgrade on "/ws" leaves this loop and takes the stream and slot along; the main page may detour
 * through awaitScreen and sendDocument. Pending handlers hold the session by shared_ptr while the
 * core has only a weak one, so it ends once no operation is outstanding.
 */
#include "HttpSession.h"

#include "RequestRules.h"
#include "WebSocketSession.h"
#include "shell/DebugLog.h"
#include "shell/ServedResources.h"

#include <boost/asio/post.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include <algorithm>
#include <chrono>
#include <exception>
#include <fstream>
#include <iterator>
#include <string_view>

namespace hvk::shell {

namespace beast = boost::beast;
namespace http = beast::http;
using Request = http::request<http::string_body>;
using Response = http::response<http::string_body>;

namespace {

constexpr std::size_t headerLimit = 16 * 1024;
constexpr std::size_t bodyLimit = 16 * 1024;
// Files are read whole into memory, so this bounds what one answer can take; a larger file ends as
// a 500.
constexpr std::uintmax_t fileLimit = 64 * 1024 * 1024;
constexpr std::size_t firstReadChunk = 4096;

std::string_view view(beast::string_view s) {
    return {s.data(), s.size()};
}

std::string contentSecurityPolicy(std::uint16_t port, const std::vector<std::string>& frameOrigins) {
    const auto p = std::to_string(port);
    std::string frames = "frame-src 'self'";
    for (const auto& origin : frameOrigins)
        frames += " " + origin;
    return "default-src 'none'; script-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' data: "
           "blob:; "
           "font-src 'self' data:; media-src 'self' blob:; connect-src ws://127.0.0.1:" +
           p + " ws://localhost:" + p +
           "; " + frames + "; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
}

Response makeResponse(const ServerCore& core, unsigned version, bool keepAlive, http::status status,
                      std::string_view contentType, std::string body, bool headOnly = false) {
    Response res{status, version};
    res.set(http::field::server, "hvk");
    res.set(http::field::cache_control, "no-store");
    res.set("X-Content-Type-Options", "nosniff");
    res.set("Referrer-Policy", "no-referrer");
    res.set("Content-Security-Policy", contentSecurityPolicy(core.port, core.options.frameOrigins));
    res.set(http::field::content_type, beast::string_view(contentType.data(), contentType.size()));
    res.keep_alive(keepAlive);
    // A HEAD answer states the length the body would have but carries none; prepare_payload would
    // count the empty body and announce 0.
    if (headOnly) {
        res.content_length(body.size());
    } else {
        res.body() = std::move(body);
        res.prepare_payload();
    }
    return res;
}

Response plain(const ServerCore& core, const Request& req, http::status status) {
    return makeResponse(core, req.version(), req.keep_alive(), status, "text/plain; charset=utf-8",
                        std::string(http::obsolete_reason(status)) + "\n");
}

// The refusal names the failed check for the debug log only; the client sees a bare 403. byQuery
// tells onRead to hand out the cookie.
struct Access {
    bool allowed = false;
    bool byQuery = false;
    std::string_view refusal;
};

// Host first so that a page of another site resolved to loopback learns nothing; then Origin;
// then the token, which a WebSocket must carry in its URL.
Access checkAccess(const ServerCore& core, const Request& req, std::string_view query, bool websocket) {
    if (!isAllowedHost(view(req[http::field::host]), core.port))
        return {false, false, "host"};
    // Browsers leave Origin out of ordinary navigations, so a missing one passes and the token
    // decides; one that is present must match.
    if (req.find(http::field::origin) != req.end() &&
        !isAllowedOrigin(view(req[http::field::origin]), core.port))
        return {false, false, "origin"};
    // The query comes before the cookie, so a request with both counts as byQuery and has its
    // cookie set again. A wrong query token is not final: a plain request may still pass by its
    // cookie.
    if (auto token = queryValue(query, "token"); token && tokensEqual(*token, core.token))
        return {true, true, {}};
    if (!websocket) {
        auto cookie = cookieValue(view(req[http::field::cookie]), tokenCookieName(core.port));
        if (cookie && tokensEqual(*cookie, core.token))
            return {true, false, {}};
    }
    return {false, false, "token"};
}

std::optional<std::string> readFile(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > fileLimit)
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string content(static_cast<std::size_t>(size), '\0');
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    // A file that shrank after its size was taken gives fewer bytes and fails here, rather than
    // going out padded with zeros. One that grew is cut at the first size.
    if (in.gcount() != static_cast<std::streamsize>(content.size()))
        return std::nullopt;
    return content;
}

// A name for Content-Disposition: the plain form keeps printable ASCII but for quotes and
// backslashes; the UTF-8 form carries the whole name percent-encoded.
std::string contentDisposition(const std::string& name) {
    std::string plainName;
    std::string encoded;
    constexpr char hex[] = "0123456789ABCDEF";
    // Unsigned, so that bytes from 0x80 up stay positive for the comparisons and the hex index.
    // The two UTF-8 bytes C3 A9 become "__" in the plain form and "%C3%A9" in the encoded one.
    for (unsigned char c : name) {
        plainName += (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') ? static_cast<char>(c) : '_';
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.' ||
            c == '-' || c == '_') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 0x0f];
        }
    }
    return "attachment; filename=\"" + plainName + "\"; filename*=UTF-8''" + encoded;
}

// The bytes are copied even for HEAD, because makeResponse takes the length from the string.
Response servedResponse(const ServerCore& core, const Request& req, const ServedResource& resource,
                        bool head) {
    auto res = makeResponse(core, req.version(), req.keep_alive(), http::status::ok, resource.contentType,
                            std::string(resource.bytes.begin(), resource.bytes.end()), head);
    if (resource.downloadName)
        res.set(http::field::content_disposition, contentDisposition(*resource.downloadName));
    return res;
}

// The document with the screen's markup in its head and display; as it was when either place is
// missing, so that a page never takes a screen it does not show.
std::optional<std::string> withScreen(const std::string& page, const ShellServer::DocumentScreen& screen) {
    const auto headEnd = page.find("</head>");
    // Searching from the end of the head keeps a match inside the head, say in a script, from
    // being taken for the element.
    const auto display = page.find("id=\"display\"", headEnd == std::string::npos ? 0 : headEnd);
    const auto tagEnd = display == std::string::npos ? display : page.find('>', display);
    // The element must be empty: its tag's '>' has to be followed at once by "</", as in <div
    // id="display"></div>. The npos tests come first, since npos + 1 would wrap to 0 and compare
    // the start of the page.
    if (headEnd == std::string::npos || tagEnd == std::string::npos || page.compare(tagEnd + 1, 2, "</") != 0)
        return std::nullopt;
    std::string out;
    out.reserve(page.size() + screen.head.size() + screen.display.size());
    out.append(page, 0, headEnd).append(screen.head);
    out.append(page, headEnd, tagEnd + 1 - headEnd).append(screen.display);
    out.append(page, tagEnd + 1);
    return out;
}

} // namespace

// The session is not registered here: weak_from_this is empty until a shared_ptr owns the object,
// so that step belongs to run.
HttpSession::HttpSession(ServerCore& core, boost::asio::ip::tcp::socket socket, ConnectionSlot slot)
    : core_(core)
    , slot_(std::move(slot))
    , key_(core.nextHttpKey++)
    , stream_(std::move(socket))
    , documentWait_(stream_.get_executor()) {}

HttpSession::~HttpSession() {
    core_.httpSessions.erase(key_);
}

void HttpSession::run() {
    core_.httpSessions.emplace(key_, weak_from_this());
    readRequest();
}

// Cancelling the wait releases the reference its handler holds. Closing aborts pending reads and
// writes, whose handlers come back here with an error, so a second call must do no harm; the
// socket's own error is ignored for that reason.
void HttpSession::shutdown() {
    documentWait_.cancel();
    beast::error_code ec;
    stream_.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ec);
    stream_.close();
}

void HttpSession::giveWay() {
    waiting_ = false;
    // The slot goes now rather than with the destructor, which has to wait until the aborted
    // read's handler has let go of the session.
    slot_ = ConnectionSlot();
    shutdown();
}

void HttpSession::readRequest() {
    if (core_.stopping)
        return shutdown();
    // A parser serves one message, so each request gets a new one. The buffer is kept, as it may
    // already hold the start of the next request.
    parser_.emplace();
    parser_->header_limit(headerLimit);
    parser_->body_limit(bodyLimit);
    waiting_ = true;
    waitingSince_ = std::chrono::steady_clock::now();
    if (buffer_.size() != 0) // a pipelined request has begun already
        return readHead();
    // An idle connection (new or kept alive) has the request time to start its next request.
    stream_.expires_after(core_.options.requestTimeout);
    // The first bytes are awaited outside the parser, so that the time for the head starts when a
    // request begins and not while the connection idles.
    stream_.async_read_some(buffer_.prepare(firstReadChunk),
                            [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                                if (ec) // gone, timed out or given way before a request began
                                    return self->shutdown();
                                self->buffer_.commit(n);
                                self->readHead();
                            });
}

void HttpSession::readHead() {
    // The whole head within its own time, however it is dripped; then the body and the answer
    // within the request time.
    stream_.expires_after(std::min(core_.options.requestHeadTimeout, core_.options.requestTimeout));
    http::async_read_header(stream_, buffer_, *parser_,
                            [self = shared_from_this()](beast::error_code ec, std::size_t) {
                                if (ec)
                                    return self->onRead(ec);
                                // With the head complete the session can no longer be asked to
                                // give way. The second read continues with the same parser, so the
                                // head is not parsed again.
                                self->waiting_ = false;
                                self->stream_.expires_after(self->core_.options.requestTimeout);
                                http::async_read(self->stream_, self->buffer_, *self->parser_,
                                                 [self](beast::error_code ec2, std::size_t) { self->onRead(ec2); });
                            });
}

void HttpSession::onRead(beast::error_code ec) {
    waiting_ = false;
    // The peer closed between requests, ran out of time or the socket was closed here: nobody is
    // left to answer.
    if (ec == http::error::end_of_stream || ec == beast::error::timeout ||
        ec == boost::asio::error::operation_aborted)
        return shutdown();
    if (ec) {
        debugLog("http: unreadable request (" + ec.message() + ")");
        // No request was parsed, yet plain takes version and keep-alive from one, so a minimal
        // HTTP/1.1 request fills in. The connection closes afterwards, because where the next
        // request would start is unknown.
        Request bad{http::verb::get, "/", 11};
        bad.keep_alive(false);
        return write(plain(core_, bad, http::status::bad_request));
    }
    Request req = parser_->release();
    // Two Host headers could pass the check on one while something else reads the other.
    if (req.count(http::field::host) > 1) {
        debugLog("http: refused a request with more than one Host header");
        req.keep_alive(false);
        return write(plain(core_, req, http::status::bad_request));
    }
    const auto target = splitTarget(view(req.target()));
    if (!target)
        return write(plain(core_, req, http::status::bad_request));

    // Settled before the access check, which does not accept the cookie for an upgrade.
    const bool upgrade = beast::websocket::is_upgrade(req);
    const auto access = checkAccess(core_, req, target->query, upgrade);
    if (!access.allowed) {
        debugLog("http: refused a request (" + std::string(access.refusal) + ")");
        return write(plain(core_, req, http::status::forbidden));
    }

    if (upgrade) {
        if (target->path != "/ws")
            return write(plain(core_, req, http::status::not_found));
        // The stream's timer was set for an HTTP request and would otherwise cut off the
        // long-lived socket.
        stream_.expires_never();
        // After the moves this session has neither stream nor slot and starts nothing more, so it
        // is destroyed when the current handler lets go, and its key leaves the core's map.
        std::make_shared<WebSocketSession>(core_, std::move(stream_), std::move(slot_))->run(std::move(req));
        return;
    }

    const bool head = req.method() == http::verb::head;
    if (req.method() != http::verb::get && !head) {
        auto res = plain(core_, req, http::status::method_not_allowed);
        res.set(http::field::allow, "GET, HEAD");
        return write(std::move(res));
    }

    // Tried before the files, so a file whose path begins with this prefix is not reached.
    if (target->path.substr(0, ServedResources::pathPrefix.size()) == ServedResources::pathPrefix) {
        auto* registry =
            core_.options.servedResources ? core_.options.servedResources : &ServedResources::shared();
        auto resource = registry->find(target->path);
        if (!resource)
            return write(plain(core_, req, http::status::not_found));
        return write(servedResponse(core_, req, *resource, head));
    }

    const auto found = core_.files.lookup(target->path);
    if (found.status == FileLookup::Status::forbidden)
        return write(plain(core_, req, http::status::forbidden));
    if (found.status == FileLookup::Status::notFound)
        return write(plain(core_, req, http::status::not_found));
    auto content = readFile(found.file);
    // The lookup found the file but it could not be read whole: it is too large, has gone or came
    // up short.
    if (!content)
        return write(plain(core_, req, http::status::internal_server_error));

    auto res = makeResponse(core_, req.version(), req.keep_alive(), http::status::ok, found.contentType,
                            std::move(*content), head);
    // The web-login sheet's callback page is the one page the device page itself may frame.
    if (target->path == "/oauth/callback.html") {
        auto policy = contentSecurityPolicy(core_.port, core_.options.frameOrigins);
        // Setting the header again replaces the policy from makeResponse. If this text were
        // missing from the policy, find would give npos and replace would throw.
        const std::string_view none = "frame-ancestors 'none'";
        policy.replace(policy.find(none), none.size(), "frame-ancestors 'self'");
        res.set("Content-Security-Policy", policy);
    }
    // Later requests can then do without the token in their URL. Browsers share cookies between
    // ports of a host, hence a name made from the port.
    if (access.byQuery)
        res.set(http::field::set_cookie,
                tokenCookieName(core_.port) + "=" + core_.token + "; Path=/; HttpOnly; SameSite=Strict");
    // A HEAD answer has no body to put a screen into, so it goes straight out.
    if (core_.onDocument && !head && (target->path == "/" || target->path == "/index.html"))
        return awaitScreen(std::move(res), acceptedLanguages(view(req[http::field::accept_language])));
    write(std::move(res));
}

// Parks the finished response and asks onDocument for a screen. The number ties a reply to its
// document: one made for request 1 is dropped once request 2 is waiting.
void HttpSession::awaitScreen(Response response, std::vector<std::string> languages) {
    const auto request = ++documentRequest_;
    document_ = std::make_shared<Response>(std::move(response));
    // The document waits for the main queue as long as it takes, as the socket's first screen
    // would: a busy machine is no reason to send another page. The wait only keeps the session
    // until the answer comes or the connection goes (both cancel it).
    documentWait_.expires_at(boost::asio::steady_timer::time_point::max());
    documentWait_.async_wait([self = shared_from_this()](beast::error_code) {});
    // Held weakly: the wait above keeps the session, and a reply that comes after it has gone
    // finds nothing to answer.
    auto reply = [weak = weak_from_this(), executor = stream_.get_executor(),
                  request](std::optional<ShellServer::DocumentScreen> screen) {
        // Posting brings the answer to the stream's executor whichever thread replies, and keeps
        // sendDocument from running inside onDocument.
        boost::asio::post(executor, [weak, request, screen = std::move(screen)]() mutable {
            if (auto self = weak.lock())
                self->sendDocument(request, std::move(screen));
        });
    };
    try {
        core_.onDocument(std::move(languages), std::move(reply));
    } catch (const std::exception& error) {
        // The page still goes out, without a screen. Should the reply have been called before the
        // throw, its posted answer finds document_ empty and does nothing.
        debugLog(std::string("http: the document's screen failed: ") + error.what());
        sendDocument(request, std::nullopt);
    }
}

void HttpSession::sendDocument(std::uint64_t request, std::optional<ShellServer::DocumentScreen> screen) {
    if (request != documentRequest_ || !document_)
        return; // answered already
    // The move leaves document_ null, which is what makes a second answer for the same request
    // return above.
    auto res = std::move(document_);
    documentWait_.cancel();
    if (screen) {
        if (auto page = withScreen(res->body(), *screen)) {
            res->body() = std::move(*page);
            // The screen made the body longer, so Content-Length has to be computed again.
            res->prepare_payload();
        } else {
            debugLog("http: the document has no place for the screen; it goes without it");
        }
    }
    write(std::move(*res));
}

// async_write refers to the message until it completes, so the handler shares ownership of it.
// Reading resumes only after the whole answer is out, which keeps pipelined answers in order.
void HttpSession::write(Response response) {
    auto res = std::make_shared<Response>(std::move(response));
    http::async_write(stream_, *res, [self = shared_from_this(), res](beast::error_code ec, std::size_t) {
        if (ec || !res->keep_alive())
            return self->shutdown();
        self->readRequest();
    });
}

} // namespace hvk::shell
