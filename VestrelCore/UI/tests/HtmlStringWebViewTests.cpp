/*
 * Sends HTML strings through sanitizedHtmlDocument and HtmlStringWebView and checks what arrives
 * on the page. The table test looks at the returned document alone. The others host a
 * PlainPageOwner, wait until the WebFrame has counted a given load, and then request the address
 * in the frame's src property to read the status, policy and body served there. The wait has to
 * come before the request, so that the address belongs to the load being checked.
 */
#include "VestrelCore/UI/HtmlStringWebView.h"
#include "VestrelCore/UI/tests/WebFrameFixture.h"
#include "net/URLSession.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace hvk {
namespace {

// Takes the first opening tag and the last closing tag, so a closing tag inside the content would
// stay visible in the result. The 6 is the length of "<body>": in "<body>Hi</body>" start is 0 and
// end is 8, which leaves 8 - 0 - 6 = 2 characters, "Hi". A page without a usable pair gives a
// marker text, so the comparison fails readably.
std::string bodyOf(const std::string& page) {
    auto start = page.find("<body>");
    auto end = page.rfind("</body>");
    if (start == std::string::npos || end == std::string::npos || end < start)
        return "<no body>";
    return page.substr(start + 6, end - start - 6);
}

TEST(HtmlStringWebViewTest, OnlyTheImportedTextAndItsStylesReachThePage) {
    struct Case {
        const char* html;
        const char* body;
    };
    // The bodies are compared as exact strings, so the order of attributes, the escaping of quotes
    // and the closing of open tags are all part of the expectation.
    const Case cases[] = {
        {"<script>alert(1)</script><p>Hi</p>", "Hi"},
        {"<style>p{color:red}</style><b>bold</b> <i>it</i> <u>u</u>", "<b>bold</b> <i>it</i> <u>u</u>"},
        {"<p onclick=\"steal()\">a<img src=\"https://tracker.example/p.gif\">b</p>", "ab"},
        {"<iframe src=\"https://evil.example\"></iframe><object data=\"x.swf\"></object>text", "text"},
        {"<a href=\"https://bank.example/t?a=1&amp;b=2\">terms</a>",
         "<a href=\"https://bank.example/t?a=1&amp;b=2\" rel=\"noreferrer\">terms</a>"},
        {"<a href=\"javascript:alert(2)\">this</a> and <a href=\"data:text/html,x\">that</a>", "this and that"},
        {"<a href='https://bank.example/\"onmouseover=\"x'>q</a>",
         "<a href=\"https://bank.example/&quot;onmouseover=&quot;x\" rel=\"noreferrer\">q</a>"},
        {"&lt;script&gt;x&lt;/script&gt; &amp; \"q\" 'a'", "&lt;script&gt;x&lt;/script&gt; &amp; &quot;q&quot; &#39;a&#39;"},
        {"one<br>two", "one\ntwo"},
        {"<b>unclosed <i>nested", "<b>unclosed </b><b><i>nested</i></b>"},
        {"", ""},
    };
    for (const auto& c : cases) {
        auto page = sanitizedHtmlDocument(c.html);
        ASSERT_TRUE(page) << c.html;
        EXPECT_EQ(bodyOf(*page), c.body) << c.html;
        EXPECT_TRUE(page->starts_with("<!doctype html>")) << c.html;
    }
    // The byte C3 opens a two-byte UTF-8 sequence, but a space follows it instead of a
    // continuation byte, which makes the whole text invalid.
    EXPECT_FALSE(sanitizedHtmlDocument("<p>\xC3 not UTF-8</p>")) << "no document for text that is not UTF-8";
}

/// An owner that updates the view on a tap and may switch it to text the import cannot read.
struct PlainPageOwner {
    std::string readable;
    std::string unreadable;
    AnyView body(ViewContext& cx) const {
        // The count is not part of the HTML. A tap on "Update" therefore changes the owner's body
        // while the web view receives the same string again.
        auto& updates = cx.state<int>(0);
        auto& broken = cx.state<bool>(false);
        return VStack({
            Button("Update", [updates] { updates.set(updates.get() + 1); }),
            Button("Break", [broken] { broken.set(true); }),
            Text("updates " + std::to_string(updates.get())),
            AnyView(HtmlStringWebView(broken.get() ? unreadable : readable)).frame(320, 200),
        });
    }
};

/// What the frame's address answers, as the browser asks for it.
struct FrameAnswer {
    int status = -1;
    std::string policy;
    std::string body;
};

// Blocks the test by pumping the main queue until the completion handler has filled the result.
// Without an HTTP response the status stays -1, which no caller takes for a 200.
FrameAnswer fetchFrame(const std::string& address) {
    auto session = URLSession::make(URLSessionConfiguration::ephemeral());
    URLRequest request(*URL::parse(address));
    // Browsers send this value when a document is being navigated to, so the request looks like
    // the frame's own.
    request.setValue("navigate", "Sec-Fetch-Mode");
    std::optional<DataTaskResult> result;
    auto task = session->dataTask(std::move(request), [&](DataTaskResult r) { result = std::move(r); });
    task->resume();
    // A fatal ASSERT cannot be used here, because GoogleTest allows it only in functions that
    // return void.
    EXPECT_TRUE(fixtures::pumpMainQueueUntil([&] { return result.has_value(); })) << "no answer from " << address;
    FrameAnswer answer;
    if (result && result->httpResponse()) {
        answer.status = result->httpResponse()->statusCode;
        answer.policy = result->httpResponse()->value("Content-Security-Policy").value_or("");
        answer.body = stringFromData(result->data);
    }
    return answer;
}

// Cuts from the directive's name to the next semicolon. If it is the last directive, the search
// gives npos, and the huge length makes substr run to the end of the policy.
std::string scriptDirective(const std::string& policy) {
    auto start = policy.find("script-src");
    if (start == std::string::npos)
        return "<none>";
    return policy.substr(start, policy.find(';', start) - start);
}

TEST(HtmlStringWebViewTest, ThePageRunsNoScriptOfItsOwnAndHasNoBaseAddress) {
    TestHost host(AnyView(PlainPageOwner{"<p>Hello <script>document.title='x'</script></p>", ""}));
    fixtures::WebFrame frame(host);
    ASSERT_TRUE(frame.waitForLoad(1)) << host.dump();
    EXPECT_EQ(frame.property("allowsContentJavaScript"), "false");
    auto answer = fetchFrame(frame.property("src"));
    ASSERT_EQ(answer.status, 200);
    EXPECT_NE(answer.body.find("Hello"), std::string::npos) << answer.body;
    EXPECT_EQ(answer.body.find("document.title"), std::string::npos) << answer.body;
    EXPECT_EQ(answer.body.find("<base"), std::string::npos) << "no base address";
    // Only the script directive is examined, so a source such as 'unsafe-inline' in the rule for
    // styles does not affect these checks.
    const auto scripts = scriptDirective(answer.policy);
    EXPECT_NE(scripts.find("'nonce-"), std::string::npos) << answer.policy;
    EXPECT_EQ(scripts.find("unsafe-inline"), std::string::npos) << answer.policy;
    EXPECT_EQ(scripts.find("'self'"), std::string::npos) << answer.policy;
}

TEST(HtmlStringWebViewTest, EveryUpdateLoadsThePageAgainAndItsOwnLoadDoesNot) {
    TestHost host(AnyView(PlainPageOwner{"<p>Same text</p>", ""}));
    fixtures::WebFrame frame(host);
    ASSERT_TRUE(frame.waitForLoad(1));
    // The load changes the frame; that render must not start another load.
    MainQueue::shared().runFor(std::chrono::milliseconds(100));
    host.tree();
    // The pause above gives an unwanted second load the time to be counted before the number is
    // read.
    EXPECT_EQ(frame.property("load"), "1");
    // Counting starts at 2 because the first load happened when the host was built. The string
    // stays equal throughout, so a load that depended on changed text would never reach 2 here.
    for (int update = 2; update <= 3; ++update) {
        host.find(byText("Update")).tap();
        host.tree();
        ASSERT_TRUE(frame.waitForLoad(update)) << "update " << update << " with the same string";
        EXPECT_NE(fetchFrame(frame.property("src")).body.find("Same text"), std::string::npos);
    }
}

TEST(HtmlStringWebViewTest, TextTheImportCannotReadLoadsTheLastReadableDocument) {
    TestHost host(AnyView(PlainPageOwner{"<p>Readable</p>", "<p>\xC3 not UTF-8</p>"}));
    fixtures::WebFrame frame(host);
    ASSERT_TRUE(frame.waitForLoad(1));
    host.find(byText("Break")).tap();
    host.tree();
    // The failed import still leads to a second load. Waiting for it matters, since otherwise the
    // check below could read the first load's page and pass without proving anything.
    ASSERT_TRUE(frame.waitForLoad(2));
    auto answer = fetchFrame(frame.property("src"));
    EXPECT_NE(answer.body.find("Readable"), std::string::npos) << answer.body;
    EXPECT_EQ(answer.body.find("not UTF-8"), std::string::npos) << answer.body;
}

} // namespace
} // namespace hvk
