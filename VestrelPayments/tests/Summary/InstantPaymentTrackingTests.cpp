// Following instant payments: one request a second until the execution is no longer pending, the
// outcome read from the first message only and told by one local notification (executed, or
// refused with the bank's text), a back-end error ends it silently while a lost connection is
// tried again; every payment handed over is followed and notified on its own, none beyond its
// cap of polls and of time (then told as open, as an end without a usable message), none after
// the end of the session; the summary hands over only an instant payment with both ids that waits
// for no signature.
#include "VestrelCore/L10n/L10n.h"
#include "VestrelPayments/Summary/InstantPaymentExecutionStateDataModel.h"
#include "VestrelPayments/Summary/InstantPaymentHandOver.h"
#include "VestrelPayments/Summary/PaymentSummaryData.h"
#include "VestrelPayments/tests/Api/InstantStatePayments.h"
#include "VestrelPayments/tests/PickerTestEnvironment.h"
#include "dispatch/TestScheduler.h"
#include "notifications/UNUserNotificationCenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace hvk::instanttrackingtest {
namespace {

using namespace std::chrono_literals;
using Ids = std::vector<std::pair<std::string, std::string>>;
using Limits = InstantPaymentExecutionStateDataModel::Limits;

// Builds an entry whose message is present, with the text left absent when none is given. An entry
// without any message is a different case and is written as AdditionalInfo{} in the table below.
AdditionalInfo info(std::string type, std::optional<std::string> text) {
    return AdditionalInfo{AdditionalInfoMessage{std::move(type), std::move(text), std::nullopt}};
}

// The response takes the messages first and the pending flag second, the reverse of these
// parameters. Leaving out infos gives absent messages, which is not the same input as an empty
// list; the outcome table has a row for each.
PaymentExecutionStateResponse state(bool pending,
                                    std::optional<std::vector<AdditionalInfo>> infos = std::nullopt) {
    return {std::move(infos), pending};
}

// Carries a text on purpose: an executed payment is expected to show the app's own localized
// title, so a tracker that showed this text instead would fail.
const AdditionalInfo approved = info("INSTANT_PAYMENT_APPROVED", "Paid to Immobilien Seeblick AG");
const AdditionalInfo refused = info("INSTANT_PAYMENT_REJECTED", "The recipient's bank refused the payment.");

// The part of a notification request the tests compare. The defaulted ordering goes by title and
// then by flag, which the sort in notified() relies on, and the stream operator lets GoogleTest
// print readable values when a comparison fails.
struct Notified {
    std::string title;
    bool completed;
    friend auto operator<=>(const Notified&, const Notified&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Notified& n) {
        return out << '"' << n.title << "\" completed " << n.completed;
    }
};

// Two virtual clocks drive the tests: ui moves the polling and delivers the back-end's answers,
// centreQueue moves the notification centre. Nothing happens until a test advances one of them.
struct InstantTracking : ::testing::Test {
    paymentstest::PickerTestEnvironment environment;
    std::shared_ptr<TestScheduler> ui = std::make_shared<TestScheduler>();
    // Kept apart from ui so that seconds of polling do not make the 0.1 s triggers due. A test can
    // advance ui by 400 s and still find the notification waiting.
    std::shared_ptr<TestScheduler> centreQueue = std::make_shared<TestScheduler>();
    std::shared_ptr<UNUserNotificationCenter> centre = std::make_shared<UNUserNotificationCenter>(
        centreQueue, ui, std::make_shared<NotificationApplication>(ui));
    std::shared_ptr<paymentstest::InstantStatePayments> backEnd =
        std::make_shared<paymentstest::InstantStatePayments>();

