// The browser host with a real server on loopback and a WebSocket client standing in for the page.
// The test thread is the main thread: it pumps the main queue while a client read is waiting.
#include "ShellTestClient.h"
#include "TempWebRoot.h"
#include "shell/BrowserHost.h"

#include "dispatch/MainQueue.h"
#include "foundation/Base64.h"
#include "ui/Appearance.h"
#include "ui/DynamicType.h"
#include "ui/RichText.h"
#include "ui/Views.h"
#include "json/JSONDecoder.h"
#include "json/JSONValue.h"

#include <gtest/gtest.h>

#include <cctype>
#include <future>
#include <map>
#include <thread>

namespace hvk::test {
namespace {

// Letters only, upper-cased; anything else is refused.
std::optional<TextEditResult> lettersOnly(const std::string& old, const TextEdit& edit) {
    // One bad character refuses the whole edit: "a1" gives nullopt, not "A". An empty replacement
    // passes the loop, so deletions are accepted.
    std::string replacement;
    for (char c : edit.replacement) {
        // isalpha is undefined for negative values, which bytes outside ASCII become where char is
        // signed; hence the cast.
        if (!std::isalpha(static_cast<unsigned char>(c)))
            return std::nullopt;
        replacement += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return applyEdit(old, TextEdit{edit.start, edit.end, replacement, edit.pasted});
}

// The one screen all these tests use. A tap adds 1 and a refresh adds 10, so the count tells which
// action ran; the other texts mirror the environment, so a change of appearance or text size can
// be read from the markup.
struct CounterScreen {
    // Shared with the fixture: the tap handler writes its thread's id here and the test reads it.
    std::shared_ptr<std::thread::id> tapThread;
    AnyView body(ViewContext& cx) const {
        auto& count = cx.state<int>(0);
        auto& code = cx.state<std::string>("");
        const bool dark = cx.environment(ColorSchemeKey{}) == ColorScheme::dark;
        // A local copy lets the button's closure own the pointer instead of capturing this view by
        // address.
        auto thread = tapThread;
        return VStack({
            Text("Count: " + std::to_string(*count)),
            Button("Add",
                   [count, thread] {
                       *thread = std::this_thread::get_id();
                       count.set(*count + 1);
                   })
                .accessibilityIdentifier("add"),
            TextField("Code", code.binding(), {.onEdit = lettersOnly}).accessibilityIdentifier("code"),
            Text(dark ? "Scheme: dark" : "Scheme: light"),
            ScrollView({Text("Scrolled")})
                .refreshable([count] { count.set(*count + 10); })
                .accessibilityIdentifier("scroller"),
            Text(std::string("Text size: ") + name(cx.environment(DynamicTypeSizeKey{}))),
            Text(AttributedText().plain("See ").link("help", "https://bank.example/help"))
                .accessibilityIdentifier("help"),
        });
    }
};

// Searches depth first, the element itself before its children, backgrounds and overlays. The
// result points into the given tree and is valid no longer than that tree.
const Element* findIdentifier(const Element& e, const std::string& identifier) {
    if (e.accessibilityIdentifier == identifier)
        return &e;
    for (const auto* list : {&e.children, &e.backgrounds, &e.overlays})
        for (const auto& child : *list)
            if (auto* found = findIdentifier(child, identifier))
                return found;
    return nullptr;
}

JSONValue parse(const std::string& text) {
    return JSONDecoder().decode<JSONValue>(text);
}
// Flattens a value to text so that tests can compare it in one line: the number 1 gives "1", true
// gives "true". A missing key or an array gives a marker instead of a null pointer, so a failed
// comparison prints what was found.
std::string field(const JSONValue& message, const char* key) {
    auto* v = message[key];
    if (!v)
        return "<missing>";
    if (auto* s = v->stringValue())
        return *s;
    if (auto* n = v->numberText())
        return *n;
    if (auto b = v->boolValue())
        return *b ? "true" : "false";
    return "<other>";
}

// Gives each test its own web root and, once start() has run, its own host on a port of the
// system's or the options' choosing.
class BrowserHostTest : public ::testing::Test {
protected:
    // The web root in the options is overwritten. Tests that must register a callback before the
    // host starts build the host themselves, and then the three ids below stay empty.
    void start(BrowserHostOptions options = {}) {
        options.webRoot = web.root();
        host = std::make_unique<BrowserHost>(CounterScreen{tapThread}, MainQueue::scheduler(), options);
        host->start();
        // The ids are looked up rather than written out, because the messages name elements by the
        // id the host gave them.
        addId = idOf("add");
        codeId = idOf("code");
        scrollerId = idOf("scroller");
    }
    void TearDown() override {
        // The host is stopped first, so that no page can add work; then the shared queue is
        // emptied, so that closures left by this test run while the fixture still exists and not
        // inside the next test.
        if (host)
            host->stop();
        MainQueue::shared().runUntilIdle();
    }

    std::string idOf(const std::string& identifier) {
        auto* e = findIdentifier(host->viewHost().tree(), identifier);
        // EXPECT lets the function go on and return an empty id, so the test fails here with the
        // identifier's name instead of crashing on a null pointer.
        EXPECT_NE(e, nullptr) << identifier;
        return e ? e->id : std::string();
    }

    std::unique_ptr<WsClient> connect() {
        auto client = std::make_unique<WsClient>();
        // 101 is the HTTP status for a completed switch to the WebSocket protocol; a refused token
        // or path would show as another status.
        EXPECT_EQ(client->connect(host->port(), "/ws?token=" + host->token()), 101);
        return client;
    }

    // The next message, pumping the main queue meanwhile.
    std::optional<std::string> read(WsClient& client, std::chrono::milliseconds limit = 5s) {
        // The blocking read runs on a helper thread because its answer may depend on work in the
        // main queue, which this thread has to pump. The closure's references stay good, as the
        // loop below ends after the read has.
        auto next = std::async(std::launch::async, [&] { return client.read(limit); });
        while (next.wait_for(0s) != std::future_status::ready)
            MainQueue::shared().runFor(1ms);
        // Empty when nothing came within the limit; tests use a short limit to show that the host
        // stays silent.
        return next.get();
    }
    // The next message of `type`, skipping others (renders between edit results, say).
    JSONValue readType(WsClient& client, const std::string& type) {
        // The bound turns a host that keeps sending other messages into a failure instead of a
        // hang.
        for (int i = 0; i < 50; ++i) {
            auto text = read(client);
            if (!text) {
                // The ASSERT macros return without a value and so do not fit here; the failure is
                // recorded and an empty value returned.
                ADD_FAILURE() << "no " << type << " message";
                return {};
            }
            auto message = parse(*text);
            if (field(message, "t") == type)
                return message;
        }
        ADD_FAILURE() << "no " << type << " message among 50";
        return {};
    }
    // The next screen update, whole ("render") or as changed elements ("patch"): its markup.
    std::string readFrame(WsClient& client, std::string* type = nullptr) {
        for (int i = 0; i < 50; ++i) {
            auto text = read(client);
            if (!text) {
                ADD_FAILURE() << "no render or patch";
                return {};
            }
            auto message = parse(*text);
            auto t = field(message, "t");
            // Also set for messages that are skipped; when a frame is returned it holds "render"
            // or "patch".
            if (type)
                *type = t;
            if (t == "render")
                return field(message, "html");
            if (t == "patch") {
                // The markup of all operations is joined, so a caller can search one string for
                // either kind of frame.
                std::string html;
                if (auto* ops = message["ops"]; ops && ops->arrayValue())
                    for (const auto& op : *ops->arrayValue())
                        html += field(op, "html");
                return html;
            }
        }
        ADD_FAILURE() << "no render or patch among 50 messages";
        return {};
    }
    // Reads updates until one shows `text`; fails on one that shows none of `allowed`.
    void readRenderShowing(WsClient& client, const std::string& text, std::vector<std::string> allowed = {}) {
        // The wanted text joins the allowed ones; with no others given, the first frame must
        // already show it.
        allowed.push_back(text);
        for (int i = 0; i < 50; ++i) {
            auto html = readFrame(client);
            if (html.find(text) != std::string::npos)
                return;
            bool expected = false;
            for (auto& a : allowed)
                expected = expected || html.find(a) != std::string::npos;
            // A screen with none of the texts is a wrong state, not a delay, so it fails at once.
            // The assertion leaves this helper, while the calling test goes on.
            ASSERT_TRUE(expected) << "unexpected screen: " << html;
        }
        FAIL() << "no render shows " << text;
    }
    // Waits for the first screen too, so it suits pages that connect while the count is still 0.
    // Other messages arriving before that screen are read and lost.
    void hello(WsClient& client) {
        ASSERT_TRUE(client.write(R"({"t":"hello","width":390,"height":844,"appearance":"light"})"));
        readRenderShowing(client, "Count: 0");
    }
    void send(WsClient& client, const std::string& text) { ASSERT_TRUE(client.write(text)); }
    // Needs the id that start() looks up.
    std::string tap() { return R"({"t":"tap","id":")" + addId + R"("})"; }

    // By default bounded only against a hang: a busy machine answers late, not never.
    bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 120s) {
        // A steady clock is not moved by changes of the system time.
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < deadline)
            MainQueue::shared().runFor(1ms);
        // Asked once more, so that a condition met during the last pump still counts as success.
        return done();
    }

