// The details screen by the mail's actions: reply presents the composer full screen with the mail
// and the sent-banner flag, whose setting shows the banner here; no reply button without "REPLY",
// no archive button without "ARCHIVAL", disabled attachment rows without "DOWNLOAD".
#include "Mailbox/MailScreensTestSupport.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "VestrelSecureMail/Composer/NewMailRouteData.h"
#include "VestrelSecureMail/Details/MailDetailsView.h"
#include "VestrelSecureMail/Pickers/FloatingButton.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace mailscreenstest;

// Mounts the real details view in a navigation stack, with a shared MailboxItem standing in for
// the list's entry behind a binding. The view gets a factory that builds its model from the item
// and the fixture's pending calls, so a tap on the screen ends as a recorded request, and an
// answered request ends as a change on the screen or in the entry. Presentations are read from the
// NavigationModel, as no composer is mounted. The constructor settles once, so what the view does
// on appearing has already happened when a test begins.
struct DetailsScreen {
    LoggedInSession session;
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    PendingCall<std::string, Void> read;
    PendingCall<std::string, URL> download;
    PendingCall<std::vector<std::string>, Void> archive;
    std::shared_ptr<MailboxItem> entry;
    std::shared_ptr<NavigationModel> navigation = std::make_shared<NavigationModel>(scheduler);
    std::unique_ptr<TestHost> host;

    explicit DetailsScreen(MailboxItem item)
        : entry(std::make_shared<MailboxItem>(std::move(item))) {
        fixtures::useDesignFonts();
        MailDetailsViewModel::Services services{read, download, archive, scheduler};
        // Both lambdas hold the shared pointer by value, so the entry lives as long as the binding
        // does. Reading hands out a copy, and writing replaces the whole item.
        Binding<MailboxItem> binding([e = entry] { return *e; },
                                     [e = entry](MailboxItem v) { *e = std::move(v); });
        host = std::make_unique<TestHost>(
            AnyView(NavigationStack(AnyView(MailDetailsView{binding,
                                                            [services](const MailboxItem& item) {
                                                                return std::make_shared<MailDetailsViewModel>(
                                                                    item, services);
                                                            }})))
                .environmentObject(AppCore::sharedPointer())
                .environmentObject(navigation));
        settle();
    }
    void settle() {
        // Scheduled work can change the view and a redrawn view can schedule new work, so the two
        // are run in turn. The count is fixed at four rounds; a longer chain of such steps would
        // need more.
        for (int i = 0; i < 4; ++i) {
            scheduler->advance();
            host->runUntilIdle();
        }
    }
    bool shows(const std::string& id) { return host->exists(byIdentifier(id)); }
};

TEST(MailDetailsView, ReplyPresentsTheComposerWithTheMailAndItsSentBanner) {
    auto item = mail("M-1", MailStatus::read);
    DetailsScreen screen(item);
    ASSERT_TRUE(screen.shows("securemail_details_reply"));
    screen.host->find(byIdentifier(std::string(FloatingButton::identifier))).tap();
    screen.settle();
    const auto presented = screen.navigation->state.value();
    ASSERT_TRUE(presented.has_value());
    EXPECT_EQ(presented->url.absoluteString(), "//securemails/newMail");
    EXPECT_EQ(presented->type, NavigationModel::NavigationType::fullScreen);
    // The composer's input is unpacked from the presented data, which shows that the mail and the
    // banner binding survive the trip through the navigation model.
    const auto data = NewMailRouteData::from(presented->data);
    ASSERT_TRUE(data.mailboxItem.has_value());
    EXPECT_EQ(data.mailboxItem->mailId, "M-1");
    ASSERT_TRUE(data.showSentBanner.has_value());
    EXPECT_FALSE(screen.host->exists(byText(L10n::securemail_module_send_successful_banner_title())));
    // The test plays the composer's part and sets the flag through the binding. The check just
    // before proves that the banner was not there until this write.
    data.showSentBanner->set(true);
    screen.settle();
    EXPECT_TRUE(screen.host->exists(byText(L10n::securemail_module_send_successful_banner_title())))
        << "the composer's report shows the sent banner here";
}

TEST(MailDetailsView, OffersOnlyWhatTheMailsActionsAllow) {
    auto item = mail("M-2", MailStatus::read, {MailboxItem::Action::statusUpdate});
    item.attachments = {attachment("A-1", "statement.pdf")};
    DetailsScreen screen(item);
    EXPECT_FALSE(screen.shows("securemail_details_reply"));
    EXPECT_FALSE(screen.shows("securemail_archive_button"));
    // find, unlike the exists checks above, needs the row to be there: a mail without the download
    // action still lists its attachments, only disabled.
    EXPECT_FALSE(screen.host->find(byIdentifier("securemail_details_attachment_A-1")).isEnabled());
    EXPECT_TRUE(screen.download.requests->empty());
    EXPECT_TRUE(screen.read.requests->empty()) << "a read mail is not marked";
}

TEST(MailDetailsView, MarksAnUnreadMailWhenItShowsAndWritesTheStatusBack) {
    DetailsScreen screen(mail("M-3"));
    // No call is needed before this check: showing the unread mail in the constructor has already
    // sent the request.
    ASSERT_EQ(*screen.read.requests, std::vector<std::string>{"M-3"});
    screen.read.succeed(Void{});
    screen.settle();
    // entry is what the binding writes to, so this checks that the status left the view model's
    // own copy and reached the owner of the mail.
    EXPECT_EQ(screen.entry->status, MailStatus::read);
}

} // namespace
} // namespace hvk
