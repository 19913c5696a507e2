// One mailbox list: it loads its box when made; a failed load is never an empty mailbox (a
// missing connection is left to the offline page, every other failure shows the general error);
// select-all compares counts; archiving several removes exactly them, or keeps them selected.
#include "Mailbox/MailScreensTestSupport.h"
#include "VestrelSecureMail/List/MailListViewModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace mailscreenstest;
using ListBanner = MailListViewModel::BannerType;

// Tests the list model without a view, using a mailbox call and an archive call that stay open
// until the test answers them. Making the model starts the load and the constructor settles, so a
// test begins with one request already on its way; a test calls answer or fails the call to finish
// that load. Edit mode, selection and banner are then read, and partly set, directly on the model.
// Archived mails leave the list held in memory, which the tests confirm by counting the load
// requests.
struct ShownList {
    LoggedInSession session;
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    PendingCall<MailboxType, MailboxResponse> mails;
    PendingCall<std::vector<std::string>, Void> archive;
    std::shared_ptr<MailListViewModel> model;

    explicit ShownList(MailboxType type = MailboxType::inbox) {
        model = std::make_shared<MailListViewModel>(type, MailListViewModel::Services{mails, archive, scheduler});
        settle();
    }
    void settle() { scheduler->advance(); }
    void answer(std::vector<MailboxItem> items) {
        mails.succeed(MailboxResponse{std::move(items)});
        settle();
    }
    // Keeps the order of the list, so comparisons with it check the order of the mails as well as
    // which ones are there.
    std::vector<std::string> shownIds() const {
        std::vector<std::string> ids;
        for (const auto& item : model->mailboxItems.value())
            ids.push_back(item.mailId);
        return ids;
    }
};

TEST(MailListViewModel, LoadsItsBoxWhenMadeAndOnReload) {
    for (auto type : {MailboxType::inbox, MailboxType::out, MailboxType::archive}) {
        ShownList list(type);
        ASSERT_EQ(*list.mails.requests, std::vector<MailboxType>{type});
        EXPECT_TRUE(list.model->isLoading.value());
        list.answer({mail("M-1"), mail("M-2")});
        EXPECT_EQ(list.shownIds(), (std::vector<std::string>{"M-1", "M-2"}));
        EXPECT_FALSE(list.model->isLoading.value());
        list.model->reload();
        list.settle();
        // One request from making the model and one from reload.
        EXPECT_EQ(list.mails.requests->size(), 2u);
    }
}

TEST(MailListViewModel, AFailedLoadIsNeverShownAsAnEmptyMailbox) {
    struct Case {
        const char* what;
        Error error;
        ListBanner banner;
    };
    // Only the missing connection has a banner of its own. A timeout is also a transport error,
    // yet it is shown like a server or client error.
    for (const auto& c : std::vector<Case>{
             {"no connection: the offline page", urlError(URLError::Code::notConnectedToInternet), ListBanner::offlineError},
             {"another transport error", urlError(URLError::Code::timedOut), ListBanner::generalError},
             {"a server error", apiError(500), ListBanner::generalError},
             {"a client error", apiError(403), ListBanner::generalError},
         }) {
        ShownList list;
        list.mails.fail(c.error);
        list.settle();
        EXPECT_EQ(list.model->bannerType.value(), c.banner) << c.what;
        EXPECT_TRUE(list.model->hasLoadingError()) << c.what << ": the empty state stays hidden";
    }
    ShownList list;
    list.mails.fail(apiError(500));
    list.settle();
    // The same list that just failed now gets an empty answer. The error must go although there
    // are still no mails, because only then may the empty state show.
    list.model->reload();
    list.settle();
    list.answer({});
    EXPECT_FALSE(list.model->bannerType->has_value()) << "a later successful load clears the error";
    EXPECT_FALSE(list.model->hasLoadingError());
}

TEST(MailListViewModel, OnlyTheReceivedMailsWithMailsCanBeEdited) {
    ShownList inbox;
    // The load is still open, so even the received mails cannot be edited until there is at least
    // one mail.
    EXPECT_FALSE(inbox.model->canEdit());
    inbox.answer({mail("M-1")});
    EXPECT_TRUE(inbox.model->canEdit());
    for (auto type : {MailboxType::out, MailboxType::archive}) {
        ShownList other(type);
        other.answer({mail("M-1")});
        EXPECT_FALSE(other.model->canEdit());
    }
}

