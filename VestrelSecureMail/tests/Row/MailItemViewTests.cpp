// The mail row: the other party falls back from sender to receiver to nothing, the preview keeps
// single blanks between words, and both markers keep their space when they do not show.
#include "Mailbox/MailScreensTestSupport.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "VestrelSecureMail/Row/MailItemView.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using namespace mailscreenstest;

TEST(MailItemViewModel, TakesTheRowValuesFromTheMail) {
    auto item = mail("M-1");
    item.body = "Dear customer,\n\n\tyour  statement\r\nis ready. ";
    item.attachments = {attachment("A-1", "a.pdf")};
    auto row = MailItemViewModel::init(item);
    EXPECT_EQ(row.participant, "Customer service");
    EXPECT_EQ(row.subject, "Subject of M-1");
    EXPECT_EQ(row.body, std::optional<std::string>("Dear customer, your statement is ready. "));
    EXPECT_EQ(row.date, std::optional<std::string>("")) << "no date at all: the empty text";
    EXPECT_TRUE(row.isUnread);
    EXPECT_TRUE(row.hasAttachments);

    item.sender = std::nullopt;
    item.receiver = MailboxItem::Participant{"C-1", "Anna Muster"};
    item.status = MailStatus::replied;
    item.attachments.clear();
    row = MailItemViewModel::init(item);
    EXPECT_EQ(row.participant, "Anna Muster");
    EXPECT_FALSE(row.isUnread);
    EXPECT_FALSE(row.hasAttachments);
    item.receiver = std::nullopt;
    EXPECT_EQ(MailItemViewModel::init(item).participant, "");
}

TEST(MailItemViewModel, ThePreviewJoinsEveryRunOfUnicodeWhiteSpaceToOneBlank) {
    struct Case {
        const char* body;
        const char* preview;
    };
    const Case cases[] = {
        {"Dear\u00A0customer", "Dear customer"},        // no-break space
        {"CHF\u2009100", "CHF 100"},                    // thin space
        {"\u3000Betreff\u3000\u3000Termin", " Betreff Termin"}, // ideographic spaces
        {"a\v\u2028\u2029b", "a b"},                  // vertical tab, line and paragraph separators
        {"f\u00FCr \n\u00A0 Sie", "f\u00FCr Sie"},         // a mixed run
        {"Gr\u00FC\u00DFe", "Gr\u00FC\u00DFe"},            // letters stay
        {"", ""},
    };
    for (const auto& c : cases) {
        auto item = mail("M-1");
        item.body = c.body;
        EXPECT_EQ(MailItemViewModel::init(item).body, std::optional<std::string>(c.preview)) << c.body;
    }
}

TEST(MailItemView, KeepsTheSpaceOfHiddenMarkersAndHidesAbsentLines) {
    fixtures::useDesignFonts();
    for (bool marked : {true, false}) {
        TestHost host(AnyView(MailItemView{MailItemViewModel{"Bank", "Hello", std::nullopt, std::nullopt, marked, marked}}));
        for (const char* id : {"mail_row_unread_marker", "mail_row_attachment_marker"}) {
            auto marker = host.find(byIdentifier(id));
            EXPECT_EQ(marker.element().opacity, marked ? 1.0 : 0.0) << id;
        }
        EXPECT_FALSE(host.exists(byIdentifier("mail_row_preview")));
        EXPECT_FALSE(host.exists(byIdentifier("mail_row_date")));
    }
}

} // namespace
} // namespace hvk
