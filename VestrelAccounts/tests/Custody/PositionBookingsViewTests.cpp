// A position's bookings: grouped by year, newest first, answer order inside a year; the empty and
// failed pictures; one load per screen unless it failed; no request without the custody account;
// and a booking's details with its hidden rows.
#include "Custody/PositionTestSupport.h"
#include "VestrelAccounts/Custody/PositionBookingsView.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

namespace hvk::accountstest {
namespace {

// Takes the elements of the list as JSON, separated by commas and without the brackets.
PositionBookingsResponse bookings(const std::string& list) {
    return JSONDecoder::shared().decode<PositionBookingsResponse>(R"({"bookings": [)" + list + "]}");
}

// Other tests pick bookings by index: 1 is the dividend, 2 the one without a date and 4 the
// interest. Reordering the list breaks them. The price comes in two shapes, an amount with a
// currency or, for the PERCENT booking, a bare number.
const std::string mixedYears = R"(
    {"id": "b23a", "calculationType": "QUANTITY", "bookingDate": "2023-03-01", "description": "Kauf", "stock": 10,
     "price": {"value": 90, "currency": "CHF"}},
    {"id": "b24a", "calculationType": "AMOUNT", "bookingDate": "2024-05-06", "description": "Dividende",
     "profit": {"value": 21.5, "currency": "CHF"}, "price": {"value": 2.15, "currency": "CHF"}},
    {"id": "nodate", "calculationType": "QUANTITY", "price": {"value": 0, "currency": "CHF"}},
    {"id": "b23b", "calculationType": "QUANTITY", "bookingDate": "2023-11-20", "description": "Nachkauf",
     "stock": 5, "price": {"value": 95, "currency": "CHF"}},
    {"id": "b24b", "calculationType": "PERCENT", "bookingDate": "2024-09-15", "description": "Zins",
     "price": 101.5})";

TEST(PositionBookingsViewTest, GroupsByYearNewestFirstKeepingTheAnswersOrder) {
    // The groups hold pointers to bookings, so the answer is kept in a variable that outlives
    // them.
    const auto answer = bookings(mixedYears);
    const auto groups = PositionBookingsView::groups(answer.bookings);
    ASSERT_EQ(groups.size(), 3u);
    std::vector<std::string> keys, ids;
    for (const auto& group : groups) {
        keys.push_back(group.yearKey);
        for (const auto* booking : group.bookings)
            ids.push_back(booking->id);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"2024", "2023", ""}));
    // Only the years are sorted. Within 2024 the booking of May stays before the one of September,
    // as in the answer, and the undated booking comes after all years.
    EXPECT_EQ(ids, (std::vector<std::string>{"b24a", "b24b", "b23a", "b23b", "nodate"}));
}

// Shows the bookings screen with a provider whose requests are recorded and whose answer the test
// sends by hand. The closures capture this object and its members, so it has to stay in place
// while the view lives. The host is declared last and is thus destroyed first, before the subject
// and the scheduler it works with.
struct ShownBookings {
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::vector<std::pair<std::string, std::string>> requests;
    PassthroughSubject<PositionBookingsResponse, Error> answer;
    std::unique_ptr<TestHost> host;

    explicit ShownBookings(std::optional<Account> custody = custodyAccount(), bool percent = false) {
        processApi();
        fixtures::useDesignFonts();
        // The login state belongs to the shared core and not to this object, so it is set before
        // the view is built and reset in the destructor, or it would leak into later tests.
        AppCore::shared().authenticationState = AuthState::loggedIn{true};
        auto view =
            PositionBookingsView{.custodyAccount = std::move(custody),
                                 .positionId = "POS-1",
                                 .positionName = "Alpenglanz Holding N",
                                 .percentageType = percent,
                                 .makeProvider = [this] {
                                     // Every request gets the same subject. It passes a value on
                                     // to those subscribed at that moment, so an answer may be
                                     // sent only after the load has started; the settle() at the
                                     // end of the constructor sees to that.
                                     return PositionBookingsView::makeBookingsProvider(
                                         [this](const std::string& custodyId, const std::string& positionId) {
                                             requests.emplace_back(custodyId, positionId);
                                             return AnyPublisher<PositionBookingsResponse, Error>(answer);
                                         },
                                         scheduler);
                                 }};
        host = std::make_unique<TestHost>(
            AnyView(NavigationStack(AnyView(view))).environmentObject(std::make_shared<NavigationModel>()));
        settle();
    }
    ~ShownBookings() { AppCore::shared().authenticationState = AuthState::notAuthenticated{}; }
    void settle() {
        // Scheduler and view take turns because work finished by one can queue work for the other.
        // A chain that needs more than three turns would not be done when this returns.
        for (int i = 0; i < 3; ++i) {
            scheduler->advance();
            host->runUntilIdle();
        }
    }
    void respond(const std::string& list) {
        // The value has to go before the completion, after which a subject delivers nothing more.
        answer.send(bookings(list));
        answer.send(Completion<Error>::finished());
        settle();
    }
};

