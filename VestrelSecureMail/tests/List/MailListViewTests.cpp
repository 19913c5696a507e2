// The list screen as a user meets it: the empty state only for a box that really is empty, edit
// mode in the received mails only, several mails archived at once after the confirmation, and a
// mail opened, read and archived on its details reaching the list without a reload.
#include "Mailbox/MailScreensTestSupport.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "VestrelSecureMail/Details/MailDetailsView.h"
#include "VestrelSecureMail/List/MailListView.h"
#include "VestrelSecureMail/SecureMailModule.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace mailscreenstest;

// Mounts the list view with the real details view behind it, so a test can go from a row to the
// opened mail and back as a user would. Both screens run on one scheduler with pending calls the
// test answers; the list's model is also held by the fixture, so the screen and its state can be
// compared. Making the fixture leaves the first load open, and answer completes it. The two
// archive calls are separate, which tells a test whether the list or the details screen sent the
// request.
struct ListScreen {
    LoggedInSession session;
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    PendingCall<MailboxType, MailboxResponse> mails;
    PendingCall<std::vector<std::string>, Void> archive;
    PendingCall<std::string, Void> read;
    PendingCall<std::string, URL> download;
    PendingCall<std::vector<std::string>, Void> detailsArchive;
    std::shared_ptr<MailListViewModel> model;
    std::shared_ptr<NavigationModel> navigation = std::make_shared<NavigationModel>(scheduler);
    std::unique_ptr<TestHost> host;

    explicit ListScreen(MailboxType type = MailboxType::inbox) {
        fixtures::useDesignFonts();
        model =
            std::make_shared<MailListViewModel>(type, MailListViewModel::Services{mails, archive, scheduler});
        // The view's factory returns this same model instead of making one, so the test and the
        // screen share one state.
        auto made = model;
        MailDetailsViewModel::Services details{read, download, detailsArchive, scheduler};
        host = std::make_unique<TestHost>(
            AnyView(NavigationStack(AnyView(
                        MailListView{[made] { return made; },
                                     [details](Binding<MailboxItem> entry) {
                                         return AnyView(MailDetailsView{
                                             entry, [details](const MailboxItem& item) {
                                                 return std::make_shared<MailDetailsViewModel>(item, details);
                                             }});
                                     }})))
                .environmentObject(AppCore::sharedPointer())
                .environmentObject(navigation));
        settle();
    }
    // Runs scheduled work and redrawing in turn, as either can cause more of the other. A single
    // pass could stop between a reply and the screen that shows it.
    void settle() {
        for (int i = 0; i < 4; ++i) {
            scheduler->advance();
            host->runUntilIdle();
        }
    }
    void answer(std::vector<MailboxItem> items) {
        mails.succeed(MailboxResponse{std::move(items)});
        settle();
    }
    bool shows(const std::string& id) { return host->exists(byIdentifier(id)); }
    /// The row of a mail as edit mode shows it (the row takes the tap, not its link).
    void tapSelectable(const std::string& tag) {
        // Rows are matched by their "tag" attribute, which carries the mail's id. Returning right
        // after the tap matters, as settling may redraw the list the loop is walking through.
        for (auto& row : host->findAll(byKind(ElementKind::editableRow)))
            if (auto* t = row.element().attribute("tag"); t && *t == tag) {
                row.tap();
                settle();
                return;
            }
        // FAIL ends only this helper, not the test that called it; the failure is still recorded.
        FAIL() << "no selectable row " << tag;
    }
    void tap(const ElementQuery& query) {
        // A query by text can find a label inside a button, so the tap goes to the nearest element
        // around it that reacts to taps.
        host->find(query).interactiveAncestor().tap();
        settle();
    }
};

TEST(MailListView, ShowsTheEmptyStateOnlyForABoxThatIsEmpty) {
    ListScreen empty(MailboxType::out);
    EXPECT_FALSE(empty.host->exists(byText(L10n::securemail_module_no_messages_title())))
        << "not while the mails are on their way";
    empty.answer({});
    EXPECT_TRUE(empty.host->exists(byText(L10n::securemail_module_no_messages_title())));
    EXPECT_FALSE(empty.shows("securemail_list_timestamp"));
    EXPECT_FALSE(empty.host->exists(byText("Edit")));

    ListScreen failed;
    // A host that cannot be found counts as a general error, not as the missing connection, so
    // this screen shows the error text and the hotline itself.
    failed.mails.fail(urlError(URLError::Code::cannotFindHost));
    failed.settle();
    EXPECT_FALSE(failed.host->exists(byText(L10n::securemail_module_no_messages_title())))
        << "a failed load is not an empty mailbox";
    EXPECT_TRUE(failed.host->exists(byText(L10n::general_error_title())));
    EXPECT_TRUE(failed.shows("securemail_list_hotline"));
}

// The new-mail button keeps its identity as the mails come, so a tap on its way still opens the
// composer.
TEST(MailListView, TheNewMailButtonTappedAsTheMailsComeStillOpensTheComposer) {
    ListScreen list;
    // Found while the load is still open and kept across the answer, like a finger already on its
    // way to the button.
    const auto button = list.host->find(byIdentifier("securemail_floating_button"));
    const auto before = button.id();

    list.answer({mail("A")});
    ASSERT_FALSE(list.host->exists(byText(L10n::securemail_module_no_messages_title())));
    EXPECT_EQ(list.host->find(byIdentifier("securemail_floating_button")).id(), before);
    // Taps through the reference taken before the mails came. If the redraw had replaced the
    // button, the reference would no longer stand for the one on the screen.
    button.tap();
    list.settle();
    ASSERT_TRUE(list.navigation->state->has_value());
    EXPECT_EQ(list.navigation->state.value()->url.absoluteString(), SecureMailModule::newMailRoute);
}

