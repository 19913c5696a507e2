/*
 * Covers the way of a status message from JSON to a maintenance response in separate steps:
 * decoding, choosing and converting, and publishing. Messages with neither title nor text are
 * dropped; of the rest, one under maintenance is chosen alone, otherwise up to two are kept.
 * Choosing and converting are tested through the static function, which takes the current time as
 * a parameter and so gets a fixed one. The publisher reads the clock itself, so its test uses
 * periods around the real time.
 */
#include "AuthenticationFakes.h"
#include "VestrelAuthenticationCore/Interfaces/TolvoMaintenanceCheck.h"
#include "foundation/ISO8601DateFormatter.h"
#include "reactive/Sources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {

using TolvoStatus = TolvoMaintenanceResponse::OperationalStatus;

// An unreadable date is reported as a test failure, but the default Date is still returned, so the
// caller carries on with a wrong date instead of stopping.
Date tolvoDay(const char* text) {
    auto date = ISO8601DateFormatter().date(text);
    EXPECT_TRUE(date) << text;
    return date.value_or(Date());
}

// The title doubles as id and gives the text, so "a" has the text "a text". Dates left out stay
// unset, which matters for both the order and the activity of a message.
TolvoMaintenanceResponse statusMessage(const char* title, std::optional<TolvoStatus> status,
                                 std::optional<Date> from = std::nullopt, std::optional<Date> to = std::nullopt) {
    return TolvoMaintenanceResponse{
        .id = title,
        .component = "ebanking",
        .message = TolvoMaintenanceResponse::Message{.title = std::string(title), .text = std::string(title) + " text"},
        .validFrom = from,
        .validTo = to,
        .operationalStatus = status,
    };
}

// Titles stay optional so that a missing title and an empty one remain different in comparisons.
std::vector<std::optional<std::string>> chosenTitles(const std::vector<MaintenanceResponse>& responses) {
    std::vector<std::optional<std::string>> result;
    for (const auto& response : responses)
        result.push_back(response.maintenanceTitle);
    return result;
}

// Plays the client by hand: the test decides when arrays arrive through messages. The subject does
// not replay, so a test must subscribe before it sends.
struct ScriptedTolvoClient final : TolvoProtocol {
    PassthroughSubject<std::vector<TolvoMaintenanceResponse>, Never> messages;
    int requests = 0;
    AnyPublisher<std::vector<TolvoMaintenanceResponse>, Never> getMaintenanceMessages() override {
        ++requests;
        return messages;
    }
};

// Fixed at noon on 10 March, so the periods in the cases below do not depend on the day the tests
// run.
const Date tolvoNow = tolvoDay("2026-03-10T12:00:00Z");

TEST(TolvoMaintenanceCheck, MessagesWithoutTitleOrTextAreLeftOut) {
    auto onlyLocale = statusMessage("x", TolvoStatus::operational);
    // Replaces the whole message, so title and text are both gone and only the locale is left.
    onlyLocale.message = TolvoMaintenanceResponse::Message{.locale = "de"};
    auto noMessage = statusMessage("y", TolvoStatus::underMaintenance);
    // Here the message itself is missing, which must be handled before its title or text is read.
    noMessage.message.reset();
    auto emptyTitle = statusMessage("z", TolvoStatus::operational);
    emptyTitle.message = TolvoMaintenanceResponse::Message{.title = ""};

    EXPECT_TRUE(TolvoMaintenanceCheck::maintenanceResponses({}, tolvoNow).empty());
    // Being under maintenance does not save a message that has nothing to show.
    EXPECT_TRUE(TolvoMaintenanceCheck::maintenanceResponses({onlyLocale, noMessage}, tolvoNow).empty());
    // The test is whether a title or text is present, not whether it has characters, so "" is kept
    // and comes out as "".
    auto kept = TolvoMaintenanceCheck::maintenanceResponses({onlyLocale, emptyTitle}, tolvoNow);
    ASSERT_EQ(kept.size(), 1u) << "an empty title still counts";
    EXPECT_EQ(kept[0].maintenanceTitle, "");
    EXPECT_EQ(kept[0].maintenanceText, std::nullopt);
}

