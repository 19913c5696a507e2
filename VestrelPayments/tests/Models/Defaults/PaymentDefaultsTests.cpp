// The payment defaults answer, read whole or not at all (absent or null optionals are none, a
// wrong type or an unknown advice fails even where optional), written back without nulls, and
// the back-end's named payment state ids.
#include "VestrelPayments/Models/Bodies/PaymentDefaultsResponse.h"
#include "VestrelPayments/Models/Defaults/PaymentStateId.h"
#include "json/DecodingError.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace hvk {
namespace {

const std::string defaultsDates = R"("preferredExecutionDate":"2026-12-18","preferredExecutionDateStandingOrder":"2027-01-04",)"
                                  R"("lastPossibleExecutionDate":"2027-12-17","nextPossibleExecutionDate":"2026-12-18",)"
                                  R"("nextPossibleExecutionDateAccountTransfer":"2026-12-17","validUntil":"2026-12-17T14:00:00Z",)"
                                  R"("validUntilAccountTransfer":"2026-12-17T22:00:00.500+01:00")";

std::string defaultsAnswer(const std::string& dates, const std::string& permissions, const std::string& values) {
    return R"({"executionDates":{)" + dates + R"(},"permissions":{)" + permissions + R"(},"defaultValues":{)" + values +
           "}}";
}

PaymentDefaultsResponse decodedDefaults(const std::string& json) {
    return JSONDecoder::shared().decode<PaymentDefaultsResponse>(json);
}

std::string withoutMember(std::string json, const std::string& member) {
    const auto at = json.find(member);
    if (at == std::string::npos)
        throw std::invalid_argument("not in the fixture: " + member);
    return json.erase(at, member.size());
}

TEST(PaymentDefaultsCoding, EmptyPermissionsAndValuesAreNone) {
    for (const auto& extra : {std::string(), std::string(R"(,"minPossibleNextExecutionDateStandingOrder":null)")}) {
        const auto defaults = decodedDefaults(defaultsAnswer(defaultsDates + extra, "", ""));
        EXPECT_FALSE(defaults.executionDates.minPossibleNextExecutionDateStandingOrder);
        const auto& p = defaults.permissions;
        EXPECT_FALSE(p.accountTransferOnlyForSameOwner || p.accountTransferWithin24Hours || p.canExecutePayments ||
                     p.expressPaymentsAllowed);
        const auto& v = defaults.defaultValues;
        EXPECT_FALSE(v.accountTransferDefaultDebitAccountId || v.paymentsDefaultDebitAccountId || v.defaultDebitAdvice ||
                     v.defaultAccountTransferDebitAdvice);
        // A full date is midnight UTC; a date-time with fraction and offset is read as its instant.
        EXPECT_EQ(defaults.executionDates.preferredExecutionDate, Date::fromTimeIntervalSince1970(1797552000));
        EXPECT_EQ(defaults.executionDates.validUntilAccountTransfer, Date::fromTimeIntervalSince1970(1797541200.5));
    }
}

TEST(PaymentDefaultsCoding, ReadsEveryMemberAsSent) {
    const auto defaults = decodedDefaults(defaultsAnswer(
        defaultsDates + R"(,"minPossibleNextExecutionDateStandingOrder":"2027-01-05")",
        R"("accountTransferOnlyForSameOwner":true,"accountTransferWithin24Hours":false,"canExecutePayments":false,)"
        R"("expressPaymentsAllowed":true)",
        R"("accountTransferDefaultDebitAccountId":"VST-1","paymentsDefaultDebitAccountId":"VST-2",)"
        R"("defaultDebitAdvice":"COLLECTIVE_DETAILED","defaultAccountTransferDebitAdvice":"NONE")"));
    EXPECT_EQ(defaults.executionDates.minPossibleNextExecutionDateStandingOrder, Date::fromTimeIntervalSince1970(1799107200));
    EXPECT_EQ(defaults.permissions.canExecutePayments, false);
    EXPECT_EQ(defaults.permissions.accountTransferWithin24Hours, false);
    EXPECT_EQ(defaults.permissions.expressPaymentsAllowed, true);
    EXPECT_EQ(defaults.defaultValues.paymentsDefaultDebitAccountId, "VST-2");
    EXPECT_EQ(defaults.defaultValues.defaultDebitAdvice, DebitAdvice::collectiveDetailed);
    EXPECT_EQ(defaults.defaultValues.defaultAccountTransferDebitAdvice, DebitAdvice::none);
}

TEST(PaymentDefaultsCoding, AnswersThatAreNotWholeFail) {
    const auto full = defaultsAnswer(defaultsDates, "", "");
    const struct {
        const char* name;
        std::string json;
    } cases[] = {
        {"no validUntil", withoutMember(full, R"("validUntil":"2026-12-17T14:00:00Z",)")},
        {"no preferredExecutionDate", withoutMember(full, R"("preferredExecutionDate":"2026-12-18",)")},
        {"null lastPossibleExecutionDate",
         defaultsAnswer(withoutMember(defaultsDates, R"("lastPossibleExecutionDate":"2027-12-17",)") +
                            R"(,"lastPossibleExecutionDate":null)",
                        "", "")},
        {"no permissions", withoutMember(full, R"("permissions":{},)")},
        {"no defaultValues", withoutMember(full, R"(,"defaultValues":{})")},
        {"flag as text", defaultsAnswer(defaultsDates, R"("canExecutePayments":"false")", "")},
        {"advice in lower case", defaultsAnswer(defaultsDates, "", R"("defaultDebitAdvice":"collective_detailed")")},
        {"unknown advice", defaultsAnswer(defaultsDates, "", R"("defaultAccountTransferDebitAdvice":"DAILY")")},
        {"account id as number", defaultsAnswer(defaultsDates, "", R"("paymentsDefaultDebitAccountId":7)")},
        {"date with full stops", defaultsAnswer(defaultsDates + R"(,"minPossibleNextExecutionDateStandingOrder":"05.01.2027")", "", "")},
    };
    for (const auto& c : cases)
        EXPECT_THROW(decodedDefaults(c.json), DecodingError) << c.name;
}

TEST(PaymentDefaultsCoding, WritesAbsentMembersAsNoKey) {
    auto defaults = decodedDefaults(defaultsAnswer(defaultsDates, "", ""));
    EXPECT_EQ(JSONEncoder::shared().encode(defaults),
              R"({"executionDates":{"preferredExecutionDate":"2026-12-18T00:00:00Z",)"
              R"("preferredExecutionDateStandingOrder":"2027-01-04T00:00:00Z","lastPossibleExecutionDate":"2027-12-17T00:00:00Z",)"
              R"("nextPossibleExecutionDate":"2026-12-18T00:00:00Z","nextPossibleExecutionDateAccountTransfer":"2026-12-17T00:00:00Z",)"
              R"("validUntil":"2026-12-17T14:00:00Z","validUntilAccountTransfer":"2026-12-17T21:00:00Z"},)"
              R"("permissions":{},"defaultValues":{}})");
    defaults.permissions.canExecutePayments = false;
    defaults.defaultValues.defaultDebitAdvice = DebitAdvice::auto_;
    const auto json = JSONEncoder::shared().encode(defaults);
    EXPECT_NE(json.find(R"("permissions":{"canExecutePayments":false},"defaultValues":{"defaultDebitAdvice":"AUTO"}})"),
              std::string::npos)
        << json;
}

TEST(PaymentStateIds, NamedStatesAndOpenStandingOrders) {
    for (std::int64_t other : {0, 21, 279, 281, 902, -40, 34, 911})
        EXPECT_FALSE(paymentStateId(other)) << other;
    const struct {
        std::int64_t raw;
        PaymentStateId id;
    } named[] = {
        {20, PaymentStateId::awaitingFurtherProcessing20}, {25, PaymentStateId::awaitingFurtherProcessing25},
        {30, PaymentStateId::plannedPaymentSignatureMissing2}, {31, PaymentStateId::plannedPaymentSignatureMissing1},
        {32, PaymentStateId::plannedPaymentReadyForExecution}, {33, PaymentStateId::plannedPaymentProcessed},
        {40, PaymentStateId::activeStandingOrder}, {280, PaymentStateId::plannedPaymentNoCollateral},
        {900, PaymentStateId::terminatedStandingOrder}, {901, PaymentStateId::pausedStandingOrder},
        {910, PaymentStateId::reversed},
    };
    for (const auto& n : named) {
        EXPECT_EQ(paymentStateId(n.raw), n.id) << n.raw;
        EXPECT_EQ(rawValue(n.id), n.raw);
    }
    EXPECT_EQ(allPaymentStateIds.size(), 11u);
    EXPECT_EQ(allPaymentStateIds.front(), PaymentStateId::reversed);
    EXPECT_EQ(allPaymentStateIds.back(), PaymentStateId::pausedStandingOrder);
    const auto isOpen = [](std::int64_t id) {
        return std::find(openStateIds.begin(), openStateIds.end(), id) != openStateIds.end();
    };
    EXPECT_EQ(openStateIds, (std::array<std::int64_t, 5>{40, 31, 30, 20, 25}));
    for (std::int64_t closed : {900, 901, 910, 280, 32, 33})
        EXPECT_FALSE(isOpen(closed)) << closed;
}

} // namespace
} // namespace hvk
