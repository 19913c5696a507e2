/*
 * Drives sessions through the recording presenter and checks how each one ends: by callback, by
 * the user closing the sheet, by cancel() or by a refused start. The fixture installs its
 * presenter before each test, and make() builds sessions whose handler writes its result into the
 * fixture. Tests then end the session by hand and read the call count, callback and failure.
 */
#include "authsession/WebAuthenticationSession.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

struct Anchoring final : WebAuthenticationPresentationContextProviding {
    // False gives a null anchor from a live provider, a different refusal from having no provider
    // at all.
    bool givesAnchor = true;
    std::shared_ptr<PresentationAnchor> presentationAnchor(const WebAuthenticationSession&) override {
        return givesAnchor ? std::make_shared<PresentationAnchor>() : nullptr;
    }
};

class WebAuthenticationSessionTest : public ::testing::Test {
public:
    void SetUp() override { WebAuthenticationSession::setPresenter(presenter); }
    // The installed presenter is static and would outlast the test, so it is cleared for the next
    // one.
    void TearDown() override { WebAuthenticationSession::setPresenter(nullptr); }

    std::shared_ptr<WebAuthenticationSession> make() {
        auto session = std::make_shared<WebAuthenticationSession>(
            *URL::parse("https://login.example/start?x=1"), std::string("hvkapp"),
            [this](std::optional<URL> url, std::optional<Error> error) {
                // Counted rather than flagged, so that a handler run twice shows up as 2.
                ++calls;
                callback = std::move(url);
                failure = std::move(error);
            });
        // The session holds this weakly; the fixture's own pointer keeps the provider alive until
        // start() locks it.
        session->presentationContextProvider = anchoring;
        return session;
    }

    std::shared_ptr<RecordingWebAuthenticationPresenter> presenter = std::make_shared<RecordingWebAuthenticationPresenter>();
    std::shared_ptr<Anchoring> anchoring = std::make_shared<Anchoring>();
    int calls = 0;
    std::optional<URL> callback;
    std::optional<Error> failure;
};

TEST_F(WebAuthenticationSessionTest, PresentsTheRequestAndHandsTheCallbackOnOnce) {
    auto session = make();
    session->prefersEphemeralWebBrowserSession = true;
    ASSERT_TRUE(session->start());
    EXPECT_FALSE(session->start()); // one sheet per session
    ASSERT_EQ(presenter->requests().size(), 1u);
    const auto request = presenter->requests().front();
    EXPECT_EQ(request.url.absoluteString(), "https://login.example/start?x=1");
    EXPECT_EQ(request.callbackURLScheme, std::optional<std::string>("hvkapp"));
    EXPECT_TRUE(request.prefersEphemeralWebBrowserSession);

    // complete() runs the handler on this thread before it returns, so the results can be checked
    // at once without waiting.
    EXPECT_TRUE(presenter->complete(URL::parse("hvkapp://done?code=1")));
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(callback);
    EXPECT_EQ(callback->absoluteString(), "hvkapp://done?code=1");
    EXPECT_FALSE(failure);
    EXPECT_FALSE(presenter->complete(std::nullopt)); // nothing left open
}

TEST_F(WebAuthenticationSessionTest, ClosingTheSheetEndsWithTheCancelledCode) {
    auto session = make();
    ASSERT_TRUE(session->start());
    session.reset(); // the open sheet keeps it
    // The presenter's completion now holds the last reference to the session, so the handler
    // running here shows that a started session outlives its caller's pointer.
    EXPECT_TRUE(presenter->cancel());
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(failure);
    const auto* error = failure->as<WebAuthenticationSessionError>();
    ASSERT_NE(error, nullptr);
    // Compares the number itself, so renumbering the enumerator fails the test even if its name
    // stays.
    EXPECT_EQ(static_cast<int>(error->code), 1);
    EXPECT_EQ(error->domain(), WebAuthenticationSessionErrorDomain);
}

TEST_F(WebAuthenticationSessionTest, CancelClosesTheSheetAndEndsOnce) {
    auto session = make();
    session->cancel(); // not started: nothing happens
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(session->start());
    ASSERT_EQ(presenter->openSessions(), 1u);
    session->cancel();
    // The sheet is gone through dismiss(), which runs no completion, so the single call counted
    // below comes from the session's own end.
    EXPECT_EQ(presenter->openSessions(), 0u);
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->as<WebAuthenticationSessionError>()->code,
              WebAuthenticationSessionError::Code::canceledLogin);
    session->cancel();
    // The dismissed entry is no longer queued, so a late redirect finds nothing to complete and
    // calls stays at 1.
    EXPECT_FALSE(presenter->complete(URL::parse("hvkapp://done")));
    EXPECT_EQ(calls, 1);
}

TEST_F(WebAuthenticationSessionTest, StartIsRefusedWithoutPresenterContextOrAnchor) {
    struct Case {
        const char* name;
        std::function<void(WebAuthenticationSessionTest&, WebAuthenticationSession&)> arrange;
    };
    const std::vector<Case> cases = {
        {"no presenter", [](auto&, auto&) { WebAuthenticationSession::setPresenter(nullptr); }},
        {"presenter refuses", [](auto& t, auto&) { t.presenter->acceptsSessions = false; }},
        {"no context", [](auto&, auto& s) { s.presentationContextProvider.reset(); }},
        {"no anchor", [](auto& t, auto&) { t.anchoring->givesAnchor = false; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case spoils one condition, so all are restored first; otherwise the null presenter
        // of the first case would also refuse the later ones and hide what they test.
        WebAuthenticationSession::setPresenter(presenter);
        presenter->acceptsSessions = true;
        anchoring->givesAnchor = true;
        auto session = make();
        c.arrange(*this, *session);
        EXPECT_FALSE(session->start());
        // Matters most for the presenter that refuses: it is the only case that gets as far as
        // present(), which returns before recording anything.
        EXPECT_EQ(presenter->openSessions(), 0u);
        // No refusal reaches the handler, not even the one where start() had already moved it out
        // and must put it back.
        EXPECT_EQ(calls, 0);
    }
}

} // namespace
} // namespace hvk
