/*
 * Checks the store that tells how many decimal digits a currency has, and the small Country model.
 * A store asks its source for a publisher when it is created and on loadDecimals(), provided that
 * the user is logged in, no load is running and the table is still empty. The answer replaces the
 * table on the delivery scheduler, so most tests send through a subject and then advance virtual
 * time before they look at the result. Until then, and for codes not in the table, the answer is
 * two digits.
 */
#include "VestrelCore/Models/Amount.h"
#include "VestrelCore/Models/Country.h"
#include "VestrelCore/Models/CurrenciesStore.h"

#include "ModelsTestSupport.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Sources.h"
#include "reactive/Subjects.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace hvk {
namespace {

using Decimals = CurrenciesStore::CurrencyDecimals;
using Subject = PassthroughSubject<Decimals, Never>;

// A store on virtual time whose source counts how often the route is asked.
struct Fixture {
    // Holds delivered work until advance() is called, which lets a test look at the store between
    // the sending of a value and its arrival.
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    bool loggedIn = true;
    int routeAsked = 0;
    // Emptying it makes the route answer nullopt. A test that wants a second load puts a new
    // subject here first, since the old one has finished.
    std::optional<Subject> subject = Subject();
    std::shared_ptr<CurrenciesStore> store;

    // The closures keep a pointer to the fixture, so it must stay at its address while the store
    // can call them. The store is declared last and is therefore released first, before the
    // members that the closures read. As loggedIn starts as true, creation already asks the route
    // and subscribes to the subject.
    Fixture() {
        store = CurrenciesStore::make(scheduler,
                                      {[this] { return loggedIn; },
                                       [this]() -> std::optional<CurrenciesStore::CurrencyDecimalsPublisher> {
                                           ++routeAsked;
                                           if (!subject)
                                               return std::nullopt;
                                           return subject->eraseToAnyPublisher();
                                       }});
    }
    // Plays one complete load: the value, the end of the publisher, then the delivery. The subject
    // must be set, as it is dereferenced without a check.
    void answer(const Decimals& decimals) {
        subject->send(decimals);
        subject->send(Completion<Never>::finished());
        scheduler->advance();
    }
};

TEST(CurrenciesStore, AnswersTwoDigitsUntilTheTableArrives) {
    Fixture f;
    EXPECT_EQ(f.routeAsked, 1); // creation loads once
    EXPECT_EQ(f.store->decimals("CHF"), 2);
    EXPECT_EQ(f.store->currencies(), std::nullopt);

    f.answer({{"JPY", 0}, {"CHF", 2}, {"KWD", 3}});
    EXPECT_EQ(f.store->decimals("JPY"), 0);
    EXPECT_EQ(f.store->decimals("KWD"), 3);
    EXPECT_EQ(f.store->decimals("CHF"), 2);
    EXPECT_EQ(f.store->decimals("USD"), 2);
    // Codes are looked up exactly as given: neither lower case nor a leading space finds the JPY
    // entry, so both get two digits instead of 0.
    EXPECT_EQ(f.store->decimals("jpy"), 2);
    EXPECT_EQ(f.store->decimals(" JPY"), 2);
    EXPECT_FALSE(f.store->isLoading());
    ASSERT_TRUE(f.store->currencies().has_value());
    auto codes = *f.store->currencies();
    // Sorted before the comparison, so the test does not depend on the order in which the store
    // lists its codes.
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<std::string>{"CHF", "JPY", "KWD"}));
}

TEST(CurrenciesStore, KeepsTheLaterOfTwoPairsWithTheSameCode) {
    Fixture f;
    // The answer is a list of pairs and may name a code twice. JPY comes with 2 and then with 0;
    // the later one wins, and both the table and the list of codes end up with two entries, not
    // three.
    f.answer({{"JPY", 2}, {"CHF", 2}, {"JPY", 0}});
    EXPECT_EQ(f.store->decimals("JPY"), 0);
    EXPECT_EQ(f.store->decimalsTable().size(), 2u);
    EXPECT_EQ(f.store->currencies()->size(), 2u);
}

