// The slider's pages in the test host: sizes, the error page, the edit-button page with its
// editor presentation and refresh, the loads on appearing, and the editor screen's list editor.
#include "Slider/SliderTestSupport.h"
#include "VestrelAccounts/Slider/AccountSliderCards.h"
#include "VestrelAccounts/Slider/AccountSliderEditorView.h"
#include "VestrelAccounts/Slider/AccountSliderView.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <iostream>

namespace hvk {
namespace {

using slidertest::elementId;

// Hosts the slider view on the fixture's fakes. The model is kept beside it, so tests can compare
// what is on screen with the page value behind it.
class AccountSliderScreen : public ::testing::Test, protected slidertest::SliderFixture {
protected:
    AnyView slider(double errorCellHeight = 120) {
        model = std::make_shared<AccountSliderViewModel>(contract, services());
        settle();
        // The view's closure holds its own pointer to this model. A second call of slider()
        // replaces the member, and a view made earlier still keeps the model it was given.
        auto made = model;
        return AnyView(AccountSliderView{[made] { return made; }, errorCellHeight})
            .environmentObject(core)
            .environmentObject(navigation);
    }
    // Brings the screen to rest by alternating the scheduler, the host and a hand-made geometry
    // report. Four rounds are run because a delivered answer can add views, and a reported size
    // can change them again. The reader is given 32 more than the container, 16 for each side the
    // slider reaches beyond it: 390 becomes 422.
    void show(TestHost& host, double width = 390) {
        for (int i = 0; i < 4; ++i) {
            settle();
            host.runUntilIdle();
            for (auto& reader : host.findAll(byKind(ElementKind::geometryReader)))
                reader.reportGeometry(width + 32, 170);
        }
        // Delivers what the last geometry report set off, since the loop ends with a report.
        settle();
        host.runUntilIdle();
    }

