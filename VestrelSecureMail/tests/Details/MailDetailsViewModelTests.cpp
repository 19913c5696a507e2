// The opened mail: an unread mail is marked as read once per appearance until that succeeds, the
// new status reaches the mail; download, archive and their failures each end in their own state;
// the preview's file goes from the secure-mail folder when the preview closes.
#include "Mailbox/MailScreensTestSupport.h"
#include "VestrelSecureMail/Api/SecureMailFiles.h"
#include "VestrelSecureMail/Details/MailDetailsViewModel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace mailscreenstest;
using DetailsBanner = MailDetailsViewModel::BannerType;

// Drives a MailDetailsViewModel whose three service calls stay open until the test answers them,
// so the state between request and reply can be checked as well as the end state. A step runs in a
// fixed order: call the model, settle so the request goes out, succeed or fail the call, then
// settle again so the reply reaches the model. The requests member of each call records what was
// sent. The session is declared first and the model last, so the session exists before the model
// is made and outlives the fixture's hold on it.
struct OpenedMail {
    LoggedInSession session;
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    PendingCall<std::string, Void> read;
    PendingCall<std::string, URL> download;
    PendingCall<std::vector<std::string>, Void> archive;
    std::shared_ptr<MailDetailsViewModel> model;

    explicit OpenedMail(MailboxItem item) {
        model = std::make_shared<MailDetailsViewModel>(
            std::move(item), MailDetailsViewModel::Services{read, download, archive, scheduler});
        settle();
    }
    void settle() { scheduler->advance(); }
};

TEST(MailDetailsViewModel, MarksOnlyAnUnreadMailAndOnlyUntilItIsRead) {
    for (auto status : {MailStatus::read, MailStatus::replied, MailStatus::sent, MailStatus::archived}) {
        OpenedMail opened(mail("M-1", status));
        // The model itself decides whether a request is needed, so a caller may call markAsRead
        // for a mail of whatever status.
        opened.model->markAsRead();
        opened.settle();
        EXPECT_TRUE(opened.read.requests->empty()) << static_cast<int>(status);
    }

    OpenedMail opened(mail("M-7"));
    EXPECT_TRUE(opened.read.requests->empty()) << "making the model sends nothing";
    opened.model->markAsRead();
    opened.settle();
    ASSERT_EQ(*opened.read.requests, std::vector<std::string>{"M-7"});
    EXPECT_FALSE(opened.model->isLoading.value()) << "marking as read shows no loading overlay";
    opened.read.succeed(Void{});
    opened.settle();
    // The success writes the new status into the model's own item. The next markAsRead looks at
    // that status, which is why the second call below sends nothing.
    EXPECT_EQ(opened.model->mailboxItem->status, MailStatus::read);
    EXPECT_FALSE(opened.model->mailItemViewModel().isUnread);
    opened.model->markAsRead();
    opened.settle();
    EXPECT_EQ(opened.read.requests->size(), 1u) << "a read mail is not marked again";
}

TEST(MailDetailsViewModel, AFailedMarkKeepsTheMailUnreadWithItsBannerAndTriesAgainNextTime) {
    OpenedMail opened(mail("M-2"));
    opened.model->markAsRead();
    opened.settle();
    // The failure must leave the status at unread, since that status is what lets the second
    // markAsRead through: one failed request plus one retry makes the two counted at the end.
    opened.read.fail(apiError(500));
    opened.settle();
    EXPECT_EQ(opened.model->bannerType.value(), DetailsBanner::readFailed);
    EXPECT_EQ(opened.model->mailboxItem->status, MailStatus::unread);
    opened.model->markAsRead();
    opened.settle();
    EXPECT_EQ(opened.read.requests->size(), 2u);
}

TEST(MailDetailsViewModel, ArchivingEndsWithTheArchivedMailAndTheScreenClosingOrWithItsBanner) {
    OpenedMail archived(mail("M-3", MailStatus::read));
    archived.model->archive();
    archived.settle();
    ASSERT_EQ(archived.archive.requests->size(), 1u);
    // The archive call takes a list of ids, so a single mail goes out as a list of one.
    EXPECT_EQ(archived.archive.requests->front(), std::vector<std::string>{"M-3"});
    EXPECT_TRUE(archived.model->isLoading.value());
    archived.archive.succeed(Void{});
    archived.settle();
    // Three things change together on success: the status, the request to close the screen and the
    // end of the loading state. On failure the status and shouldDismiss keep their values and the
    // banner is set instead.
    EXPECT_EQ(archived.model->mailboxItem->status, MailStatus::archived);
    EXPECT_TRUE(archived.model->shouldDismiss.value());
    EXPECT_FALSE(archived.model->isLoading.value());

    OpenedMail failed(mail("M-4", MailStatus::read));
    failed.model->archive();
    failed.settle();
    failed.archive.fail(apiError(409));
    failed.settle();
    EXPECT_EQ(failed.model->bannerType.value(), DetailsBanner::archiveFailed);
    EXPECT_EQ(failed.model->mailboxItem->status, MailStatus::read);
    EXPECT_FALSE(failed.model->shouldDismiss.value());
}

