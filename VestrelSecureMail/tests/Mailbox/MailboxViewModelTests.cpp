// The mailbox's unread badge: a spinner while the count loads at each appearance, the count after
// it, nothing after a failure; an appearance while a load runs starts no second one.
#include "Mailbox/MailScreensTestSupport.h"
#include "VestrelSecureMail/Mailbox/MailboxViewModel.h"
#include "VestrelSecureMail/Mailbox/UnreadMailsToDo.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/App/ToDoItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace hvk {
namespace {

using namespace mailscreenstest;

// Copies of a PendingCall hold the same two shared pointers, so requests made through a function
// from load() show up in `call`, and an answer given there reaches the model. The session stands
// first: it logs in before the other members exist and logs out after they are gone.
struct Counter {
    LoggedInSession session;
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    PendingCall<Void, CountersResponse> call;
    std::function<AnyPublisher<CountersResponse, Error>()> load() {
        return [call = call] { return call(Void{}); };
    }
};

TEST(MailboxViewModel, ShowsASpinnerWhileLoadingThenTheCountOrNothingAfterAFailure) {
    Counter counter;
    MailboxViewModel model(std::string("inbox"), {counter.load(), counter.scheduler});
    counter.scheduler->advance();
    EXPECT_EQ(model.mailboxType.value(), std::optional<std::string>("inbox"));
    EXPECT_TRUE(counter.call.requests->empty()) << "making the model sends nothing";

    model.appeared();
    // Sends and deliveries run on the test scheduler, so each step is followed by an advance
    // before anything is checked.
    counter.scheduler->advance();
    ASSERT_EQ(counter.call.requests->size(), 1u);
    EXPECT_FALSE(model.numberOfUnreadMails->has_value());
    // The first request is still unanswered here, so this second appearance must leave the number
    // of requests at one.
    model.appeared();
    counter.scheduler->advance();
    EXPECT_EQ(counter.call.requests->size(), 1u) << "the running load delivers";
    counter.call.succeed(CountersResponse{3});
    counter.scheduler->advance();
    EXPECT_EQ(model.numberOfUnreadMails.value(), std::optional<std::int64_t>(3));

    // The first load has finished, so this appearance sends request two. The call answers its
    // latest request, so the failure below reaches this load and not the old one.
    model.appeared();
    counter.scheduler->advance();
    EXPECT_FALSE(model.numberOfUnreadMails->has_value()) << "coming back shows the spinner again";
    counter.call.fail(urlError(URLError::Code::notConnectedToInternet));
    counter.scheduler->advance();
    // A failure gives 0 and not an empty value, because the empty value already means that the
    // spinner shows.
    EXPECT_EQ(model.numberOfUnreadMails.value(), std::optional<std::int64_t>(0));
}

TEST(UnreadMailsToDo, EachQueryLoadsAgainAndPublishesTheLastCountFirst) {
    Counter counter;
    UnreadMailsToDo todo({counter.load(), counter.scheduler, [] { return 1'700'000'000.0; }});
    std::vector<SearchResults> published;
    auto first = todo.toDos().sink([&](const SearchResults& results) { published.push_back(results); });
    counter.scheduler->advance();
    EXPECT_TRUE(published.empty()) << "nothing before the first answer";
    // A count of 0 still publishes, but as an empty result list. This 0 is also the count that the
    // next query starts with.
    counter.call.succeed(CountersResponse{0});
    counter.scheduler->advance();
    ASSERT_EQ(published.size(), 1u);
    EXPECT_TRUE(published[0].empty()) << "no to-do for no unread mail";
    // Without the cancel this sink would stay subscribed and could push into the same vector as
    // the second one.
    first.cancel();

    published.clear();
    auto second = todo.toDos().sink([&](const SearchResults& results) { published.push_back(results); });
    counter.scheduler->advance();
    EXPECT_EQ(counter.call.requests->size(), 2u);
    counter.call.succeed(CountersResponse{3});
    counter.scheduler->advance();
    // Two publications are due: the stored 0 as an empty list, then the fresh 3 as one to-do.
    ASSERT_EQ(published.size(), 2u);
    EXPECT_TRUE(published[0].empty()) << "the count loaded before comes first";
    ASSERT_EQ(published[1].size(), 1u);
    const auto item = ToDoItem::fromSearchResult(published[1][0]);
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->title, L10n::secure_mail_module_todos_unread_mails(3));
    EXPECT_EQ(item->numUpdates, std::optional<std::int64_t>(3));
    EXPECT_EQ(item->action.absoluteString(), "//securemails?mailboxType=inbox");
    EXPECT_EQ(item->rank, ToDoItem::Rank::high);
    EXPECT_FALSE(item->dismissible);

    published.clear();
    auto third = todo.toDos().sink([&](const SearchResults& results) { published.push_back(results); });
    counter.scheduler->advance();
    counter.call.fail(apiError(500));
    counter.scheduler->advance();
    // The single entry is the stored count sent at the start of the query. The failure neither
    // adds an entry nor clears that one.
    EXPECT_EQ(published.size(), 1u) << "a failed load publishes nothing new";
}

} // namespace
} // namespace hvk
