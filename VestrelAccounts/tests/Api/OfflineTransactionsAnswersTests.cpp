// The offline transactions and search answers: picked from the demo files by account and status,
// paged by the request as a server would, and sane for any request.
#include "VestrelAccounts/Api/VeslOfflineMocksAccounts.h"
#include "AccountsTestCoding.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace hvk {
namespace offline_transactions_answers_tests {

using accounts_testing::at;

// The last nine digits, 100000001 here, are the number that a transaction id of this account
// carries between its two dashes.
const std::string accountA = "VST-0835-000100000001";
const std::string accountB = "VST-0835-000100000002";

// Builds a transaction whose fixed 10 CHF serves as both its own and its booking amount; only the
// id and the date distinguish one from another. The date must be valid ISO 8601 text, because at()
// takes the parsed value without a fallback.
Transaction booked(std::string id, const char* date) {
    Transaction made;
    made.id = std::move(id);
    made.amount = Amount(Decimal(10), "CHF");
    Transaction::TransactionBooking booking;
    booking.bookingDate = at(date);
    booking.bookingAmount = made.amount;
    made.transactionBooking = booking;
    return made;
}

// The 30 days are a filler for each month. hasMore is left as the model sets it, since the
// answer's own flag is what the tests look at.
TimeGroupTransaction month(const char* id, std::vector<Transaction> transactions) {
    TimeGroupTransaction group;
    group.timeGroupId = id;
    group.numberOfDays = 30;
    group.transactions = std::move(transactions);
    return group;
}

/// Account A: 3 booked in December, 2 in November, 1 pending in December, nothing in October;
/// account B: 1 booked in each month. Groups in the file oldest first, to see them sorted.
TransactionGroupsResponse groupsFile() {
    TransactionGroupsResponse file;
    file.transactionGroups = {
        month("2026-10", {booked("TX-100000002-0001", "2026-10-02T00:00:00Z")}),
        month("2026-11", {booked("TX-100000001-0005", "2026-11-20T00:00:00Z"),
                          booked("TX-100000002-0002", "2026-11-10T00:00:00Z"),
                          booked("TX-100000001-0004", "2026-11-02T00:00:00Z")}),
        month("2026-12", {booked("PT-100000001-0006", "2026-12-16T00:00:00Z"),
                          booked("TX-100000001-0003", "2026-12-15T00:00:00Z"),
                          booked("TX-100000001-0002", "2026-12-09T00:00:00Z"),
                          booked("TX-100000002-0003", "2026-12-05T00:00:00Z"),
                          booked("TX-100000001-0001", "2026-12-01T00:00:00Z")}),
    };
    return file;
}

// The part of a group the paging tests compare. The defaulted equality lets a whole answer be
// checked against a literal in one expectation, including the order of groups and ids.
struct Shown {
    std::string month;
    std::vector<std::string> ids; // "-" when the group has no list
    bool hasMore;
    bool operator==(const Shown&) const = default;
};

// Reduces an answer to month, short ids and the hasMore flag. The short id is the last two
// characters, so "TX-100000001-0003" shows as "03". Every listed transaction needs an id of at
// least two characters: the optional is dereferenced unchecked, and a shorter text would make the
// start position wrap around.
std::vector<Shown> shown(const TransactionGroupsResponse& answer) {
    std::vector<Shown> result;
    for (const auto& group : answer.transactionGroups) {
        Shown s{group.timeGroupId, {}, group.hasMore};
        // A missing list and an empty one are different answers: the first is shown as "-", the
        // second as no ids at all. Without the marker a group sent without details would look like
        // a group with an empty list.
        if (!group.transactions)
            s.ids.push_back("-");
        else
            for (const auto& t : *group.transactions)
                s.ids.push_back(t.id->substr(t.id->size() - 2));
        result.push_back(s);
    }
    return result;
}

// Groups come back newest first although the file holds them oldest first, and a group with no
// matching transaction is left out. The limit counts transactions across all groups, not per
// group, and hasMore is set on a group that holds back some of its transactions.
TEST(OfflineTransactionsAnswers, TheGroupsFollowTheAccountTheStatusAndThePaging) {
    struct Case {
        const char* name;
        std::string account;
        TransactionsStatus status;
        std::int64_t groups;
        std::int64_t limit;
        std::vector<Shown> expected;
    };
    using enum TransactionsStatus;
    // With two groups and a limit of 4, December takes 3 and leaves 1, so November shows only "05"
    // and has more. With a limit of 3 nothing is left for November, which then has no list rather
    // than an empty one. Zero or negative paging still names the groups but gives no details.
    const std::vector<Case> cases{
        {"first page", accountA, PROCESSED, 1, 20, {{"2026-12", {"03", "02", "01"}, false}, {"2026-11", {"-"}, true}}},
        {"two groups", accountA, PROCESSED, 2, 20,
         {{"2026-12", {"03", "02", "01"}, false}, {"2026-11", {"05", "04"}, false}}},
        {"cut in the first group", accountA, PROCESSED, 2, 2,
         {{"2026-12", {"03", "02"}, true}, {"2026-11", {"-"}, true}}},
        {"cut in the second group", accountA, PROCESSED, 2, 4,
         {{"2026-12", {"03", "02", "01"}, false}, {"2026-11", {"05"}, true}}},
        {"limit used up by the first group", accountA, PROCESSED, 2, 3,
         {{"2026-12", {"03", "02", "01"}, false}, {"2026-11", {"-"}, true}}},
        {"more groups asked than there are", accountA, PROCESSED, 9, 99,
         {{"2026-12", {"03", "02", "01"}, false}, {"2026-11", {"05", "04"}, false}}},
        {"no details", accountA, PROCESSED, 0, 20, {{"2026-12", {"-"}, true}, {"2026-11", {"-"}, true}}},
        {"negative paging", accountA, PROCESSED, -3, -20, {{"2026-12", {"-"}, true}, {"2026-11", {"-"}, true}}},
        {"zero limit", accountA, PROCESSED, 1, 0, {{"2026-12", {"-"}, true}, {"2026-11", {"-"}, true}}},
        {"pending only", accountA, PENDING, 1, 20, {{"2026-12", {"06"}, false}}},
        {"the other account", accountB, PROCESSED, 3, 20,
         {{"2026-12", {"03"}, false}, {"2026-11", {"02"}, false}, {"2026-10", {"01"}, false}}},
        {"no pending for B", accountB, PENDING, 1, 20, {}},
        {"unknown account", "VST-0835-000199999999", PROCESSED, 1, 20, {}},
        {"empty account id", "", PROCESSED, 1, 20, {}},
        {"huge paging", accountA, PROCESSED, std::numeric_limits<std::int64_t>::max(),
         std::numeric_limits<std::int64_t>::max(),
         {{"2026-12", {"03", "02", "01"}, false}, {"2026-11", {"05", "04"}, false}}},
    };
    // One file serves all cases, so an answer must be built as a copy; a change to the file would
    // show up in a later case.
    const auto file = groupsFile();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The braces fill the request in the order account, period, groups with details, limit,
        // status. The period is month throughout, matching the month groups of the file.
        const auto answer = offlineTransactionGroups(file, {c.account, TimePeriod::month, c.groups, c.limit, c.status});
        EXPECT_EQ(shown(answer), c.expected);
    }
}

