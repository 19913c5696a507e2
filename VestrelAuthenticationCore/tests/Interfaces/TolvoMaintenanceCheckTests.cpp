#include "AuthenticationFakes.h"
#include "VestrelAuthenticationCore/Interfaces/TolvoMaintenanceCheck.h"
#include "foundation/ISO8601DateFormatter.h"
#include "reactive/Sources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {

using Status = TolvoMaintenanceResponse::OperationalStatus;

Date day(const char* text) {
    auto date = ISO8601DateFormatter().date(text);
    EXPECT_TRUE(date) << text;
    return date.value_or(Date());
}

TolvoMaintenanceResponse message(const char* title, std::optional<Status> status,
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

std::vector<std::optional<std::string>> titles(const std::vector<MaintenanceResponse>& responses) {
    std::vector<std::optional<std::string>> result;
    for (const auto& response : responses)
        result.push_back(response.maintenanceTitle);
    return result;
}

struct ScriptedTolvo final : TolvoProtocol {
    PassthroughSubject<std::vector<TolvoMaintenanceResponse>, Never> messages;
    int requests = 0;
    AnyPublisher<std::vector<TolvoMaintenanceResponse>, Never> getMaintenanceMessages() override {
        ++requests;
        return messages;
    }
};

const Date march10 = day("2026-03-10T12:00:00Z");

TEST(TolvoMaintenanceCheck, MessagesWithoutTitleOrTextAreLeftOut) {
    auto onlyLocale = message("x", Status::operational);
    onlyLocale.message = TolvoMaintenanceResponse::Message{.locale = "de"};
    auto noMessage = message("y", Status::underMaintenance);
    noMessage.message.reset();
    auto emptyTitle = message("z", Status::operational);
    emptyTitle.message = TolvoMaintenanceResponse::Message{.title = ""};

    EXPECT_TRUE(TolvoMaintenanceCheck::maintenanceResponses({}, march10).empty());
    EXPECT_TRUE(TolvoMaintenanceCheck::maintenanceResponses({onlyLocale, noMessage}, march10).empty());
    auto kept = TolvoMaintenanceCheck::maintenanceResponses({onlyLocale, emptyTitle}, march10);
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
    const Case cases[] = {
        {"operational: the two newest",
         {message("1 March", Status::operational, day("2026-03-01T00:00:00Z")),
          message("3 March", Status::operational, day("2026-03-03T00:00:00Z")),
          message("2 March", Status::operational, day("2026-03-02T00:00:00Z"))},
         {"3 March", "2 March"}},
        {"one under maintenance among operational ones",
         {message("a", Status::operational, day("2026-03-05T00:00:00Z")),
          message("maintenance", Status::underMaintenance, day("2026-03-01T00:00:00Z")),
          message("b", Status::operational, day("2026-03-04T00:00:00Z"))},
         {"maintenance"}},
        {"two under maintenance: the later start",
         {message("earlier", Status::underMaintenance, day("2026-03-01T00:00:00Z")),
          message("later", Status::underMaintenance, day("2026-03-02T00:00:00Z"))},
         {"later"}},
        {"without status: never the maintenance message",
         {message("no status", std::nullopt, day("2026-03-09T00:00:00Z")),
          message("operational", Status::operational, day("2026-03-01T00:00:00Z"))},
         {"no status", "operational"}},
        {"a single kept message", {message("only", Status::operational)}, {"only"}},
        // Without a start date a message stays where it is, and blocks the ones behind it.
        {"undated messages keep their place",
         {message("old", Status::operational, day("2026-03-01T00:00:00Z")), message("undated", Status::operational),
          message("new", Status::operational, day("2026-03-05T00:00:00Z"))},
         {"old", "undated"}},
        {"equal dates keep their order",
         {message("first", Status::operational, day("2026-03-01T00:00:00Z")),
          message("second", Status::operational, day("2026-03-01T00:00:00Z"))},
         {"first", "second"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(titles(TolvoMaintenanceCheck::maintenanceResponses(c.messages, march10)), c.expected) << c.name;
}

TEST(TolvoMaintenanceCheck, ActivityAndAvailabilityOfAConvertedMessage) {
    struct Case {
        const char* name;
        TolvoMaintenanceResponse message;
        bool active;
        bool available;
    };
    const Case cases[] = {
        {"period in the past", message("m", Status::underMaintenance, day("2026-03-01T00:00:00Z"), day("2026-03-02T00:00:00Z")),
         false, false},
        {"period around now", message("m", Status::underMaintenance, day("2026-03-09T00:00:00Z"), day("2026-03-11T00:00:00Z")),
         true, false},
        {"dates the wrong way round", message("m", Status::operational, day("2026-03-11T00:00:00Z"), day("2026-03-09T00:00:00Z")),
         true, true},
        {"ends exactly now", message("m", Status::operational, day("2026-03-09T00:00:00Z"), march10), true, true},
        {"starts exactly now", message("m", Status::operational, march10, day("2026-03-11T00:00:00Z")), true, true},
        {"no end date", message("m", Status::underMaintenance, day("2026-03-09T00:00:00Z")), false, false},
        {"no status", message("m", std::nullopt, day("2026-03-09T00:00:00Z"), day("2026-03-11T00:00:00Z")), true, false},
    };
    for (const auto& c : cases) {
        auto answer = TolvoMaintenanceCheck::maintenanceResponses({c.message}, march10);
        ASSERT_EQ(answer.size(), 1u) << c.name;
        EXPECT_EQ(answer[0].maintenanceActive, c.active) << c.name;
        EXPECT_EQ(answer[0].systemAvailable, c.available) << c.name;
        EXPECT_EQ(answer[0].maintenanceTitleAndText, std::nullopt) << c.name;
    }
}

TEST(TolvoMaintenanceCheck, ATitleWithoutTextLeavesTheTextEmpty) {
    auto titleOnly = message("Planned work", Status::underMaintenance);
    titleOnly.message->text.reset();
    auto answer = TolvoMaintenanceCheck::maintenanceResponses({titleOnly}, march10);
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0].maintenanceTitle, "Planned work");
    EXPECT_EQ(answer[0].maintenanceText, std::nullopt);
}

TEST(TolvoMaintenanceCheck, ThePublisherMapsEveryArrayTheClientDeliversAndSendsNothingOfItsOwn) {
    auto client = std::make_shared<ScriptedTolvo>();
    TolvoMaintenanceCheck check(client);
    auto responses = check.maintenanceResponses();
    EXPECT_EQ(client->requests, 1);
    fixtures::Recording answers(responses);
    client->messages.send({message("now", Status::operational, Date::now().addingTimeInterval(-60),
                                   Date::now().addingTimeInterval(3600))});
    client->messages.send(std::vector<TolvoMaintenanceResponse>{});
    client->messages.send(Completion<Never>::finished());
    ASSERT_EQ(answers.values().size(), 2u);
    ASSERT_EQ(answers.values()[0].size(), 1u);
    EXPECT_EQ(answers.values()[0][0].maintenanceActive, true) << "the current time is read when the array arrives";
    EXPECT_TRUE(answers.values()[1].empty());
    EXPECT_TRUE(answers.finished());
}

TEST(TolvoMaintenanceCheck, TheStatusAnswerDecodesWithTheSharedDecoder) {
    auto decoded = decodeTolvoMaintenanceMessages(R"([
        {"id": "1", "component": "ebanking", "operational_status": "UNDER_MAINTENANCE",
         "valid_from": "2026-03-09T22:00:00Z", "validTo": "2026-03-10T04:00:00.500Z",
         "message": {"title": "Wartung", "text": null, "locale": "de"}},
        {"id": "2", "component": "cards", "message": null}
    ])");
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->size(), 2u);
    const auto& first = (*decoded)[0];
    EXPECT_EQ(first.operationalStatus, Status::underMaintenance);
    ASSERT_TRUE(first.message);
    EXPECT_EQ(first.message->title, "Wartung");
    EXPECT_EQ(first.message->text, std::nullopt);
    EXPECT_EQ(first.message->locale, "de");
    EXPECT_EQ(first.validFrom, day("2026-03-09T22:00:00Z"));
    ASSERT_TRUE(first.validTo);
    EXPECT_FALSE((*decoded)[1].message);
    EXPECT_FALSE((*decoded)[1].operationalStatus);
}

TEST(TolvoMaintenanceCheck, OneBadElementEmptiesTheWholeAnswer) {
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