    // Declared before the host and therefore destroyed after it: the folder outlives the server
    // that reads from it.
    TempWebRoot web;
    std::shared_ptr<std::thread::id> tapThread = std::make_shared<std::thread::id>();
    std::unique_ptr<BrowserHost> host;
    std::string addId, codeId, scrollerId;
};

// Follows one tap all the way: message in, handler on the main queue, and a patch back that builds
// on the frame before.
TEST_F(BrowserHostTest, HelloGetsTheScreenAndATapRendersAgainFromTheMainQueue) {
    start();
    auto page = connect();
    // Sent by hand instead of through hello(), because the revision of the first render is needed
    // below.
    send(*page, R"({"t":"hello"})");
    auto first = readType(*page, "render");
    EXPECT_NE(field(first, "html").find("Count: 0"), std::string::npos);
    EXPECT_NE(field(first, "html").find("data-hvk-id=\"" + addId + "\""), std::string::npos);

    send(*page, tap());
    // Takes the very next message, so an extra one between the render and the patch would fail the
    // test.
    auto second = parse(*read(*page));
    ASSERT_EQ(field(second, "t"), "patch") << "one changed text is sent as itself";
    // A patch names the revision it applies to. It must be the one the page holds, or the page
    // could not use it, and the new revision must be higher.
    EXPECT_EQ(std::stoll(field(second, "base")), std::stoll(field(first, "rev")));
    EXPECT_GT(std::stoll(field(second, "rev")), std::stoll(field(first, "rev")));
    ASSERT_TRUE(second["ops"] && second["ops"]->arrayValue());
    std::string html;
    for (const auto& op : *second["ops"]->arrayValue())
        html += field(op, "html");
    EXPECT_NE(html.find("Count: 1"), std::string::npos);
    // The add button keeps its content when the count changes, so its id must be missing from the
    // patch.
    EXPECT_EQ(html.find("data-hvk-id=\"" + addId + "\""), std::string::npos) << "the button did not change";
    // read() pumps the queue on this thread, so equal ids rule out the network thread and the
    // helper that reads.
    EXPECT_EQ(*tapThread, std::this_thread::get_id()) << "the handler ran off the main queue";
}

// Whether a page gets a patch or the whole screen depends on what that page has already received,
// not on what others have.
TEST_F(BrowserHostTest, APageThatMissedAFrameOrJustCameGetsTheWholeScreen) {
    start();
    auto a = connect();
    hello(*a);
    send(*a, tap());
    std::string type;
    readFrame(*a, &type);
    EXPECT_EQ(type, "patch");

    // A page that connects now gets the whole screen; the first one goes on with patches.
    auto b = connect();
    send(*b, R"({"t":"hello"})");
    auto whole = readType(*b, "render");
    // The count is 1 because the first page tapped before this one came.
    EXPECT_NE(field(whole, "html").find("Count: 1"), std::string::npos);
    send(*a, tap());
    // One tap by the first page reaches both; the second has its whole screen by now, so it too
    // can go on with a patch.
    EXPECT_NE(readFrame(*a, &type).find("Count: 2"), std::string::npos);
    EXPECT_EQ(type, "patch");
    EXPECT_NE(readFrame(*b, &type).find("Count: 2"), std::string::npos);
    EXPECT_EQ(type, "patch");

    // One that asks for it again (it could not apply a patch) gets it whole, at the same revision.
    send(*a, R"({"t":"resync"})");
    auto again = readType(*a, "render");
    EXPECT_NE(field(again, "html").find("Count: 2"), std::string::npos);
    // The request is answered once: 200 ms of silence show that no further frame follows.
    EXPECT_EQ(read(*a, 200ms), std::nullopt);
}

// The app can choose its language in the callback only if that runs before the screen is built, so
// the order is tested as well as the list.
TEST_F(BrowserHostTest, HelloHandsOverThePagesPlainLanguageTagsBeforeItsFirstFrame) {
    BrowserHostOptions options;
    options.webRoot = web.root();
    // Built by hand because the callback has to be in place before the host starts.
    host = std::make_unique<BrowserHost>(CounterScreen{tapThread}, MainQueue::scheduler(), options);
    std::vector<std::string> languages;
    std::optional<std::size_t> rendersAtHello;
    host->onHello([&](const std::vector<std::string>& tags) {
        languages = tags;
        // The count is taken inside the callback; read after the exchange it would no longer show
        // which came first.
        rendersAtHello = host->viewHost().renderCount();
    });
    host->start();
    auto page = connect();
    // Four of the six entries test the filter: the number, the text with markup and the empty
    // string are left out, while "fr_CH" is kept with its underscore.
    send(*page, R"({"t":"hello","languages":["de-CH","en",42,"x\"><b>","","fr_CH"]})");
    readType(*page, "render");
    EXPECT_EQ(languages, (std::vector<std::string>{"de-CH", "en", "fr_CH"}));
    EXPECT_EQ(rendersAtHello, 0u) << "the page's screen was built before the app heard of the page";
    // Shows that the zero above is due to the order and not to a counter that stands still.
    EXPECT_GT(host->viewHost().renderCount(), 0u);
}

// The document a browser loads, answered while the main queue runs.
std::optional<HttpReply> loadDocument(BrowserHost& host, std::map<std::string, std::string> headers = {}) {
    // The request blocks until the host answers, and the answer may need the main queue, so it
    // runs on a helper thread while this one pumps.
    auto reply = std::async(std::launch::async,
                            [&] { return get(host.port(), "/?token=" + host.token(), std::move(headers)); });
    while (reply.wait_for(0s) != std::future_status::ready)
        MainQueue::shared().runFor(1ms);
    return reply.get();
}

// A small page with the empty display element into which the host can put the screen.
constexpr const char* pageWithDisplay =
    "<!doctype html><html><head><title>t</title></head><body><div id=\"display\"></div></body></html>";

// What the document carries of the screen: the render message without its markup, and the markup
// in the display; none when it carries no screen.
std::optional<std::pair<JSONValue, std::string>> documentScreen(const std::string& body) {
    const std::string open = "<script type=\"application/json\" id=\"first-screen\">";
    const auto data = body.find(open);
    const auto display = body.find("<div id=\"display\">");
    // Both parts must be there; a document with just one of them counts as carrying no screen.
    if (data == std::string::npos || display == std::string::npos)
        return std::nullopt;
    const auto start = data + open.size();
    const auto markup = display + std::string("<div id=\"display\">").size();
    // The JSON ends at the first closing script tag after its start. The markup may hold div
    // elements of its own, so its end is searched from the back of the document.
    return std::pair{parse(body.substr(start, body.find("</script>", start) - start)),
                     body.substr(markup, body.rfind("</div></body>") - markup)};
}

