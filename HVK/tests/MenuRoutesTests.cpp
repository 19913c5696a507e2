// The test build's stand-in for the global menu's route.
#include "MenuRoutes.h"

#include "VestrelCore/Design/FontProvider.h"
#include "di/Container.h"
#include "foundation/URL.h"
#include "ui/Binding.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using gallery::MenuRoutesModule;

class MenuRoutes : public ::testing::Test {
protected:
    // The stand-in's texts use the design system's fonts, which the app registers at its start.
    void SetUp() override {
        if (!Container::shared().optional<FontProvider>())
            registerFontProvider(Container::shared());
    }
};

TEST_F(MenuRoutes, OnlyTheMenuHostIsAnswered) {
    struct Case {
        const char* route;
        bool answered;
    };
    for (const auto& c : {Case{"//contact-menu", true}, Case{"//contact-menu?from=pin", true},
                          Case{"//contact-sheet", false}, Case{"//gallery/contact-menu", false},
                          Case{"//contact-menus", false}}) {
        const auto url = *URL::parse(c.route);
        EXPECT_EQ(MenuRoutesModule::canHandle(url, {}), c.answered) << c.route;
        EXPECT_EQ(MenuRoutesModule::response(url, {}).has_value(), c.answered) << c.route;
    }
}

AnyView menuFor(const std::any& data) {
    auto answer = MenuRoutesModule::response(*URL::parse("//contact-menu"), data);
    EXPECT_TRUE(answer && answer->is<ModularResponse::view>());
    return answer ? answer->as<ModularResponse::view>()->content : AnyView();
}

TEST_F(MenuRoutes, CloseEndsThePresentationThroughTheGivenFlag) {
    auto presented = Binding<bool>::variable(true);
    TestHost host(menuFor(std::any(presented)));
    host.find(byIdentifier("route_contact_menu_close")).tap();
    EXPECT_FALSE(presented.get());
}

TEST_F(MenuRoutes, WithoutAFlagTheMenuStillShowsAndCloseDoesNothing) {
    for (const std::any& data : {std::any(), std::any(42), std::any(Binding<bool>())}) {
        TestHost host(menuFor(data));
        ASSERT_TRUE(host.exists(byIdentifier("route_contact_menu")));
        host.find(byIdentifier("route_contact_menu_close")).tap();
        EXPECT_TRUE(host.exists(byIdentifier("route_contact_menu")));
    }
}

} // namespace
} // namespace hvk
