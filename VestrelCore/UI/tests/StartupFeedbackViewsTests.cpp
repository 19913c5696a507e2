/*
 * Checks the screens that stand in for the app's content, such as loading, update, blocking and
 * network error pages, together with the HTML fragments they can show. Most tests run a table of
 * cases: each row builds a view, puts it in a TestHost and compares identifiers, texts and counts
 * of elements. Addresses that a view opens are caught by a replaced system opener and collected in
 * the fixture. The network tests pass the error in through a binding, so they can also see a
 * button clear it. Container, opener and configuration are shared by the whole process, so tests
 * restore or reuse what they touch.
 */
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/SystemURLOpener.h"
#include "VestrelCore/Configuration/DefaultConfig.h"
#include "VestrelCore/Design/FontProvider.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/UI/AppUpdateView.h"
#include "VestrelCore/UI/BlockingPreconditionBaseView.h"
#include "VestrelCore/UI/HtmlAttributedText.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelCore/UI/PrivacyOverlay.h"
#include "di/Container.h"
#include "dispatch/TestScheduler.h"
#include "net/URLError.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace hvk {
namespace {

class FeedbackViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The container outlives the test, so the provider is registered only if an earlier test
        // has not done it.
        if (!Container::shared().optional<FontProvider>())
            registerFontProvider(Container::shared());
        SystemURLOpener::set([this](const URL& url) { opened.push_back(url.absoluteString()); });
    }
    // The opener set above holds a pointer to this fixture, so it has to be replaced before the
    // fixture is destroyed.
    void TearDown() override { SystemURLOpener::set(nullptr); }

    std::vector<std::string> opened;
};

TEST_F(FeedbackViewsTest, ThePrivacyOverlayShowsTheBrandImage) {
    TestHost host{AnyView(PrivacyOverlay{})};
    EXPECT_TRUE(host.exists(byIdentifier("privacy_overlay")));
    EXPECT_EQ(host.findAll(byKind(ElementKind::image)).size(), 1u);
    EXPECT_TRUE(host.findAll(byKind(ElementKind::text)).empty());
}

TEST_F(FeedbackViewsTest, TheLoadingViewShowsItsLabelOnlyWhenGiven) {
    struct Case {
        LoadingViewScheme scheme;
        // An empty function means no label at all; the first case must then render no text
        // element.
        std::function<AnyView()> label;
        const char* identifier;
        std::size_t texts;
    };
    const Case cases[] = {{LoadingViewScheme::blur, nullptr, "loading_view_blur", 0},
                          {LoadingViewScheme::solid, [] { return Text("Loading"); }, "loading_view_solid", 1}};
    for (const auto& c : cases) {
        TestHost host{AnyView(LoadingView{c.scheme, c.label, 0})};
        EXPECT_TRUE(host.exists(byIdentifier(c.identifier)));
        EXPECT_TRUE(host.exists(byIdentifier("spinner")));
        EXPECT_EQ(host.findAll(byKind(ElementKind::text)).size(), c.texts);
    }
}

TEST_F(FeedbackViewsTest, ThePreconditionLayoutLeavesOutWhatIsAbsent) {
    int primary = 0, secondary = 0;
    struct Case {
        std::optional<std::string> title, text, additional;
        bool extra, withPrimary, withSecondary;
        std::size_t texts, buttons;
    };
    // The counts include the button labels. The full row has title, body, additional text, extra
    // content, "Go" and "Later", which makes 6; the last has "Title" and "Later", which makes 2.
    // The image adds no text.
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, false, false, false, 0, 0},
        {"Title", "Body", "More", true, true, true, 6, 2},
        {"Title", std::nullopt, std::nullopt, false, false, true, 2, 1},
    };
    for (const auto& c : cases) {
        BlockingPreconditionBaseView view; // the padding left at its default
        view.image = Image::asset("Illustrations/Auth/Update/120x120");
        view.title = c.title;
        view.text = c.text;
        if (c.extra)
            view.extraContent = [] { return Text("Extra"); };
        view.additionalText = c.additional;
        if (c.withPrimary)
            view.primaryButton = ButtonConfiguration{"Go", [&] { ++primary; }};
        if (c.withSecondary)
            view.secondaryButton = ButtonConfiguration{"Later", [&] { ++secondary; }};
        TestHost host{AnyView(view)};
        EXPECT_EQ(host.findAll(byKind(ElementKind::text)).size(), c.texts);
        EXPECT_EQ(host.findAll(byKind(ElementKind::button)).size(), c.buttons);
        EXPECT_EQ(view.headerBottomPadding, 16);
        // Two of the three rows have the second button, hence 2 at the end. The first button is
        // never tapped, so its counter at 0 shows that the actions are not mixed up.
        if (c.withSecondary)
            host.find(byText("Later")).interactiveAncestor().tap();
    }
    EXPECT_EQ(primary, 0);
    EXPECT_EQ(secondary, 2);
}

