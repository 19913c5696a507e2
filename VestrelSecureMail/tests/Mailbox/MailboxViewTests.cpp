// The mailbox screen: made with a list's name it pushes that list at once and coming back clears
// the name; any other name pushes nothing; the badge follows the count of unread mails.
#include "Mailbox/MailScreensTestSupport.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "VestrelSecureMail/Mailbox/MailboxView.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace hvk {
namespace {

using namespace mailscreenstest;

// The host is declared last and so is destroyed first, while the model, the scheduler and the
// login it works with still exist.
struct MailboxScreen {
    LoggedInSession session;
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    PendingCall<Void, CountersResponse> counter;
    std::shared_ptr<MailboxViewModel> model;
    std::unique_ptr<TestHost> host;

    explicit MailboxScreen(std::optional<std::string> mailboxType) {
        fixtures::useDesignFonts();
        model = std::make_shared<MailboxViewModel>(
            std::move(mailboxType),
            MailboxViewModel::Services{[call = counter] { return call(Void{}); }, scheduler});
        // The view's factory hands out this same model each time, so a test can read on `model`
        // what the screen did to it.
        auto made = model;
        host =
            std::make_unique<TestHost>(AnyView(NavigationStack(AnyView(MailboxView{[made] { return made; }})))
                                           .environmentObject(AppCore::sharedPointer())
                                           .environmentObject(std::make_shared<NavigationModel>(scheduler)));
        settle();
    }
    // Scheduler work can change the state that the view shows, and a view update can queue new
    // scheduler work, so the two take turns. Four rounds are a fixed bound: a longer chain of
    // steps would be cut off.
    void settle() {
        for (int i = 0; i < 4; ++i) {
            scheduler->advance();
            host->runUntilIdle();
        }
    }
    // A missing attribute gives an empty text, which fails the comparison instead of reading
    // through a null pointer. The root alone counts as 1, so a pushed list makes it 2.
    std::string depth() {
        const auto* depth = host->find(byKind(ElementKind::navigationStack)).element().attribute("depth");
        return depth ? *depth : "";
    }
};

TEST(MailboxView, PushesTheNamedListAtOnceAndComingBackClearsTheName) {
    for (const char* row : {"inbox", "sent", "archive"}) {
        MailboxScreen screen{std::string(row)};
        EXPECT_EQ(screen.depth(), "2") << row;
        screen.host->goBack();
        screen.settle();
        EXPECT_EQ(screen.depth(), "1") << row;
        // If the name stayed set after going back, the mailbox would still ask for the list the
        // user has just left.
        EXPECT_FALSE(screen.model->mailboxType->has_value()) << row;
    }
    // "Inbox" differs from a known name by its capital alone and must push nothing, just like no
    // name at all.
    for (const std::optional<std::string>& other :
         {std::optional<std::string>("Inbox"), std::optional<std::string>()}) {
        MailboxScreen screen{other};
        EXPECT_EQ(screen.depth(), "1") << other.value_or("none");
    }
}

TEST(MailboxView, TheReceivedRowShowsTheUnreadCountOnly) {
    MailboxScreen screen{std::nullopt};
    // The constructor has already settled the screen, so its appearance has sent the request by
    // now. The check also guards succeed(), which needs a request to answer.
    ASSERT_EQ(screen.counter.requests->size(), 1u) << "the count loads when the screen shows";
    screen.counter.succeed(CountersResponse{3});
    screen.settle();
    EXPECT_TRUE(screen.host->find(byIdentifier("securemail_mailbox_inbox")).text().find("3") !=
                std::string::npos);
    // The sent row is checked for "0" because a badge without a count of its own could otherwise
    // show as a zero.
    EXPECT_EQ(screen.host->find(byIdentifier("securemail_mailbox_sent")).text().find("0"), std::string::npos);
}

} // namespace
} // namespace hvk
