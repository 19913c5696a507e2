// The route of the default debit account settings and its place in the menu.
#include "PickerTestEnvironment.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelPayments/PaymentsModule.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using Context = SearchModel::Result::Context;
using MenuPlace = SearchModel::Result::GlobalMenuContext;

std::vector<std::string> urlsFound(std::string_view text, const std::optional<Context>& context) {
    // The subscription ends with this function, so only results delivered by then are collected.
    // It is declared after the list it writes to and is therefore destroyed first.
    std::vector<std::string> urls;
    const auto subscription = PaymentsModule::search(text, context).sink([&](const SearchResults& results) {
        for (const auto& result : results)
            urls.push_back(result.url.absoluteString());
    });
    return urls;
}

TEST(DefaultDebitAccountRoute, AnswersTheSettingsRowThatOpensTheOptions) {
    paymentstest::PickerTestEnvironment environment;
    auto answer = PaymentsModule::response(*URL::parse("//payments/default-debit-account"), {});
    ASSERT_TRUE(answer);
    // The answer can be of several kinds, so it is asked for its view form. A null pointer means
    // it is another kind, and the test must stop before reading `content`.
    const auto* row = answer->as<ModularResponse::view>();
    ASSERT_NE(row, nullptr);
    auto ui = std::make_shared<TestScheduler>();
    // The row is shown outside the app, so the test supplies the navigation model that would
    // otherwise come from the surroundings.
    TestHost host(NavigationStack(row->content).environmentObject(std::make_shared<NavigationModel>(ui)));
    host.find(byText(L10n::payment_default_debit_account_title())).tap();
    host.runUntilIdle();
    // The title of the account transfer option belongs to the page behind the row, so finding it
    // shows that the tap opened that page.
    EXPECT_TRUE(host.exists(byText(L10n::payment_default_debit_account_account_transfer())));
}

TEST(DefaultDebitAccountRoute, IsOfferedToTheMenuAndToNoTypedSearch) {
    const std::string row = "//payments/default-debit-account";
    // Counting exact matches instead of looking for one also catches a row that is offered twice.
    const auto offers = [&](std::string_view text, const std::optional<Context>& context) {
        const auto urls = urlsFound(text, context);
        return std::count(urls.begin(), urls.end(), row);
    };
    // Of the contexts tried here, only the menu's item place gets the row. The last two searches
    // use words from the route's own address and have no context, and still must not find it.
    EXPECT_EQ(offers("", Context::globalMenu(MenuPlace::item)), 1);
    EXPECT_EQ(offers("", Context::globalMenu(MenuPlace::drillDown)), 0);
    EXPECT_EQ(offers("", Context::tab()), 0);
    EXPECT_EQ(offers("default", std::nullopt), 0);
    EXPECT_EQ(offers("debit", std::nullopt), 0);
}

} // namespace
} // namespace hvk
