/*
 * Builds a page of links, each opening the transactions list over a client that makes up its
 * answers. A link carries an account id and a status; stateLink creates the client when the link
 * opens and hands all three to a TransactionsListViewModel, whose questions come back to
 * TransactionsGalleryApi. There the account id picks the behaviour: empty, failing at first,
 * search index not ready at first, or the plain answer. Lists and searches draw on one table of
 * 108 bookings, built once by galleryBookings, while the two ask counters belong to one client and
 * start at zero with each opening.
 */
#include "TransactionsListGallery.h"

#include "VestrelAccounts/Api/VeslApiAccountsProtocol.h"
#include "VestrelAccounts/Credits/CreditModels.h"
#include "VestrelAccounts/Custody/CustodyModels.h"
#include "VestrelAccounts/FinancialOverview/MultiBankingAccounts.h"
#include "VestrelAccounts/Models/Account.h"
#include "VestrelAccounts/Models/AccountCategory.h"
#include "VestrelAccounts/Models/AccountConditions.h"
#include "VestrelAccounts/Models/AccountsResponse.h"
#include "VestrelAccounts/Models/CombinedAssets.h"
#include "VestrelAccounts/Models/CustodyPerformance.h"
#include "VestrelAccounts/Models/PositionBooking.h"
#include "VestrelAccounts/Models/ScheduledBooking.h"
#include "VestrelAccounts/Transactions/TransactionGroups.h"
#include "VestrelAccounts/Transactions/TransactionSearch.h"
#include "VestrelAccounts/Transactions/TransactionsListView.h"
#include "VestrelAccounts/Transactions/TransactionsListViewModel.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Models/ContovistaAccountsResponse.h"
#include "VestrelCore/Models/Portfolio.h"
#include "VestrelCore/Models/RetirementLimitsResponse.h"
#include "dispatch/MainQueue.h"
#include "foundation/ISO8601DateFormatter.h"
#include "net/URLError.h"
#include "reactive/Reactive.h"
#include "ui/Views.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace hvk::gallery {

