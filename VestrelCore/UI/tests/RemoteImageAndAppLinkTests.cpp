/*
 * Checks which picture addresses may load, how bytes are recognised as a picture, and what the
 * image view and the application link row show as a result. The loading tests call the host list,
 * the address check, the byte check and the fetch directly, one of them against a test server. The
 * image view tests replace the fetch in the environment with a closure that records the address in
 * `asked` and hands back `answer`, so `answer` has to be set before the host is built. The link
 * tests put recording closures into SystemURLOpener, which is shared static state, and take them
 * out again afterwards.
 */
#include "VestrelCore/App/SystemURLOpener.h"
#include "VestrelCore/Configuration/ServerConfig.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "VestrelCore/UI/ApplicationLinkView.h"
#include "VestrelCore/UI/ContovistaImageView.h"
#include "VestrelCore/UI/RemoteImageLoading.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "foundation/Base64.h"
#include "reactive/Sources.h"
#include "reactive/Subjects.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace hvk {
namespace {

// The hosts expected by the first test come from the API base, the contovista base and the white
// list. eDocumentsBase has a host of its own, so the test can show that a configured address is
// not by itself a host of pictures.
struct ImageHostsConfig final : ServerConfig {
    URL integrationLayerApiBase() const override { return *URL::parse("https://ebanking.bank.example/api"); }
    URL integrationLayerApiCurrentVersionBase() const override { return integrationLayerApiBase(); }
    URL integrationLayerApiVersion2Base() const override { return integrationLayerApiBase(); }
    URL eDocumentsBase() const override { return *URL::parse("https://documents.bank.example"); }
    std::int64_t eDocumentsDelayTime() const override { return 0; }
    std::int64_t eDocumentsMaxTries() const override { return 1; }
    // The capitals matter: the test expects "finance.example.com" in the list, so the host has to
    // be compared and listed in lower case.
    URL contovistaBaseUrl() const override { return *URL::parse("https://Finance.Example.com/app"); }
    std::optional<EnvironmentType> environmentId() const override { return std::nullopt; }
    Scheduler::Duration timeout() const override { return std::chrono::seconds(10); }
    bool signLater() const override { return false; }
    std::vector<URL> urlWhiteList() const override { return {*URL::parse("https://icons.bank.example/")}; }
};

TEST(RemoteImageLoadingTest, OnlyHttpsAddressesOfTheConfiguredHostsMayLoad) {
    // Compared as a set, so neither the order of the hosts nor a host listed twice makes a
    // difference here.
    const auto hosts = configuredImageHosts(ImageHostsConfig());
    EXPECT_EQ(std::set<std::string>(hosts.begin(), hosts.end()),
              (std::set<std::string>{"ebanking.bank.example", "finance.example.com", "icons.bank.example"}));
    // A host has to match as a whole. A configured name in the path, or at the front of a longer
    // host name, does not count, and a configured host is still refused over plain http.
    const std::pair<const char*, bool> cases[] = {
        {"https://finance.example.com/icons/ubs.png", true},
        {"https://FINANCE.example.com/icons/ubs.png", true},
        {"https://icons.bank.example/a.svg", true},
        {"http://finance.example.com/icons/ubs.png", false},
        {"https://evil.example.com/finance.example.com.png", false},
        {"https://finance.example.com.evil.example/x.png", false},
        {"https://documents.bank.example/x.png", false}, // not a host of pictures
        {"file:///etc/passwd", false},
        {"data:image/png;base64,AAAA", false},
    };
    for (const auto& [text, allowed] : cases) {
        auto url = URL::parse(text);
        // The file and data addresses have to parse as well, so that their refusal comes from
        // isAllowedImageURL and not from a failed parse.
        ASSERT_TRUE(url) << text;
        EXPECT_EQ(isAllowedImageURL(*url, hosts), allowed) << text;
    }
}

TEST(RemoteImageLoadingTest, TheBytesDecideWhetherTheyAreAPicture) {
    // The explicit lengths count the bytes: 8 of PNG signature plus 5 of " rest" make 13. The RIFF
    // text needs its length of 16 because it holds zero bytes; built from the bare literal it
    // would end after the fifth byte. "\x89PN" is a signature cut short, which must not pass for a
    // PNG.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {std::string("\x89PNG\r\n\x1a\n rest", 13), "image/png"},
        {"\xFF\xD8\xFF\xE0", "image/jpeg"},
        {"GIF89a", "image/gif"},
        {std::string("RIFF\x10\0\0\0WEBPVP8 ", 16), "image/webp"},
        {"<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"/>", "image/svg+xml"},
        {"<html><body>404</body></html>", std::nullopt},
        {"\x89PN", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [bytes, mime] : cases)
        EXPECT_EQ(imageMimeType(dataFromString(bytes)), mime) << bytes;
}

TEST(RemoteImageLoadingTest, TheAppsFetchRefusesAHostThatIsNotConfiguredWithoutAsking) {
    bool failed = false;
    auto cancellable = pinnedRemoteImageFetch()(*URL::parse("https://tracker.example.net/pixel.png"))
                           .sink([&](const Completion<Error>& completion) { failed = completion.isFailure(); },
                                 [](const Data&) { ADD_FAILURE() << "no bytes expected"; });
    // Nothing is awaited between sink and this check, so the failure has to arrive while sink is
    // still running. A refusal delivered later would leave `failed` false.
    EXPECT_TRUE(failed);
}

TEST(RemoteImageLoadingTest, PicturesOfAConfiguredHostComeThroughTheGivenSessionAndFailuresStayFailures) {
    resttest::Backend backend;
    // 8 bytes of PNG signature plus 6 of "-icon-" make 14.
    const std::string png("\x89PNG\r\n\x1a\n-icon-", 14);
    backend.server.route("GET", "/contovista/icons/bank.png", TestResponse{.status = 200, .body = png});
    auto api = backend.api();
    // The session and the configuration are handed over as closures. The second one refers to
    // `backend` by reference, so `backend` must outlive `fetch`; being declared first, it is
    // destroyed last.
    auto fetch = remoteImageFetch([api] { return api.session(); }, [&backend] { return backend.config; });

    auto loaded = resttest::await(fetch(*URL::parse(backend.server.baseURL() + "/contovista/icons/bank.png")));
    ASSERT_EQ(loaded.values.size(), 1u);
    EXPECT_EQ(stringFromData(loaded.values[0]), png);

    // No route is registered for this path on a host that may load, so the failure comes from the
    // server's answer and not from the host check.
    auto missing = resttest::await(fetch(*URL::parse(backend.server.baseURL() + "/contovista/icons/none.png")));
    EXPECT_TRUE(missing.values.empty());
    EXPECT_TRUE(missing.error.has_value()) << "a 404 is no picture";

    // Counted after the two requests above, so the last comparison depends only on whether the
    // refused address adds one.
    const auto asked = backend.server.requests().size();
    auto refused = resttest::await(fetch(*URL::parse("https://tracker.example.net/pixel.png")));
    EXPECT_TRUE(refused.error.has_value());
    EXPECT_EQ(backend.server.requests().size(), asked) << "nothing is asked of a host that is not configured";
}

// Shows a ContovistaImageView with a fetch under the test's control and offers helpers that search
// the rendered tree. GoogleTest makes a new fixture for each test, so `asked` starts empty and
// `answer` starts as the publisher that stays silent.
class ContovistaImageViewTest : public ::testing::Test {
protected:
    // The closure holds `this` and reads `answer` when the view asks for the picture, not when
    // shown() runs. The host must therefore not outlive the fixture, and a new `answer` affects
    // only fetches made after it was set.
    AnyView shown(ContovistaImageView view) {
        return AnyView(std::move(view)).environment<RemoteImageFetchKey>([this](const URL& url) {
            asked.push_back(url.absoluteString());
            return answer;
        });
    }
    // Searches depth first: the element itself, then its children, overlays and backgrounds in
    // that order. The result points into the tree that was passed in, so it is only good while
    // that tree exists; nullptr means that no image was found.
    static const Element* firstImage(const Element& element) {
        if (element.kind == ElementKind::image)
            return &element;
        for (const auto* list : {&element.children, &element.overlays, &element.backgrounds})
            for (const auto& child : *list)
                if (auto* found = firstImage(child))
                    return found;
        return nullptr;
    }
    // The clip may sit on a container and not on the image itself, so the search starts at the
    // root and goes down through the children. `drawing` and its `clip` can both be absent and are
    // tested before they are followed.
    static bool hasCircleClip(const Element& element) {
        if (element.drawing && element.drawing->clip && element.drawing->clip->kind == Shape::Kind::circle)
            return true;
        for (const auto& child : element.children)
            if (hasCircleClip(child))
                return true;
        return false;
    }
    // A missing attribute and a value other than "true" both count as not resizable.
    static bool isResizable(const Element& image) {
        auto* value = image.attribute("resizable");
        return value && *value == "true";
    }

    // Plain and not resizable as it stands, so a resizable fallback in the tree shows that the
    // view made it so.
    AnyView fallback = Image::asset("Icons/Admin/Settings/Outlined-20");
    const URL icon = *URL::parse("https://finance.example.com/icons/bank.png");
    // With false, Empty sends no value and does not complete either, which keeps a view in its
    // loading state for as long as a test needs.
    AnyPublisher<Data, Error> answer = Empty<Data, Error>(false);
    std::vector<std::string> asked;
};

TEST_F(ContovistaImageViewTest, WithoutAnAddressTheFallbackFillsTheCallersFrame) {
    // Asking for a circle must make no difference here: the fallback stays unclipped in both
    // rounds.
    for (bool circle : {false, true}) {
        TestHost host(shown(ContovistaImageView(std::nullopt, fallback, 40, circle)));
        const auto* image = firstImage(host.tree());
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->image->name, "Icons/Admin/Settings/Outlined-20");
        EXPECT_TRUE(isResizable(*image));
        EXPECT_FALSE(hasCircleClip(host.tree()));
        // Although 40 is passed as the size, the image carries no frame, which leaves the size to
        // the caller. This is unlike the loading state, where the square has a frame of 40 by 40.
        EXPECT_FALSE(image->frame);
        EXPECT_TRUE(asked.empty());
    }
}

TEST_F(ContovistaImageViewTest, WhileLoadingTheSquareIsEmpty) {
    // `answer` keeps its silent default, so neither a picture nor a failure ever ends the loading.
    TestHost host(shown(ContovistaImageView(icon, fallback, 40, true)));
    // One address, and already asked for: no runUntilIdle comes before this check, so the fetch
    // starts while the host is being built.
    EXPECT_EQ(asked, std::vector<std::string>{icon.absoluteString()});
    EXPECT_EQ(firstImage(host.tree()), nullptr);
    auto square = host.find(byKind(ElementKind::zstack)).element();
    ASSERT_TRUE(square.frame);
    EXPECT_EQ(square.frame->width, 40);
    EXPECT_EQ(square.frame->height, 40);
}

TEST_F(ContovistaImageViewTest, ALoadedPictureIsStretchedAndClippedToACircleOnlyWhenAsked) {
    // 8 bytes of PNG signature plus 9 of "-picture-" make 17.
    const auto png = std::string("\x89PNG\r\n\x1a\n-picture-", 17);
    for (bool circle : {false, true}) {
        // Set before the host exists, because the view asks for its picture as the host is built.
        answer = Just(dataFromString(png)).setFailureType<Error>();
        TestHost host(shown(ContovistaImageView(icon, fallback, 40, circle)));
        host.runUntilIdle();
        const auto* image = firstImage(host.tree());
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(image->image->kind, ImageSource::Kind::data);
        EXPECT_EQ(image->image->mimeType, "image/png");
        // The element carries the complete bytes in base64, signature included, so nothing was cut
        // off or changed on the way from the fetch to the tree.
        EXPECT_EQ(image->image->base64, base64Encoded(std::string_view(png)));
        EXPECT_TRUE(isResizable(*image));
        EXPECT_EQ(hasCircleClip(host.tree()), circle);
    }
}

TEST_F(ContovistaImageViewTest, AFailedLoadOrBytesThatAreNoPictureShowTheFallbackAsItIsNeverClipped) {
    // Two different ways to fail: the fetch itself ends with an error, or it succeeds with bytes
    // that begin like no known picture. Both have to end in the same fallback.
    const AnyPublisher<Data, Error> failures[] = {
        Fail<Data>(Error(std::runtime_error("offline"))),
        Just(dataFromString("<html>not found</html>")).setFailureType<Error>(),
    };
    for (const auto& failure : failures) {
        answer = failure;
        // The circle is asked for on purpose; otherwise the missing clip below would prove
        // nothing.
        TestHost host(shown(ContovistaImageView(icon, fallback, 40, true)));
        host.runUntilIdle();
        const auto* image = firstImage(host.tree());
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->image->name, "Icons/Admin/Settings/Outlined-20");
        // Differs from the case without an address, where the fallback is stretched: after a
        // failed load it keeps its own size.
        EXPECT_FALSE(isResizable(*image));
        EXPECT_FALSE(hasCircleClip(host.tree()));
    }
}