TEST_F(FeedbackViewsTest, TheUpdateScreenHasTwoFormsAndOpensTheStore) {
    // The shared configuration is changed for this test, so the old address is kept and put back
    // on the last line.
    const URL configured = DefaultConfig::shared().appStoreUrl();
    DefaultConfig::shared().setAppStoreUrl(*URL::parse("https://apps.example/app/hvk"));
    struct Case {
        std::optional<bool> optionalUpdate;
        std::string title;
        std::size_t buttons;
    };
    // An absent value counts as mandatory, just like false; only an explicit true adds the skip
    // button and changes the title.
    const Case cases[] = {{std::nullopt, L10n::startup_app_update_mandatory_title(), 1},
                          {false, L10n::startup_app_update_mandatory_title(), 1},
                          {true, L10n::startup_app_update_optional_title(), 2}};
    for (const auto& c : cases) {
        std::vector<std::optional<std::string>> skipped;
        AppUpdateView view(AppUpdateCheckData{c.optionalUpdate, "nextStep"},
                           [&](const std::optional<std::string>& next) { skipped.push_back(next); });
        TestHost host{AnyView(view)};
        EXPECT_TRUE(host.exists(byText(c.title)));
        EXPECT_EQ(host.findAll(byKind(ElementKind::button)).size(), c.buttons);
        // The list belongs to the fixture and is filled by each row, so it is emptied before the
        // tap that is compared.
        opened.clear();
        host.find(byText(L10n::startup_app_update_mandatory_button_text())).interactiveAncestor().tap();
        EXPECT_EQ(opened, std::vector<std::string>{"https://apps.example/app/hvk"});
        if (c.buttons == 2) {
            host.find(byText(L10n::startup_app_update_optional_skip_button_text())).interactiveAncestor().tap();
            // Skipping hands on the step that came with the check data unchanged, so the caller
            // knows where to continue.
            EXPECT_EQ(skipped, std::vector<std::optional<std::string>>{"nextStep"});
        }
    }
    // The second function answers whether an address can be opened. With a false answer the first
    // one must not be called.
    SystemURLOpener::set([this](const URL& url) { opened.push_back(url.absoluteString()); },
                         [](const URL&) { return false; });
    opened.clear();
    // The skip callback may be null in the mandatory form, which offers no button to call it.
    TestHost host{AnyView(AppUpdateView(AppUpdateCheckData{false, {}}, nullptr))};
    host.find(byText(L10n::startup_app_update_mandatory_button_text())).interactiveAncestor().tap();
    EXPECT_TRUE(opened.empty()); // the system cannot open it: nothing happens
    DefaultConfig::shared().setAppStoreUrl(configured);
}

// Wraps the one URL error code that the tests below expect to lead to the offline page.
Error offlineError() {
    URLError error;
    error.code = URLError::Code::notConnectedToInternet;
    return Error(error);
}

// Sets only the status; the choice between the error pages is tested on that number alone.
Error statusError(std::int64_t status) {
    APIError error;
    error.status = status;
    return Error(error);
}

// Adds the navigation level that the fallback gets as an environment object, and keeps the opener
// and the font setup of its base.
class NetworkFallbackTest : public FeedbackViewsTest {
protected:
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<NavigationModel> level = std::make_shared<NavigationModel>(scheduler);
};

TEST_F(NetworkFallbackTest, TheErrorDecidesThePage) {
    struct Case {
        const char* name;
        std::optional<Error> error;
        bool general, serverError;
        const char* page; // none: the screen
    };
    // Offline wins even with both flags off. Status 500 gets the server page if that flag is on,
    // else the general page. 401 goes to the general page although the server page is allowed. 503
    // with only the server page allowed leaves the screen as it is, so it is not treated like 500.
    // With both flags off, other errors leave the screen too.
    const Case cases[] = {
        {"no error", std::nullopt, true, true, nullptr},
        {"offline whatever the flags", offlineError(), false, false,
         "network_fallback_offline"},
        {"server error", statusError(500), true, true, "network_fallback_server_error"},
        {"server error without its page", statusError(500), true, false, "network_fallback_general"},
        {"401 is not a server error", statusError(401), true, true, "network_fallback_general"},
        {"503 without the general page", statusError(503), false, true, nullptr},
        {"other error, both off", Error(std::runtime_error("x")), false, false, nullptr},
    };
    for (const auto& c : cases) {
        // The row is const, so the binding works on a heap copy that both of its closures share.
        auto error = std::make_shared<std::optional<Error>>(c.error);
        Binding<std::optional<Error>> binding([error] { return *error; },
                                              [error](std::optional<Error> e) { *error = std::move(e); });
        TestHost host(networkFallback(Text("screen"), binding, c.general, c.serverError, true, nullptr, nullptr)
                          .environmentObject(level));
        // A null page means that the error is ignored and the wrapped screen stays visible;
        // otherwise the page replaces the screen and is not laid over it.
        if (c.page) {
            EXPECT_TRUE(host.exists(byIdentifier(c.page))) << c.name;
            EXPECT_FALSE(host.exists(byText("screen"))) << c.name;
        } else {
            EXPECT_TRUE(host.exists(byText("screen"))) << c.name;
        }
    }
}