TEST(CurrenciesStore, ReplacesTheTableOnlyOnTheDeliveryScheduler) {
    Fixture f;
    // The value is sent but not yet delivered: JPY still has the default of 2 and the load counts
    // as running until the scheduler advances.
    f.subject->send({{"JPY", 0}});
    EXPECT_EQ(f.store->decimals("JPY"), 2);
    EXPECT_TRUE(f.store->isLoading());
    f.scheduler->advance();
    EXPECT_EQ(f.store->decimals("JPY"), 0);
}

TEST(CurrenciesStore, AnswersFromItsOwnTableWhenStoresAlternate) {
    Fixture yen, dinar;
    yen.answer({{"JPY", 0}, {"XXX", 0}});
    dinar.answer({{"KWD", 3}, {"XXX", 3}});
    // Made without a source, so it has nothing to load and stays at the default.
    auto empty = CurrenciesStore::make(std::make_shared<TestScheduler>());
    // The same code asked of each store in turn, so one store's answer cannot stand for another's.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(yen.store->decimals("XXX"), 0);
        EXPECT_EQ(dinar.store->decimals("XXX"), 3);
        EXPECT_EQ(empty->decimals("XXX"), 2);
        EXPECT_EQ(yen.store->decimals("KWD"), 2);
        EXPECT_EQ(dinar.store->decimals("KWD"), 3);
    }
    // A store made where another was freed starts from its own empty table.
    yen.store.reset();
    Fixture later;
    // No answer was sent to this store, so 0 here could only be left over from the freed one.
    EXPECT_EQ(later.store->decimals("XXX"), 2);
}

TEST(CurrenciesStore, LoadsOnlyWhenFullyLoggedIn) {
    auto scheduler = std::make_shared<TestScheduler>();
    bool loggedIn = false;
    int asked = 0;
    auto store = CurrenciesStore::make(scheduler, {[&] { return loggedIn; },
                                                   [&] {
                                                       ++asked;
                                                       return std::optional(Just(Decimals{{"JPY", 0}}));
                                                   }});
    // The login state is read anew on each call, through the reference that the closure holds.
    // While it is false the route is not even asked.
    store->loadDecimals();
    EXPECT_EQ(asked, 0); // neither at creation nor on the call while logged out
    EXPECT_FALSE(store->isLoading());

    loggedIn = true;
    scheduler->advance();
    EXPECT_EQ(asked, 0); // logging in does not start a load by itself
    store->loadDecimals();
    EXPECT_EQ(asked, 1);
    scheduler->advance();
    EXPECT_EQ(store->decimals("JPY"), 0);
}

TEST(CurrenciesStore, StartsOneLoadAtATimeAndNoneOnceFilled) {
    Fixture f;
    EXPECT_TRUE(f.store->isLoading());
    f.store->loadDecimals();
    f.store->loadDecimals();
    EXPECT_EQ(f.routeAsked, 1);
    // Handed over while the first load is still running, so it is dropped. Had it been accepted,
    // EUR would have 0 digits.
    f.store->load(Just(Decimals{{"EUR", 0}}));
    f.answer({{"JPY", 0}});
    EXPECT_EQ(f.store->decimals("EUR"), 2); // the second publisher was never subscribed

    // From here the table is filled, and both ways to load must do nothing: the route is not asked
    // a second time, the new subject gets no subscriber and JPY keeps 0 instead of taking 3.
    f.subject = Subject();
    f.store->loadDecimals();
    f.store->load(Just(Decimals{{"JPY", 3}}));
    f.scheduler->advance();
    EXPECT_EQ(f.routeAsked, 1);
    EXPECT_EQ(f.store->decimals("JPY"), 0);
    EXPECT_FALSE(f.subject->hasSubscribers());
}