// The prefix decides the status, TX for processed and PT for pending, and the middle number
// decides the account. Both have to fit, so the same id is refused when either the status or the
// account differs.
TEST(OfflineTransactionsAnswers, AnIdBelongsToTheAccountWhoseIdEndsWithItsNumber) {
    using enum TransactionsStatus;
    EXPECT_TRUE(isOfflineTransactionOf("TX-100000001-0001", accountA, PROCESSED));
    EXPECT_FALSE(isOfflineTransactionOf("TX-100000001-0001", accountA, PENDING));
    EXPECT_TRUE(isOfflineTransactionOf("PT-100000001-0001", accountA, PENDING));
    EXPECT_FALSE(isOfflineTransactionOf("TX-100000001-0001", accountB, PROCESSED));
    // Ids that lack a prefix, a number or a second dash belong to nobody. "TX--1" is the subtle
    // one: its number is empty, and an empty text is a suffix of every account id, so a plain
    // ends-with check would accept it.
    for (const char* odd : {"", "-", "--", "TX", "TX-", "TX--1", "TX-100000001", "100000001"})
        EXPECT_FALSE(isOfflineTransactionOf(std::string(odd), accountA, PROCESSED)) << odd;
    // A transaction without an id matches no account either.
    EXPECT_FALSE(isOfflineTransactionOf(std::nullopt, accountA, PROCESSED));
}