    std::shared_ptr<InstantPaymentExecutionStateDataModel> make(Limits limits = {}) {
        return InstantPaymentExecutionStateDataModel::make(
            {.scheduler = ui, .notificationCenter = centre, .payments = backEnd, .limits = limits});
    }
    /// The notifications added and not yet due (their trigger waits 0.1 s on the centre's queue).
    std::vector<UNNotificationRequest> waiting() {
        std::vector<UNNotificationRequest> requests;
        // The handler writes into the local list by reference, so the queue has to run before the
        // function returns. advance() without a duration moves no time, so looking at the list
        // does not bring a trigger closer.
        centre->getPendingNotificationRequests(
            [&](std::vector<UNNotificationRequest> all) { requests = all; });
        centreQueue->advance();
        return requests;
    }
    /// Sorted: the centre keeps no order among waiting notifications.
    std::vector<Notified> notified() {
        std::vector<Notified> result;
        for (const auto& request : waiting()) {
            const auto& info = request.content.userInfo;
            // A missing flag reads as false here instead of throwing, so this helper cannot tell
            // the two apart; the test of the notification's content checks that the key is there.
            auto flag = info.find("isExecutionCompleted");
            result.push_back(
                {request.content.title, flag != info.end() && std::any_cast<bool>(flag->second)});
        }
        std::ranges::sort(result);
        return result;
    }
    // call is the zero-based position of the request to answer, in the order the requests were
    // made: 2 is the third. The advance without a duration delivers the answer while the clock
    // stays on its exact second.
    void answer(const PaymentExecutionStateResponse& value, std::optional<std::size_t> call = std::nullopt) {
        backEnd->states.answer(value, call);
        ui->advance();
    }
};

TEST_F(InstantTracking, TheFirstMessageOfTheFirstAnswerNoLongerPendingTellsTheOutcome) {
    const std::string successful = L10n::payment_summary_instant_payment_successful();
    const std::string unknown = L10n::payment_summary_instant_payment_outcome_unknown();
    // keepsPolling says whether requests go on after the answer; notified is the full list
    // expected, so an empty one means that nothing may be told.
    struct Case {
        const char* name;
        PaymentExecutionStateResponse answer;
        bool keepsPolling;
        std::vector<Notified> notified;
    } const cases[] = {
        {"still pending", state(true, std::vector{approved}), true, {}},
        {"executed: the bank's text is not shown",
         state(false, std::vector{approved}),
         false,
         {{successful, true}}},
        {"refused with a text",
         state(false, std::vector{refused}),
         false,
         {{"The recipient's bank refused the payment.", false}}},
        {"refused without a text: the outcome is open",
         state(false, std::vector{info("INSTANT_PAYMENT_REJECTED", std::nullopt)}),
         false,
         {{unknown, false}}},
        {"no messages", state(false, std::vector<AdditionalInfo>{}), false, {{unknown, false}}},
        {"messages absent", state(false), false, {{unknown, false}}},
        {"a first entry without a message hides an approval after it",
         state(false, std::vector{AdditionalInfo{}, approved}),
         false,
         {{unknown, false}}},
        {"an approval in second place is not seen",
         state(false, std::vector{refused, approved}),
         false,
         {{"The recipient's bank refused the payment.", false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The back-end is shared by all rows while the counts below are absolute, so the record
        // has to start empty.
        backEnd->stateRequests.clear();
        // A new tracker for each row; the one before is released at the end of its round. The
        // first row leaves its payment pending, so polling that outlived its tracker would add
        // requests to the second row and break its exact list.
        auto tracker = make();
        tracker->startTracking("PAY-1", "ORD-1");
        ui->advance(999ms);
        EXPECT_TRUE(backEnd->stateRequests.empty()) << "the first request goes out after a second";
        ui->advance(1ms);
        // Stops the test when no request went out, since the next step needs one to answer.
        ASSERT_EQ(backEnd->stateRequests, (Ids{{"PAY-1", "ORD-1"}}));
        answer(c.answer);
        EXPECT_EQ(notified(), c.notified);
        ui->advance(3s);
        // Four is the request at 1 s plus those at 2, 3 and 4 s. Only the first is answered, so
        // this also shows that an open request does not hold back the next tick.
        EXPECT_EQ(backEnd->stateRequests.size(), c.keepsPolling ? 4u : 1u);
        // The next case starts from an empty notification centre.
        centre->removeAllPendingNotificationRequests();
    }
}

TEST_F(InstantTracking, TheNotificationIsCriticalWithTheDefaultSoundAndArrivesATenthOfASecondLater) {
    auto tracker = make();
    // Two payments are needed for the comparison of identifiers at the end. The centre's clock
    // does not move in this loop, so both triggers fall due at the same moment although the
    // payments finish a second apart.
    for (const char* id : {"PAY-1", "PAY-2"}) {
        tracker->startTracking(id, "ORD");
        ui->advance(1s);
        answer(state(false, std::vector{approved}));
    }
    const auto requests = waiting();
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& request : requests) {
        EXPECT_EQ(request.content.title, L10n::payment_summary_instant_payment_successful());
        EXPECT_TRUE(request.content.subtitle.empty());
        EXPECT_TRUE(request.content.body.empty());
        EXPECT_TRUE(request.content.sound);
        EXPECT_EQ(static_cast<int>(request.content.interruptionLevel), 3);
        // With exactly two entries, the two keys read below are the whole content: an additional
        // key would fail here.
        ASSERT_EQ(request.content.userInfo.size(), 2u);
        EXPECT_EQ(std::any_cast<bool>(request.content.userInfo.at("isExecutionCompleted")), true);
        EXPECT_EQ(std::any_cast<std::string>(request.content.userInfo.at("type")), "InstantPayment");
        // Has to come before the next line, which dereferences the optional trigger and takes the
        // time interval alternative out of it; std::get throws for another kind.
        ASSERT_TRUE(request.hasTimeIntervalTrigger());
        const auto& trigger = std::get<UNTimeIntervalNotificationTrigger>(*request.trigger);
        EXPECT_EQ(trigger.timeInterval, 100ms);
        EXPECT_FALSE(trigger.repeats);
        // 36 characters is the length of a UUID in text form: 32 hexadecimal digits and 4 hyphens.
        EXPECT_EQ(request.identifier.size(), 36u) << request.identifier;
    }
    EXPECT_NE(requests[0].identifier, requests[1].identifier);
    centre->setAuthorizationStatus(UNAuthorizationStatus::authorized);
    // Brackets the delay from both sides: after 99 ms both still wait, one millisecond later
    // neither does.
    centreQueue->advance(99ms);
    EXPECT_EQ(waiting().size(), 2u);
    centreQueue->advance(1ms);
    EXPECT_TRUE(waiting().empty());
}

TEST_F(InstantTracking, ABackEndErrorEndsThePollingSilentlyALostConnectionIsTriedAgain) {
    auto tracker = make();
    tracker->startTracking("PAY-1", "ORD-1");
    ui->advance(1s);
    backEnd->states.fail(Error(paymentstest::TransportFailure{}));
    // Delivers the failure before the clock moves, so the tracker has dealt with it by the time of
    // the next tick.
    ui->advance();
    ui->advance(1s);
    ASSERT_EQ(backEnd->stateRequests.size(), 2u) << "tried again on the next tick";
    backEnd->states.fail(paymentstest::apiError(404, "Not found"));
    ui->advance();
    // Five more ticks would have passed; the count staying at two shows that the 404 ended the
    // polling.
    ui->advance(5s);
    EXPECT_EQ(backEnd->stateRequests.size(), 2u);
    EXPECT_TRUE(notified().empty());
}

TEST_F(InstantTracking, EveryPaymentHandedOverIsFollowedAndNotifiedOnItsOwn) {
    auto tracker = make();
    tracker->startTracking("PAY-1", "ORD-1");
    ui->advance(1500ms);
    tracker->startTracking("PAY-2", "ORD-2");
    ui->advance(1s); // 2.5 s: the first has asked twice, the second once
    // The first payment ticks at 1 s and 2 s, the second, started at 1.5 s, at 2.5 s. Each keeps
    // its own rhythm from the moment it was handed over.
    ASSERT_EQ(backEnd->stateRequests, (Ids{{"PAY-1", "ORD-1"}, {"PAY-1", "ORD-1"}, {"PAY-2", "ORD-2"}}));
    // Call 2 belongs to PAY-2 and call 1 to PAY-1, answered in the opposite order of their start.
    // Call 0 stays open to the end and must not matter.
    answer(state(false, std::vector{refused}), 2);
    answer(state(false, std::vector{approved}), 1);
    // notified() sorts by title, so the expected list has to be in sorted order as well: changing
    // either text can require swapping the two entries.
    EXPECT_EQ(notified(), (std::vector<Notified>{{L10n::payment_summary_instant_payment_successful(), true},
                                                 {"The recipient's bank refused the payment.", false}}));
    ui->advance(5s);
    EXPECT_EQ(backEnd->stateRequests.size(), 3u) << "both are done";
}

TEST_F(InstantTracking, ThePaymentHandedOverAgainIsFollowedOnceAndNotifiedOnce) {
    auto tracker = make();
    tracker->startTracking("PAY-1", "ORD-1");
    ui->advance(1s);
    tracker->startTracking("PAY-1", "ORD-1");
    ui->advance(999ms);
    EXPECT_EQ(backEnd->stateRequests.size(), 1u) << "its polling starts anew";
    ui->advance(1ms);
    // The first polling would also have ticked at 2 s, so two requests and not three shows that it
    // was replaced rather than joined by a second one.
    ASSERT_EQ(backEnd->stateRequests.size(), 2u);
    answer(state(false, std::vector{approved}), 0); // the replaced request is no longer heard
    EXPECT_TRUE(notified().empty());
    answer(state(false, std::vector{approved}), 1);
    EXPECT_EQ(notified().size(), 1u);
    ui->advance(5s);
    EXPECT_EQ(backEnd->stateRequests.size(), 2u);
}

TEST_F(InstantTracking, APaymentThatStaysPendingIsGivenUpAfterItsPollsOrItsTime) {
    // The first two rows put the other cap out of reach: 1 h is longer than the 400 s played
    // below, and 1000 polls are more than its 400 ticks. Five seconds allow four requests, at 1,
    // 2, 3 and 4 s; the tick at 5 s meets the limit and sends none.
    struct Case {
        const char* name;
        Limits limits;
        std::size_t requests;
    } const cases[] = {
        {"three polls", {.maximumAttempts = 3, .maximumDuration = 1h}, 3},
        {"five seconds", {.maximumAttempts = 1000, .maximumDuration = 5s}, 4},
        {"by default", {}, static_cast<std::size_t>(Limits{}.maximumAttempts)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backEnd->stateRequests.clear();
        auto tracker = make(c.limits);
        tracker->startTracking("PAY-1", "ORD-1");
        // Only stateRequests is cleared between rows, not the calls held by states, so the loop
        // compares with the number found here and answers only once this row has made a request.
        const auto before = backEnd->states.count();
        for (int second = 0; second < 400; ++second) {
            ui->advance(1s);
            if (backEnd->states.count() > before)
                backEnd->states.answer(state(true));
            ui->advance();
        }
        // For the default limits this expects the cap of polls to be reached before the cap of
        // time and within the 400 s of the loop. Changing either default may need a longer loop or
        // another expected number.
        EXPECT_EQ(backEnd->stateRequests.size(), c.requests);
        EXPECT_EQ(notified(),
                  (std::vector<Notified>{{L10n::payment_summary_instant_payment_outcome_unknown(), false}}))
            << "given up, the customer hears that the outcome is open";
        centre->removeAllPendingNotificationRequests();
    }
}

TEST_F(InstantTracking, TheEndOfTheSessionEndsEveryTracking) {
    auto tracker = make();
    tracker->startTracking("PAY-1", "ORD-1");
    tracker->startTracking("PAY-2", "ORD-2");
    ui->advance(1s);
    ASSERT_EQ(backEnd->stateRequests.size(), 2u);

    // The session state is shared by the whole process. The advance after it lets the change reach
    // the tracker before the two open requests are answered.
    AppCore::shared().authenticationState = AuthState(AuthState::notAuthenticated{});
    ui->advance();
    // Answers of the ended session's requests are not heard.
    answer(state(false, std::vector{approved}), 0);
    answer(state(false, std::vector{refused}), 1);
    ui->advance(10s);
    EXPECT_EQ(backEnd->stateRequests.size(), 2u);
    EXPECT_TRUE(notified().empty());

    // The next session follows its own payments.
    AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
    // The same tracker goes on being used: the end of a session drops its payments but does not
    // retire the object.
    ui->advance();
    tracker->startTracking("PAY-3", "ORD-3");
    ui->advance(1s);
    EXPECT_EQ(backEnd->stateRequests.back(), (std::pair<std::string, std::string>{"PAY-3", "ORD-3"}));
}

TEST_F(InstantTracking, TheSummaryHandsOverOnlyAnInstantPaymentWithBothIdsThatWaitsForNoSignature) {
    // Builds a summary that differs only in what the hand-over is expected to look at. Without a
    // stateId, paymentState is left unset, which is the row "no state".
    const auto data = [](bool instant, std::optional<std::string> paymentId,
                         std::optional<std::string> orderId, std::optional<std::int64_t> stateId) {
        PaymentSummaryData summary;
        summary.paymentType = PaymentType::domestic;
        summary.isInstantPayment = instant;
        summary.paymentId = std::move(paymentId);
        summary.orderId = std::move(orderId);
        if (stateId)
            summary.paymentState = PaymentState{*stateId, "state"};
        return summary;
    };
    // Only the two states of a missing signature, 31 and 30, hold a payment back. An absent state
    // and the unknown 12345 are both tracked, so a new state code is followed unless it is
    // excluded explicitly.
    struct Case {
        const char* name;
        PaymentSummaryData data;
        bool tracked;
    } const cases[] = {
        {"ready for execution", data(true, "P", "O", 32), true},
        {"no state", data(true, "P", "O", std::nullopt), true},
        {"an unknown state", data(true, "P", "O", 12345), true},
        {"first signature missing", data(true, "P", "O", 31), false},
        {"second signature missing", data(true, "P", "O", 30), false},
        {"no instant payment", data(false, "P", "O", 32), false},
        {"no payment id", data(true, std::nullopt, "O", 32), false},
        {"no order id", data(true, "P", std::nullopt, 32), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backEnd->stateRequests.clear();
        auto tracker = make();
        handOverInstantPayment(c.data, *tracker);
        // The hand-over is judged by its effect: one second is enough for a tracked payment to
        // send its first request.
        ui->advance(1s);
        EXPECT_EQ(backEnd->stateRequests, (c.tracked ? Ids{{"P", "O"}} : Ids{}));
    }
}

} // namespace
} // namespace hvk::instanttrackingtest
