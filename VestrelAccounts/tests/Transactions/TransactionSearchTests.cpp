/*
 * Checks the JSON of a transaction search in both directions: the request with its filters, the
 * enumerations it uses, the page of hits that answers it and the small body telling whether the
 * index is active. Requests are compared as exact text or as fragments of it, since a filter that
 * is not set must leave no key behind. Answers are decoded from literals, first a complete hit,
 * then hits with one thing wrong, each of which must fail the whole page. Equality and hashing are
 * checked last, by counting what remains in sets holding duplicates.
 */
#include "VestrelAccounts/Transactions/TransactionSearch.h"

#include "TransactionsTestSupport.h"
#include "VestrelCore/UI/Pickable.h"
#include "json/DecodingError.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

namespace hvk {
namespace {

using transactions_testing::at;
using transactions_testing::decoded;
using transactions_testing::encoded;

using AmountRange = AccountTransactionsSearchRequest::AmountRange;
using SearchTimeRange = AccountTransactionsSearchRequest::SearchTimeRange;

// The body the list sends before any filter is set.
AccountTransactionsSearchRequest plainSearch(std::string term) {
    // The amount and time ranges are left unset, so each test adds just the filter it is about.
    return {.searchTerm = std::move(term),
            .limit = 20,
            .offset = 0,
            .sortField = AccountTransactionsSearchDateField::bookingDate,
            .sortOrder = SortOrder::descending,
            .dateField = AccountTransactionsSearchDateField::bookingDate,
            .bookingType = BookingTypeFilter::all};
}

TEST(AccountTransactionsSearchRequest, WithoutFiltersOnlyTheSevenFixedKeysAreSent) {
    EXPECT_EQ(encoded(plainSearch("coffee shop")),
              R"({"searchTerm":"coffee shop","limit":20,"offset":0,"sortField":"BOOKING_DATE",)"
              R"("sortOrder":"DESC","dateField":"BOOKING_DATE","bookingType":"ALL"})");
    // A search on filters alone sends the empty term, not no term.
    EXPECT_EQ(encoded(plainSearch("")).rfind(R"({"searchTerm":"","limit":20)", 0), 0u);
    // Limit and offset are written even here, with nothing else set; the other fields are optional
    // and vanish when they hold no value.
    AccountTransactionsSearchRequest bare{.limit = 5, .offset = 40};
    EXPECT_EQ(encoded(bare), R"({"limit":5,"offset":40})");
}

TEST(AccountTransactionsSearchRequest, AmountRangeHoldsOnlyItsPresentBounds) {
    auto request = plainSearch("");
    // With one bound set the object must close right after it; the closing brace in the searched
    // text proves that no `lessThan` follows.
    request.amountRange = AmountRange{.greaterThan = 100};
    auto text = encoded(request);
    EXPECT_NE(text.find(R"("amountRange":{"greaterThan":100})"), std::string::npos) << text;
    // Bounds may be negative, and both are written as whole numbers.
    request.amountRange = AmountRange{.greaterThan = -5, .lessThan = 2500};
    text = encoded(request);
    EXPECT_NE(text.find(R"("amountRange":{"greaterThan":-5,"lessThan":2500})"), std::string::npos) << text;
    // A range without bounds is still an object and not null, and it reads back as an equal range.
    EXPECT_EQ(encoded(AmountRange{}), "{}");
    EXPECT_EQ(decoded<AmountRange>("{}"), AmountRange{});
}

TEST(AccountTransactionsSearchRequest, TimeRangeIsWrittenInUtcWithWholeSeconds) {
    auto request = plainSearch("");
    // Midnight of 1 March in a zone one hour east of UTC, and the end of a day there.
    request.timeRange = SearchTimeRange{.from = at("2024-02-29T23:00:00Z"),
                                        .to = at("2024-03-15T22:59:59Z").addingTimeInterval(0.4)};
    // Both ends are written as instants in UTC, so a local midnight shows as 23:00 of the day
    // before. The 0.4 seconds added to the end are cut: 22:59:59.4 is written as 22:59:59.
    auto text = encoded(request);
    EXPECT_NE(text.find(R"("timeRange":{"from":"2024-02-29T23:00:00Z","to":"2024-03-15T22:59:59Z"})"),
              std::string::npos)
        << text;
    // An open start leaves out its key; the check for null below would catch one written as an
    // empty value.
    request.timeRange = SearchTimeRange{.to = at("2024-03-15T22:59:59Z")};
    text = encoded(request);
    EXPECT_NE(text.find(R"("timeRange":{"to":"2024-03-15T22:59:59Z"})"), std::string::npos) << text;
    EXPECT_EQ(text.find("null"), std::string::npos);
}

TEST(AccountTransactionsSearchRequest, DecodesWithTheSameKeys) {
    const auto request = decoded<AccountTransactionsSearchRequest>(
        R"({"searchTerm": "x", "limit": 20, "offset": 40, "sortOrder": "ASC", "bookingType": "DEBIT",
            "amountRange": {"lessThan": 7}, "timeRange": {"from": "2024-03-01T00:00:00Z"}})");
    EXPECT_EQ(request.searchTerm, "x");
    EXPECT_EQ(request.offset, 40);
    EXPECT_EQ(request.sortOrder, SortOrder::ascending);
    EXPECT_EQ(request.bookingType, BookingTypeFilter::debit);
    // A bound absent from the JSON stays unset, so the decoded range equals one built with the
    // other bound alone.
    EXPECT_EQ(request.amountRange, (AmountRange{.lessThan = 7}));
    EXPECT_EQ(request.timeRange, (SearchTimeRange{.from = at("2024-03-01T00:00:00Z")}));
    EXPECT_FALSE(request.sortField);
    // Limit and offset are both required: either one without the other fails.
    EXPECT_THROW(decoded<AccountTransactionsSearchRequest>(R"({"limit": 20})"), DecodingError);
    EXPECT_THROW(decoded<AccountTransactionsSearchRequest>(R"({"offset": 0})"), DecodingError);
    // A fraction is refused and not rounded, as the bounds are whole numbers.
    EXPECT_THROW(decoded<AmountRange>(R"({"greaterThan": 1.5})"), DecodingError);
}

TEST(AccountTransactionsSearchEnums, OnlyTheExactRawValuesDecode) {
    EXPECT_EQ(decoded<AccountTransactionsSearchDateField>(R"("BOOKING_DATE")"),
              AccountTransactionsSearchDateField::bookingDate);
    EXPECT_EQ(decoded<AccountTransactionsSearchDateField>(R"("VALUE_DATE")"),
              AccountTransactionsSearchDateField::valueDate);
    EXPECT_EQ(decoded<SortOrder>(R"("ASC")"), SortOrder::ascending);
    EXPECT_EQ(decoded<SortOrder>(R"("DESC")"), SortOrder::descending);
    EXPECT_EQ(decoded<BookingTypeFilter>(R"("DEBIT")"), BookingTypeFilter::debit);
    EXPECT_EQ(decoded<BookingTypeFilter>(R"("CREDIT")"), BookingTypeFilter::credit);
    EXPECT_EQ(decoded<BookingTypeFilter>(R"("ALL")"), BookingTypeFilter::all);
    // Neither the C++ name of a value, nor another case, nor an empty text, nor a space in place
    // of the underscore is accepted.
    for (const char* text : {R"("booking_date")", R"("bookingDate")", R"("")", R"("VALUE DATE")"})
        EXPECT_THROW(decoded<AccountTransactionsSearchDateField>(text), DecodingError) << text;
    for (const char* text : {R"("asc")", R"("ASCENDING")", "1"})
        EXPECT_THROW(decoded<SortOrder>(text), DecodingError) << text;
    // Null fails when the enumeration is decoded by itself. An optional field of this kind is
    // another matter: there null means that no value is set, as the `area` of a hit shows below.
    for (const char* text : {R"("debit")", R"("All")", R"("BOTH")", "null"})
        EXPECT_THROW(decoded<BookingTypeFilter>(text), DecodingError) << text;
}

TEST(BookingTypeFilter, IsAPickerOptionInItsOrder) {
    // Checked by the compiler, so a type that no longer meets the picker's concept breaks the
    // build and not just this test.
    static_assert(Pickable<BookingTypeFilter>);
    // The order of the options is part of the expectation, so reordering them fails here even if
    // none is lost.
    EXPECT_EQ(allOptions<BookingTypeFilter>(),
              (std::vector{BookingTypeFilter::all, BookingTypeFilter::credit, BookingTypeFilter::debit}));
    // The titles depend on the language, so they are checked for being there and for being told
    // apart, not for their wording.
    EXPECT_FALSE(localizedTitle(BookingTypeFilter::all).empty());
    EXPECT_NE(localizedTitle(BookingTypeFilter::credit), localizedTitle(BookingTypeFilter::debit));
    EXPECT_NE(localizedTitle(BookingTypeFilter::all), localizedTitle(BookingTypeFilter::debit));
}

// A hit with each of its fields set, shared by the decoding, round trip and equality tests. It
// mixes a date without a time and one with half a second, so both forms are read. The half second
// matters to whoever encodes it, as the encoder drops it.
constexpr const char* fullHit =
    R"({"sanityValue": "DATA_COMPLETE", "amount": {"value": 12.5, "currency": "CHF"},
    "area": "PAYMENT", "bookingDate": "2024-03-01", "bookingId": "B", "description": "Rent", "documentId": "D",
    "id": "I", "originId": "O", "paymentId": "P", "bookingType": "CREDIT", "valueDate": "2024-03-02T10:00:00.5Z"})";