// Builds a search hit that uses one date for both booking and value date. The amount text is
// parsed as a decimal, so 64.90 is held exactly, and it has to be parseable because the result is
// dereferenced at once. The type defaults to debit, which leaves "Lohn Dezember" as the one credit
// in the index.
AccountTransactionsSearchResult hit(std::string id, const char* date, const char* amount,
                                    std::optional<std::string> description, BookingType type = BookingType::debit) {
    AccountTransactionsSearchResult made;
    made.id = std::move(id);
    made.bookingDate = at(date);
    made.valueDate = at(date);
    made.amount = Amount(*Decimal::parse(amount), "CHF");
    made.description = std::move(description);
    made.bookingType = type;
    return made;
}

/// The index of accounts A and B, not in date order.
AccountTransactionsSearchResponse searchFile() {
    AccountTransactionsSearchResponse file;
    file.transactions = {
        hit("TX-100000001-0001", "2026-01-05T10:00:00Z", "64.90", "Debitkarte Einkauf Chäsi Oberhofen"),
        hit("TX-100000001-0002", "2026-12-15T05:00:00Z", "7845.15", "Lohn Dezember", BookingType::credit),
        hit("TX-100000001-0003", "2026-06-30T00:00:00Z", "412.80", "Rechnung <Nr. 2026/118> & Mahngebühr \"Garage Hänni\""),
        hit("TX-100000001-0004", "2026-03-01T00:00:00Z", "100.00", "Café de la Gare, Genève"),
        hit("TX-100000001-0005", "2026-08-03T00:00:00Z", "75.00", "Geburtstagsgeschenk für Mia 🎂🎉"),
        hit("TX-100000001-0006", "2026-08-21T00:00:00Z", "18.00", std::nullopt),
        hit("TX-100000001-0007", "2026-11-02T00:00:00Z", "-2085.20", "MÜLLER & SÖHNE Straße"),
        hit("TX-100000002-0001", "2026-12-01T00:00:00Z", "50.00", "Debitkarte Einkauf Bäckerei"),
        hit("PT-100000001-0008", "2026-12-16T00:00:00Z", "92.35", "Debitkarte Reservation"),
    };
    return file;
}

// Shortens each hit to the last two characters of its id, keeping the answer's order, so a
// comparison checks sorting as well as content. Needs an id of two characters or more on every
// hit.
std::vector<std::string> ids(const AccountTransactionsSearchResponse& answer) {
    std::vector<std::string> result;
    for (const auto& h : answer.transactions)
        result.push_back(h.id->substr(h.id->size() - 2));
    return result;
}