class ApplicationLinkViewTest : public ::testing::Test {
protected:
    // The first closure stands in for opening an address, the second for asking whether it can be
    // opened. The second reads `installed` on each call, so a test can change the answer between
    // showing the alert and tapping in it.
    void SetUp() override {
        fixtures::useDesignFonts();
        SystemURLOpener::set([this](const URL& url) { opened.push_back(url.absoluteString()); },
                             [this](const URL& url) { return installed && url.scheme() == "cardapp"; });
    }
    // Both closures hold `this`, so they are taken out before the fixture is destroyed; a later
    // call would otherwise reach a dead object.
    void TearDown() override { SystemURLOpener::set(nullptr); }

    // The model holds a web address, which leads to the store, and an address in the app's own
    // scheme. Which of them is opened depends on `installed`.
    ApplicationLinkView row() const {
        ApplicationLinkModel app{UUID(), "Card Manager", *URL::parse("https://apps.example.com/card-manager"),
                                 *URL::parse("cardapp://open")};
        return ApplicationLinkView(app, "Manage cards", "Icons/Admin/Settings/Outlined-20");
    }

    bool installed = true;
    std::vector<std::string> opened;
};

TEST_F(ApplicationLinkViewTest, TheAlertIsWordedByWhetherTheAppCanBeOpenedAndYesFollowsTheStateAtTheTap) {
    // The wording is fixed when the alert appears, the address is chosen at the tap. In the third
    // row the app is there at first and gone at the tap: the alert still speaks of opening the
    // app, but Yes leads to the store address.
    struct Row {
        bool installedWhenShown, installedAtTap;
        std::string title, message, opens;
    };
    const Row rows[] = {
        {true, true, L10n::application_links_open_app_dialog_title("Card Manager"),
         L10n::application_links_open_app_dialog_description(), "cardapp://open"},
        {false, false, L10n::application_links_install_from_store_dialog_title("Card Manager"),
         L10n::application_links_install_from_store_dialog_description("Card Manager"),
         "https://apps.example.com/card-manager"},
        {true, false, L10n::application_links_open_app_dialog_title("Card Manager"),
         L10n::application_links_open_app_dialog_description(), "https://apps.example.com/card-manager"},
        {false, true, L10n::application_links_install_from_store_dialog_title("Card Manager"),
         L10n::application_links_install_from_store_dialog_description("Card Manager"), "cardapp://open"},
    };
    for (const auto& r : rows) {
        installed = r.installedWhenShown;
        // `opened` belongs to the fixture and lives on from row to row; uncleared, it would still
        // hold the previous row's address in the comparison below.
        opened.clear();
        TestHost host(row());
        EXPECT_TRUE(host.presented().empty());
        host.find(byKind(ElementKind::button)).tap();
        ASSERT_EQ(host.presented().size(), 1u);
        auto alert = host.find(byKind(ElementKind::alert));
        EXPECT_EQ(alert.element().text, r.title);
        EXPECT_EQ(alert.element().extras().value, r.message);
        // Changed while the alert is already on screen, which is what tells the state at the tap
        // from the state when shown.
        installed = r.installedAtTap;
        host.find(byText(L10n::generic_yes())).tap();
        EXPECT_EQ(opened, std::vector<std::string>{r.opens});
        EXPECT_TRUE(host.presented().empty());
    }
}

