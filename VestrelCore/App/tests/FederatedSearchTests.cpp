// The federated search: the typing pipeline, the merge of batches, stale batches, and the
// recent searches in the secure store.
#include "SearchTestSupport.h"

#include "VestrelCore/Storage/SecureLocalStore.h"
#include "VestrelCore/Storage/tests/StorageTestSupport.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "foundation/Data.h"
#include "reactive/Subjects.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace hvk {
namespace {

using namespace std::chrono_literals;
using search_test::entry;
using search_test::titles;
using FirstSearchModule = search_test::SearchableModule<101>;
using SecondSearchModule = search_test::SearchableModule<102>;

// Runs a core against two scripted modules whose requests and answers are static, hence prepare()
// both before and after each test. Two clocks are in play. The typing pause runs on the test
// scheduler, which stands in for the main queue and moves only when advanced, while batches are
// merged on a real results queue. A test that expects merged results therefore advances until they
// appear and then drains that queue before its final checks.
class FederatedSearch : public ::testing::Test {
protected:
    void SetUp() override {
        FirstSearchModule::prepare();
        SecondSearchModule::prepare();
    }
    void TearDown() override {
        FirstSearchModule::prepare();
        SecondSearchModule::prepare();
    }
    // Texts in the order the first module was asked for them.
    std::vector<std::string> askedTexts() const {
        std::vector<std::string> texts;
        for (const auto& request : FirstSearchModule::requests())
            texts.push_back(request.text);
        return texts;
    }
    // Declared before the core, whose initialiser takes it.
    std::shared_ptr<TestScheduler> main = std::make_shared<TestScheduler>();
    std::shared_ptr<AppCore> core = std::make_shared<AppCore>(main);
};

TEST_F(FederatedSearch, ShortTextsSearchNothingAndEmptyTheResults) {
    // The list is seeded so that emptying it can be seen; an untouched list would be empty anyway.
    core->searchResults = {entry("old", "//old")};
    core->searchText = "ab";
    // Checked before the scheduler moves: the emptying belongs to the assignment itself and does
    // not wait for the pause.
    EXPECT_TRUE(core->searchResults->empty());
    main->advance(2s);
    EXPECT_TRUE(FirstSearchModule::requests().empty());
}

TEST_F(FederatedSearch, TextIsSearchedLowerCasedAfterThePause) {
    core->searchText = "HeLLo";
    // 499 ms and then 1 ms pin the pause at exactly 500 ms: nothing is asked just before the
    // boundary, and both modules are asked on it.
    main->advance(499ms);
    EXPECT_TRUE(FirstSearchModule::requests().empty());
    main->advance(1ms);
    ASSERT_EQ(FirstSearchModule::requests().size(), 1u);
    EXPECT_EQ(FirstSearchModule::requests()[0].text, "hello");
    EXPECT_EQ(FirstSearchModule::requests()[0].context, std::nullopt);
    EXPECT_EQ(SecondSearchModule::requests().size(), 1u);
}

TEST_F(FederatedSearch, TypingSequences) {
    struct Step {
        const char* text;
        // How far the scheduler is advanced after this text is set, before the next one.
        std::chrono::milliseconds after;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> searched;
    };
    // In the first case "abcd" arrives at 200 ms and restarts the pause, so one search runs at 700
    // ms. In the second, "ab" is too short to enter the pipeline and so does not restart the
    // pause, and "abc" is searched at 500 ms. "  ab" has four characters and passes the minimum of
    // three; it is trimmed to "ab" only afterwards.
    const Case cases[] = {
        {"only the last of quick typing", {{"abc", 200ms}, {"abcd", 600ms}}, {"abcd"}},
        {"shortening does not stop the pending search", {{"abc", 200ms}, {"ab", 600ms}}, {"abc"}},
        {"length counts before trimming", {{"  ab", 600ms}}, {"ab"}},
        {"accented capitals", {{"ÉCOLE", 600ms}}, {"école"}},
        {"tabs, line breaks and no-break spaces around", {{"\tLoan\u00a0\n", 600ms}}, {"loan"}},
        {"inner spaces stay", {{" Car  Loan ", 600ms}}, {"car  loan"}},
        {"two searches after two pauses", {{"rent", 600ms}, {"rental", 600ms}}, {"rent", "rental"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FirstSearchModule::prepare();
        // A new scheduler and core per case start with no pending pause, so a search left over
        // from one case cannot show up in the next.
        auto scheduler = std::make_shared<TestScheduler>();
        auto fresh = std::make_shared<AppCore>(scheduler);
        for (const auto& step : c.steps) {
            fresh->searchText = step.text;
            scheduler->advance(step.after);
        }
        std::vector<std::string> texts;
        for (const auto& request : FirstSearchModule::requests())
            texts.push_back(request.text);
        EXPECT_EQ(texts, c.searched);
    }
}

TEST_F(FederatedSearch, ShorteningEmptiesAtOnce) {
    core->searchText = "abc";
    // Set by hand because no module has been asked yet; the next assignment has to empty it
    // without any time passing.
    core->searchResults = {entry("hit", "//hit")};
    core->searchText = "ab";
    EXPECT_TRUE(core->searchResults->empty());
}

TEST_F(FederatedSearch, EqualResultsKeepTheHigherConfidence) {
    // "Pay" comes from both modules with the same title and route but different confidence. Four
    // entries therefore merge into three, with 0.9 kept over 0.4, and the list is sorted by
    // falling confidence.
    FirstSearchModule::answerWith({entry("Pay", "//payments", 0.4f), entry("Card", "//cards", 0.5f)});
    SecondSearchModule::answerWith({entry("Pay", "//payments", 0.9f), entry("Bill", "//ebill", 0.5f)});
    core->searchText = "pay";
    main->advance(500ms);
    ASSERT_TRUE(search_test::advanceUntil(*main, [&] { return core->searchResults->size() == 3; }));
    // The size can be reached while work on the queue is still finishing, so the queue is drained
    // before the order and the searching flag are checked.
    ASSERT_TRUE(search_test::drainResultsQueue(*core, main));
    const auto& results = core->searchResults.value();
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].title, "Pay");
    EXPECT_FLOAT_EQ(results[0].confidence, 0.9f);
    // Equal confidence: the one merged earlier (the newer module answers first) comes first.
    EXPECT_EQ(titles(results), (std::vector<std::string>{"Pay", "Bill", "Card"}));
    EXPECT_FALSE(core->isSearching);
}

TEST_F(FederatedSearch, NoListLeavesTheSearchRunning) {
    core->searchText = "abc";
    // The flag rises as soon as the text is set, before the pause is over and before any module is
    // asked.
    EXPECT_TRUE(core->isSearching);
    main->advance(500ms);
    // Draining proves that no batch is on its way, so the checks below see a settled state and not
    // just an early one.
    ASSERT_TRUE(search_test::drainResultsQueue(*core, main));
    EXPECT_EQ(FirstSearchModule::requests().size(), 1u);
    EXPECT_TRUE(core->searchResults->empty());
    EXPECT_TRUE(core->isSearching);
    // Shortening does not reset it either.
    core->searchText = "";
    EXPECT_TRUE(core->isSearching);
}

TEST_F(FederatedSearch, ABatchOfAnAbandonedSearchIsDropped) {
    // A subject lets the test choose when the first search's batch arrives, here only after the
    // module has been asked.
    auto oldBatch = std::make_shared<PassthroughSubject<SearchResults, Never>>();
    FirstSearchModule::answer() = [oldBatch](std::string_view text,
                                             const std::optional<search_test::Context>&) -> SearchPublisher {
        if (text == "abc")
            return oldBatch->eraseToAnyPublisher();
        return Just(SearchResults{entry("new", "//new")});
    };
    core->searchText = "abc";
    main->advance(500ms);

    // Hold the results queue so that the old batch waits there while the new search starts.
    std::mutex mutex;
    std::condition_variable released;
    bool open = false;
    // The block captures locals by reference and occupies the queue until the flag is set, so it
    // has to be released and finished before this test returns.
    core->resultsQueue->async([&] {
        std::unique_lock lock(mutex);
        released.wait(lock, [&] { return open; });
    });
    // The old search is still the current one when this is sent. It becomes stale only while it
    // waits behind the held block, so the check has to happen when the batch is merged, not when
    // it arrives.
    oldBatch->send({entry("stale", "//stale")});
    core->searchText = "abcd";
    main->advance(500ms);
    {
        // The flag is changed under the mutex and tested by the wait's predicate, so the wake-up
        // cannot be lost even if the block has not begun to wait.
        std::lock_guard lock(mutex);
        open = true;
    }
    released.notify_all();
    ASSERT_TRUE(search_test::advanceUntil(*main, [&] { return !core->searchResults->empty(); }));
    ASSERT_TRUE(search_test::drainResultsQueue(*core, main));
    // "new" alone shows that the stale batch was dropped and not merged into the list of the later
    // search.
    EXPECT_EQ(titles(core->searchResults.value()), std::vector<std::string>{"new"});
}

TEST_F(FederatedSearch, AListEmptiedWhileABatchIsMergedStaysEmpty) {
    // Keeps the second module's answer back until the first module's entry is already in the list.
    auto late = std::make_shared<PassthroughSubject<SearchResults, Never>>();
    FirstSearchModule::answerWith({entry("Contracts", "//contracts")});
    SecondSearchModule::answer() = [late](std::string_view, const std::optional<search_test::Context>&) -> SearchPublisher {
        return late->eraseToAnyPublisher();
    };
    core->searchText = "contracts";
    main->advance(500ms);
    ASSERT_TRUE(search_test::advanceUntil(*main, [&] { return core->searchResults->size() == 1; }));
    ASSERT_TRUE(search_test::drainResultsQueue(*core, main));

    // A module that found nothing answers last; its batch reads the list on the main queue, and
    // the text is emptied there after that read and before the merged list is written back.
    const auto queued = main->pendingCount();
    // An empty batch adds nothing but still goes through the read and the write-back, which is the
    // path under test.
    late->send(SearchResults{});
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    // The read is queued from another thread, so this polls in real time and leaves the scheduler
    // alone; advancing it here would run the read too early.
    while (main->pendingCount() == queued && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    ASSERT_GT(main->pendingCount(), queued) << "the batch's read of the list";
    // Queued behind the read, so the drain below runs them in this order: the batch reads the list
    // with "Contracts", the text is emptied, and the merged list comes back. Writing it then would
    // restore "Contracts".
    main->schedule([this] { core->searchText = ""; });
    ASSERT_TRUE(search_test::drainResultsQueue(*core, main));
    EXPECT_EQ(core->searchText.value(), "");
    EXPECT_TRUE(core->searchResults->empty()) << "the emptied list came back with the results read before";
}

TEST_F(FederatedSearch, AppendedBatchesJoinTheCurrentSearch) {
    core->appendSearchResults({entry("a", "//a", 0.2f)});
    // The repeated "a" has 0.1 against the 0.2 already listed, so the earlier value stays and "b"
    // with 0.7 moves in front. No text has been set, so batches can join without a typed search.
    core->appendSearchResults({entry("b", "//b", 0.7f), entry("a", "//a", 0.1f)});
    ASSERT_TRUE(search_test::advanceUntil(*main, [&] { return core->searchResults->size() == 2; }));
    ASSERT_TRUE(search_test::drainResultsQueue(*core, main));
    EXPECT_EQ(titles(core->searchResults.value()), (std::vector<std::string>{"b", "a"}));
    EXPECT_FLOAT_EQ(core->searchResults.value()[1].confidence, 0.2f);
}

TEST_F(FederatedSearch, TheHopToTheMainQueueWaitsForItWithoutDeadlock) {
    // Built without a test scheduler, so its main-queue work goes to the real shared queue, which
    // this thread has to serve.
    auto onMainQueue = std::make_shared<AppCore>();
    std::atomic<bool> sent = false;
    std::thread worker([&] {
        onMainQueue->appendSearchResults({entry("from a worker", "//w")});
        sent = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    // The queue is run in 5 ms slices until the worker's entry arrives. Joining first would leave
    // nobody to serve the hop to the main queue. The deadline ends the loop if the entry never
    // comes.
    while (onMainQueue->searchResults->empty() && std::chrono::steady_clock::now() < deadline)
        MainQueue::shared().runFor(5ms);
    worker.join();
    EXPECT_TRUE(sent);
    EXPECT_EQ(titles(onMainQueue->searchResults.value()), std::vector<std::string>{"from a worker"});
    EXPECT_FALSE(onMainQueue->isSearching);
}

TEST_F(FederatedSearch, MergedSearchAsksEveryModuleWithTheContext) {
    FirstSearchModule::answerWith({entry("Home", "//home", 0, {search_test::Context::tab()})});
    SecondSearchModule::answerWith({entry("Pay", "//payments", 0, {search_test::Context::tab()})});
    std::vector<SearchResults> lists;
    bool finished = false;
    // The static search needs no core and no scheduler: both lists and the completion arrive
    // during sink(). The three-character minimum belongs to the typing pipeline, so an empty text
    // is passed on here, and each module's list is delivered separately instead of merged.
    auto subscription = AppCore::search("", search_test::Context::tab())
                            .sink([&](const Completion<Never>&) { finished = true; },
                                  [&](const SearchResults& list) { lists.push_back(list); });
    EXPECT_TRUE(finished);
    ASSERT_EQ(lists.size(), 2u);
    // The module registered last answers first.
    EXPECT_EQ(lists[0].front().title, "Pay");
    EXPECT_EQ(lists[1].front().title, "Home");
    EXPECT_EQ(FirstSearchModule::requests().back().context, search_test::Context::tab());
    EXPECT_EQ(FirstSearchModule::requests().back().text, "");
}

TEST_F(FederatedSearch, PreparingAsksEveryModule) {
    core->prepareModulesForSearch();
    // Exactly one preparation each, counted from the reset in SetUp().
    EXPECT_EQ(FirstSearchModule::preparedCount(), 1);
    EXPECT_EQ(SecondSearchModule::preparedCount(), 1);
}

/// Recent searches over a real keychain store, put into the container for the AppCores made here.
class RecentSearches : public ::testing::Test {
protected:
    // Puts a child registry in place of the container's root, so that cores made from now on get a
    // store over the fixture's keychain. The factory holds the keychain and device by value; each
    // store it makes works on the same keychain, which is what lets a test imitate a restart.
    void SetUp() override {
        previousRoot = &Container::shared().root();
        auto& registry = Container::shared().makeChildRegistry(*previousRoot);
        registry.register_<SecureLocalStoreProtocol>([keychain = storage.keychain, device = storage.device] {
            return std::make_shared<SecureLocalStore>(keychain, LAContextClient::live(device));
        });
        Container::shared().setRoot(registry);
    }
    void TearDown() override { Container::shared().setRoot(*previousRoot); }
    // Cores are made on request and not as a member, because a member would be built before
    // SetUp() has replaced the store.
    std::shared_ptr<AppCore> makeCore() {
        return std::make_shared<AppCore>(std::make_shared<TestScheduler>());
    }
    // Reads through a separate store, so it shows what was really written and not what a core
    // holds in memory; nullopt means that there is no such item.
    std::optional<std::string> storedText() {
        auto data = storage.makeStore().load("recentSearches");
        return data ? std::optional(stringFromData(*data)) : std::nullopt;
    }

    fixtures::StorageFixture storage;
    // Points to a registry that the fixture does not own; it is kept only to be restored in
    // TearDown().
    Registry* previousRoot = nullptr;
};

TEST_F(RecentSearches, NewestFirstWithoutRepeats) {
    auto core = makeCore();
    for (const char* text : {"Cccc", "Bbbb", "Aaaa"})
        core->addRecentSearch(text);
    EXPECT_EQ(core->recentSearches.value(), (std::vector<std::string>{"Aaaa", "Bbbb", "Cccc"}));
    // An exact repeat moves to the front instead of being listed twice.
    core->addRecentSearch("Bbbb");
    EXPECT_EQ(core->recentSearches.value(), (std::vector<std::string>{"Bbbb", "Aaaa", "Cccc"}));
    // The comparison is case-sensitive, so "bbbb" joins "Bbbb" as a fourth entry.
    core->addRecentSearch("bbbb");
    EXPECT_EQ(core->recentSearches.value(), (std::vector<std::string>{"bbbb", "Bbbb", "Aaaa", "Cccc"}));
    core->addRecentSearch("Dddd");
    // "Dddd" makes five entries and this would be the sixth, so the oldest, "Cccc", falls off the
    // end.
    core->addRecentSearch("Eeee");
    EXPECT_EQ(core->recentSearches.value(),
              (std::vector<std::string>{"Eeee", "Dddd", "bbbb", "Bbbb", "Aaaa"}));
    // The stored item is a JSON array in the same order, cut to the same five entries.
    EXPECT_EQ(storedText(), R"(["Eeee","Dddd","bbbb","Bbbb","Aaaa"])");
}

TEST_F(RecentSearches, TheCurrentTextNeedsThreeCharacters) {
    auto core = makeCore();
    core->searchText = "ab";
    core->addRecentSearch();
    EXPECT_TRUE(core->recentSearches->empty());
    // Kept exactly as typed, with its spaces and capital, unlike the trimmed and lower-cased text
    // that is sent to the modules.
    core->searchText = " Rent ";
    core->addRecentSearch();
    EXPECT_EQ(core->recentSearches.value(), std::vector<std::string>{" Rent "});
}

TEST_F(RecentSearches, SurviveARestartAndStayClearedAfterOne) {
    {
        // The scope destroys this core before the next one is made, so the entry can only come
        // from the keychain.
        auto core = makeCore();
        core->addRecentSearch("mortgage");
    }
    auto restarted = makeCore();
    EXPECT_EQ(restarted->recentSearches.value(), std::vector<std::string>{"mortgage"});
    restarted->clearRecentSearches();
    EXPECT_TRUE(restarted->recentSearches->empty());
    auto again = makeCore();
    EXPECT_TRUE(again->recentSearches->empty());
    // Clearing writes an empty array and leaves the item in place, which differs from the nullopt
    // of an item that was never stored.
    EXPECT_EQ(storedText(), "[]");
}

TEST_F(RecentSearches, AnUnreadableItemGivesAnEmptyList) {
    storage.makeStore().save("recentSearches", dataFromString("not json"));
    EXPECT_TRUE(makeCore()->recentSearches->empty());
    // Well-formed JSON, but an object and not a list, so it checks the shape separately from the
    // parse failure above.
    storage.makeStore().save("recentSearches", dataFromString(R"({"a":1})"));
    EXPECT_TRUE(makeCore()->recentSearches->empty());
}

} // namespace
} // namespace hvk
