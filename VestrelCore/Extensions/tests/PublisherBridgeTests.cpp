/*
 * Checks how a publisher is reduced to one answer, by callback or by blocking a thread, and how
 * lists are stored as JSON text. The callback tests feed immediate sources or hand-driven subjects
 * through record, which gathers values and failures in Answers. The waiting tests run on a worker
 * thread, because waiting on the main queue is refused. The list tests write with rawValue and
 * read with listFromRawValue, which gives nullopt for a text it cannot read.
 */
#include "VestrelCore/Extensions/PublisherBridge.h"
#include "VestrelCore/Extensions/StoredLists.h"

#include "reactive/Sources.h"
#include "reactive/Subjects.h"
#include "json/CodingKeys.h"

#include <gtest/gtest.h>

#include <thread>

namespace hvk {
namespace {

struct BridgeFailure {
    int code = 0;
};

// What `firstValue` reported.
struct Answers {
    std::vector<int> values;
    std::vector<Error> failures;
    // Adds both kinds, so a test can demand one answer in total whichever way it came.
    std::size_t count() const { return values.size() + failures.size(); }
};

// The callbacks write to answers by reference, so it must outlive the subscription returned here.
AnyCancellable record(const AnyPublisher<int, BridgeFailure>& publisher, Answers& answers) {
    return firstValue<int, BridgeFailure>(
        publisher, [&](const int& value) { answers.values.push_back(value); },
        [&](const Error& error) { answers.failures.push_back(error); });
}

TEST(PublisherBridge, FirstValueAnswersExactlyOnce) {
    struct Case {
        const char* name;
        AnyPublisher<int, BridgeFailure> publisher;
        // A case sets exactly one of the two optionals. The check reads failureCode without
        // testing it whenever value is empty.
        std::optional<int> value;
        std::optional<int> failureCode; // -1: finished without a value
    };
    // The values 1 and 2 followed by completion must answer with 1 alone: the second value and the
    // completion add nothing. An empty publisher still answers, with an error of its own type.
    const std::vector<Case> cases = {
        {"values then finished", publisher(std::vector<int>{1, 2}).setFailureType<BridgeFailure>(), 1,
         std::nullopt},
        {"fails at once", Fail<int>(BridgeFailure{7}), std::nullopt, 7},
        {"finishes without a value", Empty<int, BridgeFailure>(), std::nullopt, -1},
    };
    for (const auto& c : cases) {
        Answers answers;
        auto subscription = record(c.publisher, answers);
        // These sources answer while being subscribed to, so no waiting is needed. The assertion
        // also stops the test before failures[0] is read from an empty vector.
        ASSERT_EQ(answers.count(), 1u) << c.name;
        if (c.value) {
            EXPECT_EQ(answers.values, std::vector<int>{*c.value}) << c.name;
        } else if (*c.failureCode == -1) {
            EXPECT_TRUE(answers.failures[0].is<PublisherFinishedWithoutValue>()) << c.name;
        } else {
            ASSERT_TRUE(answers.failures[0].is<BridgeFailure>()) << c.name;
            EXPECT_EQ(answers.failures[0].as<BridgeFailure>()->code, *c.failureCode) << c.name;
        }
    }
}

TEST(PublisherBridge, AValueBeforeAFailureWins) {
    PassthroughSubject<int, BridgeFailure> subject;
    Answers answers;
    auto subscription = record(subject, answers);
    // A passthrough subject has no value to replay, so subscribing alone answers nothing.
    EXPECT_EQ(answers.count(), 0u);
    subject.send(5);
    // The answer was already given with 5, so this failure must not reach the failure callback.
    subject.send(Completion<BridgeFailure>::failure({1}));
    EXPECT_EQ(answers.values, std::vector<int>{5});
    EXPECT_TRUE(answers.failures.empty());
}

TEST(PublisherBridge, CancellingStopsTheAnswer) {
    PassthroughSubject<int, BridgeFailure> subject;
    Answers answers;
    auto subscription = record(subject, answers);
    subscription.cancel();
    // Neither the value nor the completion may answer now; a completion without a value would
    // otherwise count as a failure.
    subject.send(5);
    subject.send(Completion<BridgeFailure>::finished());
    EXPECT_EQ(answers.count(), 0u);
}

TEST(PublisherBridge, AwaitingRefusesTheMainQueue) {
    // The refusal depends on the calling thread, so the test first makes sure that it is on the
    // main queue. Just has its value ready at once, yet the call throws instead of blocking.
    ASSERT_TRUE(MainQueue::shared().isCurrent());
    EXPECT_THROW((void)awaitFirstValue(Just(1)), std::logic_error);
}

TEST(PublisherBridge, AwaitingOnABackgroundThread) {
    PassthroughSubject<int, BridgeFailure> later;
    std::optional<int> fromJust, fromLater;
    std::optional<Error> emptyFailure, failure;
    // An exception leaving a thread function would end the process, so the expected errors are
    // caught inside the worker and copied out.
    std::thread worker([&] {
        fromJust = awaitFirstValue(Just(3));
        try {
            (void)awaitFirstValue(Empty<int, BridgeFailure>());
        } catch (const Error& error) {
            emptyFailure = error;
        }
        try {
            (void)awaitFirstValue(Fail<int>(BridgeFailure{9}));
        } catch (const Error& error) {
            failure = error;
        }
        fromLater = awaitFirstValue(AnyPublisher<int, BridgeFailure>(later));
    });
    // The last wait needs a value from here, sent once the worker has subscribed.
    while (!later.hasSubscribers())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // A passthrough subject keeps nothing for late subscribers. If 11 were sent before the worker
    // subscribed, the value would be lost and the join would never return.
    later.send(11);
    // The optionals are written without a lock, so they may be read only after the join.
    worker.join();
    EXPECT_EQ(fromJust, 3);
    ASSERT_TRUE(emptyFailure);
    EXPECT_TRUE(emptyFailure->is<PublisherFinishedWithoutValue>());
    ASSERT_TRUE(failure);
    ASSERT_TRUE(failure->is<BridgeFailure>());
    EXPECT_EQ(failure->as<BridgeFailure>()->code, 9);
    EXPECT_EQ(fromLater, 11);
}

// The order of codingKeys is the order of the members in the JSON text. Reading needs both keys:
// the default amount of 0 does not fill in for an absent one.
struct Booking {
    std::string id;
    int amount = 0;
    static constexpr auto codingKeys =
        json::keys(json::key("id", &Booking::id), json::key("amount", &Booking::amount));
    bool operator==(const Booking&) const = default;
};

TEST(StoredLists, RawValueRoundTrip) {
    EXPECT_EQ(rawValue(std::vector<std::string>{}), "[]");
    // The quote inside the second element is escaped with a backslash; the raw literal shows the
    // stored text as it is.
    EXPECT_EQ(rawValue(std::vector<std::string>{"a", "b\"c"}), R"(["a","b\"c"])");
    const std::vector<Booking> bookings = {{"x1", 5}, {"x2", -3}};
    EXPECT_EQ(rawValue(bookings), R"([{"id":"x1","amount":5},{"id":"x2","amount":-3}])");
    EXPECT_EQ(listFromRawValue<Booking>(rawValue(bookings)), bookings);
}

TEST(StoredLists, ReadingRefusesOtherTexts) {
    EXPECT_EQ(listFromRawValue<std::string>("[]"), std::vector<std::string>{});
    EXPECT_EQ(listFromRawValue<std::string>(R"(["a","b"])"), (std::vector<std::string>{"a", "b"}));
    // Broken JSON, elements of another type, an object instead of an array and an empty text all
    // give nullopt, which keeps them apart from "[]", a valid empty list.
    EXPECT_EQ(listFromRawValue<std::string>("not json"), std::nullopt);
    EXPECT_EQ(listFromRawValue<std::string>("[1,2]"), std::nullopt);
    EXPECT_EQ(listFromRawValue<std::string>(R"({"a":1})"), std::nullopt);
    EXPECT_EQ(listFromRawValue<std::string>(""), std::nullopt);
    EXPECT_EQ(listFromRawValue<Booking>(R"([{"id":"x"}])"), std::nullopt); // a failing element fails the list
}

TEST(StoredLists, DatesAreSecondsSinceTheReferenceDate) {
    // One day and half a second after the reference date. The half is exact in binary, so both the
    // text and the date can be compared for equality.
    const std::vector<Date> dates = {Date::fromTimeIntervalSinceReferenceDate(86400.5)};
    EXPECT_EQ(rawValue(dates), "[86400.5]");
    EXPECT_EQ(listFromRawValue<Date>("[86400.5]"), dates);
}

TEST(StoredLists, TextsThatAreNotUtf8GiveAnEmptyList) {
    // The byte FF never occurs in UTF-8, so it cannot become a JSON string. The whole list then
    // falls back to "[]" instead of an error.
    EXPECT_EQ(rawValue(std::vector<std::string>{"\xFF"}), "[]");
}

} // namespace
} // namespace hvk
