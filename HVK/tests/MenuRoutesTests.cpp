// The test build's stand-ins for the routes of the global menu and its contact sheet.
#include "MenuRoutes.h"

#include "VestrelCore/Design/FontProvider.h"
#include "di/Container.h"
#include "foundation/URL.h"
#include "ui/Binding.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

#include <string>

namespace hvk {
namespace {

using gallery::MenuRoutesModule;

class MenuRoutes : public ::testing::Test {
protected:
    // The stand-in's texts use the design system's fonts, which the app registers at its start.
    void SetUp() override {
        // The container is shared by the process, so the fonts are registered only if no earlier
        // test has done so.
        if (!Container::shared().optional<FontProvider>())
            registerFontProvider(Container::shared());
    }
};

TEST_F(MenuRoutes, OnlyTheMenuAndContactSheetHostsAreAnswered) {
    struct Case {
        const char* route;
        bool answered;
    };
    // The host alone decides, and it must match in full. A query changes nothing, the same word as
    // a path under `//gallery` does not count, and neither does a longer or shorter host.
    for (const auto& c : {Case{"//contact-menu", true}, Case{"//contact-menu?from=pin", true},
                          Case{"//contact-sheet", true}, Case{"//contact-sheet?from=error", true},
                          Case{"//gallery/contact-menu", false}, Case{"//gallery/contact-sheet", false},
                          Case{"//contact-menus", false}, Case{"//contact-sheets", false}, Case{"//contact", false}}) {
        const auto url = *URL::parse(c.route);
        // Both calls are checked on each route, as they must agree: a route that is claimed has an
        // answer, and one that is not has none.
        EXPECT_EQ(MenuRoutesModule::canHandle(url, {}), c.answered) << c.route;
        EXPECT_EQ(MenuRoutesModule::response(url, {}).has_value(), c.answered) << c.route;
    }
}

/// Each route with the identifier of the screen it shows.
struct Route {
    const char* url;
    // A string, so that the tests can append `_close` to get the identifier of the close button.
    std::string screen;
};
const Route routes[] = {{"//contact-menu", "route_contact_menu"}, {"//contact-sheet", "route_contact_sheet"}};

// `data` is what the presenting side hands to the route. A missing answer fails the test and gives
// an empty view.
AnyView screenFor(const Route& route, const std::any& data) {
    auto answer = MenuRoutesModule::response(*URL::parse(route.url), data);
    EXPECT_TRUE(answer && answer->is<ModularResponse::view>()) << route.url;
    return answer ? answer->as<ModularResponse::view>()->content : AnyView();
}

TEST_F(MenuRoutes, CloseEndsThePresentationThroughTheGivenFlag) {
    for (const auto& route : routes) {
        // Starts as true, as for a sheet that is on screen. The copy inside the `any` shares its
        // value, so the test sees what the button sets.
        auto presented = Binding<bool>::variable(true);
        TestHost host(screenFor(route, std::any(presented)));
        ASSERT_TRUE(host.exists(byIdentifier(route.screen))) << route.url;
        // Each route shows its own screen, not the other's.
        for (const auto& other : routes)
            if (other.screen != route.screen)
                EXPECT_FALSE(host.exists(byIdentifier(other.screen))) << route.url;
        host.find(byIdentifier(route.screen + "_close")).tap();
        EXPECT_FALSE(presented.get()) << route.url;
    }
}

TEST_F(MenuRoutes, WithoutAFlagTheScreenStillShowsAndCloseDoesNothing) {
    for (const auto& route : routes) {
        // Nothing at all, a value of another type, and a binding that is bound to nothing. None of
        // them may keep the screen from showing.
        for (const std::any& data : {std::any(), std::any(42), std::any(Binding<bool>())}) {
            TestHost host(screenFor(route, data));
            ASSERT_TRUE(host.exists(byIdentifier(route.screen))) << route.url;
            // With no flag to clear, the tap must change nothing, so the screen is still there
            // afterwards.
            host.find(byIdentifier(route.screen + "_close")).tap();
            EXPECT_TRUE(host.exists(byIdentifier(route.screen))) << route.url;
        }
    }
}

} // namespace
} // namespace hvk
