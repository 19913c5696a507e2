// The to-do list's model on virtual time: which triggers reload and when, how batches merge,
// sort and count towards the badge, the offline-mode to-do, dismissal, feeds that never finish,
// and entries that make no sense.
#include "Support/DashboardTestSupport.h"
#include "VestrelDashboard/ToDo/ToDoListViewModel.h"
#include "notifications/NotificationApplication.h"
#include "reactive/Subjects.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace std::chrono_literals;
using dashboardtest::todoEntry;
using Rank = ToDoItem::Rank;

/// Records every request of the routes of "//todo-owner" (the dismissals among them).
struct TodoOwnerModule {
    // A static list, because the module's handlers are static and have no instance to record into.
    // It outlives each test, which is why SetUp() clears it.
    static std::vector<std::string>& requests() {
        static std::vector<std::string> list;
        return list;
    }
    static bool canHandle(const URL& url, const std::any&) { return url.host() == std::string("todo-owner"); }
    static std::optional<ModularResponse> response(const URL& url, const std::any&) {
        if (!canHandle(url, {}))
            return std::nullopt;
        // Recorded only after the host check, with the query included, so a test can see the exact
        // dismissal request.
        requests().push_back(url.absoluteString());
        return ModularResponse(ModularResponse::confirm{});
    }
};

class ToDoListViewModelTest : public ::testing::Test {
protected:
    void SetUp() override { TodoOwnerModule::requests().clear(); }

    /// A model whose every reload asks `feed` (each reload gets a new subject of its own).
    std::shared_ptr<ToDoListViewModel> makeModel(bool offline = false) {
        ToDoListViewModel::Services services;
        services.scheduler = scheduler;
        services.isOfflineMode = [offline] { return offline; };
        // Runs once per reload, which makes `searches` the count of reloads. It captures the
        // fixture, so a model must not reload after its test has ended.
        services.search = [this]() -> SearchPublisher {
            ++searches;
            if (useSubjects) {
                // The model subscribes to the subject that is also kept in `feeds`, so a test can
                // send through `feeds[i]` and ask whether anybody still listens.
                feeds.emplace_back();
                return feeds.back();
            }
            // Delivers the batch and finishes at once. `batch` is read at each reload, so it has
            // to be filled before reload() is called.
            return Just(batch);
        };
        return std::make_shared<ToDoListViewModel>(services);
    }

    static std::vector<std::string> titles(const ToDoListViewModel& model) {
        std::vector<std::string> out;
        for (const auto& item : model.items.value())
            out.push_back(item.title);
        return out;
    }
    static int badge() { return NotificationApplication::shared()->applicationIconBadgeNumber(); }

    // Declared first, so it resets the shared core before the other members exist and again after
    // they are gone.
    dashboardtest::CoreStateScope core;
    // Time moves only through advance(), so the delays below are exact to the millisecond and no
    // test really waits.
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    SearchResults batch;
    bool useSubjects = false;
    std::vector<PassthroughSubject<SearchResults, Never>> feeds;
    int searches = 0;
};

TEST_F(ToDoListViewModelTest, AModelMadeWhileLoggedInReloadsOneAndAHalfSecondsLater) {
    dashboardtest::logIn();
    auto model = makeModel();
    // The one-second timer started at creation would fire at 1000 ms, but the presentation trigger
    // restarts it at 500 ms, so the reload comes at 500 + 1000 = 1500 ms.
    scheduler->advance(1499ms);
    EXPECT_EQ(searches, 0) << "the presentation trigger restarts the timer again after 0.5 s";
    scheduler->advance(1ms);
    EXPECT_EQ(searches, 1);
    scheduler->advance(5s);
    EXPECT_EQ(searches, 1);
}

TEST_F(ToDoListViewModelTest, AModelMadeWhileLoggedOutWaitsForTheLogin) {
    auto model = makeModel();
    scheduler->advance(10s);
    EXPECT_EQ(searches, 0);
    dashboardtest::logIn();
    // After a login on an existing model the delay is the plain second, without the extra half.
    scheduler->advance(999ms);
    EXPECT_EQ(searches, 0);
    scheduler->advance(1ms);
    EXPECT_EQ(searches, 1);
}

TEST_F(ToDoListViewModelTest, ABurstOfTriggersReloadsOnceASecondAfterTheLast) {
    auto model = makeModel();
    // Triggers come at 0, 400 and 800 ms, and the loop ends at 1200 ms. The last trigger decides,
    // so the reload is due at 1800 ms, which is 599 + 1 ms after the loop.
    for (int i = 0; i < 3; ++i) {
        model->restartDebounceTimer();
        scheduler->advance(400ms);
    }
    EXPECT_EQ(searches, 0);
    scheduler->advance(599ms);
    EXPECT_EQ(searches, 0);
    scheduler->advance(1ms);
    EXPECT_EQ(searches, 1);
}

