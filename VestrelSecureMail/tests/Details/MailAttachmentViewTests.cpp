// An attachment row: its icon by the last extension in lower case, its size in kilobytes below a
// megabyte and in megabytes above, and the long-name warning only above 120 characters.
#include "Mailbox/MailScreensTestSupport.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "VestrelSecureMail/Details/MailAttachmentView.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace mailscreenstest;

// Checks the attachment row from the inside out: first the two plain functions that turn a file
// name into an icon name and a size into text, each against a table of inputs, then the mounted
// row itself. The row is drawn in a TestHost and searched by the text it shows, so the last test
// also covers how the size text and the accessory get into the row.
TEST(MailAttachmentView, ChoosesTheIconByTheLastExtensionInLowerCase) {
    // Only what follows the last dot counts: "backup.tar.gz" is looked up as "gz", and
    // "dir.pdf/file" yields "pdf/file", which is no known extension. Names without a dot, and the
    // empty name, must end in the unknown icon as well.
    for (const auto& [name, icon] : std::vector<std::pair<std::string, std::string>>{
             {"statement.PDF", "Icons/Docs/Document/Outlined-30"},
             {"photo.JPG", "Icons/Docs/Image/Outlined-30"},
             {"scan.png", "Icons/Docs/Image/Outlined-30"},
             {"a.jpeg", "Icons/Docs/Image/Outlined-30"},
             {"files.zip", "Icons/Docs/Zip/Outlined-30"},
             {"notes.txt", "Icons/TransactionType/eBill/Outlined-30"},
             {"backup.tar.gz", "Icons/Mail/Unknown/Outlined-30"},
             {"README", "Icons/Mail/Unknown/Outlined-30"},
             {"dir.pdf/file", "Icons/Mail/Unknown/Outlined-30"},
             {"", "Icons/Mail/Unknown/Outlined-30"},
         })
        EXPECT_EQ(mailAttachmentIconName(name), icon) << name;
}

TEST(MailAttachmentView, ShowsTheSizeInKilobytesOrMegabytes) {
    // The step lies at 1000, not 1024: 999 stays in kilobytes and 1000 becomes "1 MB". Megabytes
    // carry at most one decimal, and a zero decimal is dropped: 12345 gives "12.3 MB", 10000 gives
    // "10 MB".
    for (const auto& [kilobytes, text] : std::vector<std::pair<std::int64_t, std::string>>{
             {0, "0 KB"}, {12, "12 KB"}, {999, "999 KB"}, {1000, "1 MB"}, {2500, "2.5 MB"}, {10000, "10 MB"},
             {12345, "12.3 MB"}})
        EXPECT_EQ(mailAttachmentSizeText(kilobytes), text) << kilobytes;
}

TEST(MailAttachmentView, WarnsAboutANameLongerThan120Characters) {
    fixtures::useDesignFonts();
    for (const auto& [length, warned] : std::vector<std::pair<std::size_t, bool>>{{120, false}, {121, true}}) {
        // ".pdf" takes four characters, so 116 or 117 letters bring the whole name to exactly 120
        // or 121.
        const auto name = std::string(length - 4, 'a') + ".pdf";
        TestHost host(AnyView(MailAttachmentView{attachment("A-1", name, 2500), [] { return Text("accessory"); }}));
        EXPECT_EQ(host.exists(byText(L10n::securemail_module_new_mail_attachment_long_file_name_text())), warned)
            << length;
        EXPECT_TRUE(host.exists(byText(name))) << "the row stays either way";
        EXPECT_TRUE(host.exists(byText("- 2.5 MB")));
        EXPECT_TRUE(host.exists(byText("accessory")));
    }
    // Characters, not bytes: 61 two-byte letters are a short name.
    std::string umlauts;
    // With ".pdf" the name has 61 * 2 + 4 = 126 bytes but only 65 characters, so a limit applied
    // to std::string::size() would warn here.
    for (int i = 0; i < 61; ++i)
        umlauts += "\xC3\xA4";
    TestHost host(AnyView(MailAttachmentView{attachment("A-2", umlauts + ".pdf"), nullptr}));
    EXPECT_FALSE(host.exists(byText(L10n::securemail_module_new_mail_attachment_long_file_name_text())));
}

} // namespace
} // namespace hvk