// The second hit has snake case keys and a null area, so the two spellings may stand side by side
// in one page.
TEST(AccountTransactionsSearchResponse, DecodesAPageOfHits) {
    const auto response =
        decoded<AccountTransactionsSearchResponse>(std::string(R"({"totalMatches": 41, "transactions": [)") +
                                                   fullHit + R"(, {"sanity_value": "DATA_COMPLETE",
            "booking_id": "B2", "area": null}]})");
    // The count is larger than the page: 41 matches are reported with 2 hits sent, and decoding
    // does not hold one against the other.
    EXPECT_EQ(response.totalMatches, 41);
    ASSERT_EQ(response.transactions.size(), 2u);
    const auto& hit = response.transactions[0];
    EXPECT_EQ(hit.area, TransactionArea::payment);
    EXPECT_EQ(hit.bookingType, BookingType::credit);
    // A date without a time is read as midnight in UTC, whatever the zone of the machine.
    EXPECT_EQ(hit.bookingDate, at("2024-03-01T00:00:00Z"));
    EXPECT_EQ(hit.valueDate, at("2024-03-02T10:00:00Z").addingTimeInterval(0.5));
    // Amounts compare by value and not by scale, so 12.5 from the JSON equals 12.50.
    EXPECT_EQ(hit.amount, Amount(Decimal::parse("12.50").value(), "CHF"));
    EXPECT_EQ(hit.paymentId, "P");
    EXPECT_EQ(response.transactions[1].bookingId, "B2");
    EXPECT_FALSE(response.transactions[1].area);
    EXPECT_FALSE(response.transactions[1].amount);

    // No hits at all is a regular answer as long as both keys are there.
    const auto empty =
        decoded<AccountTransactionsSearchResponse>(R"({"transactions": [], "totalMatches": 0})");
    EXPECT_TRUE(empty.transactions.empty());
    EXPECT_EQ(empty.totalMatches, 0);
}