TEST_F(ToDoListViewModelTest, TheEndOfAPresentationReloadsOnlyWhileLoggedIn) {
    auto model = makeModel();
    auto& navigation = *AppCore::shared().navigationModel;
    // Going from true to false is what counts as the end of a presentation.
    navigation.isPresenting = true;
    navigation.isPresenting = false;
    scheduler->advance(5s);
    EXPECT_EQ(searches, 0) << "logged out: closing a screen does nothing";

    dashboardtest::logIn();
    scheduler->advance(5s);
    // The login brings a reload of its own, so the count is taken afterwards and only the effect
    // of the closed screen is measured.
    const int afterLogin = searches;
    navigation.isPresenting = true;
    navigation.isPresenting = false;
    scheduler->advance(1499ms);
    EXPECT_EQ(searches, afterLogin);
    scheduler->advance(1ms);
    EXPECT_EQ(searches, afterLogin + 1);
}

TEST_F(ToDoListViewModelTest, WithoutToDosTheListStaysEmptyAndTheBadgeIsZero) {
    // Starting from 7 proves that the reload writes the zero; a badge left untouched would fail.
    NotificationApplication::shared()->setApplicationIconBadgeNumber(7);
    auto model = makeModel();
    model->reload();
    scheduler->advance(2s);
    EXPECT_TRUE(model->items.value().empty());
    EXPECT_TRUE(model->loadingFinished.value()) << "an empty batch still completes loading";
    // The list needs both finished loading and at least one item. Here the items are missing; in
    // the next test it is the finished loading.
    EXPECT_FALSE(model->showsList());
    EXPECT_EQ(badge(), 0);
}

TEST_F(ToDoListViewModelTest, LoadingFinishesOnePointTwoSecondsAfterTheFirstBatch) {
    batch = {todoEntry("Sign", "//todo-owner/sign", Rank::normal)};
    auto model = makeModel();
    // A direct reload() skips the debounce timer, and the batch arrives within the call, so the
    // title is there before any time has passed.
    model->reload();
    EXPECT_EQ(titles(*model), std::vector<std::string>{"Sign"});
    EXPECT_FALSE(model->showsList());
    scheduler->advance(1199ms);
    EXPECT_FALSE(model->loadingFinished.value());
    scheduler->advance(1ms);
    EXPECT_TRUE(model->showsList());
}

TEST_F(ToDoListViewModelTest, RankThenActionDescendingDecidesTheOrder) {
    batch = {todoEntry("low", "//todo-owner/z", Rank::low),       todoEntry("normal a", "//todo-owner/a", Rank::normal),
             todoEntry("high", "//todo-owner/h", Rank::high),     todoEntry("normal b", "//todo-owner/b", Rank::normal),
             todoEntry("urgent", "//todo-owner/u", Rank::veryHigh)};
    auto model = makeModel();
    model->reload();
    EXPECT_EQ(titles(*model), (std::vector<std::string>{"urgent", "high", "normal b", "normal a", "low"}));
}

TEST_F(ToDoListViewModelTest, TheOfflineToDoComesFirstCannotBeDismissedAndCountsNothing) {
    batch = {todoEntry("high", "//todo-owner/h", Rank::high, 2), todoEntry("urgent", "//todo-owner/u", Rank::veryHigh)};
    auto model = makeModel(true);
    model->reload();
    const auto items = model->items.value();
    ASSERT_EQ(items.size(), 3u);
    const auto offline = ToDoListViewModel::offlineModeItem();
    EXPECT_EQ(items[0].title, "urgent") << "equal rank: the greater action text first";
    EXPECT_EQ(items[1], offline);
    EXPECT_EQ(items[1].action.absoluteString(), "//systemsettings?exit=true");
    EXPECT_FALSE(items[1].dismissible);
    EXPECT_EQ(items[2].title, "high");
    EXPECT_EQ(model->activeTodoItemsNumber, 2);

    model->dismiss(items[1]);
    // Five seconds is well past the 800 ms after which a dismissal empties the list and the second
    // after which it reloads.
    scheduler->advance(5s);
    EXPECT_EQ(model->items.value().size(), 3u) << "a to-do that is not dismissible stays";
    EXPECT_EQ(searches, 1) << "and brings no reload";

    model->reload();
    EXPECT_EQ(model->items.value()[1], offline) << "every reload starts with it";
}