TEST(MailListView, ArchivesSeveralReceivedMailsAtOnceAfterTheConfirmation) {
    ListScreen list;
    // "N" can be read and answered but not archived. It stays in the list to the end, and
    // selecting all must pass it by.
    list.answer({mail("A"), mail("B"), mail("N", MailStatus::read, {MailboxItem::Action::reply})});
    EXPECT_TRUE(list.shows("securemail_list_timestamp"));
    EXPECT_TRUE(list.shows("securemail_list_new_mail"));
    list.tap(byText("Edit"));
    ASSERT_EQ(list.model->editMode.value(), EditMode::active);
    EXPECT_FALSE(list.shows("securemail_list_new_mail")) << "no new mail while editing";
    EXPECT_TRUE(list.host->exists(byText(L10n::securemail_module_select_all_button_title())));
    EXPECT_FALSE(list.host->find(byIdentifier("securemail_archive_button")).isEnabled())
        << "nothing selected yet";

    list.tapSelectable("A");
    EXPECT_FALSE(list.shows(MailDetailsView::identifier)) << "editing opens no mail";
    // The first tap selects "B" and the second takes it out again, which leaves only "A".
    list.tapSelectable("B");
    list.tapSelectable("B");
    EXPECT_EQ(list.model->selection.value(), std::set<std::string>{"A"});
    for (auto& row : list.host->findAll(byKind(ElementKind::editableRow)))
        if (auto* t = row.element().attribute("tag"); t && *t == "N")
            EXPECT_FALSE(row.isEnabled()) << "a mail that cannot be archived cannot be chosen";
    list.tap(byText(L10n::securemail_module_select_all_button_title()));
    EXPECT_EQ(list.model->selection.value(), (std::set<std::string>{"A", "B"}));
    // "A" and "B" are all that can be archived here, so at 2 of 2 the button changes from
    // selecting to deselecting all.
    EXPECT_TRUE(list.host->exists(byText(L10n::securemail_module_deselect_all_button_title())));

    list.tap(byIdentifier("securemail_archive_button"));
    EXPECT_TRUE(list.archive.requests->empty()) << "the confirmation comes first";
    // Several elements can carry this text, so the last match is taken as the dialog's button. The
    // request goes out only after this tap.
    list.host->findAll(byText(L10n::securemail_module_archive_dialog_button_title())).back().tap();
    list.settle();
    ASSERT_EQ(list.archive.requests->size(), 1u);
    list.archive.succeed(Void{});
    list.settle();
    // Only the two archived rows go; the mail that could not be selected is still shown, and the
    // list has left edit mode by itself.
    EXPECT_FALSE(list.shows("securemail_row_A"));
    EXPECT_FALSE(list.shows("securemail_row_B"));
    EXPECT_TRUE(list.shows("securemail_row_N"));
    EXPECT_TRUE(list.host->exists(byText(L10n::securemail_module_archive_successful_banner_title())));
    EXPECT_EQ(list.model->editMode.value(), EditMode::inactive);
}

TEST(MailListView, TheSentAndArchivedListsHaveNoEditMode) {
    for (auto type : {MailboxType::out, MailboxType::archive}) {
        // The box does hold a mail here, so the missing edit button comes from the kind of box and
        // not from an empty list.
        ListScreen list(type);
        list.answer({mail("A")});
        EXPECT_FALSE(list.host->exists(byText("Edit")));
    }
}

TEST(MailListView, AMailReadAndArchivedOnItsDetailsReachesTheListWithoutAReload) {
    ListScreen list;
    list.answer({mail("A"), mail("B")});
    // Outside edit mode the row's tap opens the mail, and showing it sends the read request
    // without a further step.
    list.tap(byIdentifier("securemail_row_A"));
    ASSERT_TRUE(list.shows(MailDetailsView::identifier));
    ASSERT_EQ(*list.read.requests, std::vector<std::string>{"A"})
        << "the unread mail is marked when it shows";
    list.read.succeed(Void{});
    list.settle();
    // The details screen works on a binding to the list's entry, so the new status appears in the
    // list's own items.
    EXPECT_EQ(list.model->mailboxItems->front().status, MailStatus::read) << "written back into the list";

    list.tap(byIdentifier("securemail_archive_button"));
    list.host->findAll(byText(L10n::securemail_module_archive_dialog_button_title())).back().tap();
    list.settle();
    // The request arrives at the details screen's archive call; the list's own archive call plays
    // no part here.
    ASSERT_EQ(list.detailsArchive.requests->size(), 1u);
    list.detailsArchive.succeed(Void{});
    list.settle();
    // The host keeps a closing screen until its dismissal is completed. The settle after it lets
    // the list underneath update before it is checked.
    list.host->completeDismissals();
    list.settle();
    EXPECT_FALSE(list.shows(MailDetailsView::identifier)) << "the archived mail's screen closes";
    EXPECT_FALSE(list.shows("securemail_row_A"));
    EXPECT_TRUE(list.shows("securemail_row_B"));
    EXPECT_TRUE(list.host->exists(byText(L10n::securemail_module_archive_successful_banner_title())));
    // Still the one load from the start: the read status and the removal both reached the list
    // through shared state, not through a new request.
    EXPECT_EQ(list.mails.requests->size(), 1u);
}

} // namespace
} // namespace hvk