TEST(AccountTransactionsSearchResponse, OneBadHitOrAMissingCountFailsTheWholeAnswer) {
    // Puts the given hit behind one that decodes, so a throw can only come from the second hit and
    // shows that the first is not kept without it.
    const auto page = [](const std::string& hit) {
        return decoded<AccountTransactionsSearchResponse>(
            R"({"totalMatches": 2, "transactions": [{"sanityValue": "DATA_COMPLETE"}, )" + hit + "]}");
    };
    const struct {
        const char* name;
        std::string hit;
    } badHits[] = {
        {"no sanity value", R"({"id": "x"})"},
        {"area outside the table", R"({"sanityValue": "DATA_COMPLETE", "area": "CARD"})"},
        {"area with underscore", R"({"sanityValue": "DATA_COMPLETE", "area": "STANDING_ORDER"})"},
        {"booking type in lower case", R"({"sanityValue": "DATA_COMPLETE", "bookingType": "debit"})"},
        {"amount as a number", R"({"sanityValue": "DATA_COMPLETE", "amount": 12})"},
        {"date as a number", R"({"sanityValue": "DATA_COMPLETE", "valueDate": 1709251200})"},
        {"id as a number", R"({"sanityValue": "DATA_COMPLETE", "id": 5})"},
    };
    for (const auto& c : badHits)
        EXPECT_THROW(page(c.hit), DecodingError) << c.name;
    // The counterpart of the bad areas above: null is taken as no area, and the page keeps both
    // hits.
    EXPECT_EQ(page(R"({"sanityValue": "DATA_COMPLETE", "area": null})").transactions.size(), 2u);

    // Caught by hand because the message counts too: it must quote the text that could not be
    // read.
    try {
        page(R"({"sanityValue": "DATA_COMPLETE", "bookingDate": "01.03.2024"})");
        FAIL() << "a day.month.year date was accepted";
    } catch (const DecodingError& error) {
        EXPECT_NE(error.description().find("Invalid date: 01.03.2024"), std::string::npos)
            << error.description();
    }
    // Both keys of the page are required, the list must be an array, and the count is not read
    // from a text.
    EXPECT_THROW(decoded<AccountTransactionsSearchResponse>(R"({"transactions": []})"), DecodingError);
    EXPECT_THROW(decoded<AccountTransactionsSearchResponse>(R"({"totalMatches": 0})"), DecodingError);
    EXPECT_THROW(decoded<AccountTransactionsSearchResponse>(R"({"transactions": {}, "totalMatches": 0})"),
                 DecodingError);
    EXPECT_THROW(decoded<AccountTransactionsSearchResponse>(R"({"transactions": [], "totalMatches": "3"})"),
                 DecodingError);
}