TEST_F(ToDoListViewModelTest, ARepeatedToDoChangesNothingAndAChangedOneReplacesItsOlderSelf) {
    useSubjects = true;
    auto model = makeModel();
    model->reload();
    ASSERT_EQ(feeds.size(), 1u);
    // Action and provider tell to-dos apart here, not the title. The same entry again changes
    // nothing, a new title under the same action replaces the old entry, and the provider "Mail"
    // makes a second one.
    feeds[0].send({todoEntry("2 payments to sign", "//todo-owner/sign", Rank::high)});
    const auto first = model->items.value();
    feeds[0].send({todoEntry("2 payments to sign", "//todo-owner/sign", Rank::high)});
    EXPECT_EQ(model->items.value(), first);
    feeds[0].send({todoEntry("3 payments to sign", "//todo-owner/sign", Rank::high)});
    EXPECT_EQ(titles(*model), std::vector<std::string>{"3 payments to sign"});
    feeds[0].send({todoEntry("3 payments to sign", "//todo-owner/sign", Rank::high, std::nullopt, false, "Mail")});
    EXPECT_EQ(model->items.value().size(), 2u) << "another provider is another to-do";
}

TEST_F(ToDoListViewModelTest, UpdatesOfOneEntryCountOnceAndEntriesWithoutAreFree) {
    // The repeated mail entry counts once and the bills entry has no count, so the total is 3 and
    // not 6.
    batch = {todoEntry("Mail", "//todo-owner/mail", Rank::normal, 3), todoEntry("Mail", "//todo-owner/mail", Rank::normal, 3),
             todoEntry("Bills", "//todo-owner/bills", Rank::normal)};
    auto model = makeModel();
    model->reload();
    EXPECT_EQ(model->activeTodoItemsNumber, 3);
    EXPECT_EQ(badge(), 3);
    // The count starts from zero with each reload; adding to the old total would give 6.
    model->reload();
    EXPECT_EQ(model->activeTodoItemsNumber, 3) << "a reload counts afresh";
}

TEST_F(ToDoListViewModelTest, AReloadEndsTheFeedOfTheReloadBefore) {
    // A module whose feed never finishes (the start-up to-dos) must not go on merging into
    // later reloads, nor keep one subscription per reload.
    useSubjects = true;
    auto model = makeModel();
    model->reload();
    model->reload();
    ASSERT_EQ(feeds.size(), 2u);
    EXPECT_FALSE(feeds[0].hasSubscribers());
    EXPECT_TRUE(feeds[1].hasSubscribers());
    // The old subject is still alive in `feeds`, so it can send. Its count of 5 would give a leak
    // away in the total as well as in the list.
    feeds[0].send({todoEntry("stale", "//todo-owner/stale", Rank::high, 5)});
    EXPECT_TRUE(model->items.value().empty());
    EXPECT_EQ(model->activeTodoItemsNumber, 0);
    feeds[1].send({todoEntry("fresh", "//todo-owner/fresh", Rank::high, 1)});
    EXPECT_EQ(titles(*model), std::vector<std::string>{"fresh"});
    EXPECT_EQ(model->activeTodoItemsNumber, 1);
}

TEST_F(ToDoListViewModelTest, AfterThreeReloadsAChangeOfAFeedSharedByAllOfThemMergesOnce) {
    // The payments to-dos come from one process-wide publisher that sends its current entries to
    // every subscriber and then each change, and never finishes.
    CurrentValueSubject<SearchResults, Never> payments(
        SearchResults{todoEntry("1 payment to approve", "//payments/approve", Rank::veryHigh, 1)});
    // Built by hand because makeModel() can't offer one subject to all reloads. `payments` is
    // captured by reference and is declared before the model, so it outlives it.
    ToDoListViewModel::Services services;
    services.scheduler = scheduler;
    services.isOfflineMode = [] { return false; };
    services.search = [&payments]() -> SearchPublisher { return payments; };
    auto model = std::make_shared<ToDoListViewModel>(services);
    for (int reload = 0; reload < 3; ++reload)
        model->reload();
    // Each reload received the current entry on subscribing, yet the count stays 1 and does not
    // grow to 3.
    ASSERT_EQ(model->activeTodoItemsNumber, 1);
    int merges = 0;
    // dropFirst() skips the value the publisher sends on subscribing, so only later changes are
    // counted. `watching` has to stay in scope, as the subscription ends with it.
    auto watching =
        model->items.publisher().dropFirst().sink([&merges](const std::vector<ToDoItem>&) { ++merges; });
    payments.send({todoEntry("2 payments to approve", "//payments/approve", Rank::veryHigh, 2)});
    EXPECT_EQ(merges, 1) << "only the last reload is still subscribed: one merge, one badge update";
    EXPECT_EQ(titles(*model), std::vector<std::string>{"2 payments to approve"});
}

