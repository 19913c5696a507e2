// The offline secure mail: every answer file decodes as its call's answer, answers come one
// second later, and the demo mailbox keeps what the customer does (read, archive, send) for the
// next call; downloads are copies of the demo's own files in the session's folder.
#include "SecureMailTestSupport.h"
#include "VestrelSecureMail/Api/OfflineMailbox.h"
#include "VestrelSecureMail/Api/SecureMailFiles.h"
#include "VestrelSecureMail/Api/VeslApiSecureMail.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace hvk {
namespace {

using securemailtest::awaitVirtual;

// Each test builds one of these: a virtual clock, a demo mailbox and an API that shares both. The
// mailbox and the API are filled from the same bundle, so the lists and the answer files come from
// one source. A test calls the API through run(), which moves the virtual clock on while it waits,
// or reads a whole list through box(). What a call changes lives in the shared mailbox, so it
// shows in later calls of the same fixture and is gone with the next test's fixture.
struct SecureMailOffline {
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<OfflineMailbox> mailbox =
        std::make_shared<OfflineMailbox>(VeslOfflineMocksSecureMail::secureMailBundle());
    // Members are initialised in the order they are declared, so api has to stay below scheduler
    // and mailbox, which it is built from.
    VeslOfflineMocksSecureMail api{securemailtest::unreachableConfig(),
                                   VeslOfflineMocksSecureMail::secureMailBundle(), mailbox, scheduler};