namespace {

using namespace std::chrono_literals;

// The ids are the switch between the states: TransactionsGalleryApi compares the account id of a
// question with them. This first one is compared nowhere, so it takes the plain path with all
// bookings, as any unknown id would. The ids must stay different from each other.
constexpr const char* manyPagesAccount = "CH93-gallery-many-pages-0001";
constexpr const char* indexingAccount = "CH93-gallery-indexing-00002";
constexpr const char* offlineAccount = "CH93-gallery-offline-000003";
constexpr const char* emptyAccount = "CH93-gallery-empty-00000004";

/// What a month's bookings are called; the amounts and days follow from the place.
constexpr std::array<const char*, 9> bookingTexts{
    "Rent Seefeldstrasse 12",  "Salary Alpen Analytics AG", "Migros Zürich HB",
    "Coop Pronto Bern",        "SBB CFF FFS ticket",        "Swisscom mobile subscription",
    "Café Sprüngli \"Paradeplatz\"", "Health insurance premium",  "Transfer to savings 50% plan",
};

// Keeps the month beside the transaction, so that getTransactions can match a booking to its group
// by comparing text, without taking the date apart again.
struct GalleryBooking {
    Transaction transaction;
    std::string month; // "yyyy-MM"
};

// Counts back from December 2026 and borrows a year whenever the month falls below 1: 0 gives
// "2026-12", 11 gives "2026-01", and 12 starts at month 0, which becomes "2025-12". The same text
// serves as group id, as part of the booking id and as the start of the date, so its form must not
// change in one place alone.
std::string monthId(int monthsBack) {
    int year = 2026;
    int month = 12 - monthsBack;
    while (month < 1) {
        month += 12;
        --year;
    }
    // Seven characters and the closing zero fill the buffer exactly.
    char text[8];
    std::snprintf(text, sizeof text, "%04d-%02d", year, month);
    return text;
}

/// Twelve months back from December 2026, nine bookings each, newest first.
const std::vector<GalleryBooking>& galleryBookings() {
    // Built on the first call and then shared by all clients for the rest of the run. The order of
    // the loops is the order of the answers: later months first, and within a month the days fall
    // from 27 to 3. Neither lists nor searches sort again, so a booking added out of order would
    // show up out of order.
    static const std::vector<GalleryBooking> bookings = [] {
        std::vector<GalleryBooking> made;
        const Decimal balance(16850);
        for (int back = 0; back < 12; ++back) {
            for (int i = 0; i < static_cast<int>(bookingTexts.size()); ++i) {
                // Place 1 in bookingTexts is the salary, the one credit of a month. Moving the
                // texts around without changing this index would turn another text into the
                // credit.
                const bool credit = i == 1;
                Transaction transaction;
                transaction.description = std::string(bookingTexts[i]);
                // Debits get smaller with the place: the rent is 1850.35, place 2 is 1450.35 and
                // place 8 is 250.35. They are stored as positive numbers, and only the booking
                // type tells them from the credit of 7450.
                const Decimal value = credit ? Decimal(7450) : Decimal(1850 - 200 * i) + Decimal::parse("0.35").value();
                transaction.amount = Amount(value, "CHF");
                Transaction::TransactionBooking booking;
                // Month and place together make the id unique, for example "G-2026-12-0". The
                // payment id below is derived from it, and the search uses it as the id of a hit.
                booking.bookingId = "G-" + monthId(back) + "-" + std::to_string(i);
                booking.type = credit ? BookingType::credit : BookingType::debit;
                char day[32];
                // The day is 27 less 3 for each place, with a zero put in front below 10: place 0
                // gives "2026-12-27T09:00:00Z", place 6 gives "2026-12-09T09:00:00Z". Place 8
                // lands on day 3, and a tenth text would give day 0, which is no date.
                std::snprintf(day, sizeof day, "%sT09:00:00Z", (monthId(back) + "-" + (27 - 3 * i < 10 ? "0" : "") +
                                                                std::to_string(27 - 3 * i))
                                                                   .c_str());
                booking.bookingDate = ISO8601DateFormatter().date(day);
                booking.valueDate = booking.bookingDate;
                // The balance dips below zero once, before the salary.
                const Decimal running = balance + Decimal(450 * i) - Decimal(700 * back);
                // The exception is place 2 of November 2026, the 21st, three days before that
                // month's salary on the 24th. The other balances come from the formula, which
                // stays positive: its lowest value is 16850 - 7700 = 9150, for the rent of
                // January.
                booking.balance = Amount(back == 1 && i == 2 ? Decimal::parse("-120.40").value() : running, "CHF");
                transaction.transactionBooking = booking;
                Transaction::TransactionPayment payment;
                payment.paymentId = "PAY-" + *booking.bookingId;
                payment.transactionArea = TransactionArea::payment;
                transaction.transactionPayment = payment;
                made.push_back({transaction, monthId(back)});
            }
        }
        return made;
    }();
    return bookings;
}

// Used on both the search term and the description, so the match ignores case. It works byte by
// byte, and std::tolower must get an unsigned value, since a negative char would be undefined
// behaviour. Under the "C" locale only ASCII letters change, so an umlaut matches only in the case
// it was written in.
std::string transactionsGalleryLowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Just cannot fail, so its failure type has to be set to Error before it fits the protocol's
// return type. The value is made when the question is asked, and only its delivery waits, on the
// main queue. The waits differ by question, so answers can arrive in another order than they were
// asked for.
template <class T> AnyPublisher<T, Error> answerLater(T value, Scheduler::Duration wait) {
    return Just(std::move(value)).template setFailureType<Error>().delay(wait, MainQueue::scheduler());
}

/// Answers like a server after a short wait. Every month comes, the first `groupsWithDetails`
/// with their bookings (at most `limit` in all, a cut month saying it has more).
class TransactionsGalleryApi final : public VeslApiAccountsProtocol {
public:
    std::shared_ptr<ServerConfig> serverConfig() const override { return nullptr; }