TEST_F(ApplicationLinkViewTest, CancelClosesTheAlertAndOpensNothing) {
    TestHost host(row());
    host.find(byKind(ElementKind::button)).tap();
    host.find(byText(L10n::generic_cancel())).tap();
    EXPECT_TRUE(host.presented().empty());
    EXPECT_TRUE(opened.empty());
}

TEST_F(ApplicationLinkViewTest, AnIconThatNoBundleHoldsShowsNoImage) {
    {
        // Shows first that an icon which does exist is found this way; without that, its absence
        // in the second half would mean little.
        TestHost host(row());
        const auto images = host.findAll(byKind(ElementKind::image));
        EXPECT_TRUE(std::any_of(images.begin(), images.end(), [](const ElementRef& image) {
            return image.element().image->name == "Icons/Admin/Settings/Outlined-20";
        }));
    }
    auto link = row();
    link.icon = "Icons/None/Such/Icon-20";
    TestHost host(link);
    // The row itself still has to appear, so a missing icon costs only the picture and not the
    // link.
    EXPECT_FALSE(host.findAll(byText("Manage cards")).empty());
    const auto images = host.findAll(byKind(ElementKind::image));
    // The row may hold other images, so each one is checked by name and the list is not expected
    // to be empty.
    for (const auto& image : images)
        EXPECT_NE(image.element().image->name, "Icons/None/Such/Icon-20");
}

} // namespace
} // namespace hvk
