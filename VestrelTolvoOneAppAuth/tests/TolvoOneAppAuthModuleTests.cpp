// The module's routes: a push message without a link opens its confirmation full screen, the
// biometrics setting is served, and routes of other hosts are left to other modules.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelTolvoOneAppAuth/TolvoOneAppAuthModule.h"
#include "dispatch/MainQueue.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace hvk {
namespace {

// The answer itself stays empty for a push; the effect shows only in the navigation model, which
// is shared by the whole process and so must be handed back empty.
TEST(TolvoOneAppAuthModuleTest, APushPresentsItsConfirmationFullScreenWithThePayload) {
    auto& navigation = *AppCore::shared().navigationModel;
    const std::map<std::string, std::any> payload{{"session_id", std::string("s-1")}, {"user_id", std::string("u-1")}};

    EXPECT_FALSE(TolvoOneAppAuthModule::response(urlFromStaticString("//notifications/push"), payload));
    // Work queued on the main queue has to run before the state is read.
    MainQueue::shared().runUntilIdle();

    const auto shown = navigation.state.value();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->type, NavigationModel::NavigationType::fullScreen);
    EXPECT_EQ(shown->url.absoluteString(), "//authentication/notification");
    // The pointer form of `any_cast` yields null on a type mismatch instead of throwing, so the
    // assertion below can report it.
    const auto* data = std::any_cast<std::map<std::string, std::any>>(&shown->data);
    ASSERT_TRUE(data);
    EXPECT_EQ(std::any_cast<std::string>(data->at("session_id")), "s-1");
    // Left set, this state would fail the last check of the next test when both run in one
    // process.
    navigation.state = std::nullopt;
    MainQueue::shared().runUntilIdle();
}

TEST(TolvoOneAppAuthModuleTest, ServesItsHostsOnly) {
    struct Case {
        const char* route;
        bool handled;
        // False covers both no answer and an answer of another kind than a view.
        bool view;
    };
    // Host and path are told apart: "//notifications/other" is handled yet gives no view, while
    // "//accounts/push" is declined although its path is that of a push.
    const Case cases[] = {
        {"//futurae-enroll-biometrics", true, true},
        {"//notifications/other", true, false},
        {"//authentication/unknown", true, false},
        {"//accounts/push", false, false},
    };
    for (const auto& c : cases) {
        const auto url = urlFromStaticString(c.route);
        EXPECT_EQ(TolvoOneAppAuthModule::canHandle(url, {}), c.handled) << c.route;
        const auto answer = TolvoOneAppAuthModule::response(url, {});
        EXPECT_EQ(answer && answer->is<ModularResponse::view>(), c.view) << c.route;
    }
    // Drained first, so that a presentation still queued by one of the routes would be caught
    // below.
    MainQueue::shared().runUntilIdle();
    EXPECT_FALSE(AppCore::shared().navigationModel->state.value()) << "only a push presents";
}

} // namespace
} // namespace hvk