TEST(TolvoMaintenanceCheck, TheChoiceFollowsStatusAndStartDate) {
    struct Case {
        const char* name;
        std::vector<TolvoMaintenanceResponse> messages;
        std::vector<std::optional<std::string>> expected;
    };
    // Messages are ordered by start date, newest first, and cut to two: 1, 3, 2 March gives 3 and
    // 2 March. A message under maintenance goes ahead of newer operational ones and is returned
    // alone. In the undated case neither neighbour can be compared with the middle message, so 5
    // March cannot pass it and is the one cut off.
    const Case cases[] = {
        {"operational: the two newest",
         {statusMessage("1 March", TolvoStatus::operational, tolvoDay("2026-03-01T00:00:00Z")),
          statusMessage("3 March", TolvoStatus::operational, tolvoDay("2026-03-03T00:00:00Z")),
          statusMessage("2 March", TolvoStatus::operational, tolvoDay("2026-03-02T00:00:00Z"))},
         {"3 March", "2 March"}},
        {"one under maintenance among operational ones",
         {statusMessage("a", TolvoStatus::operational, tolvoDay("2026-03-05T00:00:00Z")),
          statusMessage("maintenance", TolvoStatus::underMaintenance, tolvoDay("2026-03-01T00:00:00Z")),
          statusMessage("b", TolvoStatus::operational, tolvoDay("2026-03-04T00:00:00Z"))},
         {"maintenance"}},
        {"two under maintenance: the later start",
         {statusMessage("earlier", TolvoStatus::underMaintenance, tolvoDay("2026-03-01T00:00:00Z")),
          statusMessage("later", TolvoStatus::underMaintenance, tolvoDay("2026-03-02T00:00:00Z"))},
         {"later"}},
        {"without status: never the maintenance message",
         {statusMessage("no status", std::nullopt, tolvoDay("2026-03-09T00:00:00Z")),
          statusMessage("operational", TolvoStatus::operational, tolvoDay("2026-03-01T00:00:00Z"))},
         {"no status", "operational"}},
        {"a single kept message", {statusMessage("only", TolvoStatus::operational)}, {"only"}},
        // Without a start date a message stays where it is, and blocks the ones behind it.
        {"undated messages keep their place",
         {statusMessage("old", TolvoStatus::operational, tolvoDay("2026-03-01T00:00:00Z")), statusMessage("undated", TolvoStatus::operational),
          statusMessage("new", TolvoStatus::operational, tolvoDay("2026-03-05T00:00:00Z"))},
         {"old", "undated"}},
        {"equal dates keep their order",
         {statusMessage("first", TolvoStatus::operational, tolvoDay("2026-03-01T00:00:00Z")),
          statusMessage("second", TolvoStatus::operational, tolvoDay("2026-03-01T00:00:00Z"))},
         {"first", "second"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chosenTitles(TolvoMaintenanceCheck::maintenanceResponses(c.messages, tolvoNow)), c.expected) << c.name;
}

// Active means that now lies between the two dates, both ends included and in either order: 11 to
// 9 March still contains 10 March. A missing end makes the message inactive. Available needs the
// status operational, so a missing status counts as unavailable; together with a current period
// that is the combination MaintenanceCheckManager treats as blocking.
TEST(TolvoMaintenanceCheck, ActivityAndAvailabilityOfAConvertedMessage) {
    struct Case {
        const char* name;
        TolvoMaintenanceResponse message;
        bool active;
        bool available;
    };
    const Case cases[] = {
        {"period in the past", statusMessage("m", TolvoStatus::underMaintenance, tolvoDay("2026-03-01T00:00:00Z"), tolvoDay("2026-03-02T00:00:00Z")),
         false, false},
        {"period around now", statusMessage("m", TolvoStatus::underMaintenance, tolvoDay("2026-03-09T00:00:00Z"), tolvoDay("2026-03-11T00:00:00Z")),
         true, false},
        {"dates the wrong way round", statusMessage("m", TolvoStatus::operational, tolvoDay("2026-03-11T00:00:00Z"), tolvoDay("2026-03-09T00:00:00Z")),
         true, true},
        {"ends exactly now", statusMessage("m", TolvoStatus::operational, tolvoDay("2026-03-09T00:00:00Z"), tolvoNow), true, true},
        {"starts exactly now", statusMessage("m", TolvoStatus::operational, tolvoNow, tolvoDay("2026-03-11T00:00:00Z")), true, true},
        {"no end date", statusMessage("m", TolvoStatus::underMaintenance, tolvoDay("2026-03-09T00:00:00Z")), false, false},
        {"no status", statusMessage("m", std::nullopt, tolvoDay("2026-03-09T00:00:00Z"), tolvoDay("2026-03-11T00:00:00Z")), true, false},
    };
    for (const auto& c : cases) {
        // With a single message the choice has nothing to drop, so only the conversion is tested.
        auto answer = TolvoMaintenanceCheck::maintenanceResponses({c.message}, tolvoNow);
        ASSERT_EQ(answer.size(), 1u) << c.name;
        EXPECT_EQ(answer[0].maintenanceActive, c.active) << c.name;
        EXPECT_EQ(answer[0].systemAvailable, c.available) << c.name;
        // Title and text are passed on separately; the combined HTML field stays unset in all
        // these cases.
        EXPECT_EQ(answer[0].maintenanceTitleAndText, std::nullopt) << c.name;
    }
}

TEST(TolvoMaintenanceCheck, ATitleWithoutTextLeavesTheTextEmpty) {
    auto titleOnly = statusMessage("Planned work", TolvoStatus::underMaintenance);
    // Only the text is removed; the title alone is enough to keep the message, and no text is made
    // up for it.
    titleOnly.message->text.reset();
    auto answer = TolvoMaintenanceCheck::maintenanceResponses({titleOnly}, tolvoNow);
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0].maintenanceTitle, "Planned work");
    EXPECT_EQ(answer[0].maintenanceText, std::nullopt);
}

