// The category picker screen: the rows with the check mark, a tap that sends the choice, the
// empty text, and the banners of both calls with the mark put back after a rejection.
#include "Details/FakeAccountsApi.h"
#include "Details/SubscreenTestSupport.h"
#include "VestrelAccounts/Details/AccountCategoryPickerView.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "dispatch/MainQueue.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

// Drives the category picker in a navigation stack on a test host, with a fake accounts client
// whose calls each test answers or fails by hand. A tap reaches the view model, which puts a
// request into the client; the test then gives the outcome, and settle() carries it back to the
// rows. The bound category lives in the fixture, so a test can compare what the rows mark with
// what was written back. screen() has to run before model is used and again after api is replaced,
// because it hands the current client to the view model it builds.
class CategoryPickerScreen : public ::testing::Test {
protected:
    AnyView screen() {
        // Both closures work on the fixture's own member, so what the picker writes is visible to
        // the test at once.
        auto binding = Binding<std::optional<std::string>>(
            [this] { return category; }, [this](std::optional<std::string> v) { category = v; });
        auto made = std::make_shared<AccountCategoryPickerViewModel>("acc-1", binding, api, loads);
        // Kept so that a test can call reload() on the very view model the screen shows; the
        // factory below hands out this same instance each time it is asked.
        model = made;
        return NavigationStack(AnyView(AccountCategoryPickerView([made] { return made; })))
            .environmentObject(core)
            .environmentObject(navigation);
    }
    // Alternates between the load scheduler and the host, because a finished load changes the view
    // and a changed view can start a load. One pass would leave such a follow-up step waiting.
    void settle(TestHost& host) {
        for (int i = 0; i < 3; ++i) {
            loads->advance();
            host.runUntilIdle();
        }
    }
    // Needs a categories request that is already open, so a test settles the new screen first. The
    // second name equals the fixture's starting category, which gives the list one row to check.
    void answerCategories(TestHost& host) {
        AccountCategoriesResponse answer;
        answer.categories = {{"c1", "Household"}, {"c2", "Holidays"}};
        api->categories.answer(answer);
        settle(host);
    }

    subscreen_fixtures::SubscreenEnvironment environment;
    std::shared_ptr<TestScheduler> loads = std::make_shared<TestScheduler>();
    // Only the core and the navigation model use this scheduler; settle() does not advance it.
    std::shared_ptr<TestScheduler> ui = std::make_shared<TestScheduler>();
    std::shared_ptr<AppCore> core = std::make_shared<AppCore>(ui);
    std::shared_ptr<NavigationModel> navigation = std::make_shared<NavigationModel>(ui);
    std::shared_ptr<subscreen_fixtures::FakeAccountsApi> api =
        std::make_shared<subscreen_fixtures::FakeAccountsApi>();
    std::shared_ptr<AccountCategoryPickerViewModel> model;
    // The binding holds the category's name, while an update request carries its id.
    std::optional<std::string> category = "Holidays";
};

TEST_F(CategoryPickerScreen, ListsTheResetEntryAndTheCategoriesWithTheBoundOneChecked) {
    TestHost host(screen());
    EXPECT_TRUE(host.exists(byText(L10n::generic_no_content_error()))) << "before the load starts";
    settle(host);
    ASSERT_EQ(api->categories.subjects.size(), 1u) << "appearing loads the list";
    answerCategories(host);

    EXPECT_EQ(host.find(byKind(ElementKind::navigationBar)).text(), L10n::accounts_account_category_label());
    // Collected in reading order, so the comparison also fixes the reset entry as the first row.
    std::vector<std::string> texts;
    for (const auto& text :
         subscreen_fixtures::readingTexts(host.find(byIdentifier("account_categories_list")).element()))
        texts.push_back(text);
    EXPECT_EQ(texts, (std::vector<std::string>{L10n::accounts_account_category_reset_label(), "Household",
                                               "Holidays"}));

    auto checked = host.find(byText("Holidays"));
    EXPECT_EQ(checked.foregroundColor(), ColorAssets::standardAccent500());
    EXPECT_EQ(checked.font(), Typography::bodyStrongM());
    EXPECT_EQ(host.find(byText("Household")).foregroundColor(), ColorAssets::typographyText());
    // The colours above tell which row is marked; the count makes sure that no second row has a
    // mark.
    EXPECT_EQ(host.findAll(byIdentifier("account_category_checkmark")).size(), 1u);
    EXPECT_FALSE(host.exists(byText(L10n::generic_no_content_error())));
}

TEST_F(CategoryPickerScreen, ATapSendsTheChoiceAndTheAnswerIsWrittenBack) {
    TestHost host(screen());
    settle(host);
    answerCategories(host);

    host.find(byText("Household")).tap();
    settle(host);
    ASSERT_EQ(api->updateRequests.size(), 1u);
    // The id of Household goes out, although the row and the binding show the name.
    EXPECT_EQ(api->updateRequests[0].second, "c1");
    // The request is still open here, so the mark moves on the tap and does not wait for the
    // answer.
    EXPECT_EQ(host.find(byText("Household")).foregroundColor(), ColorAssets::standardAccent500());

    // The answer is a whole account, and its category is what ends up in the binding.
    api->categoryUpdates.answer(subscreen_fixtures::testAccount({.category = "Household"}));
    settle(host);
    EXPECT_EQ(category, "Household");
    // Runs what the accepted update may have left on the shared main queue, so that it does not
    // reach into a later test.
    MainQueue::shared().runUntilIdle();
}

