// The documents list screen and its parts as a user sees them: month sections (an empty month
// without header, a month without its documents yet with one), the load-more footer, the empty
// state, edit mode with its check marks, toolbar and menu limits, and the account list grouped
// by month on the device.
#include "List/DocumentsListTestSupport.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "VestrelDocuments/List/AccountSpecificDocumentsList.h"
#include "VestrelDocuments/List/DocumentsListView.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

namespace hvk::documentslisttest {
namespace {

// Shows the list view on a test host over a hand-answered harness. The host is declared last and
// so destroyed first, while the harness and its model still exist.
struct ShownList {
    std::unique_ptr<ListHarness> harness;
    std::unique_ptr<TestHost> host;

    // Without an argument this is the general list. A harness made with an account shows the
    // account mode instead.
    explicit ShownList(std::unique_ptr<ListHarness> made = std::make_unique<ListHarness>()) {
        fixtures::useDesignFonts();
        harness = std::move(made);
        // The view gets the harness's own model through the factory, so a test can tap on the
        // screen and then read the result from the model.
        auto model = harness->model;
        host = std::make_unique<TestHost>(
            AnyView(NavigationStack(AnyView(DocumentsListView{[model] { return model; }})))
                .environmentObject(AppCore::sharedPointer())
                .environmentObject(std::make_shared<NavigationModel>()));
        settle();
    }
    // Work on the scheduler changes the view, and a changed view can start new work, for example
    // when the footer appears and asks for the next month. One pass would stop halfway, so both
    // are run four times. Requests are not answered here.
    void settle() {
        for (int i = 0; i < 4; ++i) {
            harness->scheduler->advance();
            host->runUntilIdle();
        }
    }
    // Answers the general list only. In account mode the test has to answer accountDocuments
    // itself and then call settle().
    void answer(const DocumentsResponse& response) {
        ListHarness::answer(harness->documents, response);
        settle();
    }
    bool has(const std::string& id) { return host->exists(byIdentifier(id)); }
};

TEST(DocumentsListView, MonthSectionsWithHeadersRowsAndTheLoadMoreFooter) {
    ShownList shown;
    ASSERT_EQ(shown.harness->documentsRequests.size(), 1u) << "the list loads when it shows";
    // The three months cover the three forms a group can take: with documents, with an empty
    // array, and without an array. Only the empty array hides the header, since there the month is
    // known to hold nothing.
    shown.answer(
        groups({groupJSON("2026-11", "[" + documentJSON("D1") + "," +
                                         documentJSON("D2", "2026-11-02T08:00:00Z",
                                                      R"(, "read": true, "iban": "CH93 0076 2011 6238 5295 7",
                                                                   "amount": {"value": -120.5, "currency": "CHF"})") +
                                         "]"),
                groupJSON("2026-10", "[]"), groupJSON("2026-09", "")}));
    EXPECT_TRUE(shown.has("documents_row_D1"));
    EXPECT_TRUE(shown.has("documents_row_D2"));
    EXPECT_TRUE(shown.has("documents_row_unread")) << "D1 is unread";
    // D2 was sent with "read": true, so the single mark belongs to D1.
    EXPECT_EQ(shown.host->findAll(byIdentifier("documents_row_unread")).size(), 1u);
    EXPECT_TRUE(shown.host->exists(byText(monthYearText(*yearMonthDate("2026-11")))));
    EXPECT_FALSE(shown.host->exists(byText(monthYearText(*yearMonthDate("2026-10"))))) << "an empty month";
    EXPECT_TRUE(shown.host->exists(byText(monthYearText(*yearMonthDate("2026-09")))))
        << "documents not sent yet";
    EXPECT_TRUE(shown.host->exists(byText("CH93 0076 2011 6238 5295 7")));
    EXPECT_TRUE(shown.host->exists(byText("CH93 0076 2011 6238 5295 7"))) << "the IBAN line";
    EXPECT_FALSE(shown.host->exists(byText(L10n::my_documents_no_documents_available_text())));
}

// No tap is needed for paging: when the footer is shown after an answer, it asks for the next
// month itself.
TEST(DocumentsListView, TheFooterAsksForTheNextMonthsUntilEveryMonthCame) {
    ShownList shown;
    // Every request gets the same answer. What ends the paging is the number of months asked for
    // reaching the three groups, not the content of the answer.
    const auto months = groups({groupJSON("2026-11", "[" + documentJSON("D1") + "]"),
                                groupJSON("2026-10", ""), groupJSON("2026-09", "")});
    shown.answer(months);
    ASSERT_GE(shown.harness->documentsRequests.size(), 2u) << "the shown footer asked for the next month";
    EXPECT_GE(shown.harness->documentsRequests.back().groupsWithDetails, 2);
    // The count bounds the loop, so a footer that never went away would fail the checks below and
    // not hang the test.
    for (int answers = 0; answers < 3 && shown.has("documents_load_more"); ++answers)
        shown.answer(months);
    EXPECT_EQ(shown.harness->documentsRequests.back().groupsWithDetails, 3);
    EXPECT_FALSE(shown.has("documents_load_more")) << "every month came";
    // The count is remembered and compared after another settle(), which would let a request still
    // waiting on the scheduler come out.
    const auto requests = shown.harness->documentsRequests.size();
    shown.settle();
    EXPECT_EQ(shown.harness->documentsRequests.size(), requests) << "and nothing more is asked for";
}

// An answer without groups is a finished load, so the empty text may show. With nothing to select,
// the edit button goes as well.
TEST(DocumentsListView, AnEmptyAnswerShowsTheEmptyStateWithoutEditButton) {
    ShownList shown;
    shown.answer(groups({}));
    EXPECT_TRUE(shown.host->exists(byText(L10n::my_documents_no_documents_available_text())));
    EXPECT_FALSE(shown.has("documents_edit"));
}

TEST(DocumentsListView, EditModeShowsCheckMarksSelectAllAndTheMenuLimits) {
    ShownList shown;
    shown.answer(groups({groupJSON("2026-11", "[" + documentJSON("D1") + "," + documentJSON("D2") + "]")}));
    EXPECT_FALSE(shown.has("documents_row_check_D1")) << "no check marks outside edit mode";
    shown.host->find(byIdentifier("documents_edit")).tap();
    shown.settle();
    ASSERT_TRUE(shown.has("documents_row_check_D1"));
    ASSERT_TRUE(shown.has("documents_edit_bar"));
    EXPECT_EQ(shown.host->find(byIdentifier("documents_selection_text")).text(),
              L10n::documents_no_document_selected_text());
    // With nothing selected, the two actions that work on a selection are disabled. Selecting all
    // stays possible, as it is a way out of this state.
    EXPECT_FALSE(shown.host->find(byIdentifier("documents_options_menu_share")).isEnabled());
    EXPECT_FALSE(shown.host->find(byIdentifier("documents_options_menu_mark_as_read")).isEnabled());
    EXPECT_TRUE(shown.host->find(byIdentifier("documents_options_menu_select_all")).isEnabled());

    shown.host->find(byIdentifier("documents_row_check_D1")).tap();
    shown.settle();
    EXPECT_EQ(shown.harness->model->selectedDocumentIds.value(), std::set<std::string>{"D1"});
    EXPECT_TRUE(shown.host->find(byIdentifier("documents_options_menu_share")).isEnabled());
    EXPECT_EQ(shown.host->find(byIdentifier("documents_selection_text")).text(),
              L10n::documents_one_document_selected_text());

    // D1 is already selected and has to stay so: the result is 2 documents, not just D2.
    shown.host->find(byIdentifier("documents_select_all")).tap();
    shown.settle();
    EXPECT_EQ(shown.harness->model->selectedDocumentIds->size(), 2u);

    // The same button that started edit mode ends it, and the selection is dropped along with the
    // check marks.
    shown.host->find(byIdentifier("documents_edit")).tap();
    shown.settle();
    EXPECT_FALSE(shown.has("documents_row_check_D1"));
    EXPECT_TRUE(shown.harness->model->selectedDocumentIds->empty());
}

// Eleven is one above the limit of ten for sharing. Marking as read has no such limit, so the two
// menu entries must not share one condition.
TEST(DocumentsListView, ElevenSelectedCannotBeSharedButCanBeMarkedRead) {
    ShownList shown;
    std::string list;
    for (int i = 0; i < 11; ++i)
        list += (list.empty() ? "" : ",") + documentJSON("D" + std::to_string(i));
    shown.answer(groups({groupJSON("2026-11", "[" + list + "]")}));
    shown.host->find(byIdentifier("documents_edit")).tap();
    shown.settle();
    shown.host->find(byIdentifier("documents_select_all")).tap();
    shown.settle();
    EXPECT_FALSE(shown.host->find(byIdentifier("documents_options_menu_share")).isEnabled());
    EXPECT_TRUE(shown.host->find(byIdentifier("documents_options_menu_mark_as_read")).isEnabled());
    EXPECT_EQ(shown.host->find(byIdentifier("documents_selection_text")).text(),
              L10n::documents_multiple_documents_selected_text(11));
}

TEST(DocumentsListView, TwoThousandDocumentsShowAndSelectAllButCannotBeShared) {
    ShownList shown;
    std::string list;
    for (int i = 0; i < 2000; ++i)
        list += (list.empty() ? "" : ",") + documentJSON("D" + std::to_string(i));
    shown.answer(groups({groupJSON("2026-11", "[" + list + "]")}));
    // The ids run from D0, so D1999 is the last row. Finding it shows that a long month is not cut
    // off.
    EXPECT_TRUE(shown.has("documents_row_D1999"));
    shown.host->find(byIdentifier("documents_edit")).tap();
    shown.settle();
    shown.host->find(byIdentifier("documents_select_all")).tap();
    shown.settle();
    EXPECT_EQ(shown.harness->model->selectedDocumentIds->size(), 2000u);
    EXPECT_FALSE(shown.host->find(byIdentifier("documents_options_menu_share")).isEnabled());
    EXPECT_EQ(shown.host->find(byIdentifier("documents_selection_text")).text(),
              L10n::documents_multiple_documents_selected_text(2000));
}

// The input is out of order on purpose. M1 and M3 have the same date, and M1 has to stay ahead of
// M3 because it was answered first, which needs a stable sort.
TEST(AccountSpecificDocumentsList, GroupsByMonthNewestFirstAndKeepsTheOrderOfEqualDates) {
    const auto sections = AccountSpecificDocumentsList::monthSections({
        document("M1", "2026-03-05T10:00:00Z"),
        document("D1", "2025-12-20T10:00:00Z"),
        document("A1", "2026-04-01T10:00:00Z"),
        document("M2", "2026-03-20T10:00:00Z"),
        document("M3", "2026-03-05T10:00:00Z"),
        document("X1", "2025-04-10T10:00:00Z"),
    });
    // A1 and X1 both fall in April but in different years. Four sections and not three show that
    // the year is part of the grouping.
    ASSERT_EQ(sections.size(), 4u);
    std::vector<std::string> order;
    for (const auto& section : sections)
        for (const auto& entry : section.documents)
            order.push_back(entry.id);
    EXPECT_EQ(order, (std::vector<std::string>{"A1", "M2", "M1", "M3", "D1", "X1"}))
        << "April, March (newest first, equal dates as answered), December, April of the year before";
    // A section takes the id of its first document after sorting, so the April section is "A1".
    EXPECT_EQ(sections[0].id, "A1");
    EXPECT_EQ(sections[1].title, monthYearText(document("M2", "2026-03-20T10:00:00Z").creationDate));
    // No documents give no sections, not one section without rows.
    EXPECT_TRUE(AccountSpecificDocumentsList::monthSections({}).empty());
}

TEST(AccountSpecificDocumentsList, TheAccountScreenShowsItsDocumentsUntilTheFilterTakesOver) {
    ShownList shown(std::make_unique<ListHarness>(fixtures::FakeAccount::make("A1", "Anna Muster")));
    ASSERT_EQ(shown.harness->accountRequests, std::vector<std::string>{"A1"});
    ListHarness::answer(shown.harness->accountDocuments,
                        accountDocuments({documentJSON("D1", "2026-04-01T10:00:00Z"),
                                          documentJSON("D2", "2026-03-01T10:00:00Z")}));
    shown.settle();
    EXPECT_TRUE(shown.has("documents_row_D1"));
    EXPECT_TRUE(shown.has("documents_filter_pill_account"));
    EXPECT_TRUE(shown.host->exists(byText(shown.harness->model->accountPillText())));

    // Nothing here calls loadDocuments(). Once the flag ends the account mode, the screen has to
    // ask for the general list by itself, and that is the first such request.
    shown.harness->model->filterViewModel->initialAccountSelectionSet = true;
    shown.settle();
    EXPECT_FALSE(shown.has("documents_filter_pill_account"));
    EXPECT_EQ(shown.harness->documentsRequests.size(), 1u)
        << "the general list loads once the account mode ends";
}

} // namespace
} // namespace hvk::documentslisttest