    AnyPublisher<TransactionGroupsResponse, Error> getTransactions(const TransactionsParameters& parameters) const override {
        // The account is checked first, so that only questions for the offline account move the
        // counter. The second ask falls through to the plain path and gets the full list, which is
        // what makes a retry succeed.
        if (parameters.accountId == offlineAccount && firstOfflineAsk()) {
            return Fail<TransactionGroupsResponse>(Error(URLError{URLError::Code::notConnectedToInternet, ""}))
                .delay(600ms, MainQueue::scheduler());
        }
        TransactionGroupsResponse response;
        // The empty account gets no month groups at all, for booked and pending alike, instead of
        // twelve groups without bookings.
        if (parameters.accountId == emptyAccount)
            return answerLater(response, 500ms);
        const bool pending = parameters.status == TransactionsStatus::PENDING;
        const int months = pending ? 1 : 12;
        // One allowance for the whole answer, not for each month. With a limit of 20 and three
        // detailed months, the first two take nine each and the third gets two and is marked as
        // having more.
        std::int64_t left = parameters.limit;
        for (int back = 0; back < months; ++back) {
            TimeGroupTransaction group;
            group.timeGroupId = monthId(back);
            group.numberOfDays = 30;
            response.transactionGroups.push_back(group);
            // Such a month still appears with its id, but its transactions stay unset. That
            // differs from a detailed month, whose list is set even when the limit leaves it
            // empty.
            if (back >= parameters.groupsWithDetails)
                continue; // a month without details
            auto& detailed = response.transactionGroups.back();
            auto& shown = detailed.transactions.emplace().edit();
            for (const auto& booking : galleryBookings()) {
                // Pending answers stop at three bookings. This test stands before the one for the
                // limit, so the six bookings left out never mark the month as having more, even
                // with a limit of exactly 3.
                if (booking.month != detailed.timeGroupId || (pending && shown.size() == 3))
                    continue;
                // Reached only when another booking of this month is waiting, so a month that uses
                // up the allowance with its last booking is not marked. With a limit of 18 and two
                // detailed months both are complete; a third detailed month would come empty but
                // marked.
                if (left == 0) {
                    detailed.hasMore = true;
                    break;
                }
                shown.push_back(booking.transaction);
                --left;
            }
        }
        return answerLater(response, 700ms);
    }

    AnyPublisher<AccountTransactionsSearchResponse, Error>
    searchTransactions(std::string accountId, const AccountTransactionsSearchRequest& request) const override {
        AccountTransactionsSearchResponse response;
        if (accountId == emptyAccount)
            return answerLater(response, 600ms);
        // A missing term becomes empty text, and empty text matches every booking, so a search by
        // type or amount alone works too.
        const auto term = transactionsGalleryLowered(request.searchTerm.value_or(""));
        std::vector<AccountTransactionsSearchResult> hits;
        for (const auto& booking : galleryBookings()) {
            const auto& transaction = booking.transaction;
            // The booking, description, amount and payment are read here without a check. That
            // holds because galleryBookings fills all of them for every entry; an entry without
            // one would need a check first.
            const auto& details = *transaction.transactionBooking;
            if (!term.empty() &&
                transactionsGalleryLowered(*transaction.description).find(term) == std::string::npos)
                continue;
            if (request.bookingType == BookingTypeFilter::credit && details.type != BookingType::credit)
                continue;
            if (request.bookingType == BookingTypeFilter::debit && details.type != BookingType::debit)
                continue;
            if (request.amountRange) {
                // Both bounds are inclusive: a lower bound of 7450 still finds the salary. Because
                // debits are stored as positive numbers, a range compares sizes and finds credits
                // and debits alike unless the type filter narrows it.
                const auto& value = transaction.amount->value;
                if (request.amountRange->greaterThan && value < Decimal(*request.amountRange->greaterThan))
                    continue;
                if (request.amountRange->lessThan && Decimal(*request.amountRange->lessThan) < value)
                    continue;
            }
            AccountTransactionsSearchResult hit;
            hit.amount = transaction.amount;
            hit.area = TransactionArea::payment;
            hit.bookingDate = details.bookingDate;
            hit.bookingId = details.bookingId;
            hit.description = transaction.description;
            hit.id = details.bookingId;
            hit.paymentId = transaction.transactionPayment->paymentId;
            hit.bookingType = details.type;
            hit.valueDate = details.valueDate;
            hits.push_back(hit);
        }
        // Counted before the page is cut out, so the caller learns the full number of matches and
        // can tell whether to ask for more.
        response.totalMatches = static_cast<std::int64_t>(hits.size());
        // Both ends are clamped to the hits, so the iterators below stay in range. With 108 hits,
        // offset 100 and limit 20 give the last eight; an offset past the end gives an empty page,
        // and negative values count as 0.
        const auto from = std::min<std::size_t>(static_cast<std::size_t>(std::max<std::int64_t>(request.offset, 0)), hits.size());
        const auto to = std::min(hits.size(), from + static_cast<std::size_t>(std::max<std::int64_t>(request.limit, 0)));
        response.transactions.assign(hits.begin() + static_cast<std::ptrdiff_t>(from),
                                     hits.begin() + static_cast<std::ptrdiff_t>(to));
        // A longer wait than the typing pause, so that a newer text overtakes an older search.
        return answerLater(response, 900ms);
    }