TEST_F(NetworkFallbackTest, ButtonsClearTheErrorAndReloadOrGoBack) {
    auto error = std::make_shared<std::optional<Error>>(Error(std::runtime_error("x")));
    int reloads = 0, upper = 0;
    Binding<std::optional<Error>> binding([error] { return *error; },
                                          [error](std::optional<Error> e) { *error = std::move(e); });
    {
        // The last argument is the reload action and the one before it the way back. Each host
        // lives in its own block, so it is gone before the next error is set.
        TestHost host(networkFallback(Text("screen"), binding, true, true, true, nullptr, [&] { ++reloads; })
                          .environmentObject(level));
        host.find(byText(L10n::offline_error_retry_button_text())).interactiveAncestor().tap();
        // The error must be cleared as well as the reload run; otherwise the page would stay in
        // front of the reloaded screen.
        EXPECT_FALSE(error->has_value());
        EXPECT_EQ(reloads, 1);
    }
    *error = statusError(500);
    {
        // The general page is off here, so the back button belongs to the server error page.
        TestHost host(networkFallback(Text("screen"), binding, false, true, true, [&] { ++upper; }, nullptr)
                          .environmentObject(level));
        host.find(byText(L10n::generic_back())).interactiveAncestor().tap();
        EXPECT_FALSE(error->has_value());
        EXPECT_EQ(upper, 1);
    }
    *error = statusError(500);
    {
        // With the flag off and no callback the server page has no back button, but the hotline
        // stays available.
        TestHost host(networkFallback(Text("screen"), binding, false, true, false, nullptr, nullptr)
                          .environmentObject(level));
        EXPECT_FALSE(host.exists(byText(L10n::generic_back())));
        EXPECT_TRUE(host.exists(byText(L10n::generic_call_hotline())));
    }
}

// --- HTML fragments ---

std::vector<TextRun> runsOf(const std::string& html, std::optional<bool> accent = std::nullopt) {
    return renderHtmlFragment(html, accent).runs();
}

TEST_F(FeedbackViewsTest, HtmlKnownTagsStyleTheirRunsAndEverythingElseIsText) {
    struct Case {
        const char* html;
        std::string text;
    };
    // Tags without a style of their own, such as span and script, vanish but leave their text. A
    // list item starts a new line with an indented bullet, and a heading ends its line. If the
    // source is not well formed, as with an unclosed or crossed tag, the whole source comes back
    // unchanged, tags included.
    const Case cases[] = {
        {"Plain", "Plain"},
        {"A<br/>B", "A\nB"},
        {"<b>Bold</b> rest", "Bold rest"},
        {"<span>inside</span>", "inside"},
        {"&euro; 5 &amp; &lt;b&gt;", "\u20AC 5 & <b>"},
        {"x&nbsp;y&shy;z", "x yz"},
        {"<ul><li>one</li></ul>", "\n  \u2022  one"},
        {"<h1>Head</h1>Body", "Head\nBody"},
        {"<script>alert(1)</script>", "alert(1)"},
        {"a & b", "a & b"},           // a bare ampersand: the source as plain text
        {"<b>open", "<b>open"},       // unclosed
        {"<b><i>x</b></i>", "<b><i>x</b></i>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(renderHtmlFragment(c.html).string(), c.text) << c.html;
}

TEST_F(FeedbackViewsTest, HtmlBoldIsInTheAccentOnlyWhenAsked) {
    auto plain = runsOf("<b>B</b><strong>S</strong>");
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_TRUE(plain[0].bold);
    EXPECT_FALSE(plain[0].color);
    // With the accent on, b is coloured while strong stays bold without colour, so the two tags
    // are not interchangeable. They also stay separate runs, which the indexes rely on.
    auto accent = runsOf("<b>B</b><strong>S</strong>", true);
    ASSERT_EQ(accent.size(), 2u);
    EXPECT_TRUE(accent[0].color);
    EXPECT_TRUE(accent[1].bold);
    EXPECT_FALSE(accent[1].color);
    auto italic = runsOf("<i>I</i><u>U</u>");
    ASSERT_EQ(italic.size(), 2u);
    EXPECT_TRUE(italic[0].italic);
    EXPECT_TRUE(italic[1].underline);
}

TEST_F(FeedbackViewsTest, HtmlTextRunsItsActionOnATapAndComparesByContent) {
    int taps = 0;
    TestHost host{AnyView(HtmlAttributedText{"<b>Hi</b>", true, [&] { ++taps; }})};
    host.find(byIdentifier("html_attributed_text")).tap(Point{1, 1});
    EXPECT_EQ(taps, 1);
    // Only the source text counts for equality: these two differ in accent and action and are
    // still equal. A view with a new closure but the same text therefore compares as unchanged.
    EXPECT_EQ((HtmlAttributedText{"x", true, nullptr}), (HtmlAttributedText{"x", false, [] {}}));
    EXPECT_NE((HtmlAttributedText{"x"}), (HtmlAttributedText{"y"}));
    EXPECT_EQ(host.dump().find("<b>"), std::string::npos); // no markup reaches the page
}

} // namespace
} // namespace hvk