TEST(PositionBookingsViewTest, TheListShowsItsYearsAndLoadsOnceWhileItExists) {
    ShownBookings shown;
    ASSERT_EQ(shown.requests, (std::vector<std::pair<std::string, std::string>>{{"C-1", "POS-1"}}));
    EXPECT_FALSE(shown.host->exists(byIdentifier("position_bookings_not_found"))) << "nothing while loading";
    shown.respond(mixedYears);
    EXPECT_TRUE(shown.host->exists(byIdentifier("position_bookings_year_2024")));
    EXPECT_TRUE(shown.host->exists(byIdentifier("position_bookings_year_2023")));
    EXPECT_TRUE(shown.host->exists(byText(L10n::accounts_position_bookings_navbar_title())));

    // Opening the details and going back makes the list appear again, which is the moment a second
    // load could start.
    shown.host->find(byIdentifier("position_booking_b24a")).tap();
    shown.settle();
    ASSERT_TRUE(shown.host->exists(byIdentifier("position_booking_details")));
    shown.host->goBack();
    shown.settle();
    EXPECT_EQ(shown.requests.size(), 1u) << "coming back after a load asks nothing";
}

TEST(PositionBookingsViewTest, NoBookingsShowTheNotFoundTextAndAnHttpFailureItsBanner) {
    ShownBookings empty;
    empty.respond("");
    EXPECT_TRUE(empty.host->exists(byIdentifier("position_bookings_not_found")));

    ShownBookings failed;
    // Fails without sending a value first. This screen has its own scheduler, subject and host, so
    // the empty one above, still alive, doesn't influence it.
    failed.answer.send(Completion<Error>::failure(Error(APIError::timeout())));
    failed.settle();
    EXPECT_TRUE(failed.host->exists(byIdentifier("position_bookings_error")));
    EXPECT_FALSE(failed.host->exists(byIdentifier("position_bookings_not_found")));
}

TEST(PositionBookingsViewTest, WithoutACustodyAccountNothingIsAskedAndTheErrorShows) {
    // No answer is sent here: the error has to appear on its own, without a request that could
    // fail.
    ShownBookings shown(std::nullopt);
    EXPECT_TRUE(shown.requests.empty()) << "no request with an empty custody account id";
    EXPECT_TRUE(shown.host->exists(byIdentifier("position_bookings_error")));
}

TEST(PositionBookingDetailsViewTest, RowsFollowWhatTheBookingHas) {
    fixtures::useDesignFonts();
    const auto answer = bookings(mixedYears);
    // The percent flag and the account name are handed to the view separately from the booking, so
    // a test can combine one booking with different settings.
    auto show = [](const Booking& booking, bool percent, std::string accountName) {
        return std::make_unique<TestHost>(AnyView(NavigationStack(AnyView(PositionBookingDetailsView{
                                                      booking, std::move(accountName), "Bond", percent})))
                                              .environmentObject(std::make_shared<NavigationModel>()));
    };
    // Has a profit but no stock, which gives a yield row and no change row.
    auto dividend = show(answer.bookings[1], false, "Vermögensaufbau");
    EXPECT_TRUE(dividend->exists(byIdentifier("booking_yield")));
    EXPECT_FALSE(dividend->exists(byIdentifier("booking_change"))) << "no change of stock: no change row";
    EXPECT_NE(dividend->find(byIdentifier("booking_price")).text().find("2.15"), std::string::npos);

    auto undated = show(answer.bookings[2], false, "");
    EXPECT_FALSE(undated->exists(byIdentifier("booking_date")));
    EXPECT_FALSE(undated->exists(byIdentifier("booking_text")));
    EXPECT_FALSE(undated->exists(byIdentifier("booking_account"))) << "a custody account without category";
    EXPECT_FALSE(undated->exists(byIdentifier("booking_yield")));

    // Shows the same booking twice with only the flag changed. Its own calculation type is PERCENT
    // both times, so the unit follows the flag and not the booking. Without the flag, 101.5 is
    // written with two places as 101.50.
    auto percent = show(answer.bookings[4], true, "Depot");
    EXPECT_NE(percent->find(byIdentifier("booking_price")).text().find("%"), std::string::npos);
    auto percentAsAmount = show(answer.bookings[4], false, "Depot");
    EXPECT_NE(percentAsAmount->find(byIdentifier("booking_price")).text().find("101.50"), std::string::npos);
    EXPECT_EQ(percentAsAmount->find(byIdentifier("booking_price")).text().find("%"), std::string::npos)
        << "a percent price without the percent flag has no unit";
}

} // namespace
} // namespace hvk::accountstest
