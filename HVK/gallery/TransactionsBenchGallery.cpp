#include "TransactionsBenchGallery.h"

#include "GalleryHelpers.h"

#include "VestrelAccounts/Api/VeslOfflineMocksAccounts.h"
#include "VestrelAccounts/Transactions/TransactionsListView.h"
#include "VestrelAccounts/Transactions/TransactionsListViewModel.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Configuration/ServerConfig.h"
#include "dispatch/MainQueue.h"
#include "foundation/ISO8601DateFormatter.h"
#include "foundation/URL.h"
#include "reactive/Sources.h"
#include "ui/Views.h"

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hvk::gallery {

namespace {

constexpr const char* benchAccountId = "VST-0835-000100479999";

/// `rows` booked transactions, newest first, about three a day from 17 December 2026 back.
std::vector<Transaction> benchTransactions(int rows) {
    static constexpr std::array texts{"Debitkarte Einkauf Chäsi Oberhofen", "Miete Wohnung Seestrasse 118",
                                      "Lohn Berner Oberland Energie AG", "Mobile Zahlung an Luca Meier",
                                      "Café de la Gare, Genève", "Müller & Söhne Eisenwaren",
                                      "Restaurant \"Zum Löwen\", Spiez", "Geburtstagsgeschenk für Mia 🎂"};
    std::vector<Transaction> all;
    all.reserve(static_cast<std::size_t>(rows));
    const Date newest = Date::fromTimeIntervalSince1970(1797465600.0); // 2026-12-17T00:00:00Z
    for (int i = 0; i < rows; ++i) {
        char key[32];
        std::snprintf(key, sizeof key, "100479999-%04d", i + 1);
        Transaction t;
        const bool credit = i % 8 == 2;
        t.amount = Amount(Decimal::fromParts(false, static_cast<Decimal::Coefficient>(350 + (i * 7919) % 240000), -2),
                          "CHF");
        t.description = std::string(texts[static_cast<std::size_t>(i) % texts.size()]) + " " + std::to_string(i + 1);
        t.id = std::string("TX-") + key;
        t.originId = std::string("ORG-") + key;
        Transaction::TransactionPayment payment;
        payment.paymentId = std::string("PAY-") + key;
        payment.transactionArea = TransactionArea::payment;
        t.transactionPayment = payment;
        Transaction::TransactionBooking booking;
        booking.bookingAmount = t.amount;
        booking.bookingDate = newest.addingTimeInterval(-8 * 3600.0 * i);
        booking.bookingId = std::string("BOOK-") + key;
        booking.type = credit ? BookingType::credit : BookingType::debit;
        booking.valueDate = booking.bookingDate;
        t.transactionBooking = booking;
        all.push_back(std::move(t));
    }
    return all;
}

/// The month groups of the transactions, every one with its list.
TransactionGroupsResponse benchGroups(const std::vector<Transaction>& all) {
    TransactionGroupsResponse answer;
    for (const auto& t : all) {
        const std::string month = ISO8601DateFormatter().string(*t.transactionBooking->bookingDate).substr(0, 7);
        if (answer.transactionGroups.empty() || answer.transactionGroups.back().timeGroupId != month) {
            TimeGroupTransaction group;
            group.timeGroupId = month;
            group.timePeriod = TimePeriod::month;
            group.year = std::stoll(month.substr(0, 4));
            group.month = std::stoll(month.substr(5, 2));
            group.numberOfDays = 30;
            group.transactions.emplace();
            answer.transactionGroups.push_back(std::move(group));
        }
        answer.transactionGroups.back().transactions->edit().push_back(t);
    }
    return answer;
}

AccountTransactionsSearchResponse benchIndex(const std::vector<Transaction>& all) {
    AccountTransactionsSearchResponse index;
    for (const auto& t : all) {
        AccountTransactionsSearchResult hit;
        hit.amount = t.amount;
        hit.area = t.transactionPayment->transactionArea;
        hit.bookingDate = t.transactionBooking->bookingDate;
        hit.bookingId = t.transactionBooking->bookingId;
        hit.description = t.description;
        hit.id = t.id;
        hit.originId = t.originId;
        hit.paymentId = t.transactionPayment->paymentId;
        hit.bookingType = t.transactionBooking->type;
        hit.valueDate = t.transactionBooking->valueDate;
        index.transactions.push_back(std::move(hit));
    }
    index.totalMatches = std::ssize(index.transactions);
    return index;
}

/// The offline client with the bench's transactions: all of them in every answer, whatever the
/// paging asks for, so that the list holds every row at once; the search runs over them.
class TransactionsBenchApi final : public VeslOfflineMocksAccounts {
public:
    explicit TransactionsBenchApi(int rows)
        : VeslOfflineMocks(std::shared_ptr<ServerConfig>())
        , VeslOfflineMocksAccounts(std::shared_ptr<ServerConfig>())
        , transactions_(benchTransactions(rows))
        , groups_(benchGroups(transactions_))
        , index_(benchIndex(transactions_)) {}

    AnyPublisher<TransactionGroupsResponse, Error> getTransactions(const TransactionsParameters& parameters) const override {
        if (parameters.status == TransactionsStatus::PENDING)
            return Just(TransactionGroupsResponse{}).setFailureType<Error>();
        return Just(answer()).setFailureType<Error>();
    }
    AnyPublisher<AccountTransactionsSearchResponse, Error>
    searchTransactions(std::string accountId, const AccountTransactionsSearchRequest& request) const override {
        return Just(offlineSearchAnswer(index_, accountId, request)).setFailureType<Error>();
    }
    AnyPublisher<IndexStateResponseBody, Error> getTransactionsSearchIndexState(std::string) const override {
        return Just(IndexStateResponseBody{true}).setFailureType<Error>();
    }

    /// The groups as an answer decoded from the server's bytes holds them: lists of its own, which
    /// no earlier answer (and not this client) shares.
    TransactionGroupsResponse answer() const {
        auto answer = groups_;
        for (auto& group : answer.transactionGroups)
            if (group.transactions)
                group.transactions = group.transactions->items();
        return answer;
    }

    /// The list's model as the screen made it, kept with the client as the page's body is made anew.
    std::weak_ptr<TransactionsListViewModel> shownModel;

    /// A new amount for one transaction, a different one each time (the 37th after the last, so
    /// that the changes spread over the list); the next answer has it.
    void changeOneRow() {
        if (transactions_.empty())
            return;
        const auto index = static_cast<std::size_t>((changes_ * 37) % transactions_.size());
        ++changes_;
        auto& t = transactions_[index];
        t.amount = Amount(Decimal::fromParts(false, static_cast<Decimal::Coefficient>(100 + changes_ % 90000), -2), "CHF");
        t.transactionBooking->bookingAmount = t.amount;
        // Changed where it stands in the groups: the bench times the list's work on an answer,
        // not a server that sorts every row into its month again.
        auto place = index;
        for (auto& group : groups_.transactionGroups) {
            if (place < group.transactions->size()) {
                group.transactions->edit()[place] = t;
                break;
            }
            place -= group.transactions->size();
        }
    }

private:
    std::vector<Transaction> transactions_;
    TransactionGroupsResponse groups_;
    AccountTransactionsSearchResponse index_;
    std::size_t changes_ = 0;
};

/// One client per row count, kept for the run: the list screen opened again finds the same rows.
std::shared_ptr<TransactionsBenchApi> transactionsBenchApi(int rows) {
    static std::map<int, std::shared_ptr<TransactionsBenchApi>> made;
    auto& api = made[rows];
    if (!api)
        api = std::make_shared<TransactionsBenchApi>(rows);
    return api;
}

/// The list screen over `api`'s rows; the model it makes is kept with the client for "Change one row".
AnyView benchListScreen(const std::shared_ptr<TransactionsBenchApi>& api) {
    return AnyView(TransactionsListView([api] {
        auto model = std::make_shared<TransactionsListViewModel>(benchAccountId, TransactionsStatus::PROCESSED,
                                                                 std::nullopt, api, MainQueue::scheduler());
        api->shownModel = model;
        return model;
    }));
}

} // namespace

AnyView transactionsBenchList(int rows) {
    return benchListScreen(transactionsBenchApi(rows));
}

namespace {

AnyView closeLayerButton(State<bool> shown, std::string identifier) {
    return Button("Close", [shown] { shown.set(false); }).accessibilityIdentifier(std::move(identifier));
}

/// The list with what can lie over it: a sheet, an alert and a full-screen cover, each opened
/// from the bar, so that a layer over the long list can be timed and walked.
struct BenchListWithLayers {
    std::shared_ptr<TransactionsBenchApi> api;

    AnyView body(ViewContext& cx) const {
        auto& sheet = cx.state<bool>(false);
        auto& alert = cx.state<bool>(false);
        auto& cover = cx.state<bool>(false);
        auto screen = benchListScreen(api);
        // The changed row reaches the list as a reload's answer does, as its loader's output.
        auto change = Button("Change one row", [api = api] {
                          api->changeOneRow();
                          if (auto model = api->shownModel.lock())
                              model->accountTransactionsProvider->output = std::optional(api->answer());
                      }).accessibilityIdentifier("bench_change_row");
        auto layer = [](std::string title, State<bool> shown, std::string identifier) {
            return Button(std::move(title), [shown] { shown.set(true); }).accessibilityIdentifier(std::move(identifier));
        };
        return screen
            .toolbar({ToolbarItemAt(ToolbarPlacement::trailing,
                                    HStack({change, layer("Sheet", sheet, "bench_show_sheet"),
                                            layer("Alert", alert, "bench_show_alert"),
                                            layer("Cover", cover, "bench_show_cover")}))})
            .sheet(sheet.binding(),
                   [sheet] {
                       return AnyView(VStack({.spacing = 16}, {Text("A sheet over the list").font(Font::title2),
                                                               closeLayerButton(sheet, "bench_close_sheet"), Spacer()})
                                          .padding(24)
                                          .accessibilityIdentifier("bench_sheet"));
                   })
            .alert("An alert over the list", alert.binding())
            .fullScreenCover(cover.binding(), [cover] {
                return AnyView(VStack({.spacing = 16}, {Text("A cover over the list").font(Font::title2),
                                                        closeLayerButton(cover, "bench_close_cover"), Spacer()})
                                   .padding(Edges::all, 60)
                                   .accessibilityIdentifier("bench_cover"));
            });
    }
};

} // namespace

AnyView TransactionsBenchGalleryPage::body(ViewContext&) const {
    const auto api = transactionsBenchApi(rows);
    auto list = [api] { return AnyView(BenchListWithLayers{api}); };
    return NavigationStack(
        List({Section("Transactions list",
                      {NavigationLink(Text(benchRowsTitle(rows, "transaction", "transactions"))
                                          .accessibilityIdentifier("open_bench_transactions"),
                                      list)})})
            .navigationTitle("Transactions bench")
            // The list loads for a logged-in user; the login screens are not part of this page.
            .onAppear([] {
                auto& core = AppCore::shared();
                if (!core.isLoggedIn())
                    core.authenticationState = AuthState::loggedIn{true};
            }));
}

std::optional<TransactionsBenchGalleryPage> transactionsBenchPage(const URL& url) {
    if (url.path() != "/transactions-bench")
        return std::nullopt;
    const auto rows =
        benchRowCount(url, TransactionsBenchGalleryPage::defaultRows, TransactionsBenchGalleryPage::maxRows);
    if (!rows)
        return std::nullopt;
    return TransactionsBenchGalleryPage{.rows = *rows};
}

} // namespace hvk::gallery