TEST(TolvoMaintenanceCheck, ThePublisherMapsEveryArrayTheClientDeliversAndSendsNothingOfItsOwn) {
    auto client = std::make_shared<ScriptedTolvoClient>();
    TolvoMaintenanceCheck check(client);
    auto responses = check.maintenanceResponses();
    // The client is asked when the publisher is made, before anyone subscribes to it, and
    // subscribing below adds no value of its own.
    EXPECT_EQ(client->requests, 1);
    fixtures::Recording answers(responses);
    // From a minute ago to an hour ahead, wide enough that the real clock is inside the period
    // however slowly the test runs.
    client->messages.send({statusMessage("now", TolvoStatus::operational, Date::now().addingTimeInterval(-60),
                                   Date::now().addingTimeInterval(3600))});
    // The type is spelled out because send also takes a Completion, and bare braces would not say
    // which is meant.
    client->messages.send(std::vector<TolvoMaintenanceResponse>{});
    client->messages.send(Completion<Never>::finished());
    // Two arrays in, two out: the empty array is passed on as an empty answer and not swallowed,
    // and no initial value comes before the first.
    ASSERT_EQ(answers.values().size(), 2u);
    ASSERT_EQ(answers.values()[0].size(), 1u);
    EXPECT_EQ(answers.values()[0][0].maintenanceActive, true) << "the current time is read when the array arrives";
    EXPECT_TRUE(answers.values()[1].empty());
    EXPECT_TRUE(answers.finished());
}

TEST(TolvoMaintenanceCheck, TheStatusAnswerDecodesWithTheSharedDecoder) {
    // Keys are accepted in snake case and camel case, even mixed within one element, and times
    // with or without fractions of a second. The second element shows which fields may be missing
    // or null.
    auto decoded = decodeTolvoMaintenanceMessages(R"([
        {"id": "1", "component": "ebanking", "operational_status": "UNDER_MAINTENANCE",
         "valid_from": "2026-03-09T22:00:00Z", "validTo": "2026-03-10T04:00:00.500Z",
         "message": {"title": "Wartung", "text": null, "locale": "de"}},
        {"id": "2", "component": "cards", "message": null}
    ])");
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->size(), 2u);
    const auto& first = (*decoded)[0];
    EXPECT_EQ(first.operationalStatus, TolvoStatus::underMaintenance);
    ASSERT_TRUE(first.message);
    EXPECT_EQ(first.message->title, "Wartung");
    // A JSON null ends up the same as a missing key: no value, not an empty string.
    EXPECT_EQ(first.message->text, std::nullopt);
    EXPECT_EQ(first.message->locale, "de");
    EXPECT_EQ(first.validFrom, tolvoDay("2026-03-09T22:00:00Z"));
    ASSERT_TRUE(first.validTo);
    EXPECT_FALSE((*decoded)[1].message);
    // A missing status stays empty instead of getting a default; the conversion later counts it as
    // unavailable.
    EXPECT_FALSE((*decoded)[1].operationalStatus);
}

TEST(TolvoMaintenanceCheck, OneBadElementEmptiesTheWholeAnswer) {
    // Each body breaks one rule: an unknown status, a status in lower case, no id, no component,
    // an unreadable date, an object in place of the array, cut-off JSON and no content. In the
    // first body the valid element before the bad one is lost too.
    const char* bodies[] = {
        R"([{"id": "1", "component": "a"}, {"id": "2", "component": "b", "operationalStatus": "DEGRADED"}])",
        R"([{"id": "1", "component": "a", "operationalStatus": "operational"}])",
        R"([{"component": "a"}])",
        R"([{"id": "1"}])",
        R"([{"id": "1", "component": "a", "validFrom": "yesterday"}])",
        R"({"id": "1", "component": "a"})",
        R"([{"id": "1", "component": "a")",
        "",
    };
    for (const char* body : bodies)
        EXPECT_FALSE(decodeTolvoMaintenanceMessages(body)) << body;
}

} // namespace
} // namespace hvk
