// Content the device keeps out of its captures: the page's element of the container is marked
// protected and holds the content; without protection nothing of the content is drawn.
#include "HtmlOf.h"
#include "ui/CaptureProtection.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <string>

namespace hvk {
namespace {

// Goes in as the image's data and is searched for verbatim in the markup, so nothing else on the
// screen may contain this text.
constexpr const char* secretPicture = "iVBORw0KGgoSECRETPICTURE";

// Puts plain text beside the protected image, so one screen shows both what protection affects and
// what it must leave alone.
AnyView protectedScreen() {
    return VStack(
        {Text("Scan this code"), CaptureProtected([] { return Image::data("image/png", secretPicture); })
                                     .frame(200, 200)
                                     .accessibilityIdentifier("code")});
}

// Counts overlapping matches too, because the search resumes one character after each hit: "aa" in
// "aaa" gives 2.
std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(CaptureProtected, ThePageMarksTheContainerAndDrawsTheContentOnlyInsideIt) {
    const auto html = htmlOf(protectedScreen());
    // Exactly one mark, so the offset found next can only be that container's; without any, the
    // comparison below would mean nothing.
    ASSERT_EQ(count(html, "data-hvk-capture-protected"), 1u) << html;
    const auto container = html.find("data-hvk-capture-protected");
    const auto picture = html.find(secretPicture);
    ASSERT_NE(picture, std::string::npos) << "the content is drawn where protection is available";
    EXPECT_GT(picture, container) << "the picture is inside the protected container";
    // Together with the order check this rules out a second copy of the picture, for instance one
    // drawn ahead of the container.
    EXPECT_EQ(count(html, secretPicture), 1u);
    EXPECT_NE(html.find("capture-protected"), std::string::npos);
    EXPECT_NE(html.find("Scan this code"), std::string::npos) << "what is not protected is drawn as usual";

    TestHost host(protectedScreen());
    EXPECT_TRUE(host.exists(byKind(ElementKind::image))) << "the test host sees the content as well";
}

TEST(CaptureProtected, WithoutProtectionTheContentIsNeverDrawn) {
    EnvironmentValues env;
    env = env.with<CaptureProtectionAvailableKey>(false);
    const auto html = htmlOf(protectedScreen(), env);
    EXPECT_EQ(html.find(secretPicture), std::string::npos) << html;
    EXPECT_EQ(count(html, "data-hvk-capture-protected"), 1u) << "the empty container keeps its place";
    // The same environment again, this time asking the element tree: the image must be absent
    // there, not merely left out of the markup.
    TestHost host(protectedScreen(), env);
    EXPECT_FALSE(host.exists(byKind(ElementKind::image)));
    EXPECT_TRUE(host.exists(byText("Scan this code")));
}

} // namespace
} // namespace hvk