// Each case starts from the same plain request and alters one or two things, so a failing name
// points at the rule that broke. Filters narrow the hits first, then they are sorted, and the page
// is cut out last.
TEST(OfflineTransactionsAnswers, TheSearchEvaluatesTheRequestAgainstTheAccountsBookings) {
    using Range = AccountTransactionsSearchRequest::AmountRange;
    using Window = AccountTransactionsSearchRequest::SearchTimeRange;
    struct Case {
        const char* name;
        AccountTransactionsSearchRequest request;
        std::vector<std::string> expected;
        // Counts the matches before paging, which is why it can exceed the number of expected ids:
        // the last, short page shows one id of 7.
        std::int64_t total;
    };
    // The neutral request: booking date, newest first, all types and a limit of 20, which is above
    // the seven bookings of account A. The offset keeps the model's default.
    const auto request = [](std::optional<std::string> term) {
        AccountTransactionsSearchRequest made;
        made.searchTerm = std::move(term);
        made.limit = 20;
        made.sortField = AccountTransactionsSearchDateField::bookingDate;
        made.sortOrder = SortOrder::descending;
        made.dateField = AccountTransactionsSearchDateField::bookingDate;
        made.bookingType = BookingTypeFilter::all;
        return made;
    };
    // Takes the neutral request by value and applies one change to it, so that cases cannot
    // influence each other.
    const auto with = [&](std::optional<std::string> term, auto change) {
        auto made = request(std::move(term));
        change(made);
        return made;
    };
    // Parentheses matter here: they make 5000 copies of 'x', whereas braces would make a text of
    // two characters.
    const std::string thousands(5000, 'x');
    // Bounds use the full amount without its sign: the window 75 to 2085 keeps 75.00 but drops
    // -2085.20, and an upper bound of 64 drops 64.90. The equal value uses the whole part, so 412
    // finds 412.80. Time bounds are included too, as the hits dated exactly March 1 and August 3
    // show. In the search for "e", hit 06 is absent because it has no description, which leaves 6
    // matches.
    const std::vector<Case> cases{
        {"empty term: every booking of the account, newest first", request(""),
         {"02", "07", "06", "05", "03", "04", "01"}, 7},
        {"no term at all", request(std::nullopt), {"02", "07", "06", "05", "03", "04", "01"}, 7},
        {"case and accents ignored", request("CHASI"), {"01"}, 1},
        {"accented term finds plain text too", request("café genève"), {"04"}, 1},
        {"upper-case umlauts and sharp s", request("müller strasse"), {"07"}, 1},
        {"every word must occur", request("debitkarte  oberhofen"), {"01"}, 1},
        {"a word that is missing", request("debitkarte thun"), {}, 0},
        {"only spaces", request("   "), {"02", "07", "06", "05", "03", "04", "01"}, 7},
        {"quotes are plain characters", request("\"Garage"), {"03"}, 1},
        {"a quoted phrase that is not there", request("\"Lohn Garage\""), {}, 0},
        {"angle brackets and ampersand", request("<Nr. & mahngebühr"), {"03"}, 1},
        {"wildcards are plain characters", request("Lohn*"), {}, 0},
        {"percent and underscore", request("%_"), {}, 0},
        {"emoji", request("🎉"), {"05"}, 1},
        {"thousands of characters", request(thousands), {}, 0},
        {"text that is not UTF-8", request(std::string("\xff\xfe Lohn")), {}, 0},
        {"other account's bookings are not found", request("Bäckerei"), {}, 0},
        {"pending ones are not in the index", request("Reservation"), {}, 0},
        {"amount window, bounds included, sign ignored",
         with("", [](auto& r) { r.amountRange = Range{75, 2085, std::nullopt}; }), {"05", "03", "04"}, 3},
        {"only a lower bound", with("", [](auto& r) { r.amountRange = Range{2000, std::nullopt, std::nullopt}; }),
         {"02", "07"}, 2},
        {"only an upper bound", with("", [](auto& r) { r.amountRange = Range{std::nullopt, 64, std::nullopt}; }),
         {"06"}, 1},
        {"equal to the whole amount", with("", [](auto& r) { r.amountRange = Range{std::nullopt, std::nullopt, 412}; }),
         {"03"}, 1},
        {"inverted amount window", with("", [](auto& r) { r.amountRange = Range{500, 100, std::nullopt}; }), {}, 0},
        {"empty amount window", with("", [](auto& r) { r.amountRange = Range{}; }),
         {"02", "07", "06", "05", "03", "04", "01"}, 7},
        {"extreme bounds",
         with("", [](auto& r) {
             // The smallest 64-bit value has no positive counterpart, so negating it or taking its
             // absolute value would overflow. The case expects such bounds to behave like no
             // bounds at all.
             r.amountRange = Range{std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                                   std::nullopt};
         }),
         {"02", "07", "06", "05", "03", "04", "01"}, 7},
        {"time window",
         with("", [](auto& r) { r.timeRange = Window{at("2026-03-01T00:00:00Z"), at("2026-08-03T00:00:00Z")}; }),
         {"05", "03", "04"}, 3},
        {"only an end", with("", [](auto& r) { r.timeRange = Window{std::nullopt, at("2026-03-01T00:00:00Z")}; }),
         {"04", "01"}, 2},
        {"inverted time window",
         with("", [](auto& r) { r.timeRange = Window{at("2026-12-31T00:00:00Z"), at("2026-01-01T00:00:00Z")}; }), {}, 0},
        {"dates far out of range",
         with("", [](auto& r) { r.timeRange = Window{at("0001-01-01T00:00:00Z"), at("9999-12-31T23:59:59Z")}; }),
         {"02", "07", "06", "05", "03", "04", "01"}, 7},
        {"a window in the far future",
         with("", [](auto& r) { r.timeRange = Window{at("3000-01-01T00:00:00Z"), std::nullopt}; }), {}, 0},
        {"credits", with("", [](auto& r) { r.bookingType = BookingTypeFilter::credit; }), {"02"}, 1},
        {"debits with a term", with("lohn", [](auto& r) { r.bookingType = BookingTypeFilter::debit; }), {}, 0},
        {"oldest first when asked", with("e", [](auto& r) { r.sortOrder = SortOrder::ascending; }),
         {"01", "04", "03", "05", "07", "02"}, 6},
        {"second page", with("", [](auto& r) { r.offset = 3; r.limit = 3; }), {"05", "03", "04"}, 7},
        {"last, short page", with("", [](auto& r) { r.offset = 6; r.limit = 3; }), {"01"}, 7},
        {"offset past the end", with("", [](auto& r) { r.offset = 7; }), {}, 7},
        {"negative offset and limit", with("", [](auto& r) { r.offset = -5; r.limit = -1; }), {}, 7},
        {"zero limit still counts", with("lohn", [](auto& r) { r.limit = 0; }), {}, 1},
        {"huge offset and limit",
         with("", [](auto& r) {
             // Adding these two to find the end of the page would overflow a signed 64-bit
             // integer. The expected answer is an empty page with the full count of 7, just as for
             // an offset of 7.
             r.offset = std::numeric_limits<std::int64_t>::max();
             r.limit = std::numeric_limits<std::int64_t>::max();
         }),
         {}, 7},
        {"huge limit", with("", [](auto& r) { r.limit = std::numeric_limits<std::int64_t>::max(); }),
         {"02", "07", "06", "05", "03", "04", "01"}, 7},
    };
    const auto file = searchFile();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Account A is used for every case, so the booking of account B and the pending PT entry
        // have to stay out of each result, even where the term matches their text.
        const auto answer = offlineSearchAnswer(file, accountA, c.request);
        EXPECT_EQ(ids(answer), c.expected);
        EXPECT_EQ(answer.totalMatches, c.total);
    }
    // An empty id must not act as a wildcard over all accounts.
    EXPECT_EQ(offlineSearchAnswer(file, "", request("")).totalMatches, 0) << "an empty account id finds nothing";
}

