// The secure-mail wire models: which answers decode and which fail as a whole, the unknown
// action, the flat subject, the date text of a mail and the encoded status change.
#include "SecureMailTestSupport.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelSecureMail/Models/SecureMailRequests.h"
#include "VestrelSecureMail/Models/Selectable.h"
#include "json/JSONEncoder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using securemailtest::at;
using securemailtest::decoded;

// Checked while compiling: a type that loses a member the concept needs breaks the build here,
// before any test runs.
static_assert(Selectable<securemail::Recipient>);
static_assert(Selectable<Subject>);

// Builds an answer with one mail. `attachments` is the whole key with its value, so a case can
// replace it, and `status` is the bare word. `extra` is pasted after the actions array and must
// begin with a comma to keep the JSON valid.
std::string mailJson(const std::string& extra, const std::string& attachments = R"("attachments": [])",
                     const std::string& status = "UNREAD") {
    return R"({"mailboxItems": [{"mailId": "M-1", "subject": "S", "body": "B", )" + attachments +
           R"(, "status": ")" + status + R"(", "actions": ["REPLY", "SOMETHING_NEW"])" + extra + "}]}";
}

TEST(SecureMailModelsTest, MailboxAnswersDecodeOrFailAsAWhole) {
    struct Case {
        const char* what;
        std::string json;
        bool decodes;
    };
    // One bad part fails the whole answer: a missing attachments or actions key, an unknown
    // status, or a broken participant, date or file URL. Empty arrays and left-out participants
    // and dates are fine, and keys may be written in snake case.
    const std::vector<Case> cases{
        {"a minimal mail", mailJson(""), true},
        {"participants and dates",
         mailJson(R"(, "sender": {"id": "O", "name": "Bank"}, "receiver": {"id": "C", "name": "Anna"},)"
                  R"( "received": "2026-01-02T10:00:00.000Z", "sent": "2026-01-02")"),
         true},
        {"an attachment with its file URL",
         mailJson(
             "",
             R"("attachments": [{"id": "A", "fileName": "a.pdf", "fileSize": 3, "fileURL": "https://x.example/a"}])"),
         true},
        {"snake-case keys",
         R"({"mailbox_items": [{"mail_id": "M", "subject": "", "body": "", "attachments": [],)"
         R"( "status": "READ", "actions": []}]})",
         true},
        {"no attachments key",
         R"({"mailboxItems": [{"mailId": "M", "subject": "", "body": "", "status": "READ", "actions": []}]})",
         false},
        {"no actions key",
         R"({"mailboxItems": [{"mailId": "M", "subject": "", "body": "", "attachments": [], "status": "READ"}]})",
         false},
        {"an unknown status", mailJson("", R"("attachments": [])", "DELETED"), false},
        {"an unreadable date", mailJson(R"(, "received": "2. Januar 2026")"), false},
        {"a participant without name", mailJson(R"(, "sender": {"id": "O"})"), false},
        {"an attachment without size", mailJson("", R"("attachments": [{"id": "A", "fileName": "a.pdf"}])"),
         false},
        {"a file URL that is no URL",
         mailJson("",
                  R"("attachments": [{"id": "A", "fileName": "a", "fileSize": 1, "fileURL": "http://[x"}])"),
         false},
    };
    for (const auto& c : cases) {
        bool ok = true;
        // Only a DecodingError counts as a refusal. Another exception passes through and fails the
        // test, so a crash in the decoder is not mistaken for a rejected answer.
        try {
            (void)decoded<MailboxResponse>(c.json);
        } catch (const DecodingError&) {
            ok = false;
        }
        EXPECT_EQ(ok, c.decodes) << c.what;
    }
    const auto mail = decoded<MailboxResponse>(mailJson("")).mailboxItems.at(0);
    // "SOMETHING_NEW" becomes the unknown action and keeps its place in the list, whereas an
    // unknown status such as "DELETED" fails the answer. A server can add actions without breaking
    // the mailbox, but not statuses.
    EXPECT_EQ(mail.actions, (std::vector{MailboxItem::Action::reply, MailboxItem::Action::unknown}));
    EXPECT_TRUE(mail.canReply());
    EXPECT_FALSE(mail.canArchive());
    EXPECT_FALSE(mail.canDownload());
    EXPECT_FALSE(mail.sender);
    // A mail with neither a received nor a sent date has an empty text.
    EXPECT_EQ(mail.dateText(), "");
}

TEST(SecureMailModelsTest, TheDateTextFollowsTheMailsDay) {
    // A fixed calendar and a fixed "now" keep the result independent of the machine's time zone
    // and of the day the test runs.
    const auto calendar = Calendar::utc();
    const auto now = at("2026-06-15T12:00:00Z");
    auto mail = securemailtest::receivedMail();
    mail.received = at("2026-06-15T08:05:00Z");
    EXPECT_EQ(mail.dateText(now, calendar), timeText(*mail.received, calendar)) << "today: the time only";
    // Another day of the same year: day and month, without the year.
    mail.received = at("2026-01-02T08:05:00Z");
    EXPECT_EQ(mail.dateText(now, calendar), monthDayText(*mail.received, calendar));
    EXPECT_NE(mail.dateText(now, calendar).find('2'), std::string::npos);
    // This date lies less than six months before "now", yet the year is shown: the calendar year
    // decides, not the distance in time.
    mail.received = at("2025-12-31T08:05:00Z");
    EXPECT_EQ(mail.dateText(now, calendar), dayMonthYearText(*mail.received, calendar));
    EXPECT_NE(mail.dateText(now, calendar).find("2025"), std::string::npos);
    // The sent date serves only as a fallback, so the received date has to go before it can show.
    mail.received.reset();
    mail.sent = at("2026-06-15T09:00:00Z");
    EXPECT_EQ(mail.dateText(now, calendar), timeText(*mail.sent, calendar))
        << "without received, the sent date";
}

TEST(SecureMailModelsTest, SubjectsAreFlatOnTheWireAndToldApartByEquality) {
    const auto answer = decoded<SubjectsResponse>(
        R"({"subjects": [{"subject": "Karte", "recipientId": "O-1", "recipientName": "Kartenservice"},)"
        R"( {"subject": "Karte", "recipientId": "O-1", "recipientName": "Kartenservice"}]})");
    ASSERT_EQ(answer.subjects.size(), 2u);
    const auto& subject = answer.subjects[0];
    // The two flat keys recipientId and recipientName are gathered into one nested recipient.
    EXPECT_EQ(subject.recipient, (securemail::Recipient{"O-1", "Kartenservice"}));
    EXPECT_EQ(subject.title(), "Karte");
    EXPECT_FALSE(subject.icon());
    // Two reads on the same object differ, so an identifier kept from earlier cannot find a
    // subject again. Use equality for that, as the next check does for two entries with the same
    // content.
    EXPECT_NE(subject.identifier(), subject.identifier()) << "a new identifier at every read";
    EXPECT_EQ(answer.subjects[0], answer.subjects[1]);
    // A missing recipientName fails the answer; it does not give a recipient without a name.
    EXPECT_THROW(decoded<SubjectsResponse>(R"({"subjects": [{"subject": "Karte", "recipientId": "O-1"}]})"),
                 DecodingError);
    const securemail::Recipient recipient{"O-2", "Beratung"};
    // Unlike a subject's, a recipient's identifier is its own id and stays the same at every read.
    EXPECT_EQ(recipient.identifier(), "O-2");
    EXPECT_EQ(recipient.title(), "Beratung");
    EXPECT_EQ(recipient.icon(), "Icons/Admin/Profile/Outlined-30");
    EXPECT_EQ(decoded<CountersResponse>(R"({"counter": 0})").counter, 0);
}

TEST(SecureMailModelsTest, AStatusChangeIsSentAsItsRawValueWithTheIds) {
    const UpdateStatusRequestBody body{MailStatus::archived, {"M-1", "M-2"}};
    // The exact text is compared, so the order of the keys and the lack of spaces are part of the
    // expectation.
    EXPECT_EQ(JSONEncoder::shared().encode(body), R"({"newStatus":"ARCHIVED","ids":["M-1","M-2"]})");
    // Each listed type must survive the way to its raw value and back, which catches a name that
    // is written one way and read another.
    for (const auto type :
         {MailboxType::inOut, MailboxType::inbox, MailboxType::out, MailboxType::archive, MailboxType::all})
        EXPECT_EQ(mailboxType(rawValue(type)), type);
    EXPECT_EQ(rawValue(MailboxType::inOut), "IN_OUT");
    // Raw values match in full and by case: "in" is no shortened "IN_OUT", and "JPG" is not "jpg".
    EXPECT_FALSE(mailboxType("in"));
    EXPECT_EQ(imageType("jpg"), ImageType::jpg);
    EXPECT_FALSE(imageType("JPG"));
}

} // namespace
} // namespace hvk
