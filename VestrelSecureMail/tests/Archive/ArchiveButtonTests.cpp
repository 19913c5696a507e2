// The archive button asks first: only the sheet's destructive button archives, cancel changes
// nothing, and a disabled button opens no sheet.
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "VestrelSecureMail/Archive/ArchiveButton.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

// Hosts the button alone and taps it as a user would, with a counter captured by its action to
// show whether archiving ran. Each tap is followed by runUntilIdle(), so that a dialog has opened
// or closed before it is checked. The first round cancels and the second confirms on the same
// host, which also shows that the button works again after a cancel.
TEST(ArchiveButton, ArchivesOnlyWhenConfirmed) {
    fixtures::useDesignFonts();
    int archived = 0;
    TestHost host(AnyView(ArchiveButton{false, [&archived] { ++archived; }}));
    host.find(byIdentifier(ArchiveButton::identifier)).interactiveAncestor().tap();
    host.runUntilIdle();
    ASSERT_EQ(host.presented().size(), 1u);
    EXPECT_EQ(host.presented()[0].kind, PresentedInfo::Kind::confirmationDialog);
    EXPECT_TRUE(host.exists(byText(L10n::securemail_module_archive_dialog_title())));
    EXPECT_EQ(archived, 0) << "the tap alone archives nothing";
    host.findAll(byText(L10n::generic_cancel())).back().tap();
    host.runUntilIdle();
    EXPECT_TRUE(host.presented().empty());
    EXPECT_EQ(archived, 0);

    host.find(byIdentifier(ArchiveButton::identifier)).interactiveAncestor().tap();
    host.runUntilIdle();
    // The last match is tapped, so an equal text found earlier in the view tree is not hit by
    // mistake.
    host.findAll(byText(L10n::securemail_module_archive_dialog_button_title())).back().tap();
    host.runUntilIdle();
    EXPECT_EQ(archived, 1);
    EXPECT_TRUE(host.presented().empty());
}

TEST(ArchiveButton, ADisabledButtonOpensNoSheet) {
    int archived = 0;
    TestHost host(AnyView(ArchiveButton{false, [&archived] { ++archived; }}).disabled(true));
    EXPECT_FALSE(host.find(byIdentifier(ArchiveButton::identifier)).isEnabled()) << "it takes no tap";
    EXPECT_TRUE(host.presented().empty());
    EXPECT_EQ(archived, 0);
}

} // namespace
} // namespace hvk