// Covers three loads: without languages, with them, and from a page that has no display. The first
// and the last must come back exactly as the file has them.
TEST_F(BrowserHostTest, TheDocumentComesWithTheScreenInThePagesLanguages) {
    web.write("index.html", pageWithDisplay);
    BrowserHostOptions options;
    options.webRoot = web.root();
    host = std::make_unique<BrowserHost>(CounterScreen{tapThread}, MainQueue::scheduler(), options);
    // One list for each call, so that the number of calls is checked along with the tags.
    std::vector<std::vector<std::string>> heard;
    std::optional<std::size_t> rendersAtFirst;
    host->onHello([&](const std::vector<std::string>& tags) {
        heard.push_back(tags);
        // Keeps the count of the first call, which is the one that must precede any drawing.
        if (!rendersAtFirst)
            rendersAtFirst = host->viewHost().renderCount();
    });
    host->start();

    // Without the browser's languages, before any page has said hello: the app's language is not
    // settled, so no screen is drawn for it.
    auto plain = loadDocument(*host);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->status, 200);
    // The body equals the file, so nothing was inserted.
    EXPECT_EQ(plain->body, pageWithDisplay);
    EXPECT_TRUE(heard.empty());

    auto loaded = loadDocument(*host, {{"Accept-Language", "fr;q=0.5, de-CH, en;q=0.8, *;q=0.1, x\"y"}});
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->status, 200);
    ASSERT_EQ(heard.size(), 1u);
    // Ordered by weight, not by position: de-CH has no q and counts as 1, then en with 0.8 and fr
    // with 0.5. The wildcard and the malformed last entry are left out.
    EXPECT_EQ(heard[0], (std::vector<std::string>{"de-CH", "en", "fr"}));
    EXPECT_EQ(rendersAtFirst, 0u) << "the screen was drawn before the app heard the page's languages";
    auto screen = documentScreen(loaded->body);
    ASSERT_TRUE(screen) << loaded->body;
    const auto& [message, markup] = *screen;
    EXPECT_EQ(field(message, "t"), "render");
    // A null pointer here means that the key is absent, not that its text is empty.
    EXPECT_EQ(message["html"], nullptr) << "the markup is in the display, not twice";
    EXPECT_NE(markup.find("Count: 0"), std::string::npos) << markup;
    EXPECT_NE(markup.find("data-hvk-id=\"" + idOf("add") + "\""), std::string::npos);
    // Checked with ASSERT because the next lines follow these pointers.
    ASSERT_TRUE(message["styles"] && (*message["styles"])["rules"]);
    const auto& rules = *(*message["styles"])["rules"]->arrayValue();
    ASSERT_FALSE(rules.empty());
    // The rules as the page writes them, so the screen shows as it will once the scripts run.
    EXPECT_NE(loaded->body.find("<style id=\"first-screen-styles\">._0:is(._0,#hvk#hvk#hvk#hvk#hvk#hvk#hvk#hvk){" +
                                *rules[0].stringValue() + "}"),
              std::string::npos)
        << loaded->body;

    // A document without a display to fill goes as it is.
    web.write("index.html", "<!doctype html><title>no display</title>");
    // The host has been running since before the file was replaced, so the new text also shows
    // that the document is not kept from the first load.
    auto bare = loadDocument(*host, {{"Accept-Language", "de-CH"}});
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->body, "<!doctype html><title>no display</title>");
}

// A page opened from a document already shows a screen and names its revision in the hello. The
// three cases differ in how many changes came between: none needs no frame, one can be patched,
// two bring the whole screen.
TEST_F(BrowserHostTest, AFirstHelloThatNamesTheDocumentsScreenGetsOnlyWhatChangedSince) {
    web.write("index.html", pageWithDisplay);
    start();
    struct Case {
        int tapsSinceDocument;
        const char* expected; // the frame the hello gets: none, "patch" or "render"
    };
    // Carried across the cases, since they share one host. The count goes to 1 in the first, to 2
    // and 3 in the second, and to 4, 5 and 6 in the third; the last of each is the new page's own
    // tap.
    int count = 0;
    for (const auto& c : {Case{0, "none"}, Case{1, "patch"}, Case{2, "render"}}) {
        SCOPED_TRACE(c.tapsSinceDocument);
        auto loaded = loadDocument(*host, {{"Accept-Language", "en"}});
        ASSERT_TRUE(loaded);
        auto screen = documentScreen(loaded->body);
        ASSERT_TRUE(screen);
        // The revision drawn into the document, which the new page will claim to show.
        const auto shown = std::stoll(field(screen->first, "rev"));
        // A second page that makes the changes, because the page under test must not be connected
        // while they happen.
        auto watcher = connect();
        send(*watcher, R"({"t":"hello"})");
        readFrame(*watcher);
        for (int i = 0; i < c.tapsSinceDocument; ++i) {
            send(*watcher, tap());
            // Waiting for the frame makes sure that the change has been rendered before the next
            // tap or the hello follows; otherwise two taps could share one render.
            readFrame(*watcher);
            ++count;
        }
        auto page = connect();
        send(*page, R"({"t":"hello","shows":)" + std::to_string(shown) + "}");
        // In the case without changes nothing is read here. A frame sent by mistake would be taken
        // for the tap's patch below and fail there.
        if (std::string(c.expected) != "none") {
            auto frame = parse(*read(*page));
            EXPECT_EQ(field(frame, "t"), c.expected);
            if (field(frame, "t") == "patch")
                EXPECT_EQ(std::stoll(field(frame, "base")), shown);
        }
        // The screens that follow come as patches; with nothing between, the first one follows
        // the document's screen.
        send(*page, tap());
        // Again the very next message, so that a superfluous frame is not skipped.
        auto next = parse(*read(*page));
        EXPECT_EQ(field(next, "t"), "patch");
        EXPECT_NE(field(next, "ops").size(), 0u);
        std::string html;
        if (auto* ops = next["ops"]; ops && ops->arrayValue())
            for (const auto& op : *ops->arrayValue())
                html += field(op, "html");
        // The increment accounts for the tap that the new page has just sent.
        EXPECT_NE(html.find("Count: " + std::to_string(++count)), std::string::npos) << html;
        // The tap's patch builds directly on the document's revision, so no frame lay between.
        if (std::string(c.expected) == "none")
            EXPECT_EQ(std::stoll(field(next, "base")), shown) << "the page got a frame it had";
        // The tap reaches the watcher too.
        readFrame(*watcher);
    }
}

// However often the state changes within a turn, a page must get a single frame that shows the
// last state.
TEST_F(BrowserHostTest, EveryPageGetsOneRenderPerTurnHoweverManyChanges) {
    start();
    auto a = connect();
    auto b = connect();
    hello(*a);
    hello(*b);
    // Three changes and two explicit renders in one turn of the main queue.
    auto handlers = host->viewHost().handlers(addId);
    // The handlers are called directly on this thread and not through a page. Nothing pumps the
    // queue between the calls, so they all fall into one turn.
    ASSERT_TRUE(handlers);
    for (int i = 0; i < 3; ++i)
        handlers->tap();
    host->viewHost().render();
    host->viewHost().render();
    for (auto* page : {a.get(), b.get()}) {
        EXPECT_NE(readFrame(*page).find("Count: 3"), std::string::npos);
        // Another frame would have arrived within this time, as read() keeps pumping the queue.
        EXPECT_EQ(read(*page, 300ms), std::nullopt) << "a second render for one turn";
    }
}

// The message must be made from the state at the moment of sending, not at the moment of
// rendering.
TEST_F(BrowserHostTest, ARenderSentAfterLaterChangesShowsThemNotAnOlderScreen) {
    start();
    auto page = connect();
    hello(*page);
    auto handlers = host->viewHost().handlers(addId);
    ASSERT_TRUE(handlers);
    // The first change renders on the next turn and its message is sent on the turn after; a
    // change handled in between (as an edit whose result is already out) must not be missing
    // from that message.
    handlers->tap();
    // Queued behind whatever the first tap queued, so the second change falls between that render
    // and the sending of its message.
    MainQueue::shared().async([handlers] { handlers->tap(); });
    readRenderShowing(*page, "Count: 2"); // no render with "Count: 1" first
}