TEST(MailListViewModel, SelectAllComparesTheCountsOfSelectedAndArchivableMails) {
    ShownList list;
    // "N" has only the reply action, so it is shown but does not count as archivable: four mails
    // in the list, three to select.
    list.answer({mail("A"), mail("B"), mail("C"), mail("N", MailStatus::read, {MailboxItem::Action::reply})});
    EXPECT_EQ(list.model->archivableMailIds(), (std::set<std::string>{"A", "B", "C"}));
    list.model->selection = std::set<std::string>{"A", "B"};
    // Two of three are selected, so the next toggle selects the rest. After it the counts are
    // equal, 3 of 3, and the toggle after that clears the selection.
    EXPECT_FALSE(list.model->selectsNone());
    list.model->toggleSelectAll();
    EXPECT_EQ(list.model->selection.value(), (std::set<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(list.model->selectsNone());
    list.model->toggleSelectAll();
    EXPECT_TRUE(list.model->selection->empty());

    ShownList none;
    none.answer({mail("N", MailStatus::read, {MailboxItem::Action::reply})});
    EXPECT_TRUE(none.model->selectsNone()) << "0 of 0 reads as deselect all";
    // With nothing archivable the counts are equal at 0, so the toggle takes the deselecting path
    // and must not pick the mail that cannot be archived.
    none.model->toggleSelectAll();
    EXPECT_TRUE(none.model->selection->empty());
}

TEST(MailListViewModel, ArchivingTheSelectionRemovesExactlyItOrKeepsItSelected) {
    ShownList list;
    list.answer({mail("A"), mail("B"), mail("C")});
    list.model->editMode = EditMode::active;
    list.model->selection = std::set<std::string>{"A", "C"};
    list.model->archiveSelectedMails();
    list.settle();
    ASSERT_EQ(list.archive.requests->size(), 1u);
    // Compared as sets, because the order of the ids in the request does not matter here.
    EXPECT_EQ(std::set<std::string>(list.archive.requests->front().begin(), list.archive.requests->front().end()),
              (std::set<std::string>{"A", "C"}));
    EXPECT_TRUE(list.model->isLoading.value());
    // A failure leaves edit mode, selection and list as they were. The second attempt below relies
    // on that: it archives again without selecting anything anew.
    list.archive.fail(apiError(500));
    list.settle();
    EXPECT_EQ(list.model->bannerType.value(), ListBanner::failedArchive);
    EXPECT_EQ(list.model->editMode.value(), EditMode::active);
    EXPECT_EQ(list.model->selection.value(), (std::set<std::string>{"A", "C"}));
    EXPECT_EQ(list.shownIds().size(), 3u);

    list.model->archiveSelectedMails();
    list.settle();
    list.archive.succeed(Void{});
    list.settle();
    // The archived mails are taken out of the list in memory, and edit mode and selection are
    // reset with them, so no removed id stays selected.
    EXPECT_EQ(list.shownIds(), std::vector<std::string>{"B"});
    EXPECT_EQ(list.model->bannerType.value(), ListBanner::successfulArchive);
    EXPECT_EQ(list.model->editMode.value(), EditMode::inactive);
    EXPECT_TRUE(list.model->selection->empty());
    EXPECT_EQ(list.mails.requests->size(), 1u) << "the list is not loaded again";
}

TEST(MailListViewModel, AMailArchivedOnItsDetailsLeavesTheListOnlyForTheArchivedStatus) {
    ShownList list;
    list.answer({mail("A"), mail("B")});
    // A status other than archived neither removes the mail nor sets a banner.
    list.model->mailStatusChanged(MailStatus::read, "A");
    EXPECT_EQ(list.shownIds().size(), 2u);
    EXPECT_FALSE(list.model->bannerType->has_value());
    // Here the details screen has already done the archiving, so the list only drops the mail and
    // shows the same banner as for its own archiving.
    list.model->mailStatusChanged(MailStatus::archived, "A");
    EXPECT_EQ(list.shownIds(), std::vector<std::string>{"B"});
    EXPECT_EQ(list.model->bannerType.value(), ListBanner::successfulArchive);
}

} // namespace
} // namespace hvk
