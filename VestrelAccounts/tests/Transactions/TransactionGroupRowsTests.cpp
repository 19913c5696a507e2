// An answer compared with the groups held before it: what came again unchanged is the held
// objects, what changed, came or went is told apart, also in a long list and over several answers.
#include "VestrelAccounts/Transactions/TransactionGroupRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace hvk {
namespace {

Transaction booking(int n) {
    Transaction t;
    t.id = "TX-" + std::to_string(n);
    t.description = "Booking number " + std::to_string(n);
    t.amount = Amount(Decimal(10 + n), "CHF");
    t.transactionPayment = Transaction::TransactionPayment{.paymentId = "PAY-" + std::to_string(n)};
    t.transactionBooking = Transaction::TransactionBooking{
        .bookingAmount = t.amount,
        .bookingDate = Date::fromTimeIntervalSince1970(1.7e9 - 8 * 3600.0 * n),
        .bookingId = "BOOK-" + std::to_string(n)};
    return t;
}

/// `months` groups of `perMonth` bookings, numbered through.
std::vector<TimeGroupTransaction> months(int months, int perMonth) {
    std::vector<TimeGroupTransaction> groups;
    for (int m = 0; m < months; ++m) {
        TimeGroupTransaction group;
        group.timeGroupId = "month-" + std::to_string(m);
        group.transactions.emplace();
        for (int i = 0; i < perMonth; ++i)
            group.transactions->edit().push_back(booking(m * perMonth + i));
        groups.push_back(std::move(group));
    }
    return groups;
}

/// The groups as an answer decoded anew holds them: lists of their own.
std::vector<TimeGroupTransaction> decodedAgain(std::vector<TimeGroupTransaction> groups) {
    for (auto& group : groups)
        if (group.transactions)
            group.transactions = group.transactions->items();
    return groups;
}

/// What stands for the `i`-th transaction of group `g` of `compared`.
const Transaction* standIn(const ComparedGroups& compared, std::size_t g, std::size_t i) {
    const auto& rows = compared.rows[g].standFor;
    return rows.empty() ? &(*compared.groups[g].transactions)[i] : rows[i].get();
}

/// The transactions of `compared` that are not what stands for a held one of `held`.
std::size_t notHeld(const ComparedGroups& compared, const std::vector<TimeGroupTransaction>& held) {
    std::unordered_set<const Transaction*> heldObjects;
    for (const auto& group : held)
        for (const auto& t : *group.transactions)
            heldObjects.insert(&t);
    std::size_t count = 0;
    for (std::size_t g = 0; g < compared.groups.size(); ++g)
        for (std::size_t i = 0; i < compared.groups[g].transactions->size(); ++i)
            if (!heldObjects.contains(standIn(compared, g, i)))
                ++count;
    return count;
}

// One change among 5,000 transactions in 50 months: 49 months keep their held lists, the changed
// month's other rows stand for the held ones, and the changed row for itself.
TEST(TransactionGroupRows, OneChangedTransactionAmongFiveThousandIsTheOnlyOneNotHeld) {
    const auto held = months(50, 100);
    auto answer = decodedAgain(held);
    answer[17].transactions->edit()[42].amount = Amount(Decimal(999), "CHF");
    const auto compared = compareWithHeld(held, {}, answer);
    ASSERT_EQ(compared.groups.size(), 50u);
    std::size_t keptLists = 0;
    for (std::size_t g = 0; g < 50; ++g)
        keptLists += &compared.groups[g].transactions->items() == &held[g].transactions->items() ? 1 : 0;
    EXPECT_EQ(keptLists, 49u);
    EXPECT_EQ(&compared.groups[17].transactions->items(), &answer[17].transactions->items());
    EXPECT_EQ(notHeld(compared, held), 1u);
    EXPECT_EQ(standIn(compared, 17, 42), &(*answer[17].transactions)[42]);
    EXPECT_EQ(standIn(compared, 17, 41), &(*held[17].transactions)[41]);
    EXPECT_EQ(standIn(compared, 17, 42)->amount, Amount(Decimal(999), "CHF"));
}

// Rows that came, went or moved within a month: each row stands for the held one it equals in
// every field, wherever it stands, and a held one stands for one row only.
TEST(TransactionGroupRows, InsertedRemovedAndMovedRowsAreToldApart) {
    struct Case {
        const char* name;
        void (*change)(std::vector<Transaction>&);
        std::vector<int> held; // per row of the changed month: the held row it stands for, -1 itself
    };
    const std::vector<Case> cases{
        {"one removed", [](auto& rows) { rows.erase(rows.begin() + 1); }, {0, 2, 3}},
        {"one inserted", [](auto& rows) { rows.insert(rows.begin() + 1, booking(77)); }, {0, -1, 1, 2, 3}},
        {"two swapped", [](auto& rows) { std::swap(rows[0], rows[3]); }, {3, 1, 2, 0}},
        {"one repeated", [](auto& rows) { rows.push_back(rows[2]); }, {0, 1, 2, 3, -1}},
        {"one renamed", [](auto& rows) { rows[2].description = "renamed"; }, {0, 1, -1, 3}},
        {"a renamed one removed before it",
         [](auto& rows) {
             rows.erase(rows.begin());
             rows[1].description = "renamed";
         },
         {1, -1, 3}},
    };
    for (const auto& c : cases) {
        const auto held = months(3, 4);
        auto answer = decodedAgain(held);
        c.change(answer[1].transactions->edit());
        const auto compared = compareWithHeld(held, {}, answer);
        EXPECT_EQ(&compared.groups[0].transactions->items(), &held[0].transactions->items()) << c.name;
        EXPECT_EQ(&compared.groups[2].transactions->items(), &held[2].transactions->items()) << c.name;
        ASSERT_EQ(compared.groups[1].transactions->size(), c.held.size()) << c.name;
        for (std::size_t i = 0; i < c.held.size(); ++i) {
            const auto* expected = c.held[i] < 0
                                       ? &(*answer[1].transactions)[i]
                                       : &(*held[1].transactions)[static_cast<std::size_t>(c.held[i])];
            EXPECT_EQ(standIn(compared, 1, i), expected) << c.name << ", row " << i;
        }
    }
}

// Months the held groups do not have, held groups without a list, a month sent twice (the n-th
// with the n-th) and an answer without one of the held months.
TEST(TransactionGroupRows, GroupsAreMatchedByTheirMonthAndTheirPlaceAmongItsGroups) {
    auto held = months(3, 2);
    held.push_back(held[1]); // month-1 twice, the second time with other rows
    held.back().transactions = std::vector<Transaction>{booking(50), booking(51)};
    held[2].transactions.reset();
    auto answer = decodedAgain({held[1], held[3], held[2]}); // month-1 twice, then month-2
    answer[2].transactions = std::vector<Transaction>{booking(4)};
    answer.push_back(months(5, 1)[4]); // month-4, not held

    const auto compared = compareWithHeld(held, {}, answer);
    ASSERT_EQ(compared.groups.size(), 4u);
    EXPECT_EQ(&compared.groups[0].transactions->items(), &held[1].transactions->items())
        << "the first with the first";
    EXPECT_EQ(&compared.groups[1].transactions->items(), &held[3].transactions->items())
        << "the second with the second";
    for (std::size_t g = 2; g < 4; ++g) {
        EXPECT_TRUE(compared.rows[g].standFor.empty()) << g;
        EXPECT_EQ(&compared.groups[g].transactions->items(), &answer[g].transactions->items()) << g;
    }
    EXPECT_EQ(notHeld(compared, {held[0], held[1], held[3]}), 2u);
}

// Over several answers a row unchanged since the first keeps standing for the first one's object,
// also in a month that changed before and came again unchanged; the answer's other fields are its own.
TEST(TransactionGroupRows, WhatStandsForARowLastsOverAnswers) {
    const auto first = months(2, 3);
    auto second = decodedAgain(first);
    second[0].transactions->edit()[0].description = "changed once";
    const auto one = compareWithHeld(first, {}, second);
    auto third = decodedAgain(one.groups);
    third[0].hasMore = true;
    const auto two = compareWithHeld(one.groups, one.rows, third);
    EXPECT_EQ(&two.groups[0].transactions->items(), &one.groups[0].transactions->items());
    EXPECT_TRUE(two.groups[0].hasMore);
    EXPECT_EQ(standIn(two, 0, 1), &(*first[0].transactions)[1]);
    EXPECT_EQ(standIn(two, 0, 0), &(*second[0].transactions)[0]);
    auto fourth = decodedAgain(two.groups);
    fourth[0].transactions->edit()[2].description = "changed twice";
    const auto three = compareWithHeld(two.groups, two.rows, fourth);
    EXPECT_EQ(standIn(three, 0, 0), &(*second[0].transactions)[0]);
    EXPECT_EQ(standIn(three, 0, 1), &(*first[0].transactions)[1]);
    EXPECT_EQ(standIn(three, 0, 2), &(*fourth[0].transactions)[2]);
    EXPECT_EQ(standIn(three, 1, 0), &(*first[1].transactions)[0]);
}

} // namespace
} // namespace hvk