    AnyPublisher<IndexStateResponseBody, Error> getTransactionsSearchIndexState(std::string accountId) const override {
        IndexStateResponseBody state;
        // All accounts but the indexing one have a ready index from the first question on.
        state.active = true;
        if (accountId == indexingAccount)
            // Not ready on the first question; ready from the next one, 10 seconds later.
            state.active = indexAsks_++ > 0;
        return answerLater(state, 300ms);
    }
    AnyPublisher<Void, Error> rebuildTransactionsSearchIndex(std::string) const override {
        return answerLater(Void{}, 200ms);
    }

    AnyPublisher<AccountsResponse, Error> getAccounts(bool) const override { return unused<AccountsResponse>(); }
    AnyPublisher<Account, Error> getAccount(std::string) const override { return unused<Account>(); }
    AnyPublisher<ContovistaAccountsResponse, Error> getContovistaAccounts() const override {
        return unused<ContovistaAccountsResponse>();
    }
    AnyPublisher<CustodyAccountDetailsResponse, Error> getCustodyAccountDetails(std::string, Stock) const override {
        return unused<CustodyAccountDetailsResponse>();
    }
    AnyPublisher<AccountPositionsResponse, Error> getCustodyAccountPositions(std::string, Stock) const override {
        return unused<AccountPositionsResponse>();
    }
    AnyPublisher<PositionBookingsResponse, Error> getPositionBookings(std::string, std::string) const override {
        return unused<PositionBookingsResponse>();
    }
    AnyPublisher<CustodyAccountPerformanceResponse, Error>
    getCustodyAccountPerformance(const AccountPerformanceRequestParameters&) const override {
        return unused<CustodyAccountPerformanceResponse>();
    }
    AnyPublisher<PerformanceResponse, Error> getPositionPerformance(const PositionPerformanceRequestParameters&) const override {
        return unused<PerformanceResponse>();
    }
    AnyPublisher<RetirementLimitsResponse, Error> getRetirementLimits(std::string) const override {
        return unused<RetirementLimitsResponse>();
    }
    AnyPublisher<PositionsCount, Error> getPositionsCount(std::string, std::string, std::string) const override {
        return unused<PositionsCount>();
    }
    AnyPublisher<AssetTrendsResponse, Error> getCustodyAccountAssetTrends(std::string,
                                                                          AssetTrendsRequest::Duration) const override {
        return unused<AssetTrendsResponse>();
    }
    AnyPublisher<AssetTrendsResponse, Error>
    getPositionAssetTrends(const PositionAssetTrendsRequestParameters&) const override {
        return unused<AssetTrendsResponse>();
    }
    AnyPublisher<ScheduledBookingsResponse, Error> getScheduledBookings(std::string) const override {
        return unused<ScheduledBookingsResponse>();
    }
    AnyPublisher<AccountCategoriesResponse, Error> getAccountCategories() const override {
        return unused<AccountCategoriesResponse>();
    }
    AnyPublisher<Account, Error> updateAccountCategory(std::string, std::optional<std::string>) const override {
        return unused<Account>();
    }
    AnyPublisher<AccountConditionsResponse, Error> getAccountConditions(std::string) const override {
        return unused<AccountConditionsResponse>();
    }
    AnyPublisher<CurrencyEligibleAccountsResponse, Error> getCurrencyEligibleAccounts(std::string) const override {
        return unused<CurrencyEligibleAccountsResponse>();
    }
    AnyPublisher<MultiBankingAccountsResponse, Error> getMultiBankingAccounts() const override {
        return unused<MultiBankingAccountsResponse>();
    }
    AnyPublisher<SingleCreditsResponse, Error> getSingleCredits(std::string) const override {
        return unused<SingleCreditsResponse>();
    }
    AnyPublisher<CreditPositionDetailResponse, Error>
    getCreditPositionDetail(const CreditPositionDetailParameters&) const override {
        return unused<CreditPositionDetailResponse>();
    }
    AnyPublisher<CreditAmortisationConditionsResponse, Error>
    getCreditAmortisationConditions(const CreditAmortisationConditionsParameters&) const override {
        return unused<CreditAmortisationConditionsResponse>();
    }
    AnyPublisher<CombinedAssetsResponse, Error> getCombinedAssets(std::vector<URLQueryItem>, bool) const override {
        return unused<CombinedAssetsResponse>();
    }
    AnyPublisher<MortgagePositionsWithTranchesResponse, Error>
    getMortgagePositionsWithTranches(std::string, std::string) const override {
        return unused<MortgagePositionsWithTranchesResponse>();
    }

private:
    // The protocol demands these methods, but the gallery answers them with a failure that carries
    // a status and a title. A call that lands here shows up as an error at once, without the wait
    // of the other answers, instead of passing for empty data.
    template <class T> static AnyPublisher<T, Error> unused() {
        APIError error;
        error.status = 501;
        error.title = "Not offered by the transactions gallery";
        return Fail<T>(Error(error));
    }
    /// The first ask of each opening of the offline state fails.
    bool firstOfflineAsk() const { return offlineAsks_++ == 0; }

