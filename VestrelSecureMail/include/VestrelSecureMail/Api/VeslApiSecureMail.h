#pragma once
// The secure-mail calls: live on the REST client, offline from the module's answer files. Every
// offline answer comes one second later on the main queue (the scheduler can be given for
// tests). Offline, the mailbox lives in memory for the process: marking read, archiving and
// sending change what the next call answers, so a sent mail shows in the sent list.
#include "VestrelCore/Networking/VeslOfflineMocks.h"
#include "VestrelSecureMail/Api/VeslApiSecureMailProtocol.h"
#include "dispatch/Scheduler.h"
#include "foundation/Bundle.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace hvk {

struct VeslApiSecureMail : virtual VeslApi, VeslApiSecureMailProtocol {
    explicit VeslApiSecureMail(const VeslApi& api = VeslApi::shared());

    AnyPublisher<CountersResponse, Error> getUnreadMailsCounter() const override;
    AnyPublisher<MailboxResponse, Error> getMailboxItems(MailboxType type) const override;
    AnyPublisher<Void, Error> updateMailStatus(UpdateStatusRequestBody body) const override;
    AnyPublisher<URL, Error> downloadAttachment(std::string id) const override;
    AnyPublisher<SubjectsResponse, Error> getSubjects() const override;
    AnyPublisher<securemail::RecipientsResponse, Error> getRecipients() const override;
    AnyPublisher<Void, Error> sendMail(NewMailRequestBody body) const override;
};

class OfflineMailbox;

struct VeslOfflineMocksSecureMail : virtual VeslOfflineMocks, VeslApiSecureMailProtocol {
    explicit VeslOfflineMocksSecureMail(std::shared_ptr<ServerConfig> serverConfig);
    /// Answers from `bundle` and `mailbox` after `delay` on `scheduler` (tests).
    VeslOfflineMocksSecureMail(std::shared_ptr<ServerConfig> serverConfig, Bundle bundle,
                               std::shared_ptr<OfflineMailbox> mailbox, SchedulerPtr scheduler);

    AnyPublisher<CountersResponse, Error> getUnreadMailsCounter() const override;
    AnyPublisher<MailboxResponse, Error> getMailboxItems(MailboxType type) const override;
    AnyPublisher<Void, Error> updateMailStatus(UpdateStatusRequestBody body) const override;
    AnyPublisher<URL, Error> downloadAttachment(std::string id) const override;
    AnyPublisher<SubjectsResponse, Error> getSubjects() const override;
    AnyPublisher<securemail::RecipientsResponse, Error> getRecipients() const override;
    AnyPublisher<Void, Error> sendMail(NewMailRequestBody body) const override;

    static constexpr std::string_view bundleName = "VestrelSDK_VestrelSecureMail.bundle";
    static constexpr std::string_view unreadCounterFile = "unread_mails_counter";
    /// "mails_" + the mailbox's raw value.
    static constexpr std::string_view mailsFilePrefix = "mails_";
    static constexpr std::string_view subjectsFile = "subjects";
    static constexpr std::string_view recipientsFile = "recipients";
    /// The attachment a download answers when the mailbox knows no file of that id (".txt").
    static constexpr std::string_view downloadFile = "download_mail_attachment_response";

    /// The secure-mail bundle among the app's resources, looked up once; stops the program when
    /// the app lacks it.
    static const Bundle& secureMailBundle();

private:
    Bundle bundle_;
    std::shared_ptr<OfflineMailbox> mailbox_;
    SchedulerPtr scheduler_;
};

} // namespace hvk