// Sends edits one after another to a field that accepts letters only, each building on the text
// the one before left behind.
TEST_F(BrowserHostTest, EditsAreAnsweredToTheirPageWithTextAndCaretOrRefused) {
    start();
    auto page = connect();
    hello(*page);
    struct Case {
        std::size_t start, end;
        const char* replacement;
        const char* text; // empty: refused
        int caret;
    };
    // Traced through: "ab" in the empty field gives AB with the caret at 2; "1" is refused; "x" at
    // 1 gives AXB with the caret behind it at 2; position 9 lies beyond three characters and is
    // refused; deleting 0 to 3 leaves an empty text with the caret at 0.
    const Case cases[] = {
        {0, 0, "ab", "AB", 2}, {2, 2, "1", "", 0}, {1, 1, "x", "AXB", 2},
        {9, 9, "c", "", 0},    {0, 3, "", "", 0},
    };
    int seq = 0;
    for (const auto& c : cases) {
        ++seq;
        send(*page, R"({"t":"edit","id":")" + codeId + R"(","seq":)" + std::to_string(seq) + R"(,"start":)" +
                        std::to_string(c.start) + R"(,"end":)" + std::to_string(c.end) +
                        R"(,"replacement":")" + c.replacement + R"("})");
        auto result = readType(*page, "edit-result");
        // The number comes back unchanged, so the page can match an answer to its edit.
        EXPECT_EQ(field(result, "seq"), std::to_string(seq));
        EXPECT_EQ(field(result, "id"), codeId);
        // An empty expected text means a refusal except for the deletion, whose result really is
        // empty; its replacement is empty as well, which tells the two apart.
        if (std::string(c.text).empty() && std::string(c.replacement) != "") {
            EXPECT_EQ(field(result, "refused"), "true") << "edit " << seq;
        } else {
            EXPECT_EQ(field(result, "text"), c.text) << "edit " << seq;
            EXPECT_EQ(field(result, "caret"), std::to_string(c.caret)) << "edit " << seq;
        }
    }
}

// Bad input must cost neither the connection nor the state: the count from before the bad messages
// has to be there after them.
TEST_F(BrowserHostTest, BadMessagesAreDroppedAndTheAppKeepsRunningWithItsState) {
    BrowserHostOptions options;
    // Small enough for the padded tap below to exceed it, while the ordinary messages stay well
    // under it.
    options.maxMessageBytes = 4096;
    start(options);
    int lifecycleCalls = 0, pushCalls = 0;
    host->onLifecycle([&](LifecycleState) { ++lifecycleCalls; });
    host->onPush([&](const JSONValue&) { ++pushCalls; });
    auto page = connect();
    hello(*page);
    send(*page, tap());
    readRenderShowing(*page, "Count: 1");

    // Each is wrong in its own way: no JSON, no object, a type that is not text or not known, a
    // missing or unknown id, an event the element does not take, an answer to a question nobody
    // asked, or a value of the wrong kind.
    const std::string bad[] = {
        "not json",
        "[1,2]",
        R"({"t":42})",
        R"({"t":"bogus","id":")" + addId + R"("})",
        R"({"t":"tap"})",
        R"({"t":"tap","id":"no-such-element"})",
        R"({"t":"toggle","id":")" + addId + R"(","value":true})",
        R"({"t":"surface-answer","sid":"p99","button":0})",
        R"({"t":"file","sid":"f99","cancelled":true})",
        R"({"t":"lifecycle","state":"sleeping"})",
        R"({"t":"push","payload":"text"})",
        R"({"t":"network"})",
        // A real tap, but above the size limit: it must not count.
        R"({"t":"tap","id":")" + addId + R"(","pad":")" + std::string(5000, 'x') + R"("})",
    };
    for (const auto& message : bad)
        send(*page, message);
    // A good tap comes last. The messages of a page are handled in order, so once its screen
    // shows, the bad ones have been dealt with.
    send(*page, tap());
    readRenderShowing(*page, "Count: 2", {"Count: 1"});
    // The oversized message is dropped without ending the connection that carried it.
    EXPECT_EQ(host->connectionCount(), 1u);
    EXPECT_EQ(lifecycleCalls, 0);
    EXPECT_EQ(pushCalls, 0);
}

// Parts of the panel outside the host exchange their own message types through it. State set
// before a page exists must wait for that page, and just the newest of it counts.
TEST_F(BrowserHostTest, PanelSectionsGetTheirOwnMessagesAndTheirNewestStateReachesEveryPageAfterItsHello) {
    start();
    std::vector<std::string> sectionMessages;
    int pushCalls = 0;
    host->onPush([&](const JSONValue&) { ++pushCalls; });
    host->onPanelMessage("section-command", [&](const JSONValue& m) { sectionMessages.push_back(field(m, "value")); });
    // A type the host handles itself stays the host's.
    host->onPanelMessage("push", [&](const JSONValue&) { sectionMessages.push_back("push"); });
    // Set twice under one key while no page is open; the second replaces the first.
    host->setPanelState("section-state", R"({"t":"section-state","n":1})");
    host->setPanelState("section-state", R"({"t":"section-state","n":2})");

    auto page = connect();
    // Written by hand because hello() reads on until the first screen and would swallow a state
    // message that came before it.
    ASSERT_TRUE(page->write(R"({"t":"hello","width":390,"height":844,"appearance":"light"})"));
    EXPECT_EQ(field(readType(*page, "section-state"), "n"), "2") << "only the newest state, after the hello";
    send(*page, R"({"t":"section-command","value":"a"})");
    send(*page, R"({"t":"push","payload":{"aps":{}}})");
    send(*page, R"({"t":"section-other","value":"b"})");
    ASSERT_TRUE(pumpUntil([&] { return pushCalls == 1; }));
    ASSERT_TRUE(pumpUntil([&] { return !sectionMessages.empty(); }));
    // The list holds "a" alone: the handler registered for "push" did not run, and the type
    // without a handler went nowhere.
    EXPECT_EQ(sectionMessages, std::vector<std::string>{"a"});

    host->postPanelMessage(R"({"t":"section-answer","value":"c"})");
    EXPECT_EQ(field(readType(*page, "section-answer"), "value"), "c");
    host->setPanelState("section-state", R"({"t":"section-state","n":3})");
    EXPECT_EQ(field(readType(*page, "section-state"), "n"), "3") << "a change goes to the open pages at once";
}