TEST_F(CategoryPickerScreen, ARejectedChoiceShowsItsBannerAndTheMarkGoesBack) {
    TestHost host(screen());
    settle(host);
    answerCategories(host);
    host.find(byText("Household")).tap();
    settle(host);
    api->categoryUpdates.fail(subscreen_fixtures::apiError(400, "Category cannot be changed now"));
    settle(host);

    EXPECT_TRUE(host.exists(byTextContaining("Category cannot be changed now")));
    EXPECT_EQ(host.find(byText("Holidays")).foregroundColor(), ColorAssets::standardAccent500());
    EXPECT_EQ(host.find(byText("Household")).foregroundColor(), ColorAssets::typographyText());
    // The binding is written only after an accepted update, so a refusal leaves it at its old
    // value and there is nothing to undo.
    EXPECT_EQ(category, "Holidays");
}

TEST_F(CategoryPickerScreen, ARowTappedAsABannerComesAboveTheListStillSendsItsChoice) {
    struct Case {
        const char* name;
        std::function<void(TestHost&)> comes; // between the user's look and the tap
        // Also decides whether the loop taps Household once beforehand: with 1 it does and leaves
        // that request open for the case to refuse, with 0 no update is sent.
        std::size_t updatesBefore;
    };
    const std::vector<Case> cases{
        {"the choice before refused",
         [this](TestHost& host) {
             api->categoryUpdates.fail(subscreen_fixtures::apiError(400, "Banner above the list"));
             settle(host);
         },
         1},
        {"a reload of the list failing",
         [this](TestHost& host) {
             // The reload has to settle before it can be failed, since the request must have
             // reached the client by then.
             model->reload();
             settle(host);
             api->categories.fail(subscreen_fixtures::apiError(400, "Banner above the list"));
             settle(host);
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new client sets the request counts back to zero for each case. It has to be in place
        // before screen() passes it to the view model.
        api = std::make_shared<subscreen_fixtures::FakeAccountsApi>();
        TestHost host(screen());
        settle(host);
        answerCategories(host);
        if (c.updatesBefore) {
            host.find(byText("Household")).tap();
            settle(host);
        }
        ASSERT_EQ(api->updateRequests.size(), c.updatesBefore);
        // The row is looked up before the banner comes and tapped through this same handle
        // afterwards, as a finger already on its way would do.
        const auto row = host.find(byText("Household")).interactiveAncestor();
        const auto before = row.id();

        c.comes(host);
        ASSERT_TRUE(host.exists(byTextContaining("Banner above the list")));
        // The banner moves the row down, but the row must keep its identity, or the old handle
        // would lead nowhere.
        EXPECT_EQ(host.find(byText("Household")).interactiveAncestor().id(), before);
        EXPECT_NO_THROW(row.tap()) << "the tap went nowhere";
        settle(host);
        // Expects 2 requests in the first case and 1 in the second, so a choice refused before can
        // be sent again.
        EXPECT_EQ(api->updateRequests.size(), c.updatesBefore + 1);
        // Guards back(), which needs a request to be there: in the second case a lost tap would
        // leave the vector empty.
        if (api->updateRequests.size() == c.updatesBefore + 1)
            EXPECT_EQ(api->updateRequests.back().second, "c1");
    }
}

TEST_F(CategoryPickerScreen, BothCallsFailingShowTwoBannersTheListsFirst) {
    TestHost host(screen());
    settle(host);
    answerCategories(host);
    host.find(byText("Household")).tap();
    settle(host);
    // The update fails first and the list second, yet the list's banner is expected on top, so the
    // order follows the place of the banners and not the time they came.
    api->categoryUpdates.fail(subscreen_fixtures::apiError(400, "Update refused"));
    settle(host);
    model->reload();
    settle(host);
    api->categories.fail(subscreen_fixtures::apiError(400, "List unavailable"));
    settle(host);

    const auto texts = subscreen_fixtures::readingTexts(host.tree());
    const auto list = std::find_if(texts.begin(), texts.end(), [](const std::string& t) {
        return t.find("List unavailable") != std::string::npos;
    });
    const auto update = std::find_if(texts.begin(), texts.end(), [](const std::string& t) {
        return t.find("Update refused") != std::string::npos;
    });
    // Both texts must be found before their positions say anything about the order.
    ASSERT_NE(list, texts.end());
    ASSERT_NE(update, texts.end());
    EXPECT_LT(list, update);
    EXPECT_TRUE(host.exists(byText("Household"))) << "the list stays as it was";
}

} // namespace
} // namespace hvk
