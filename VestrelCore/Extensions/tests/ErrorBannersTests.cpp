/*
 * Checks how an error becomes banner texts and how the two banner views draw them.
 * errorBannerTexts picks a title and an optional message from an APIError, or gives nothing when
 * no banner is due, and the view tests then look up the resulting elements by identifier. The body
 * banner renders the message as styled HTML content, while the list row shows it as a description.
 * The view tests need a FontProvider in the shared container, so each calls withBannerFonts before
 * it builds a host.
 */
#include "VestrelCore/Extensions/ErrorBanners.h"

#include "VestrelCore/Design/FontProvider.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/APIError.h"
#include "di/Container.h"
#include "foundation/URL.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace hvk {
namespace {

/// The banners draw in the design system's fonts.
void withBannerFonts() {
    // Registers only when no provider is there, since the container is shared by all tests in the
    // process. The view tests can therefore run alone or in any order.
    if (!Container::shared().optional<FontProvider>())
        registerFontProvider(Container::shared());
}

// The nesting of infoTexts keeps three cases apart: no list at all, an empty list, and a list
// whose entry has no text.
APIError apiError(std::int64_t status, std::optional<std::string> title, std::optional<std::string> detail,
                  std::optional<std::vector<std::optional<std::string>>> infoTexts = std::nullopt) {
    APIError e;
    e.status = status;
    e.title = std::move(title);
    e.detail = std::move(detail);
    if (infoTexts) {
        // Creates the list even when infoTexts is empty, so that an empty list differs from an
        // absent one.
        e.additionalInfo.emplace();
        for (auto& text : *infoTexts) {
            MultipleMessagesAdditionalInfo info;
            info.text = text;
            e.additionalInfo->push_back(info);
        }
    }
    return e;
}

using Texts = std::optional<ErrorBannerTexts>;

TEST(ErrorBanners, TitleAndMessageComeFromTheErrorWithAGenericFallback) {
    const std::string generic = L10n::generic_error_message();
    struct Case {
        const char* name;
        Error error;
        Texts expected;
    };
    // With a title, the message is the text of the first info entry, or else the detail without
    // its tags; "second" in the 503 case is not used, as only the first entry counts. Without a
    // title the detail moves up to the title and the info texts are ignored. A detail that is
    // present but empty still counts, so the 422 case gives an empty title and not the generic
    // text. Statuses 400 and 599 give texts, 302 and 600 give none.
    const Case cases[] = {
        {"title, detail, info", apiError(500, "Failed", "Some <b>detail</b>", {{"Entry text"}}),
         ErrorBannerTexts{"Failed", "Entry text"}},
        {"title, info without text", apiError(503, "Failed", "<i>d</i>", {{std::nullopt, "second"}}),
         ErrorBannerTexts{"Failed", "d"}},
        {"title, empty info list",
         apiError(499, "Failed", std::nullopt, std::vector<std::optional<std::string>>{}),
         ErrorBannerTexts{"Failed", std::nullopt}},
        {"no title, html detail", apiError(400, std::nullopt, "<p>Limit <b>exceeded</b></p>", {{"ignored"}}),
         ErrorBannerTexts{"Limit exceeded", std::nullopt}},
        {"empty title, empty detail", apiError(422, "", ""), ErrorBannerTexts{"", std::nullopt}},
        {"no texts", apiError(404, std::nullopt, std::nullopt), ErrorBannerTexts{generic, std::nullopt}},
        {"empty title, no detail", apiError(599, "", std::nullopt), ErrorBannerTexts{generic, std::nullopt}},
        {"redirect status", apiError(302, "Moved", "x"), std::nullopt},
        {"beyond 599", apiError(600, "Odd", "x"), std::nullopt},
        {"not an APIError", Error(std::runtime_error("offline")), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorBannerTexts(c.error), c.expected) << c.name;
}

TEST(ErrorBanners, BodyBannerRendersTheMessageAsHtmlContent) {
    withBannerFonts();
    // The error has both an info text and a detail. The info text wins, which is why "detail" must
    // not appear anywhere below.
    TestHost host(statusBannerView(apiError(500, "Payment failed", "detail", {{"Try <b>later</b>"}})));
    auto banner = host.find(byIdentifier("status_banner"));
    EXPECT_EQ(*banner.element().attribute("bannerKind"), "warning");
    EXPECT_EQ(host.find(byIdentifier("status_banner_title")).text(), "Payment failed");
    auto content = host.find(byIdentifier("html_attributed_text"));
    EXPECT_EQ(content.text(), "Try later");
    EXPECT_FALSE(content.element().attribute("html")); // styled runs, never the back-end's markup
    EXPECT_FALSE(host.exists(byTextContaining("detail")));

    // With no title the detail becomes the title as plain text. No message is left, so the HTML
    // element must be absent.
    TestHost titleOnly(statusBannerView(apiError(400, std::nullopt, "<b>Bad</b> input")));
    EXPECT_EQ(titleOnly.find(byIdentifier("status_banner_title")).text(), "Bad input");
    EXPECT_FALSE(titleOnly.exists(byIdentifier("html_attributed_text")));
}

TEST(ErrorBanners, ListRowShowsTheMessageAsDescription) {
    withBannerFonts();
    TestHost host(statusBannerListRow(apiError(500, "Card locked", "<i>Call us</i>")));
    EXPECT_EQ(host.find(byIdentifier("status_banner_title")).text(), "Card locked");
    // The error has no info list, so the row falls back to the detail, shown without its tags.
    EXPECT_EQ(host.find(byIdentifier("status_banner_description")).text(), "Call us");
    EXPECT_TRUE(host.exists(byKind(ElementKind::spacer)));
}

TEST(ErrorBanners, OtherErrorsShowNothing) {
    withBannerFonts();
    for (const Error& error : {Error(apiError(302, "Moved", "x")), Error(std::runtime_error("timeout"))}) {
        // The sibling text gives the host some content, so that only the banner is missing.
        TestHost body(VStack({statusBannerView(error), Text("content")}));
        EXPECT_FALSE(body.exists(byIdentifier("status_banner")));
        TestHost row(VStack({statusBannerListRow(error), Text("content")}));
        EXPECT_FALSE(row.exists(byIdentifier("status_banner")));
    }
}

} // namespace
} // namespace hvk