// A page can send faster than the app works, so the number of waiting events has a limit. Events
// above it are dropped and counted, and later ones are accepted again.
TEST_F(BrowserHostTest, AFloodOfEventsIsBoundedAndTheAppRecovers) {
    BrowserHostOptions options;
    options.maxQueuedEvents = 16;
    start(options);
    auto page = connect();
    hello(*page);
    // Nothing pumps the main queue while the taps arrive.
    for (int i = 0; i < 300; ++i)
        send(*page, tap());
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // Sleeps instead of pumping, because pumping would empty the queue and let more than 16 taps
    // through.
    while (host->droppedEventCount() < 284 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    // Of 300 taps 16 fit into the queue, which leaves exactly 284.
    EXPECT_EQ(host->droppedEventCount(), 284u);
    // Any count is allowed on the way, since the accepted taps may be shown in more than one
    // frame.
    readRenderShowing(*page, "Count: 16", {"Count: "});
    MainQueue::shared().runUntilIdle();
    // Read from the tree after the queue has run dry, so that no further tap can still be waiting.
    EXPECT_NE(host->viewHost().tree().allText().find("Count: 16"), std::string::npos);
    send(*page, tap());
    // With the queue empty again the next tap is accepted and counts from 16.
    readRenderShowing(*page, "Count: 17", {"Count: 16"});
}

// A page waits for the answer to an edit or a refresh, so a dropped one still needs an answer. The
// test counts that none is missing and none comes twice.
TEST_F(BrowserHostTest, EditsAndRefreshesDroppedByAFloodAreStillAnswered) {
    BrowserHostOptions options;
    options.maxQueuedEvents = 8;
    start(options);
    auto page = connect();
    hello(*page);
    // Nothing pumps the main queue while they arrive: most are dropped on the network thread.
    const int edits = 40;
    for (int seq = 1; seq <= edits; ++seq)
        send(*page, R"({"t":"edit","id":")" + codeId + R"(","seq":)" + std::to_string(seq) +
                        R"(,"start":0,"end":0,"replacement":"a"})");
    // Sent last, when the queue is probably full, so it may be dropped as well.
    send(*page, R"({"t":"refresh","id":")" + scrollerId + R"("})");

    std::map<int, std::string> answers; // seq -> "refused" or the text
    int refreshed = 0;
    // Renders arrive between the answers, so more messages are read than there are edits; the
    // bound stops a loop that would wait for a missing answer.
    for (int i = 0; i < 200 && (answers.size() < edits || refreshed == 0); ++i) {
        auto text = read(*page);
        ASSERT_TRUE(text) << answers.size() << " edits answered";
        auto message = parse(*text);
        if (field(message, "t") == "edit-result") {
            EXPECT_EQ(field(message, "id"), codeId);
            // emplace does not overwrite an existing key and returns false for it, which exposes a
            // second answer to the same edit.
            EXPECT_TRUE(answers.emplace(std::stoi(field(message, "seq")), field(message, "refused") == "true"
                                                                    ? std::string("refused")
                                                                    : field(message, "text"))
                            .second)
                << "edit " << field(message, "seq") << " answered twice";
        } else if (field(message, "t") == "refreshed") {
            EXPECT_EQ(field(message, "id"), scrollerId);
            ++refreshed;
        }
    }
    ASSERT_EQ(answers.size(), std::size_t(edits));
    EXPECT_EQ(refreshed, 1);
    // The edits that got through applied in order; the others were refused, one for each drop
    // (the refresh may have been dropped too).
    std::size_t accepted = 0, refused = 0;
    // The map is ordered by seq. Each accepted edit puts one letter at the front, so the third
    // accepted one must read AAA, whatever its seq is.
    for (const auto& [seq, answer] : answers)
        if (answer == "refused")
            ++refused;
        else
            EXPECT_EQ(answer, std::string(++accepted, 'A')) << "edit " << seq;
    const auto dropped = host->droppedEventCount();
    EXPECT_GT(refused, 0u);
    // The two numbers differ by one if the refresh was among the dropped: with 32 edits refused,
    // the host may have dropped 32 or 33 events.
    EXPECT_TRUE(refused == dropped || refused + 1 == dropped) << refused << " refused, " << dropped << " dropped";
}

// The answer names the scroll view, so the page can end the right refresh, and the action's change
// arrives as an ordinary frame.
TEST_F(BrowserHostTest, ARefreshRunsItsActionAndIsAnswered) {
    start();
    auto page = connect();
    hello(*page);
    send(*page, R"({"t":"refresh","id":")" + scrollerId + R"("})");
    EXPECT_EQ(field(readType(*page, "refreshed"), "id"), scrollerId);
    // The refresh action adds 10; a frame that still shows 0 may come before it.
    readRenderShowing(*page, "Count: 10", {"Count: 0"});
}

// Waits for the lead's change of BrowserHost's render policy (no frame of its own after every
// element event); enable it with that change.
TEST_F(BrowserHostTest, ScrollAndFocusEventsSendNoRenderOfTheirOwn) {
    start();
    auto page = connect();
    hello(*page);
    // Taken after the first screen, so the difference below covers just the events of this test.
    const auto rendersBefore = host->viewHost().renderCount();
    send(*page, R"({"t":"scroll","id":")" + scrollerId + R"(","top":120})");
    send(*page, R"({"t":"focus","id":")" + codeId + R"(","focused":true})");
    send(*page, R"({"t":"focus","id":")" + codeId + R"(","focused":false})");
    // The one event here that changes the screen; it comes last, so the others have been handled
    // when its frame arrives.
    send(*page, tap());
    // The first frame after them is the tap's.
    auto html = readFrame(*page);
    EXPECT_NE(html.find("Count: 1"), std::string::npos) << html;
    // The markup alone would not reveal a render whose result was the same; the counter does.
    EXPECT_EQ(host->viewHost().renderCount(), rendersBefore + 1);
}

// A prompt takes the first valid answer and ignores the rest, and it belongs to the app rather
// than to the page that showed it.
TEST_F(BrowserHostTest, APromptCompletesOnceWithAValidButtonAndOutlivesItsPage) {
    start();
    std::vector<std::size_t> answers;
    auto page = connect();
    hello(*page);
    host->presentPrompt(
        {.kind = "biometric", .title = "Log in", .message = "Confirm", .buttons = {"Approve", "Fail"}},
        [&](std::size_t button) { answers.push_back(button); });
    auto surface = readType(*page, "surface");
    EXPECT_EQ(field(surface, "kind"), "biometric");
    EXPECT_EQ(field(surface, "title"), "Log in");
    ASSERT_TRUE(surface["buttons"] && surface["buttons"]->arrayValue());
    EXPECT_EQ(surface["buttons"]->arrayValue()->size(), 2u);
    const auto sid = field(surface, "sid");

    // The button is passed as raw JSON text, so that numbers out of range can be sent as well.
    auto answer = [&](WsClient& to, const std::string& s, const char* button) {
        send(to, R"({"t":"surface-answer","sid":")" + s + R"(","button":)" + button + "}");
    };
    answer(*page, sid, "2"); // no such button
    answer(*page, sid, "-1");
    // With two buttons, 0 and 1 are valid. This is the first valid answer, so the prompt completes
    // with 1.
    answer(*page, sid, "1");
    answer(*page, sid, "0"); // already answered
    ASSERT_TRUE(pumpUntil([&] { return !answers.empty(); }));
    // Gives a second completion the time to show itself before the list is compared.
    MainQueue::shared().runFor(50ms);
    EXPECT_EQ(answers, std::vector<std::size_t>{1});

    // A prompt shown while the page goes away is shown to the next one.
    host->presentPrompt(
        {.kind = "alert", .title = "Allow the camera?", .message = "", .buttons = {"Allow", "Don't allow"}},
        [&](std::size_t button) { answers.push_back(button + 10); });
    // Closed without reading or answering the second prompt.
    page->close();
    // Waits until the host has noticed the close, so that the next page is the only one open.
    ASSERT_TRUE(pumpUntil([&] { return host->connectionCount() == 0; }));
    auto next = connect();
    send(*next, R"({"t":"hello"})");
    readType(*next, "render");
    auto again = readType(*next, "surface");
    EXPECT_EQ(field(again, "title"), "Allow the camera?");
    answer(*next, field(again, "sid"), "0");
    ASSERT_TRUE(pumpUntil([&] { return answers.size() == 2; }));
    // The second callback adds 10, so this is button 0 of the second prompt and cannot be mistaken
    // for an answer to the first.
    EXPECT_EQ(answers.back(), 10u);
}

// A pick completes in every listed case, with either a file or a reason but not both.
TEST_F(BrowserHostTest, FilePicksCompleteWithTheFileOrWhyThereIsNone) {
    start();
    auto page = connect();
    hello(*page);
    struct Case {
        const char* answer; // the fields after sid
        // Empty where a file is expected.
        const char* reason;
        const char* contents;
    };
    // A cancel may bring its own reason, and without one it reads "cancelled". Contents that are
    // missing or cannot be decoded give "unreadable".
    const Case cases[] = {
        {R"("cancelled":true)", "cancelled", ""},
        {R"("cancelled":true,"reason":"too-large")", "too-large", ""},
        {R"("name":"a.txt","mime":"text/plain","base64":"aGVsbG8=")", "", "hello"},
        {R"("name":"a.txt","base64":"not base64!")", "unreadable", ""},
        {R"("name":"a.txt")", "unreadable", ""},
    };
    for (const auto& c : cases) {
        // New for each case, so an answer from the case before cannot satisfy the wait.
        std::optional<FilePickResult> result;
        host->pickFile("image/*", [&](FilePickResult r) { result = std::move(r); });
        auto request = readType(*page, "pick-file");
        EXPECT_EQ(field(request, "accept"), "image/*");
        // The sid ties the answer to the request that was just read.
        send(*page, R"({"t":"file","sid":")" + field(request, "sid") + R"(",)" + c.answer + "}");
        ASSERT_TRUE(pumpUntil([&] { return result.has_value(); })) << c.answer;
        EXPECT_EQ(result->reason, c.reason) << c.answer;
        EXPECT_EQ(result->file.has_value(), std::string(c.reason).empty()) << c.answer;
        if (result->file) {
            EXPECT_EQ(stringFromData(result->file->contents), c.contents);
            EXPECT_EQ(result->file->name, "a.txt");
            EXPECT_EQ(result->file->mimeType, "text/plain");
        }
    }
}

// A pick of several files is answered by one message per file, with its index and the total count.
// The result is handed over once all of them are accounted for.
TEST_F(BrowserHostTest, PicksOfSeveralFilesGatherOneMessagePerFile) {
    start();
    auto page = connect();
    hello(*page);
    std::optional<FilesPickResult> result;
    host->pickFiles({.accept = ".pdf,application/pdf", .multiple = true, .source = "files"},
                    [&](FilesPickResult r) { result = std::move(r); });
    auto request = readType(*page, "pick-file");
    EXPECT_EQ(field(request, "accept"), ".pdf,application/pdf");
    EXPECT_EQ(field(request, "source"), "files");
    EXPECT_EQ(field(request, "multiple"), "true");
    const auto sid = field(request, "sid");
    send(*page, R"({"t":"file","sid":")" + sid +
                    R"(","index":0,"count":3,"name":"a.pdf","mime":"application/pdf","base64":"YQ=="})");
    // This file cannot be decoded, yet it counts towards the three; otherwise the pick would wait
    // for ever.
    send(*page,
         R"({"t":"file","sid":")" + sid + R"(","index":1,"count":3,"name":"b.pdf","base64":"not base64!"})");
    send(*page, R"({"t":"file","sid":")" + sid +
                    R"(","index":2,"count":3,"name":"c.pdf","mime":"application/pdf","base64":"Yw=="})");
    ASSERT_TRUE(pumpUntil([&] { return result.has_value(); }));
    ASSERT_EQ(result->files.size(), 2u); // the unreadable one is left out
    EXPECT_EQ(result->files[0].name, "a.pdf");
    // The third file has moved up to second place, so the positions in the result are not the
    // page's indexes.
    EXPECT_EQ(stringFromData(result->files[1].contents), "c");
    EXPECT_EQ(result->reason, "");

    // A large file comes in parts; they make the file again.
    result.reset();
    host->pickFiles({.accept = "", .multiple = true, .source = "files"},
                    [&](FilesPickResult r) { result = std::move(r); });
    auto large = readType(*page, "pick-file");
    const auto largeSid = field(large, "sid");
    // All three messages share index 0 and count 1, and part runs from 0 to 2. The pick must not
    // complete before the last part.
    send(*page, R"({"t":"file","sid":")" + largeSid +
                    R"(","index":0,"count":1,"name":"big.bin","part":0,"parts":3,"base64":"aGVs"})");
    send(*page, R"({"t":"file","sid":")" + largeSid +
                    R"(","index":0,"count":1,"name":"big.bin","part":1,"parts":3,"base64":"bG8g"})");
    send(*page, R"({"t":"file","sid":")" + largeSid +
                    R"(","index":0,"count":1,"name":"big.bin","part":2,"parts":3,"base64":"d29ybGQ="})");
    ASSERT_TRUE(pumpUntil([&] { return result.has_value(); }));
    ASSERT_EQ(result->files.size(), 1u);
    EXPECT_EQ(stringFromData(result->files[0].contents), "hello world");

    // A file too large even for the parts comes without contents but with its size and the
    // page's limit, so that the app can say why it is missing; one without either is dropped.
    result.reset();
    host->pickFiles({.accept = ".pdf", .multiple = true, .source = "files"},
                    [&](FilesPickResult r) { result = std::move(r); });
    const auto withheldSid = field(readType(*page, "pick-file"), "sid");
    // The size is 30 MiB and the limit 24 MiB; they travel as numbers in place of the contents.
    send(*page, R"({"t":"file","sid":")" + withheldSid +
                    R"(","index":0,"count":3,"name":"huge.pdf","mime":"application/pdf",)" +
                    R"("tooLarge":true,"size":31457280,"limit":25165824})");
    // Neither contents nor a size: there is nothing the app could say about this file.
    send(*page, R"({"t":"file","sid":")" + withheldSid + R"(","index":1,"count":3,"name":"lost.pdf"})");
    send(*page, R"({"t":"file","sid":")" + withheldSid +
                    R"(","index":2,"count":3,"name":"a.pdf","mime":"application/pdf","base64":"YQ=="})");
    ASSERT_TRUE(pumpUntil([&] { return result.has_value(); }));
    // Two of the three remain, the withheld one first and the readable one after it.
    ASSERT_EQ(result->files.size(), 2u);
    EXPECT_EQ(result->files[0].name, "huge.pdf");
    EXPECT_TRUE(result->files[0].contents.empty());
    // ASSERT, because the next lines read through the optional.
    ASSERT_TRUE(result->files[0].tooLarge);
    EXPECT_EQ(result->files[0].tooLarge->byteCount, 31457280u);
    EXPECT_EQ(result->files[0].tooLarge->limit, 25165824u);
    EXPECT_EQ(result->files[1].name, "a.pdf");
    EXPECT_FALSE(result->files[1].tooLarge);
    EXPECT_EQ(result->reason, "");

    // The camera offers one picture, never several; a cancel completes with none.
    result.reset();
    host->pickFiles({.accept = "image/*", .multiple = true, .source = "camera"},
                    [&](FilesPickResult r) { result = std::move(r); });
    auto camera = readType(*page, "pick-file");
    EXPECT_EQ(field(camera, "source"), "camera");
    // The app asked for several, but the request reaches the page with false.
    EXPECT_EQ(field(camera, "multiple"), "false");
    send(*page, R"({"t":"file","sid":")" + field(camera, "sid") + R"(","cancelled":true})");
    ASSERT_TRUE(pumpUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(result->files.empty());
    EXPECT_EQ(result->reason, "cancelled");
}

