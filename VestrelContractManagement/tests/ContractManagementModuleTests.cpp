// The module answers only the exact route of the list; the other routes of its host reach the
// module registered before it. Its one search entry and where it is offered.
#include "ContractListTestSupport.h"
#include "VestrelContractManagement/ContractManagementModule.h"
#include "VestrelCore/L10n/L10n.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using namespace contractlisttest;
using Result = SearchModel::Result;
using Context = Result::Context;

// Returns the last batch the publisher delivers. Nothing is run between subscribing and returning,
// so the answer has to arrive during `sink`.
std::vector<Result> contractSearch(std::string_view text, const std::optional<Context>& context) {
    std::vector<Result> found;
    // Kept in a variable so that the subscription lives until the return. It is declared after
    // `found`, which its closure refers to, and is therefore destroyed first.
    auto subscription =
        ContractManagementModule::search(text, context).sink([&](const std::vector<Result>& r) {
            found = r;
        });
    return found;
}

TEST(ContractManagementModule, AnswersOnlyTheExactListRoute) {
    const auto list = *URL::parse("//contract-management");
    EXPECT_TRUE(ContractManagementModule::canHandle(list, {}));
    // The number is an arbitrary payload that the route has no use for.
    auto answer = ContractManagementModule::response(list, std::any(42));
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->is<ModularResponse::view>()) << "the data is ignored";

    // Near misses: a trailing slash, a query, longer paths, upper case and another host. One
    // differing character is enough for the module to decline, both in `canHandle` and in
    // `response`.
    for (const char* other :
         {"//contract-management/", "//contract-management?id=1", "//contract-management/add-contract",
          "//contract-management/switch-contract?id=B", "//contract-management/banner?contractName=A",
          "//CONTRACT-MANAGEMENT", "//device-management"}) {
        // Names the route in the failure message, as all the routes share the same two checks.
        SCOPED_TRACE(other);
        const auto url = *URL::parse(other);
        EXPECT_FALSE(ContractManagementModule::canHandle(url, {}));
        EXPECT_FALSE(ContractManagementModule::response(url, {}));
    }
}

TEST(ContractManagementModule, OtherRoutesOfTheHostFallThroughToTheModuleBefore) {
    ContractListServices services;
    // The newest module is asked first. It declines the add route, so the request goes on to the
    // older module that records it.
    AppCore::shared().register_<ContractManagementModule>();
    (void)AppCore::shared().response(*URL::parse("//contract-management/add-contract"));
    EXPECT_EQ(RecordingContractRoutes::requested(),
              std::vector<std::string>{"//contract-management/add-contract"});
    // The registry is static and outlives the test, so the module is taken out again and later
    // tests find the list as it was.
    auto& modules = AppCore::modules();
    std::erase_if(modules, [](const Modular& m) { return m.type == typeid(ContractManagementModule); });
}

TEST(ContractManagementModule, ItsEntryIsOfferedAsShortcutAndInTheMenuAndFoundByItsKeywords) {
    const auto entry = ContractManagementModule::searchEntry();
    EXPECT_EQ(entry.title, L10n::contract_management_module_menu_button_title());
    EXPECT_EQ(entry.provider, L10n::device_and_contract_management_title());
    EXPECT_EQ(entry.url.absoluteString(), "//contract-management");
    EXPECT_EQ(entry.icon, "Icons/Admin/MultiContract/Outlined-30");
    EXPECT_EQ(entry.shortcutIcon, entry.icon);
    EXPECT_EQ(entry.type, Result::ResultType::action);
    EXPECT_EQ(entry.dismissible, false);
    EXPECT_EQ(entry.contexts,
              (std::vector<Context>{Context::shortcut(),
                                    Context::globalMenu(Result::GlobalMenuContext::drillDown)}));

    // With a context given, the context decides and the text does not: "whatever" and an empty
    // text both find the entry, while the tab context finds nothing.
    EXPECT_EQ(contractSearch("whatever", Context::shortcut()).size(), 1u);
    EXPECT_EQ(contractSearch("", Context::globalMenu(Result::GlobalMenuContext::drillDown)).size(), 1u);
    EXPECT_TRUE(contractSearch("", Context::tab()).empty());

    const auto keywords = L10n::contract_management_module_keywords();
    // Makes sure that the prefix below really has four characters; an empty one would find
    // nothing.
    ASSERT_GE(keywords.size(), 4u);
    // Without a context the text has to match the keywords, and their first four characters are
    // enough. Unknown or empty text gives no result.
    EXPECT_EQ(contractSearch(keywords.substr(0, 4), std::nullopt).size(), 1u);
    EXPECT_TRUE(contractSearch("zzqx-none", std::nullopt).empty());
    EXPECT_TRUE(contractSearch("", std::nullopt).empty());
}

} // namespace
} // namespace hvk