TEST(AccountTransactionsSearchResponse, EncodesPresentFieldsAndReadsThemBack) {
    auto response = decoded<AccountTransactionsSearchResponse>(
        std::string(R"({"totalMatches": 1, "transactions": [)") + fullHit + "]}");
    // The shared encoder writes whole seconds.
    response.transactions[0].valueDate = at("2024-03-02T10:00:00Z");
    // The hit's equality covers its fields, so comparing the lists is enough to show that nothing
    // was lost on the way.
    const auto again = decoded<AccountTransactionsSearchResponse>(encoded(response));
    EXPECT_EQ(again.transactions, response.transactions);
    EXPECT_EQ(again.totalMatches, 1);
    // A hit made without any values still writes its sanity value, the one field that is not
    // optional.
    AccountTransactionsSearchResponse sparse{.transactions = {AccountTransactionsSearchResult{}},
                                             .totalMatches = 1};
    EXPECT_EQ(encoded(sparse), R"({"transactions":[{"sanityValue":"DATA_COMPLETE"}],"totalMatches":1})");
}

TEST(AccountTransactionsSearchResult, EqualAndHashedOverEveryField) {
    const auto hit = decoded<AccountTransactionsSearchResult>(fullHit);
    auto other = hit;
    EXPECT_EQ(hit, other);
    // Equal hits must hash alike, or the sets below could keep both.
    EXPECT_EQ(std::hash<AccountTransactionsSearchResult>{}(hit),
              std::hash<AccountTransactionsSearchResult>{}(other));
    other.description = "Other";
    EXPECT_NE(hit, other);
    other = hit;
    other.valueDate.reset();
    EXPECT_NE(hit, other);
    other = hit;
    other.amount->currency = "EUR";
    EXPECT_NE(hit, other);
    // At this point `other` is the hit with its currency changed to EUR, so three entries leave
    // two.
    std::unordered_set<AccountTransactionsSearchResult> set{hit, hit, other};
    EXPECT_EQ(set.size(), 2u);
    // The two ranges with a lower bound of 1 fall together, leaving three of four. A lower and an
    // upper bound of the same number must stay apart.
    std::unordered_set<AmountRange> ranges{AmountRange{}, AmountRange{.greaterThan = 1},
                                           AmountRange{.lessThan = 1}, AmountRange{.greaterThan = 1}};
    EXPECT_EQ(ranges.size(), 3u);
    // The same for times: the two ranges without bounds are one, while the same instant as start
    // and as end makes two.
    std::unordered_set<SearchTimeRange> times{
        SearchTimeRange{}, SearchTimeRange{.from = at("2024-01-01T00:00:00Z")},
        SearchTimeRange{.to = at("2024-01-01T00:00:00Z")}, SearchTimeRange{}};
    EXPECT_EQ(times.size(), 3u);
}

TEST(IndexStateResponseBody, ActiveIsRequired) {
    EXPECT_TRUE(decoded<IndexStateResponseBody>(R"({"active": true})").active);
    EXPECT_FALSE(decoded<IndexStateResponseBody>(R"({"active": false})").active);
    // The flag has no default, and neither a text nor the number 1 is taken for true.
    for (const char* text : {"{}", R"({"active": null})", R"({"active": "true"})", R"({"active": 1})"})
        EXPECT_THROW(decoded<IndexStateResponseBody>(text), DecodingError) << text;
}

} // namespace
} // namespace hvk