// Without a page nobody answers, so the waiting prompts would grow without limit; eight may wait.
// Of file picks just the newest waits.
TEST_F(BrowserHostTest, WaitingPromptsAreCappedAndANewFilePickReplacesTheWaitingOne) {
    start();
    // No page is open while the app asks, so everything waits for the next one.
    std::vector<std::pair<int, std::size_t>> answers;
    // Twelve are asked for: numbers 0 to 7 wait, 8 to 11 are refused.
    for (int i = 0; i < 12; ++i)
        host->presentPrompt({.kind = "alert",
                             .title = "Prompt " + std::to_string(i),
                             .message = "",
                             .buttons = {"Allow", "Later", "Cancel"}},
                            [&answers, i](std::size_t button) { answers.emplace_back(i, button); });
    // The queue has not been pumped yet. Completing inside the call would run the app's callback
    // before presentPrompt has returned.
    EXPECT_TRUE(answers.empty()) << "a refused prompt completed inside presentPrompt";
    ASSERT_TRUE(pumpUntil([&] { return answers.size() == 4; }));
    // The refused ones complete with 2, which is the last of their three buttons, Cancel.
    EXPECT_EQ(answers, (std::vector<std::pair<int, std::size_t>>{{8, 2}, {9, 2}, {10, 2}, {11, 2}}));

    std::optional<FilePickResult> first, second;
    host->pickFile("image/*", [&](FilePickResult r) { first = std::move(r); });
    host->pickFile("application/pdf", [&](FilePickResult r) { second = std::move(r); });
    ASSERT_TRUE(pumpUntil([&] { return first.has_value(); }));
    // The replaced pick is told so, and its caller does not wait for a file that can no longer
    // come.
    EXPECT_EQ(first->reason, "cancelled");
    EXPECT_FALSE(first->file);

    // A page that connects now gets the screen, the eight prompts in order and the newest pick.
    auto page = connect();
    send(*page, R"({"t":"hello"})");
    auto nextOtherThanRender = [&] {
        for (int i = 0; i < 10; ++i) {
            // If nothing arrives, the empty object has no type, so it is returned at once and
            // fails the caller's check.
            auto message = parse(read(*page).value_or("{}"));
            if (field(message, "t") != "render")
                return message;
        }
        return JSONValue();
    };
    for (int i = 0; i < 8; ++i) {
        auto surface = nextOtherThanRender();
        ASSERT_EQ(field(surface, "t"), "surface") << i;
        EXPECT_EQ(field(surface, "title"), "Prompt " + std::to_string(i));
        // Answering does not disturb the order, as the later prompts have been waiting since
        // before the page came.
        send(*page, R"({"t":"surface-answer","sid":")" + field(surface, "sid") + R"(","button":0})");
    }
    auto pick = nextOtherThanRender();
    ASSERT_EQ(field(pick, "t"), "pick-file");
    EXPECT_EQ(field(pick, "accept"), "application/pdf");
    send(*page, R"({"t":"file","sid":")" + field(pick, "sid") + R"(","name":"a.pdf","base64":"aGVsbG8="})");
    // Four refusals and eight answers make twelve.
    ASSERT_TRUE(pumpUntil([&] { return answers.size() == 12 && second.has_value(); }));
    // The refusals fill the first four places, so the answer to prompt i stands at 4 + i and holds
    // button 0.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(answers[4 + i], (std::pair<int, std::size_t>{i, 0}));
    ASSERT_TRUE(second->file);
    EXPECT_EQ(stringFromData(second->file->contents), "hello");

    // Answered prompts make room again.
    host->presentPrompt({.kind = "alert", .title = "After", .message = "", .buttons = {}}, [&answers](std::size_t button) { answers.emplace_back(99, button); });
    EXPECT_EQ(field(readType(*page, "surface"), "title"), "After");
}

