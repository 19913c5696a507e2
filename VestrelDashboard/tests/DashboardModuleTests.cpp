/*
 * Checks, route by route, which URLs the dashboard module claims as its own.
 */
#include "VestrelDashboard/DashboardModule.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

// The rejected routes are near misses: a capital letter, another name, one letter too many, and no
// leading slashes, which makes "home" a path without a host. The settings route shows that a query
// does not prevent a match.
TEST(DashboardModuleHosts, OnlyTheTenHostsAreTheModulesExactlyAsWritten) {
    struct Case {
        const char* route;
        bool handled;
    };
    for (const auto& c : std::initializer_list<Case>{{"//home", true},
                                                     {"//search", true},
                                                     {"//edit-shortcuts", true},
                                                     {"//contact-menu", true},
                                                     {"//profile", true},
                                                     {"//contact-sheet", true},
                                                     {"//cancel-contract", true},
                                                     {"//contact/opening-hours", true},
                                                     {"//systemsettings?exit=true", true},
                                                     {"//contract-error", true},
                                                     {"//Home", false},
                                                     {"//accounts", false},
                                                     {"//homes", false},
                                                     {"home", false}}) {
        // Every route must parse, the rejected ones included, so that a false result comes from
        // canHandle and not from a malformed URL.
        auto url = URL::parse(c.route);
        ASSERT_TRUE(url) << c.route;
        EXPECT_EQ(DashboardModule::canHandle(*url, {}), c.handled) << c.route;
    }
}

} // namespace
} // namespace hvk
