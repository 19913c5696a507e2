// The live finance-manager calls against a loopback back-end: method, path, query (the theme item
// of the appearance, none on the address check), body and headers; an insight id stays one path
// segment and a bad one is never sent; answers and failures arrive decoded.
#include "VestrelContovista/Api/VeslApiContovista.h"
#include "VestrelCore/Networking/PathSegments.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "ui/Appearance.h"
#include "json/JSONDecoder.h"
#include "json/JSONValue.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace hvk {
namespace {

// Lets bodies be compared as decoded values, so a difference in spacing does not fail a test.
JSONValue contovistaJsonTree(const std::string& text) {
    return JSONDecoder::shared().decode<JSONValue>(text);
}

TestResponse contovistaJsonAnswer(std::string body, int status = 200) {
    return TestResponse{status, {{"Content-Type", "application/json"}}, std::move(body)};
}

// Sets the appearance for one scope. The shared setting would otherwise leak into later tests; the
// destructor restores it even when a failed ASSERT leaves the test early.
struct AppearanceScope {
    // Initialized before the constructor body runs, so it holds the scheme from before the change.
    ColorScheme before = CurrentAppearance::colorScheme();
    explicit AppearanceScope(ColorScheme scheme) { CurrentAppearance::setColorScheme(scheme); }
    ~AppearanceScope() { CurrentAppearance::setColorScheme(before); }
};

constexpr const char* insightsAnswer =
    R"({"insights":[{"dismissId":"I-1","iconUrl":"https://cv/i.svg","relativeIconUrl":"i.svg","title":"Budget"}]})";

// Registers an answer for each route, then runs a table of calls and compares the request the
// server recorded with the expected one. A wrong method or path shows up twice: the call gets no
// prepared answer, and the recorded request differs.
TEST(ContovistaLiveCallsTest, EachCallHasItsMethodPathThemeAndBody) {
    resttest::Backend backend;
    backend.server.route("GET", "/api/v1/insights", contovistaJsonAnswer(insightsAnswer));
    backend.server.route("DELETE", "/api/v1/insights/I-1", contovistaJsonAnswer(R"({"insights":[]})"));
    backend.server.route("DELETE", "/api/v1/insights/type/BUDGET",
                         contovistaJsonAnswer(R"({"insights":[]})"));
    backend.server.route(
        "POST", "/api/v1/transactions/search",
        contovistaJsonAnswer(R"({"results":[{"title":"Migros","url":"//finance-manager/t"}]})"));
    backend.server.route("GET", "/api/v1/left-to-spend", contovistaJsonAnswer(R"({"progress": 40})"));
    backend.server.route("GET", "/api/v1/contovista-configuration",
                         contovistaJsonAnswer(R"({"budget":{},"transaction":{},"analytics":{"title":"A"}})"));
    // An empty 204 answer must still count as a success that delivers one value, since the shared
    // ok check asks for exactly that.
    backend.server.route("POST", "/api/v2/validate-url", TestResponse{204, {}, ""});
    const VeslApiContovista api(backend.api());

    // One call with the appearance it runs under and the request it should produce. A null body
    // means that the request must carry none.
    struct Case {
        const char* what;
        ColorScheme scheme;
        std::function<bool()> call;
        const char* method;
        const char* target;
        const char* body;
    };
    // Generic because the calls have different answer types. A call that finishes without an error
    // but also without a value counts as failed.
    const auto ok = [](const auto& outcome) { return !outcome.error && outcome.values.size() == 1; };
    // The insights call runs under both schemes, which shows that the theme follows the
    // appearance. The flag of deleteInsight selects the path: false gives /insights/I-1, true
    // gives /insights/type/BUDGET. The address check runs in dark mode and still expects no theme
    // item.
    const std::vector<Case> cases{
        {"insights, dark", ColorScheme::dark, [&] { return ok(resttest::await(api.getInsights())); }, "GET",
         "/api/v1/insights?theme=dark", nullptr},
        {"insights, light", ColorScheme::light, [&] { return ok(resttest::await(api.getInsights())); }, "GET",
         "/api/v1/insights?theme=light", nullptr},
        {"dismiss one", ColorScheme::light,
         [&] { return ok(resttest::await(api.deleteInsight("I-1", false))); }, "DELETE",
         "/api/v1/insights/I-1?theme=light", nullptr},
        {"dismiss the type", ColorScheme::dark,
         [&] { return ok(resttest::await(api.deleteInsight("BUDGET", true))); }, "DELETE",
         "/api/v1/insights/type/BUDGET?theme=dark", nullptr},
        {"search", ColorScheme::light,
         [&] { return ok(resttest::await(api.searchTransactions("Mig ros", "10"))); }, "POST",
         "/api/v1/transactions/search?theme=light", R"({"query":"Mig ros","limit":"10"})"},
        {"left to spend", ColorScheme::light, [&] { return ok(resttest::await(api.getLeftToSpend())); },
         "GET", "/api/v1/left-to-spend?theme=light", nullptr},
        {"configuration", ColorScheme::dark,
         [&] { return ok(resttest::await(api.getContovistaConfiguration())); }, "GET",
         "/api/v1/contovista-configuration?theme=dark", nullptr},
        {"address check, no theme", ColorScheme::dark,
         [&] { return ok(resttest::await(api.validateUrl("https://x.example/a?b=1", "s1g"))); }, "POST",
         "/api/v2/validate-url", R"({"url":"https://x.example/a?b=1","signature":"s1g"})"},
    };
    for (const auto& c : cases) {
        // Forgets the previous case's request, so that the count of one below belongs to this
        // call.
        backend.server.clearRequests();
        // Has to come before the call, because the theme item is taken from the current
        // appearance.
        AppearanceScope appearance(c.scheme);
        EXPECT_TRUE(c.call()) << c.what;
        const auto requests = backend.server.requests();
        // Fatal, unlike the checks after it, because they index the first request.
        ASSERT_EQ(requests.size(), 1u) << c.what;
        EXPECT_EQ(requests[0].method, c.method) << c.what;
        EXPECT_EQ(requests[0].target, c.target) << c.what;
        if (c.body) {
            EXPECT_EQ(contovistaJsonTree(requests[0].body), contovistaJsonTree(c.body)) << c.what;
            // The content type is checked just for calls that send a body.
            EXPECT_EQ(requests[0].header("Content-Type"), "application/json; charset=utf-8") << c.what;
        } else {
            EXPECT_TRUE(requests[0].body.empty()) << c.what;
        }
        EXPECT_EQ(requests[0].header("User-Agent"), "Bank/5.2.0 (x86_64; Linux 6.1)") << c.what;
    }
}

// Covers both outcomes for an unusual id: characters that can be escaped are sent as one segment,
// and ids that escaping cannot help are refused before any request.
TEST(ContovistaLiveCallsTest, AnInsightIdIsOneSegmentAndABadOneIsNeverSent) {
    resttest::Backend backend;
    // In "a/../b?x#y" the slashes become %2F, the question mark %3F and the hash %23, while the
    // dots stay. Unescaped, the slashes would split the segment, and the rest would turn into a
    // query and a fragment.
    backend.server.route("DELETE", "/api/v1/insights/a%2F..%2Fb%3Fx%23y",
                         contovistaJsonAnswer(R"({"insights":[]})"));
    const VeslApiContovista api(backend.api());

    const auto escaped = resttest::await(api.deleteInsight("a/../b?x#y", false));
    EXPECT_FALSE(escaped.error) << (escaped.error ? escaped.error->description() : "");
    ASSERT_EQ(backend.server.requests().size(), 1u);
    // Compares the path rather than the target, so the theme query does not enter into it, and in
    // its escaped form, which shows that the server received a single segment.
    EXPECT_EQ(backend.server.requests()[0].path, "/api/v1/insights/a%2F..%2Fb%3Fx%23y");

    // Removes the successful request, so that the final check sees just what the refused ids might
    // have sent.
    backend.server.clearRequests();
    // An empty id would address the whole collection, and "." or ".." would be resolved as path
    // steps. Percent-encoding does not help with dots, so these must fail instead. Three ids with
    // both flags give six refused calls.
    for (const auto* id : {"", ".", ".."}) {
        for (const bool all : {false, true}) {
            const auto refused = resttest::await(api.deleteInsight(id, all));
            // Fatal because the next line dereferences the error.
            ASSERT_TRUE(refused.error) << "id '" << id << "'";
            EXPECT_TRUE(refused.error->is<InvalidPathSegmentError>()) << refused.error->description();
        }
    }
    EXPECT_TRUE(backend.server.requests().empty()) << "no request goes out with a missing or dotted id";
}

// Two sources of failure end as errors: a 403 whose JSON body becomes an APIError, and 200 answers
// that are valid JSON but lack a required key.
TEST(ContovistaLiveCallsTest, FailuresArriveAsTheBackEndsErrorsAndBadAnswersFailToDecode) {
    resttest::Backend backend;
    backend.server.route("POST", "/api/v2/validate-url",
                         contovistaJsonAnswer(R"({"status": 403, "title": "Signatur ungültig"})", 403));
    // Has the total but no results, so a good status alone does not make the answer usable.
    backend.server.route("POST", "/api/v1/transactions/search", contovistaJsonAnswer(R"({"total": 3})"));
    backend.server.route("GET", "/api/v1/insights",
                         contovistaJsonAnswer(R"({"insights":[{"iconUrl":"x","relativeIconUrl":"y"}]})"));
    const VeslApiContovista api(backend.api());

    const auto refused = resttest::await(api.validateUrl("https://x.example/", "bad"));
    ASSERT_TRUE(refused.error);
    // Fatal so that the cast below is reached just for an APIError; the title then shows that the
    // server's own text, umlaut included, survived decoding.
    ASSERT_TRUE(refused.error->is<APIError>()) << refused.error->description();
    EXPECT_EQ(refused.error->as<APIError>()->title, "Signatur ungültig");
    EXPECT_TRUE(resttest::await(api.searchTransactions("a", "10")).error)
        << "a search answer needs its results";
    EXPECT_TRUE(resttest::await(api.getInsights()).error) << "an insight needs its title";
}

// The old theme=light disappears instead of standing beside the new item, and the fragment stays
// behind the query.
TEST(ContovistaLiveCallsTest, TheThemeItemReplacesOneThereAndKeepsTheOthersAndTheFragment) {
    AppearanceScope appearance(ColorScheme::dark);
    EXPECT_EQ(appendingTheme(*URL::parse("https://cv.example/app?theme=light&locale=de-CH#analytics"))
                  .absoluteString(),
              "https://cv.example/app?locale=de-CH&theme=dark#analytics");
    // Switches inside the running scope; its destructor still restores the scheme from before the
    // test.
    CurrentAppearance::setColorScheme(ColorScheme::light);
    // The items come out in order of name: opensInModal stood before locale in the input and
    // follows it in the result. Comparing the whole text pins that order.
    EXPECT_EQ(
        appendingTheme(*URL::parse("https://cv.example/?opensInModal=true&locale=en-CH")).absoluteString(),
        "https://cv.example/?locale=en-CH&opensInModal=true&theme=light");
}

} // namespace
} // namespace hvk