// Frames are tied to the session that startCamera opens; those with another sid, those that cannot
// be decoded and those that come after the stop must not reach the app.
TEST_F(BrowserHostTest, CameraFramesArriveOnlyWhileTheCameraIsOn) {
    start();
    auto page = connect();
    hello(*page);
    std::vector<std::string> frames;
    host->startCamera(
        [&](const CameraFrame& f) { frames.push_back(f.mimeType + ":" + stringFromData(f.image)); });
    auto on = readType(*page, "camera");
    EXPECT_EQ(field(on, "on"), "true");
    const auto sid = field(on, "sid");
    auto frame = [&](const std::string& s, const std::string& base64) {
        send(*page,
             R"({"t":"camera-frame","sid":")" + s + R"(","mime":"image/jpeg","base64":")" + base64 + "\"}");
    };
    // Sent ahead of the good frame, like the next one: when the good frame arrives, both bad ones
    // have already been handled.
    frame("c999", base64Encoded(std::string_view("wrong session")));
    frame(sid, "%%%");
    frame(sid, base64Encoded(std::string_view("frame 1")));
    ASSERT_TRUE(pumpUntil([&] { return !frames.empty(); }));
    host->stopCamera();
    EXPECT_FALSE(host->isCameraOn());
    auto off = readType(*page, "camera");
    EXPECT_EQ(field(off, "on"), "false");
    // The stop names the same session, so the page knows which one ends.
    EXPECT_EQ(field(off, "sid"), sid);
    frame(sid, base64Encoded(std::string_view("frame 2")));
    // There is no event to wait for when a frame is ignored, so the test pumps for a while and
    // then checks that nothing came.
    MainQueue::shared().runFor(100ms);
    EXPECT_EQ(frames, std::vector<std::string>{"image/jpeg:frame 1"});
}

// Sends one message of each kind that the device panel offers and follows it to its callback, then
// checks what appearance and text size do to the screen.
TEST_F(BrowserHostTest, DevicePanelEventsReachTheirCallbacksAndAppearanceReachesTheScreen) {
    start();
    // All callbacks write into one list, so their order is checked across the kinds.
    std::vector<std::string> seen;
    host->onLifecycle(
        [&](LifecycleState s) { seen.push_back("lifecycle " + std::to_string(static_cast<int>(s))); });
    host->onNetwork([&](bool online) { seen.push_back(online ? "online" : "offline"); });
    host->onPush([&](const JSONValue& p) { seen.push_back("push " + field(p, "a")); });
    host->onBiometry([&](const BiometrySettings& b) {
        seen.push_back("biometry " + b.biometryType + (b.enrolled ? " enrolled" : ""));
    });
    host->onNotificationTap([&](const std::string& id) { seen.push_back("notification " + id); });
    auto page = connect();
    hello(*page);
    for (const char* message : {
             R"({"t":"lifecycle","state":"background"})",
             R"({"t":"lifecycle","state":"active"})",
             R"({"t":"network","online":false})",
             R"({"t":"push","payload":{"a":"x"}})",
             R"({"t":"device","biometryType":"faceID","enrolled":true})",
             R"({"t":"device","biometryType":"irisID","enrolled":true})",
             R"({"t":"notification-tap","id":"n1"})",
         })
        send(*page, message);
    // The lifecycle states appear as their enumerator numbers, background as 2 and active as 0.
    // The message with "irisID" has no entry, because an unknown type is dropped.
    const std::vector<std::string> expected = {
        "lifecycle 2", "lifecycle 0", "offline", "push x", "biometry faceID enrolled", "notification n1"};
    ASSERT_TRUE(pumpUntil([&] { return seen.size() >= expected.size(); }));
    EXPECT_EQ(seen, expected);

    // Starts from light, so the dark found below must come from the page's message.
    CurrentAppearance::setColorScheme(ColorScheme::light);
    send(*page, R"({"t":"appearance","value":"dark"})");
    readRenderShowing(*page, "Scheme: dark");
    // Code outside the views reads the device's appearance too.
    EXPECT_EQ(CurrentAppearance::colorScheme(), ColorScheme::dark);
    // Goes back to light, which also leaves that value in place for the tests that follow.
    send(*page, R"({"t":"appearance","value":"light"})");
    readRenderShowing(*page, "Scheme: light");
    EXPECT_EQ(CurrentAppearance::colorScheme(), ColorScheme::light);
    // An unknown size changes nothing; a known one reaches the screen and scales its fonts.
    send(*page, R"({"t":"content-size","value":"huge"})");
    // Comes after the unknown size. Once its screen shows, the unknown one has been handled and
    // must have left no trace.
    send(*page, R"({"t":"content-size","value":"accessibility2"})");
    readRenderShowing(*page, "Text size: accessibility2", {"Text size: large"});
    EXPECT_EQ(host->viewHost().tree().allText().find("Text size: huge"), std::string::npos);
}

// The app gets addresses and files in the order the panel sent them, without the ones that lack an
// address, a name or readable contents.
TEST_F(BrowserHostTest, URLsAndFilesOpenedFromThePanelReachTheAppAndBadOnesAreDropped) {
    start();
    std::vector<std::string> seen;
    host->onOpenURL([&](const std::string& url) { seen.push_back("url " + url); });
    host->onOpenFile([&](const PickedFile& file) {
        seen.push_back("file " + file.name + " " + file.mimeType + " " + std::to_string(file.contents.size()));
    });
    auto page = connect();
    hello(*page);
    for (const char* message : {
             R"({"t":"open-in-app","url":"//accounts/detail"})",
             R"({"t":"open-in-app","url":""})",
             R"({"t":"open-in-app"})",
             R"({"t":"open-file","name":"bill.pdf","mime":"application/pdf","base64":"JVBERg=="})",
             R"({"t":"open-file","name":"bill.pdf","base64":"not base64!"})",
             R"({"t":"open-file","base64":"JVBERg=="})",
             R"({"t":"open-in-app","url":"//payments"})",
         })
        send(*page, message);
    // Three of seven get through; the 4 is the size of the decoded file in bytes. The last message
    // is a good one, so the wait below covers the bad ones before it.
    const std::vector<std::string> expected = {"url //accounts/detail", "file bill.pdf application/pdf 4",
                                               "url //payments"};
    ASSERT_TRUE(pumpUntil([&] { return seen.size() >= expected.size(); }));
    EXPECT_EQ(seen, expected);
}