    // The core and the navigation run on the fixture's scheduler, so settle() moves presentations
    // and loads alike. The base is constructed before these members, so the scheduler already
    // exists here.
    std::shared_ptr<AppCore> core = std::make_shared<AppCore>(scheduler);
    std::shared_ptr<NavigationModel> navigation = std::make_shared<NavigationModel>(scheduler);
    std::shared_ptr<AccountSliderViewModel> model;
};

/// The item of each page, in order (inside the stack that places it on its page).
std::vector<Element> pageContents(TestHost& host) {
    // Reads the item two levels below each page. A page without that nesting makes at() throw, so
    // a changed layout shows up here rather than as a wrong size.
    std::vector<Element> out;
    for (auto& page : host.findAll(byKind(ElementKind::page)))
        out.push_back(page.element().children.at(0).children.at(0));
    return out;
}

TEST_F(AccountSliderScreen, AccountPagesAreAFractionOfTheWidthAndTheSliderReachesBeyondItsContainer) {
    storeSelection(std::vector<std::string>{elementId(accountA), elementId(accountB)});
    TestHost host(slider());
    show(host, 390);
    const auto pages = pageContents(host);
    ASSERT_EQ(pages.size(), 3u) << "two accounts and the edit button";
    for (std::size_t index = 0; index < 2; ++index) {
        ASSERT_TRUE(pages[index].frame);
        // The reported 422 divided by 1.1 is about 383.6, so an account page is narrower than the
        // slider.
        EXPECT_DOUBLE_EQ(*pages[index].frame->width, (390.0 + 32) / 1.1);
        EXPECT_DOUBLE_EQ(*pages[index].frame->height, 170);
    }
    ASSERT_TRUE(pages[2].frame);
    EXPECT_FALSE(pages[2].frame->width) << "the edit button keeps its own width";
    EXPECT_DOUBLE_EQ(*pages[2].frame->height, 170);
    EXPECT_TRUE(host.exists(byIdentifier("account_slider_card_A")));
    EXPECT_TRUE(host.exists(byIdentifier("account_slider_edit_button")));
    // The edit button's page counts for the indicator too: two accounts and the button make three.
    EXPECT_EQ(host.findAll(byKind(ElementKind::pageIndicator)).size(), 3u);

    const auto& slider = host.find(byIdentifier("account_slider")).element();
    ASSERT_TRUE(slider.frame);
    EXPECT_DOUBLE_EQ(*slider.frame->height, 170);
    // The negative padding of 16 on each side is where the extra 32 reported by show() comes from.
    EXPECT_DOUBLE_EQ(slider.padding.leading, -16);
    EXPECT_DOUBLE_EQ(slider.padding.trailing, -16);
}

TEST_F(AccountSliderScreen, FailingAccountsShowTheErrorPageThenTheEditButtonAndRetryLoads) {
    storeSelection(std::vector<std::string>{elementId(accountA), elementId(accountB)});
    api->accounts = std::nullopt;
    TestHost host(slider(120));
    show(host, 390);
    const auto pages = pageContents(host);
    // Two accounts are stored, but none has ever loaded, so one error page stands in for both.
    ASSERT_EQ(pages.size(), 2u) << "the error page and the edit button";
    EXPECT_TRUE(host.exists(byText(L10n::general_data_cant_be_loaded_screen_title())));
    EXPECT_TRUE(host.exists(byText(L10n::dashboard_assets_not_working_description())));
    const auto& error = host.find(byIdentifier("account_slider_error")).element();
    EXPECT_DOUBLE_EQ(error.padding.bottom, 20);
    EXPECT_DOUBLE_EQ(error.padding.leading, 15);

    // Forgets the calls of the failed first load, so that the check below sees the retry alone.
    api->getAccountsCalls.clear();
    api->accounts = slidertest::sliderAccounts({accountA, accountB});
    host.findAll(byKind(ElementKind::button)).front().tap(); // the retry, before the edit button
    show(host, 390);
    // One entry means the retry made a single load, and false means it kept the normal cache
    // policy, unlike the reload after a category change.
    EXPECT_EQ(api->getAccountsCalls, std::vector<bool>{false});
    EXPECT_EQ(pageContents(host).size(), 3u) << "the error page goes once the accounts arrive";
}

TEST_F(AccountSliderScreen, NothingSelectedShowsOnlyTheEditButton) {
    // The accounts themselves load without error, so neither an error page nor an account page
    // joins the edit button.
    storeSelection(std::vector<std::string>{});
    TestHost host(slider());
    show(host);
    EXPECT_EQ(pageContents(host).size(), 1u);
    EXPECT_EQ(host.findAll(byKind(ElementKind::pageIndicator)).size(), 1u);
}

TEST_F(AccountSliderScreen, AppearingLoadsTheFiguresOnlyWhenTheFeatureIsOffered) {
    for (const bool available : {false, true}) {
        SCOPED_TRACE(available);
        leftToSpendAvailable = available;
        leftToSpendLoads = 0;
        // Both rounds use the same fakes, so the counters and recorded calls start again before
        // each slider is made.
        api->getAccountsCalls.clear();
        storeSelection(std::vector<std::string>{"leftToSpend", elementId(accountA)});
        TestHost host(slider());
        show(host);
        EXPECT_EQ(leftToSpendLoads, available ? 1 : 0);
        // Stops the test before front() is called on an empty list, which would be undefined.
        ASSERT_FALSE(api->getAccountsCalls.empty());
        EXPECT_EQ(api->getAccountsCalls.front(), false) << "the normal cache policy";
        // With the feature on, the pages are the card, A and the edit button. With it off, the
        // stored "leftToSpend" gives no page and two remain.
        EXPECT_EQ(pageContents(host).size(), available ? 3u : 2u);
    }
}

TEST_F(AccountSliderScreen, TheEditButtonOpensTheEditorAndRefreshesOnceWhenItCloses) {
    leftToSpendAvailable = true;
    storeSelection(std::vector<std::string>{elementId(accountA), elementId(accountB)});
    TestHost host(slider());
    show(host);
    // The first appearance has already loaded the figures, so the later checks compare with this
    // count instead of a fixed number.
    const int loadsBefore = leftToSpendLoads;

    // Another presentation through the same level: the accounts reload, the refresh does not run.
    navigation->present(URL::parse("//accounts/detail?accountId=A").value(), {},
                        NavigationModel::NavigationType::fullScreen);
    show(host);
    // Calls made while the details were shown are dropped, so what is recorded next comes from
    // closing them.
    api->getAccountsCalls.clear();
    navigation->dismiss();
    show(host);
    EXPECT_EQ(api->getAccountsCalls, std::vector<bool>{false});
    EXPECT_EQ(leftToSpendLoads, loadsBefore) << "no refresh without the editor";

    // This time the presentation starts at the edit button, which is what later tells the editor's
    // closing from that of another screen.
    host.find(byIdentifier("account_slider_edit_button")).tap();
    show(host);
    ASSERT_TRUE(navigation->state.value());
    EXPECT_EQ(navigation->state.value()->url.absoluteString(), "//accounts/edit");
    EXPECT_EQ(navigation->state.value()->type, NavigationModel::NavigationType::fullScreen);
    // The contract travels as a std::string in the untyped data; any_cast throws if another type
    // is stored there.
    EXPECT_EQ(std::any_cast<std::string>(navigation->state.value()->data), contract);

    // Written while the editor is still presented, so the slider first sees the new choice when it
    // closes.
    storeSelection(std::vector<std::string>{elementId(accountB)}); // what the editor saved
    navigation->dismiss();
    show(host);
    // Exactly one load more than before: closing the details earlier added none, and closing the
    // editor adds one.
    EXPECT_EQ(leftToSpendLoads, loadsBefore + 1) << "the refresh ran once";
    EXPECT_FALSE(host.exists(byIdentifier("account_slider_card_A")));
    EXPECT_TRUE(host.exists(byIdentifier("account_slider_card_B")));
    EXPECT_EQ(model->pageIndexHashValue.value(), sliderPageHash("B Payments")) << "the first page";

    // Repeats the details presentation from the start of the test, now with an editor visit behind
    // it. A button that still remembered the editor would refresh a second time here.
    navigation->present(URL::parse("//accounts/detail?accountId=B").value(), {},
                        NavigationModel::NavigationType::fullScreen);
    show(host);
    navigation->dismiss();
    show(host);
    EXPECT_EQ(leftToSpendLoads, loadsBefore + 1) << "the button forgot the editor once it closed";
}

TEST_F(AccountSliderScreen, APresentationThroughTheLevelRunsNoneOfTheSlidersBodies) {
    storeSelection(std::vector<std::string>{elementId(accountA), elementId(accountB)});
    TestHost host(slider());
    show(host);
    ASSERT_TRUE(host.exists(byIdentifier("account_slider_card_A")));
    // Holds how often each view's body has run. The defaulted comparison covers the three counts
    // together, so one extra run of any of them fails the test.
    struct Runs {
        std::size_t slider, cards, editButton;
        bool operator==(const Runs&) const = default;
    };
    const auto runs = [&host] {
        return Runs{host.bodyRuns<AccountSliderView>(), host.bodyRuns<AccountView>(),
                    host.bodyRuns<EditAccountsButton>()};
    };
    const auto before = runs();
    // Without these checks, counts that stayed at zero would compare equal and the test would
    // prove nothing.
    ASSERT_GT(before.cards, 0u);
    ASSERT_GT(before.editButton, 0u);

    // The cards and the edit button only present through the level: nothing they show changed.
    navigation->present(URL::parse("//accounts/detail?accountId=A").value(), {},
                        NavigationModel::NavigationType::fullScreen);
    // Reports the same width as before, so an unchanged size must not run the bodies again either.
    show(host);
    // Confirms that the presentation really took place, as equal counts would otherwise mean
    // little.
    ASSERT_TRUE(navigation->state.value());
    EXPECT_TRUE(runs() == before);
}

TEST_F(AccountSliderScreen, ACardTapOpensTheAccountDetailsFullScreen) {
    storeSelection(std::vector<std::string>{elementId(accountA)});
    TestHost host(slider());
    show(host);
    host.find(byKind(ElementKind::gestureArea)).tap(Point{10, 10});
    show(host);
    ASSERT_TRUE(navigation->state.value());
    // The details get their account from the query alone. The editor, in contrast, is handed the
    // contract as data, which is why the data is checked to be empty here.
    EXPECT_EQ(navigation->state.value()->url.absoluteString(), "//accounts/detail?accountId=A");
    EXPECT_EQ(navigation->state.value()->type, NavigationModel::NavigationType::fullScreen);
    EXPECT_FALSE(navigation->state.value()->data.has_value());
}

TEST_F(AccountSliderScreen, ALargeTextSizeGrowsTheLengths) {
    storeSelection(std::vector<std::string>{elementId(accountA)});
    // The text size is set around the finished slider and reaches it through the environment.
    TestHost host(slider().environment<DynamicTypeSizeKey>(DynamicTypeSize::accessibility3));
    show(host);
    const auto& root = host.find(byIdentifier("account_slider")).element();
    ASSERT_TRUE(root.frame);
    // Checks the direction and not the factor: the height grows beyond 170, and the side padding
    // goes further below -16, so the slider reaches out more.
    EXPECT_GT(*root.frame->height, 170);
    EXPECT_LT(root.padding.leading, -16);
}

// Hosts the editor screen alone, with its own view model on the same fakes and defaults, so
// stored() sees what the screen saves.
class AccountSliderEditorScreen : public ::testing::Test, protected slidertest::SliderFixture {
protected:
    AnyView editor() {
        auto made = std::make_shared<AccountSliderEditorViewModel>(contract, services());
        settle();
        model = made;
        // The stack supplies the navigation bar whose title the tests read.
        return NavigationStack(AnyView(AccountSliderEditorView{[made] { return made; }}))
            .environmentObject(core)
            .environmentObject(navigation);
    }
    // Unlike the slider's version, this one reports no geometry; three rounds of deliveries and
    // view updates are enough for the editor.
    void show(TestHost& host) {
        for (int i = 0; i < 3; ++i) {
            settle();
            host.runUntilIdle();
        }
    }
    std::shared_ptr<AppCore> core = std::make_shared<AppCore>(scheduler);
    std::shared_ptr<NavigationModel> navigation = std::make_shared<NavigationModel>(scheduler);
    std::shared_ptr<AccountSliderEditorViewModel> model;
};

TEST_F(AccountSliderEditorScreen, ListsTheChoiceUnderItsHeaderAndStoresItWithDone) {
    storeSelection(std::vector<std::string>{elementId(accountB)});
    TestHost host(editor());
    show(host);
    EXPECT_EQ(host.find(byKind(ElementKind::navigationBar)).text(), L10n::dashboard_account_adapt_label());
    EXPECT_TRUE(host.exists(byText(L10n::dashboard_account_selection_title())));
    // B is already chosen, so of the three accounts two are left to add.
    EXPECT_EQ(host.findAll(byIdentifier("list_editor_plus.circle.fill")).size(), 2u) << "A and C";

    // Adds the first account on offer. The checks below look at the number of stored ids and at
    // B's place, not at which account was added.
    host.findAll(byIdentifier("list_editor_plus.circle.fill"))[0].tap();
    show(host);
    // The tap changes the screen's own list, and the store still holds the old choice. Leaving
    // without Done therefore keeps what was stored.
    EXPECT_EQ(stored().value(), std::vector<std::string>{elementId(accountB)}) << "not before Done";
    host.find(byIdentifier("done_button")).tap();
    show(host);
    ASSERT_TRUE(stored().value());
    EXPECT_EQ(stored().value()->size(), 2u);
    // The added account goes behind the one already chosen, so the slider's order begins with B as
    // before.
    EXPECT_EQ(stored().value()->front(), elementId(accountB));
}

TEST_F(AccountSliderEditorScreen, AFailedLoadShowsTheNetworkFallbackWhoseRetryLoadsAgain) {
    api->accounts = std::nullopt;
    TestHost host(editor());
    show(host);
    EXPECT_TRUE(model->accountsProvider->error.value());
    // While the load has failed, the list offers nothing to add, so no choice can be made from
    // missing accounts.
    EXPECT_FALSE(host.exists(byIdentifier("list_editor_plus.circle.fill")));
    ASSERT_TRUE(host.exists(byIdentifier("network_fallback_general"))) << host.dump();

    // Drops the call of the failed load, so that the count of 1 below belongs to the retry.
    api->getAccountsCalls.clear();
    api->accounts = slidertest::sliderAccounts({accountA, accountB, accountC});
    host.find(byText(L10n::offline_error_retry_button_text())).tap();
    show(host);
    EXPECT_EQ(api->getAccountsCalls.size(), 1u) << "the retry loads the accounts again";
    EXPECT_FALSE(host.exists(byIdentifier("network_fallback_general")));
    // Nothing was stored in this test, so the three accounts are all offered once the fallback is
    // gone.
    EXPECT_EQ(host.findAll(byIdentifier("list_editor_plus.circle.fill")).size(), 3u) << host.dump();
}

// The row needs neither a model nor an environment, so it is hosted without a fixture.
TEST(AccountSliderEditRow, TheLeftToSpendRowIsItsText) {
    TestHost host(EditLeftToSpendListItem{});
    auto text = host.find(byText(L10n::dashboard_account_slider_edit_left_to_spend()));
    EXPECT_EQ(text.foregroundColor(), ColorAssets::typographyText());
}

} // namespace
} // namespace hvk