    template <class T> resttest::Outcome<T> run(const AnyPublisher<T, Error>& publisher) {
        return awaitVirtual(publisher, *scheduler);
    }
    // A failed call is recorded as a test failure and gives an empty list, so values[0] is read
    // only when there is an answer.
    std::vector<MailboxItem> box(MailboxType type) {
        const auto answer = run(api.getMailboxItems(type));
        EXPECT_FALSE(answer.error) << (answer.error ? answer.error->description() : "");
        return answer.values.empty() ? std::vector<MailboxItem>{} : answer.values[0].mailboxItems;
    }
};

// Mails are matched by id alone, so a mail still counts as the same one after its status has
// changed.
bool secureMailHasMail(const std::vector<MailboxItem>& mails, const std::string& id) {
    return std::any_of(mails.begin(), mails.end(),
                       [&](const MailboxItem& mail) { return mail.mailId == id; });
}

TEST(SecureMailOfflineTest, TheDemoMailboxIsBelievableAndEveryFileDecodes) {
    SecureMailOffline offline;
    const auto& bundle = VeslOfflineMocksSecureMail::secureMailBundle();
    for (const auto type :
         {MailboxType::inOut, MailboxType::inbox, MailboxType::out, MailboxType::archive, MailboxType::all}) {
        const auto name =
            std::string(VeslOfflineMocksSecureMail::mailsFilePrefix) + std::string(rawValue(type));
        // The assertion comes before the dereference below, which would be undefined for a file
        // the bundle does not have.
        ASSERT_TRUE(bundle.contents(name, "json")) << name;
        EXPECT_NO_THROW(securemailtest::decoded<MailboxResponse>(*bundle.contents(name, "json"))) << name;
    }
    const auto inbox = offline.box(MailboxType::inbox);
    const auto unread = std::count_if(inbox.begin(), inbox.end(), [](const MailboxItem& mail) {
        return mail.status == MailStatus::unread;
    });
    EXPECT_GE(unread, 1);
    // With the line above this asks for at least one unread and at least one read mail: 1 unread
    // of 3 passes, 3 of 3 does not. The cast keeps the comparison signed, as count_if gives a
    // signed number.
    EXPECT_LT(unread, static_cast<long>(inbox.size())) << "read and unread mails";
    EXPECT_TRUE(
        std::any_of(inbox.begin(), inbox.end(), [](const MailboxItem& m) { return !m.attachments.empty(); }));
    EXPECT_TRUE(
        std::all_of(inbox.begin(), inbox.end(), [](const MailboxItem& m) { return m.sender.has_value(); }));
    EXPECT_FALSE(offline.box(MailboxType::out).empty());
    EXPECT_FALSE(offline.box(MailboxType::archive).empty());
    // The combined list must hold as many mails as its two parts: five received and two sent have
    // to give seven.
    EXPECT_EQ(offline.box(MailboxType::inOut).size(), inbox.size() + offline.box(MailboxType::out).size());
    const auto counter = offline.run(offline.api.getUnreadMailsCounter());
    // The counter has to agree with the unread mails counted in the inbox list, or a badge and the
    // list would contradict each other.
    EXPECT_EQ(counter.values.at(0).counter, unread);
    EXPECT_FALSE(offline.run(offline.api.getSubjects()).values.at(0).subjects.empty());
    EXPECT_FALSE(offline.run(offline.api.getRecipients()).values.at(0).recipients.empty());
}

TEST(SecureMailOfflineTest, AnswersComeOneSecondLater) {
    SecureMailOffline offline;
    std::optional<CountersResponse> answer;
    auto subscription = offline.api.getUnreadMailsCounter().sink(
        [](const Completion<Error>&) {}, [&](const CountersResponse& c) { answer = c; });
    // The file is read first; then the answer waits on the scheduler.
    ASSERT_TRUE(resttest::pumpUntil([&] { return offline.scheduler->pendingCount() > 0; }));
    // Time moves only through these calls: 999 ms leave the answer outstanding and 1 ms more makes
    // the full second. Advancing before anything is pending would use up the time without testing
    // the delay.
    offline.scheduler->advance(std::chrono::milliseconds(999));
    EXPECT_FALSE(answer);
    offline.scheduler->advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(answer);
}

TEST(SecureMailOfflineTest, ReadingArchivingAndSendingChangeTheNextAnswers) {
    SecureMailOffline offline;
    const auto inbox = offline.box(MailboxType::inbox);
    const auto unreadMail = *std::find_if(
        inbox.begin(), inbox.end(), [](const MailboxItem& m) { return m.status == MailStatus::unread; });
    const auto before = offline.run(offline.api.getUnreadMailsCounter()).values.at(0).counter;
    EXPECT_FALSE(offline.run(offline.api.markAsRead(unreadMail.mailId)).error);
    EXPECT_EQ(offline.run(offline.api.getUnreadMailsCounter()).values.at(0).counter, before - 1);

    // The ids come from the list fetched before the mail was marked as read. That is fine, since
    // archiving goes by id and not by a place in the current list.
    EXPECT_FALSE(offline.run(offline.api.archive({inbox[0].mailId, inbox[1].mailId})).error);
    const auto archived = offline.box(MailboxType::archive);
    EXPECT_TRUE(secureMailHasMail(archived, inbox[0].mailId));
    EXPECT_TRUE(secureMailHasMail(archived, inbox[1].mailId));
    EXPECT_FALSE(secureMailHasMail(offline.box(MailboxType::inbox), inbox[0].mailId));

    const auto recipient = offline.run(offline.api.getRecipients()).values.at(0).recipients.at(0);
    NewMailRequestBody mail;
    mail.body = {recipient.id, "Neue Karte", "Bitte senden Sie mir eine neue Karte."};
    mail.files = {{"Foto.png", "image/png", Data{0x89, 'P', 'N', 'G'}}};
    EXPECT_FALSE(offline.run(offline.api.sendMail(mail)).error);
    // The new mail is expected at the front of the sent list, ahead of the demo's own sent mails.
    const auto sent = offline.box(MailboxType::out).at(0);
    EXPECT_EQ(sent.subject, "Neue Karte");
    EXPECT_EQ(sent.status, MailStatus::sent);
    // The request carried only the recipient's id; the name in the stored mail has to match the
    // one the recipients call gave for it.
    EXPECT_EQ(sent.receiver, (MailboxItem::Participant{recipient.id, recipient.name}));
    ASSERT_EQ(sent.attachments.size(), 1u);
    // Sizes are whole kilobytes rounded up, so the 4 bytes attached above count as 1. The download
    // further down still has exactly 4 bytes.
    EXPECT_EQ(sent.attachments[0].fileSize, 1);
    const auto file = offline.run(offline.api.downloadAttachment(sent.attachments[0].id));
    ASSERT_EQ(file.values.size(), 1u);
    EXPECT_EQ(file.values[0].lastPathComponent(), "Foto.png");
    EXPECT_EQ(std::filesystem::file_size(file.values[0].path()), 4u);
}

TEST(SecureMailOfflineTest, DownloadsAreCopiesOfTheDemosOwnFiles) {
    SecureMailOffline offline;
    std::optional<MailboxItem::Attachment> pdf;
    // The first PDF found is copied out, because the list returned by box() lives only as long as
    // this loop.
    for (const auto& mail : offline.box(MailboxType::all))
        for (const auto& attachment : mail.attachments)
            if (!pdf && attachment.fileName.ends_with(".pdf"))
                pdf = attachment;
    ASSERT_TRUE(pdf);
    const auto file = offline.run(offline.api.downloadAttachment(pdf->id));
    ASSERT_EQ(file.values.size(), 1u);
    const auto& url = file.values[0];
    EXPECT_TRUE(SecureMailFiles::contains(url)) << url.absoluteString();
    EXPECT_EQ(url.lastPathComponent(), pdf->fileName);
    std::ifstream in(url.path(), std::ios::binary);
    std::string head(5, '\0');
    in.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
    // Adding 999 before the division rounds up to whole kilobytes: 1,000 bytes give 1 and 1,001
    // give 2, the unit the attachment's fileSize uses.
    EXPECT_EQ((std::filesystem::file_size(url.path()) + 999) / 1000,
              static_cast<std::uintmax_t>(pdf->fileSize));

    // An unknown id is answered with a file as well, not with an error, and that file also lies in
    // the session's folder.
    const auto other = offline.run(offline.api.downloadAttachment("no-such-id"));
    ASSERT_EQ(other.values.size(), 1u);
    EXPECT_TRUE(SecureMailFiles::contains(other.values[0]));
    SecureMailFiles::remove(other.values[0]);
    EXPECT_TRUE(
        VeslOfflineMocksSecureMail::secureMailBundle().path(VeslOfflineMocksSecureMail::downloadFile, "txt"))
        << "removing the copy leaves the app's file";
}

} // namespace
} // namespace hvk