    // Mutable because the protocol's methods are const while these two states depend on how often
    // they were asked. They are plain integers without a lock, so the questions must come from one
    // thread at a time.
    mutable int indexAsks_ = 0;
    mutable int offlineAsks_ = 0;
};

AnyView stateLink(std::string title, std::string identifier, std::string accountId, TransactionsStatus status) {
    return NavigationLink(Text(std::move(title)), [accountId, status] {
               // Each opening gets a client of its own, so a state starts over.
               auto api = std::make_shared<TransactionsGalleryApi>();
               // The factory captures the client instead of making it, so every model it makes for
               // this opening asks the same client and continues its counts. A client made outside
               // the link's closure would be shared by all openings, and the offline state would
               // fail only once.
               return AnyView(TransactionsListView([accountId, status, api] {
                   return std::make_shared<TransactionsListViewModel>(accountId, status, std::nullopt, api,
                                                                      MainQueue::scheduler());
               }));
           })
        .accessibilityIdentifier(std::move(identifier));
}

} // namespace

AnyView TransactionsListGalleryPage::body(ViewContext& cx) const {
    // Held in the view's state and put into the environment below, so that the views inside the
    // stack find the same navigation model.
    auto& navigation = cx.state<std::shared_ptr<NavigationModel>>(std::make_shared<NavigationModel>());
    return NavigationStack(
               List({Section("Booked transactions",
                             {
                                 stateLink("Twelve months in pages", "transactions_gallery_many", manyPagesAccount,
                                           TransactionsStatus::PROCESSED),
                                 stateLink("Search index not ready, then ready", "transactions_gallery_indexing",
                                           indexingAccount, TransactionsStatus::PROCESSED),
                                 stateLink("No connection on the first load", "transactions_gallery_offline",
                                           offlineAccount, TransactionsStatus::PROCESSED),
                                 stateLink("No transactions", "transactions_gallery_empty", emptyAccount,
                                           TransactionsStatus::PROCESSED),
                             }),
                     Section("Pending transactions",
                             {
                                 stateLink("Three pending bookings", "transactions_gallery_pending", manyPagesAccount,
                                           TransactionsStatus::PENDING),
                                 stateLink("No pending bookings", "transactions_gallery_pending_empty", emptyAccount,
                                           TransactionsStatus::PENDING),
                             })})
                   .navigationTitle("Transactions list")
                   .accessibilityIdentifier("transactions_list_gallery"))
        // The list loads for a logged-in user; the login screens are not part of this page.
        .onAppear([] {
            // This changes the app-wide core, not a copy for the page, and nothing here sets it
            // back on leaving. A login that already exists is left as it is.
            auto& core = AppCore::shared();
            if (!core.isLoggedIn())
                core.authenticationState = AuthState::loggedIn{true};
        })
        .environmentObject(AppCore::shared().shared_from_this())
        .environmentObject(navigation.get());
}

} // namespace hvk::gallery
