// The dashboard's route table: which hosts it serves, what each answers, what it reads of the
// path and the data, and the presentation flag of the modal screens.
#include "DashboardTestSupport.h"
#include "VestrelDashboard/Module/ContractErrorView.h"
#include "VestrelDashboard/Module/DashboardRouteData.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace hvk::dashboardtest {
namespace {

URL route(const char* text) {
    auto url = URL::parse(text);
    if (!url)
        throw std::invalid_argument(std::string("no URL: ") + text);
    return *url;
}

TEST(DashboardRoutes, HostsOutsideTheTableOrWithoutAHostAreNotAnswered) {
    registerDashboardOnce();
    for (const char* text : {"//Home", "//HOME", "//Contact-menu", "//Systemsettings?exit=true", "//homes",
                             "//accounts", "home", "/home", "//", "//home%20"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(DashboardModule::canHandle(route(text), {}));
        EXPECT_FALSE(DashboardModule::response(route(text), {}));
        EXPECT_FALSE(DashboardModule::response(route(text), Binding<bool>::variable(true)));
    }
}

TEST(DashboardRoutes, TheFlagIsTheRoutesBindingElseAConstantFalse) {
    bool shown = true;
    Binding<bool> binding([&] { return shown; }, [&](bool value) { shown = value; });
    auto given = dashboard_module::presentationFlag(binding);
    EXPECT_TRUE(given.get());
    given.set(false);
    EXPECT_FALSE(shown) << "writes reach the route's binding";

    for (const auto& data : {std::any{}, std::any(true), std::any(42), std::any(std::string("true")),
                             std::any(Binding<int>::variable(1))}) {
        auto flag = dashboard_module::presentationFlag(data);
        EXPECT_FALSE(flag.get());
        flag.set(true);
        EXPECT_FALSE(flag.get()) << "a constant flag ignores writes";
    }
}

TEST(DashboardRoutes, TheEditorDataIsTheExactTripleOrNothing) {
    const std::any triple = ShortcutsEditorRouteData{Binding<bool>::variable(false), std::nullopt, "contract-1"};
    const auto* read = dashboard_module::shortcutsEditorData(triple);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(std::get<2>(*read), "contract-1");

    using WithoutOptional = std::tuple<Binding<bool>, ContovistaConfigurationResponse, std::string>;
    using Reordered = std::tuple<Binding<bool>, std::string, std::optional<ContovistaConfigurationResponse>>;
    using Pair = std::pair<Binding<bool>, std::string>;
    for (const auto& data : {std::any{}, std::any(Binding<bool>::variable(true)), std::any(std::string("contract-1")),
                             std::any(WithoutOptional{Binding<bool>::variable(false), {}, "contract-1"}),
                             std::any(Reordered{Binding<bool>::variable(false), "contract-1", std::nullopt}),
                             std::any(Pair{Binding<bool>::variable(false), "contract-1"})}) {
        EXPECT_EQ(dashboard_module::shortcutsEditorData(data), nullptr) << data.type().name();
        EXPECT_FALSE(DashboardModule::response(route("//edit-shortcuts"), data)) << data.type().name();
    }
}

TEST(DashboardRoutes, TheContractErrorRouteIgnoresPathQueryAndData) {
    registerDashboardOnce();
    for (const char* text : {"//contract-error", "//contract-error/x/y?z=1"}) {
        EXPECT_TRUE(isViewAnswer<ContractErrorView>(DashboardModule::response(route(text), {}))) << text;
        EXPECT_TRUE(isViewAnswer<ContractErrorView>(DashboardModule::response(route(text), std::any(3)))) << text;
    }
}

} // namespace
} // namespace hvk::dashboardtest