TEST(MailDetailsViewModel, ADownloadOpensThePreviewAndItsFileGoesWhenThePreviewCloses) {
    auto item = mail("M-5", MailStatus::read);
    item.attachments = {attachment("A-1", "statement.pdf")};
    OpenedMail opened(item);
    opened.model->download("A-1");
    opened.settle();
    ASSERT_EQ(*opened.download.requests, std::vector<std::string>{"A-1"});
    EXPECT_TRUE(opened.model->isLoading.value());

    // A real file is written through SecureMailFiles, so it lies in the folder whose files
    // previewClosed may delete. An invented URL would leave nothing on disk to check.
    const auto file = SecureMailFiles::write("%PDF-1.4", "statement.pdf", "A-1");
    opened.download.succeed(file);
    opened.settle();
    EXPECT_EQ(opened.model->attachmentURL.value(), std::optional<URL>(file));
    EXPECT_FALSE(opened.model->isLoading.value());
    // Closing does two things: it clears attachmentURL, which ends the preview, and it removes the
    // file that URL pointed to.
    opened.model->previewClosed();
    EXPECT_FALSE(opened.model->attachmentURL->has_value());
    EXPECT_FALSE(std::filesystem::exists(file.path())) << "the bank's document does not stay behind";
}

TEST(MailDetailsViewModel, APreviewOfAFileOutsideTheMailFolderLeavesTheFileAlone) {
    OpenedMail opened(mail("M-6", MailStatus::read));
    // The process id in the name keeps test processes that run at the same time from sharing, and
    // removing, one another's file.
    const auto outside = std::filesystem::temp_directory_path() /
                         ("mail_details_outside-" + std::to_string(::getpid()) + ".txt");
    { std::ofstream(outside) << "kept"; }
    // Setting the URL directly skips the download, which gives previewClosed a path outside the
    // mail folder. The deletion has to depend on where the file lies, not merely on its having
    // been previewed.
    opened.model->attachmentURL = URL::fileURL(outside.string());
    opened.model->previewClosed();
    EXPECT_TRUE(std::filesystem::exists(outside));
    std::filesystem::remove(outside);
}

TEST(MailDetailsViewModel, AFailedDownloadShowsItsBannerAndNoPreviewAndAMailWithoutDownloadSendsNothing) {
    OpenedMail failed(mail("M-8", MailStatus::read));
    failed.model->download("A-9");
    failed.settle();
    failed.download.fail(apiError(404));
    failed.settle();
    EXPECT_EQ(failed.model->bannerType.value(), DetailsBanner::downloadFailed);
    EXPECT_FALSE(failed.model->attachmentURL->has_value());

    // This mail allows only a reply. The model is called directly, without the view's disabled row
    // in between, so the empty request list shows that the model checks the action too.
    OpenedMail locked(mail("M-9", MailStatus::read, {MailboxItem::Action::reply}));
    locked.model->download("A-9");
    locked.settle();
    EXPECT_TRUE(locked.download.requests->empty());
}

TEST(MailDetailsViewModel, TheHeaderNamesTheSenderElseTheReceiverAndShowsNoPreview) {
    auto item = mail("M-10");
    item.attachments = {attachment("A-1", "a.pdf")};
    OpenedMail withSender(item);
    auto header = withSender.model->mailItemViewModel();
    EXPECT_EQ(header.participant, "Customer service");
    // The mail's text is left out of the header's view model, so body has to be nullopt here and
    // not an empty string.
    EXPECT_FALSE(header.body.has_value());
    EXPECT_TRUE(header.isUnread);
    EXPECT_TRUE(header.hasAttachments);

    // The model above holds its own copy of the item, so changing this one affects only the models
    // made below.
    item.sender = std::nullopt;
    item.receiver = MailboxItem::Participant{"C-1", "Anna Muster"};
    EXPECT_EQ(OpenedMail(item).model->mailItemViewModel().participant, "Anna Muster");
    // With neither sender nor receiver the participant is an empty string, so the header needs no
    // special case for a missing name.
    item.receiver = std::nullopt;
    EXPECT_EQ(OpenedMail(item).model->mailItemViewModel().participant, "");
}

} // namespace
} // namespace hvk