TEST_F(ToDoListViewModelTest, ADismissalTellsTheOwnerEmptiesTheListAndReloads) {
    // Registered before the dismissal, so that the request finds its owner, and removed from the
    // shared core when the test ends.
    dashboardtest::ScopedModule<TodoOwnerModule> owner;
    batch = {todoEntry("Read the mail", "//todo-owner/mail?id=7", Rank::normal, std::nullopt, true)};
    auto model = makeModel();
    model->reload();
    // Passes the 1.2 s after which loading counts as finished, so the list is visible before the
    // dismissal.
    scheduler->advance(2s);
    ASSERT_TRUE(model->showsList());
    model->dismiss(model->items.value().front());
    // The owner is told within the call, before the list changes. The dismissal flag joins the
    // existing query, so `id=7` is kept and the owner can tell which entry is meant.
    EXPECT_EQ(TodoOwnerModule::requests(), std::vector<std::string>{"//todo-owner/mail?dismissed=true&id=7"});
    // From the dismissal on, the item stays for 799 ms, the list empties at 800 ms and the reload
    // comes at 800 + 200 = 1000 ms.
    scheduler->advance(799ms);
    EXPECT_EQ(model->items.value().size(), 1u);
    scheduler->advance(1ms);
    EXPECT_TRUE(model->items.value().empty());
    EXPECT_FALSE(model->showsList());
    scheduler->advance(200ms);
    EXPECT_EQ(searches, 2) << "the reload a second after the dismissal";
    EXPECT_EQ(model->items.value().size(), 1u) << "the module still offers it";
}

TEST_F(ToDoListViewModelTest, EntriesThatMakeNoSenseAreLeftOutOrShownPlainly) {
    dashboardtest::ScopedModule<TodoOwnerModule> owner;
    // Each entry starts out well formed and is then altered, so what happens to it can be traced
    // to that change.
    auto unknownRank = todoEntry("unknown rank", "//todo-owner/rank", Rank::normal);
    unknownRank.resultValue = "0 9";
    auto noRank = todoEntry("no rank", "//todo-owner/none", Rank::normal, 4);
    noRank.resultValue = std::nullopt;
    auto garbage = todoEntry("garbage", "//todo-owner/garbage", Rank::normal);
    garbage.resultValue = "urgent";
    auto nowhere = todoEntry("nowhere", "//todo-owner/x", Rank::high, std::nullopt, true);
    nowhere.url = *URL::parse("//nowhere/none");
    // The count lies far above the range of `int`, so the total has to be clamped to the maximum
    // instead of wrapping round.
    auto huge = todoEntry("huge", "//todo-owner/huge", Rank::low, std::numeric_limits<std::int64_t>::max() / 4);
    // A very long title with markup in it is kept as it is, neither shortened nor interpreted.
    huge.title = std::string(5000, 'x') + "\xE2\x80\x8F<script>alert(1)</script>";
    batch = {unknownRank, noRank, garbage, nowhere, huge};
    auto model = makeModel();
    model->reload();
    const auto shown = titles(*model);
    // Of five entries, the one without a result value and the one with "urgent" are left out. The
    // other three follow their ranks: high, normal, low.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], "nowhere");
    EXPECT_EQ(shown[1], "unknown rank") << "an unknown rank counts as normal";
    EXPECT_EQ(shown[2], huge.title);
    EXPECT_EQ(model->activeTodoItemsNumber, std::numeric_limits<int>::max()) << "a huge count saturates";
    // A to-do whose route no module serves is still swiped away without harm.
    model->dismiss(model->items.value().front());
    // Long enough for the dismissal to empty the list and for the reload to bring back the same
    // three entries.
    scheduler->advance(3s);
    EXPECT_EQ(titles(*model), shown);
}

TEST_F(ToDoListViewModelTest, PendingWorkOfAModelThatWentAwayDoesNothing) {
    dashboardtest::logIn();
    auto model = makeModel();
    model->restartDebounceTimer();
    // Releases the test's only pointer while a timer is still pending on the scheduler. That timer
    // must neither keep the model alive nor start a search when its time comes.
    model.reset();
    scheduler->advance(5s);
    EXPECT_EQ(searches, 0);
}

} // namespace
} // namespace hvk