// Hit 01 loses its booking date but keeps its value date. The two pages of four and three ids
// together name all seven bookings once, with the undated one at the end.
TEST(OfflineTransactionsAnswers, UndatedHitsComeLastAndPagesDoNotOverlap) {
    auto file = searchFile();
    file.transactions[0].bookingDate.reset();
    // Sort field, order and filters stay unset here, so the result also shows the defaults:
    // booking date, newest first.
    AccountTransactionsSearchRequest request;
    request.limit = 4;
    const auto first = offlineSearchAnswer(file, accountA, request);
    request.offset = 4;
    const auto second = offlineSearchAnswer(file, accountA, request);
    EXPECT_EQ(ids(first), (std::vector<std::string>{"02", "07", "06", "05"}));
    EXPECT_EQ(ids(second), (std::vector<std::string>{"03", "04", "01"}));
    // Starts long before any hit and has no end, so every dated hit is inside. The total drops
    // from 7 to 6 because the value date does not stand in for the missing booking date.
    request.timeRange = AccountTransactionsSearchRequest::SearchTimeRange{at("2020-01-01T00:00:00Z"), std::nullopt};
    // The request is reused, so the paging of the second page is set back; the total checked below
    // does not depend on it.
    request.offset = 0;
    request.limit = 20;
    EXPECT_EQ(offlineSearchAnswer(file, accountA, request).totalMatches, 6) << "an undated hit is outside any window";
}

} // namespace offline_transactions_answers_tests
} // namespace hvk