TEST_F(BrowserHostTest, ATappedLinkOfAnAttributedTextOpensOnThePage) {
    start();
    auto page = connect();
    hello(*page);
    // The index picks the link within the text, 0 being the first. The page sends no address; it
    // gets it from the host in the answer.
    send(*page, R"({"t":"link","id":")" + idOf("help") + R"(","index":0})");
    EXPECT_EQ(field(readType(*page, "open-url"), "url"), "https://bank.example/help");
}

// Everything is sent before anything is read. readType drops what it skips, so the reads below
// have to follow the order of the calls.
TEST_F(BrowserHostTest, LinksSharesNotificationsAndBadgesGoToThePage) {
    start();
    auto page = connect();
    hello(*page);
    host->openURL("https://bank.example/help");
    host->share("statement.pdf", "application/pdf", dataFromString("%PDF-1.7"));
    host->postNotification("n1", "Payment", "Sent");
    // Names its level; the notification before it does not and gets "active".
    host->postNotification("n2", "Card blocked", "At once", "critical");
    host->copyToClipboard("CH93 0076 2011 6238 5295 7");
    host->setBadge(-3);
    EXPECT_EQ(field(readType(*page, "open-url"), "url"), "https://bank.example/help");
    auto shared = readType(*page, "share");
    EXPECT_EQ(field(shared, "name"), "statement.pdf");
    // The contents travel as base64 because the messages are JSON text.
    auto decoded = base64Decoded(field(shared, "base64"));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(stringFromData(*decoded), "%PDF-1.7");
    auto ordinary = readType(*page, "notification");
    EXPECT_EQ(field(ordinary, "title"), "Payment");
    EXPECT_EQ(field(ordinary, "interruptionLevel"), "active");
    auto critical = readType(*page, "notification");
    EXPECT_EQ(field(critical, "title"), "Card blocked");
    EXPECT_EQ(field(critical, "interruptionLevel"), "critical");
    EXPECT_EQ(field(readType(*page, "pasteboard"), "text"), "CH93 0076 2011 6238 5295 7");
    // A badge cannot be negative, so -3 arrives as 0.
    EXPECT_EQ(field(readType(*page, "badge"), "count"), "0");
}

// The page can set the permission and the app can set it; a page that connects later is told the
// current one.
TEST_F(BrowserHostTest, TheNotificationPermissionGoesBothWaysAndReachesPagesThatComeLater) {
    start();
    std::vector<std::string> seen;
    host->onNotificationPermission([&](const std::string& status) { seen.push_back(status); });
    auto page = connect();
    hello(*page);
    for (const char* message : {
             R"({"t":"notification-permission","status":"granted"})",
             R"({"t":"notification-permission"})",
             R"({"t":"notification-permission","status":"denied"})",
             R"({"t":"notification-permission","status":"authorized"})",
         })
        send(*page, message);
    ASSERT_TRUE(pumpUntil([&] { return seen.size() >= 2; }));
    // "granted" is not one of the known states, and the message without a status has nothing to
    // pass on; both are dropped.
    EXPECT_EQ(seen, (std::vector<std::string>{"denied", "authorized"}));

    host->setNotificationPermission("maybe"); // not shown
    host->setNotificationPermission("authorized");
    // The first status message to arrive is this one, so the unknown value before it was not sent.
    EXPECT_EQ(field(readType(*page, "notification-permission"), "status"), "authorized");
    auto later = connect();
    send(*later, R"({"t":"hello"})");
    // Skips to the first screen; the status has to come after it.
    readType(*later, "render");
    EXPECT_EQ(field(readType(*later, "notification-permission"), "status"), "authorized");
}

// The same rules for permission, availability and torch, where "provisional" is no state a camera
// permission can have.
TEST_F(BrowserHostTest, TheCameraSettingsGoBothWaysAndReachPagesThatComeLater) {
    start();
    std::vector<std::string> permissions;
    std::vector<bool> availability;
    host->onCameraPermission([&](const std::string& status) { permissions.push_back(status); });
    host->onCameraAvailable([&](bool available) { availability.push_back(available); });
    auto page = connect();
    hello(*page);
    for (const char* message : {
             R"({"t":"camera-permission","status":"granted"})",
             R"({"t":"camera-permission","status":"provisional"})",
             R"({"t":"camera-permission"})",
             R"({"t":"camera-permission","status":"denied"})",
             R"({"t":"camera-available","available":"no"})",
             R"({"t":"camera-available","available":false})",
             R"({"t":"camera-permission","status":"restricted"})",
         })
        send(*page, message);
    // The second accepted permission is the last message sent, so the availability messages have
    // been handled by then as well.
    ASSERT_TRUE(pumpUntil([&] { return permissions.size() >= 2; }));
    EXPECT_EQ(permissions, (std::vector<std::string>{"denied", "restricted"}));
    // The text "no" is not a boolean and is dropped; the one entry comes from the real false.
    EXPECT_EQ(availability, (std::vector<bool>{false}));

    host->setCameraPermission("provisional"); // not shown
    host->setCameraPermission("denied");
    EXPECT_EQ(field(readType(*page, "camera-permission"), "status"), "denied");
    host->setTorch(true);
    EXPECT_EQ(field(readType(*page, "torch"), "on"), "true");
    auto later = connect();
    send(*later, R"({"t":"hello"})");
    readType(*later, "render");
    EXPECT_EQ(field(readType(*later, "camera-permission"), "status"), "denied");
    // The late page gets both settings although they were made before it connected.
    EXPECT_EQ(field(readType(*later, "torch"), "on"), "true");
}

} // namespace
} // namespace hvk::test

namespace hvk::test {
namespace {

// A share sheet is shown on the pages, its file is fetched over HTTP, and the first page's answer
// completes it and closes it on the other.
TEST_F(BrowserHostTest, AShareSheetOffersItsFileForDownloadAndCompletesOnThePagesAnswer) {
    start();
    auto page = connect();
    hello(*page);
    std::vector<ActivityResult> results;
    // Installed for the one call and removed right after, so that no later test presents through a
    // host that is gone.
    setActivitySheetPresenter(host->activitySheetPresenter());
    presentActivitySheet({ActivityItem::data(dataFromString("%PDF-1.4 shared"))}, {},
                         [&](const ActivityResult& result) { results.push_back(result); });
    setActivitySheetPresenter(nullptr);
    auto sheet = readType(*page, "share-sheet");
    auto* items = sheet["items"] ? sheet["items"]->arrayValue() : nullptr;
    // Guards the pointer and the index used in the next lines.
    ASSERT_TRUE(items && items->size() == 1);
    const auto href = field((*items)[0], "href");
    // Called directly on this thread, so nothing pumps the main queue meanwhile: the download must
    // be answered without it. The token goes along, as for the page itself.
    auto file = get(host->port(), href + "?token=" + host->token());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->status, 200);
    EXPECT_EQ(file->body, "%PDF-1.4 shared");
    // The item was bare data without a name, so the name offered for the download is the host's
    // own.
    EXPECT_NE(file->header("content-disposition").find("document.pdf"), std::string::npos);

    // A page that connects while the sheet waits is shown it too.
    auto later = connect();
    ASSERT_TRUE(later->write(R"({"t":"hello","width":390,"height":844,"appearance":"light"})"));
    EXPECT_EQ(field(readType(*later, "share-sheet"), "sid"), field(sheet, "sid"));

    send(*page,
         R"({"t":"share-answer","sid":")" + field(sheet, "sid") + R"(","completed":true,"activity":"save"})");
    // Sent to the page that did not answer, so that the sheet does not stay open there.
    EXPECT_EQ(field(readType(*later, "share-close"), "sid"), field(sheet, "sid"));
    ASSERT_TRUE(pumpUntil([&] { return !results.empty(); }));
    EXPECT_TRUE(results[0].completed);
    // The activity's name is handed through as the page wrote it.
    EXPECT_EQ(results[0].activityType, std::optional<std::string>("save"));
}

} // namespace
} // namespace hvk::test