// An empty answer counts as received but not as filled. The list of codes changes from nullopt to
// an empty list, the load ends, and because the table has no entries the next call asks the route
// again.
TEST(CurrenciesStore, AnEmptyAnswerLeavesItReadyToAskAgain) {
    Fixture f;
    f.answer({});
    EXPECT_TRUE(f.store->decimalsTable().empty());
    EXPECT_EQ(f.store->currencies(), std::vector<std::string>{});
    EXPECT_FALSE(f.store->isLoading());

    f.subject = Subject();
    f.store->loadDecimals();
    EXPECT_EQ(f.routeAsked, 2);
    f.answer({{"JPY", 0}});
    EXPECT_EQ(f.store->decimals("JPY"), 0);
}

TEST(CurrenciesStore, APublisherThatEndsWithoutAValueDoesNotBlockLaterLoads) {
    Fixture f;
    EXPECT_TRUE(f.store->isLoading());
    f.subject->send(Completion<Never>::finished());
    f.scheduler->advance();
    EXPECT_FALSE(f.store->isLoading());
    // Differs from an empty answer: no value arrived, so the list of codes is still nullopt.
    EXPECT_EQ(f.store->currencies(), std::nullopt);

    f.subject = Subject();
    f.store->loadDecimals();
    EXPECT_EQ(f.routeAsked, 2);
    f.answer({{"JPY", 0}});
    EXPECT_EQ(f.store->decimals("JPY"), 0);

    // Also when the empty publisher completes during the subscription itself.
    auto immediate = CurrenciesStore::make(ImmediateScheduler::shared());
    // On the immediate scheduler the publisher ends before load() returns. The store must not be
    // left marked as loading after that, or the next load would be refused and BHD would stay at
    // 2.
    immediate->load(Empty<Decimals>());
    EXPECT_FALSE(immediate->isLoading());
    immediate->load(Just(Decimals{{"BHD", 3}}));
    EXPECT_EQ(immediate->decimals("BHD"), 3);
}

TEST(CurrenciesStore, IgnoresAMissingRoute) {
    Fixture f;
    f.subject.reset();
    // Login is granted, so the load gets as far as the route, which offers no publisher. The store
    // must then not count as loading, as nothing would ever end that load.
    auto store = CurrenciesStore::make(
        f.scheduler,
        {[] { return true; }, [] { return std::optional<CurrenciesStore::CurrencyDecimalsPublisher>(); }});
    EXPECT_FALSE(store->isLoading());
    EXPECT_TRUE(store->decimalsTable().empty());
    // Here the route itself is null, so it has to be checked before it is called.
    auto unset = CurrenciesStore::make(f.scheduler, {[] { return true; }, nullptr});
    EXPECT_FALSE(unset->isLoading());
}

