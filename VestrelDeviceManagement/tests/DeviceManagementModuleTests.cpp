// The module's routes: exactly four URLs, the result routes only with their state as data (its
// kind, not the route, picks the rendering), and the one search entry by context or keywords.
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "VestrelDeviceManagement/AddDeviceView.h"
#include "VestrelDeviceManagement/DeviceListView.h"
#include "VestrelDeviceManagement/DeviceManagementModule.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {

// Exercises the module's static entry points directly: a literal becomes a URL, goes in with a
// std::any as its attached data, and the answer is checked for its kind or hosted and searched for
// identifiers. Search results are collected from a publisher into a plain vector, and the last
// test calls a size calculation with no host. The parse result here is dereferenced unchecked, so
// each literal must be a parseable URL.
URL route(const char* text) {
    return *URL::parse(text);
}

TEST(DeviceManagementRoutes, ExactlyTheFourRoutesAreServed) {
    // The refused rows are near misses: a trailing slash, an added query or a path cut short
    // before its outcome is enough to lose the match.
    const struct {
        const char* url;
        bool served;
    } cases[] = {
        {"//device-management", true},
        {"//device-management/add-device", true},
        {"//device-management/delete-device/current/success", true},
        {"//device-management/delete-device/current/failure", true},
        {"//device-management/", false},
        {"//device-management?x=1", false},
        {"//device-management/add-device/", false},
        {"//device-management/delete-device/current", false},
        {"//device-management/other", false},
        {"//contract-management", false},
    };
    for (const auto& c : cases) {
        // The 42 is data no route uses, so acceptance must follow from the URL alone; a result
        // route is accepted here although response needs more than the URL.
        EXPECT_EQ(DeviceManagementModule::canHandle(route(c.url), std::any(42)), c.served) << c.url;
        // deepLink must agree with canHandle on each row, or a link could be accepted by one and
        // dropped by the other.
        EXPECT_EQ(device_management::deepLink(route(c.url)).has_value(), c.served) << c.url;
    }
    EXPECT_TRUE(DeviceManagementModule::response(route("//device-management"), std::any(42))
                    ->is<ModularResponse::view>());
    EXPECT_TRUE(DeviceManagementModule::response(route("//device-management/add-device"), {})
                    ->is<ModularResponse::view>());
    EXPECT_FALSE(DeviceManagementModule::response(route("//device-management/"), {}));
}

TEST(DeviceManagementRoutes, AResultRouteAnswersOnlyWithItsStateAndTheKindPicksTheRendering) {
    const auto success = route("//device-management/delete-device/current/success");
    const auto failure = route("//device-management/delete-device/current/failure");
    // Both an empty any and one holding another type count as no state, and the answer is then
    // empty.
    EXPECT_FALSE(DeviceManagementModule::response(success, {}));
    EXPECT_FALSE(DeviceManagementModule::response(failure, std::any(std::string("Phone"))));

    fixtures::useDesignFonts();
    // Returns {success shown, error shown}, so one comparison proves that one rendering is there
    // and the other is not.
    const auto rendered = [](const URL& url, CurrentDeviceDeletionResultView::Kind kind) {
        auto answer = DeviceManagementModule::response(
            url, std::any(CurrentDeviceDeletionResultView::State{kind, "Phone", [] {}}));
        // ASSERT_TRUE would not compile here, since it returns nothing from a lambda that returns
        // a value.
        EXPECT_TRUE(answer);
        TestHost host(answer->as<ModularResponse::view>()->content);
        return std::pair{host.exists(byIdentifier("device_management_deletion_result_success")),
                         host.exists(byIdentifier("device_management_deletion_result_error"))};
    };
    // Route and kind are crossed on purpose: if the route decided, this pair would be (true,
    // false).
    EXPECT_EQ(rendered(success, CurrentDeviceDeletionResultView::Kind::error), std::pair(false, true));
    EXPECT_EQ(rendered(failure, CurrentDeviceDeletionResultView::Kind::success), std::pair(true, false));
}

// Sees only what the publisher delivers during sink, because the subscription is cancelled at
// once; a later delivery would leave the vector empty.
std::vector<SearchModel::Result> searched(std::string_view text,
                                          const std::optional<SearchModel::Result::Context>& context) {
    std::vector<SearchModel::Result> found;
    DeviceManagementModule::search(text, context)
        .sink([&](const std::vector<SearchModel::Result>& results) { found = results; })
        .cancel();
    return found;
}

TEST(DeviceManagementSearch, TheEntryAnswersItsContextsAndItsKeywords) {
    using Context = SearchModel::Result::Context;
    // With a context the text does not filter: "anything" here and the empty text below each find
    // the entry.
    const auto shortcut = searched("anything", Context::shortcut());
    ASSERT_EQ(shortcut.size(), 1u);
    const auto& entry = shortcut[0];
    EXPECT_EQ(entry.title, L10n::device_management_module_menu_button_title());
    EXPECT_EQ(entry.url.absoluteString(), "//device-management");
    EXPECT_EQ(entry.provider, L10n::device_and_contract_management_title());
    EXPECT_EQ(entry.icon, "Icons/Admin/MultiDevice/Outlined-30");
    EXPECT_EQ(searched("", Context::globalMenu(SearchModel::Result::GlobalMenuContext::drillDown)).size(),
              1u);
    EXPECT_TRUE(searched("", std::nullopt).empty());
    EXPECT_TRUE(searched("zzqqxx", std::nullopt).empty());
    const auto keywords = L10n::device_management_module_keywords();
    // Takes the first keyword of the localized comma-separated list; without a comma, find gives
    // npos and substr keeps the whole text.
    const auto word = keywords.substr(0, keywords.find(','));
    EXPECT_EQ(searched(word, std::nullopt).size(), 1u) << word;
}

TEST(AddDeviceView, TheCodesSideIsTheWidthLessBothPaddings) {
    AddDeviceView view;
    // The paddings take 390 - 214 = 176 together, so a width of 100 would give -76 and is held at
    // 0.
    EXPECT_EQ(view.imageSide(390), 214);
    EXPECT_EQ(view.imageSide(100), 0) << "never below zero";
}

} // namespace
} // namespace hvk