// Observers are told before the table changes: a read from inside the callback still gives 2
// digits for JPY. The single entry also shows that one answer makes one announcement, although it
// sets both the table and the codes. The table publisher sends its current state on subscription,
// hence the size 0 before the 2.
TEST(CurrenciesStore, AnnouncesTheChangeBeforeTheNewTableIsRead) {
    Fixture f;
    std::vector<int> seenBeforeChange;
    auto willChange = f.store->objectWillChange().sink(
        [&](const Void&) { seenBeforeChange.push_back(f.store->decimals("JPY")); });
    std::vector<std::size_t> published;
    auto tables = f.store->decimalsTablePublisher().sink(
        [&](const CurrenciesStore::DecimalsTable& table) { published.push_back(table.size()); });
    f.answer({{"JPY", 0}, {"CHF", 2}});
    EXPECT_EQ(seenBeforeChange, std::vector<int>{2});
    EXPECT_EQ(published, (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(f.store->decimals("JPY"), 0);
}

// The subscription of a running load must not own the store; otherwise a store whose source never
// answers could not be freed. Releasing the fixture's pointer is enough to expire the weak one
// although the load has not ended.
TEST(CurrenciesStore, ALoadDoesNotKeepTheStoreAlive) {
    Fixture f;
    std::weak_ptr<CurrenciesStore> weak = f.store;
    f.store.reset();
    EXPECT_TRUE(weak.expired());
    f.subject->send({{"JPY", 0}});
    f.scheduler->advance(); // the answer finds no store and does nothing
    EXPECT_FALSE(f.subject->hasSubscribers());
}

TEST(CurrenciesStore, CurrenciesCanBeSetFromOutside) {
    Fixture f;
    f.store->setCurrencies(std::vector<std::string>{"CHF"});
    EXPECT_EQ(f.store->currencies(), std::vector<std::string>{"CHF"});
    // A loaded answer replaces the list set from outside rather than adding to it.
    f.answer({{"EUR", 2}});
    EXPECT_EQ(f.store->currencies(), std::vector<std::string>{"EUR"});
}

TEST(CurrenciesStore, ReadersOnOtherThreadsSeeOneWholeTable) {
    // Delivers within the call, so the table has been swapped by the time load() returns and the
    // readers can be told to stop.
    auto store = CurrenciesStore::make(ImmediateScheduler::shared());
    std::atomic<bool> stop{false};
    std::atomic<int> odd{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 2; ++i)
        readers.emplace_back([&] {
            while (!stop) {
                // These are two separate lookups, so the swap can fall between them: JPY 2 from
                // the old table, then KWD 3 from the new one. As the table is swapped once, this
                // can happen to a thread once.
                const int jpy = store->decimals("JPY");
                const int kwd = store->decimals("KWD");
                if ((jpy == 2) != (kwd == 2)) // the old table or the new one, never a mix
                    odd.fetch_add(1);
            }
        });
    store->load(Just(Decimals{{"JPY", 0}, {"KWD", 3}}));
    stop = true;
    // The readers use local variables by reference and must end before these go out of scope;
    // joining them also makes the count final before it is read.
    for (auto& reader : readers)
        reader.join();
    EXPECT_LE(odd.load(), 0 + 2); // one mixed reading per thread around the swap at most
    EXPECT_EQ(store->decimals("JPY"), 0);
}

TEST(CurrenciesStore, TheSharedInstanceIsOneAndRoundsAmounts) {
    EXPECT_EQ(&CurrenciesStore::shared(), &CurrenciesStore::shared());
    auto* app = &CurrenciesStore::shared();
    {
        // The scope puts another store behind shared() and brings the former one back at its end,
        // which the comparisons of addresses confirm. Decoding inside it finds 0 digits for JPY
        // and rounds 2.5 to 3.
        fixtures::CurrencyTableScope table({{"JPY", 0}});
        EXPECT_NE(&CurrenciesStore::shared(), app);
        EXPECT_EQ(fixtures::decoded<Amount>(R"({"value": 2.5, "currency": "JPY"})").value, Decimal(3));
    }
    EXPECT_EQ(&CurrenciesStore::shared(), app);
}

// Equality covers the description as well as the code, so the same country named in two languages
// gives two different values. A missing, null or numeric field is an error.
TEST(Country, NeedsBothFieldsAndComparesBoth) {
    const auto swiss = fixtures::decoded<Country>(R"({"isoCode": "CH", "description": "Schweiz"})");
    EXPECT_EQ(swiss, (Country{"CH", "Schweiz"}));
    EXPECT_NE(swiss, (Country{"CH", "Switzerland"}));
    EXPECT_NE(swiss, (Country{"LI", "Schweiz"}));
    EXPECT_EQ(fixtures::encoded(swiss), R"({"isoCode":"CH","description":"Schweiz"})");
    for (const char* json :
         {R"({"isoCode": "CH"})", R"({"description": "Schweiz"})",
          R"({"isoCode": null, "description": "Schweiz"})", R"({"isoCode": 756, "description": "x"})"})
        EXPECT_THROW(fixtures::decoded<Country>(json), DecodingError) << json;
    const auto list = fixtures::decoded<std::vector<Country>>(
        R"([{"isoCode": "DE", "description": "Deutschland"}, {"isoCode": "AT", "description": "Österreich"}])");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].isoCode, "DE"); // the back-end's order
}

} // namespace
} // namespace hvk
