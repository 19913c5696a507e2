// The accounts list of the alerts: groups by owner in the order of first appearance, the route of
// an account's alert screen, the rows' lines, and one load per screen however often it appears.
#include "Alerts/AlertsScreenSupport.h"
#include "VestrelAppSettings/Alerts/AccountsNotificationsOverview.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/tests/FakeAccount.h"
#include "ui/Accessibility.h"
#include "ui/HtmlRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace appsettingstest;
using fixtures::FakeAccount;
using Overview = AccountsNotificationsOverview;

// Checks the list of accounts from which the alert screens are opened. The grouping and the route
// are plain functions and are tested directly, with groupIds turning the grouped accounts into ids
// that can be compared. The other tests render the list through OverviewScreen, whose provider
// hands out open requests: a test answers or fails one, settles, and reads the screen. The number
// of requests handed out shows how often the list has loaded.
std::vector<std::vector<std::string>> groupIds(const Overview::AccountList& accounts) {
    std::vector<std::vector<std::string>> ids;
    for (const auto& group : Overview::groups(accounts)) {
        ids.emplace_back();
        for (const auto& account : group)
            ids.back().push_back(account->id());
    }
    return ids;
}

TEST(AccountsNotificationsOverview, GroupsByOwnerInTheOrderOfFirstAppearance) {
    const Overview::AccountList accounts{FakeAccount::make("1", "A"), FakeAccount::make("2", "B"),
                                         FakeAccount::make("3", "A"), FakeAccount::make("4", ""),
                                         FakeAccount::make("5", "B")};
    // Owner A comes first and collects 1 and 3 although 2 lies between them. B follows with 2 and
    // 5. Account 4 has no owner and forms a group of its own, which comes last because B had
    // already appeared by then.
    EXPECT_EQ(groupIds(accounts), (std::vector<std::vector<std::string>>{{"1", "3"}, {"2", "5"}, {"4"}}));
    // No accounts give no groups, not one empty group.
    EXPECT_TRUE(groupIds({}).empty());
}

TEST(AccountsNotificationsOverview, TheRouteCarriesTheIdFirstAndTheNamePercentEncoded) {
    const auto account = FakeAccount::make("100.471.001", "Anna", "Konto Privat & Sparen");
    // The blanks become %20 and the ampersand becomes %26. Left as it is, the ampersand would end
    // the title and the rest of the name would be read as another parameter.
    EXPECT_EQ(Overview::route(*account).absoluteString(),
              "//app-settings/notifications-accounts?id=100.471.001&title=Konto%20Privat%20%26%20Sparen");
}

// Shows the list with a provider the test controls. The host is declared last and so destroyed
// first, before the pending calls that the provider's closure reaches through this.
struct OverviewScreen {
    LoggedInSession session;
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    testing::PendingCalls<Overview::AccountList> accounts;
    std::shared_ptr<Presence> presence = std::make_shared<Presence>();
    std::unique_ptr<TestHost> host;

    OverviewScreen() {
        fixtures::useDesignFonts();
        // The view gets a function that makes the provider, not a finished one. The provider runs
        // on the virtual scheduler and takes its requests from the pending calls, so nothing is
        // loaded until the test answers.
        auto make = [this] {
            Overview::AccountsProvider::Configuration configuration;
            configuration.scheduler = scheduler;
            return std::make_shared<Overview::AccountsProvider>(
                configuration, [this](const Void&) { return accounts.next(); });
        };
        host = std::make_unique<TestHost>(
            AnyView(PresenceView{presence, AnyView(NavigationStack(AnyView(Overview(make))))})
                .environmentObject(AppCore::sharedPointer())
                .environmentObject(std::make_shared<NavigationModel>(scheduler)));
        settle();
    }
    // Runs the scheduler and the host in turn, because an answer can change the view and the view
    // can schedule new work. Four rounds let such a chain come to rest, where a single one might
    // stop halfway.
    void settle() {
        for (int i = 0; i < 4; ++i) {
            scheduler->advance();
            host->runUntilIdle();
        }
    }
};

TEST(AccountsNotificationsOverview, ListsEachOwnersAccountsWithTheirLinesAndLoadsOnce) {
    OverviewScreen screen;
    // Showing the screen is enough to start the load, and it starts one only.
    ASSERT_EQ(screen.accounts.count(), 1u);
    // The first account has a name and an IBAN, the second has no IBAN and the third has no name.
    // The first and the third share an owner but are not neighbours.
    screen.accounts.answer(
        {FakeAccount::make("1", "Regula Brunner", "Privatkonto", "CH93 0076 2011 6238 5295 7"),
         FakeAccount::make("2", "Beat Brunner", "Sparkonto"),
         FakeAccount::make("3", "Regula Brunner", "", "CH56 0483 5012 3456 7800 9")});
    screen.settle();
    auto& host = *screen.host;
    EXPECT_TRUE(host.exists(byText("Regula Brunner")));
    EXPECT_TRUE(host.exists(byLabel(L10n::generic_account_owner_voice("Beat Brunner"))));
    EXPECT_TRUE(host.exists(byText("Privatkonto")));
    EXPECT_TRUE(host.exists(byText("CH93 0076 2011 6238 5295 7")));
    // One line, shrunk where the row is too narrow: it never runs under the chevron.
    const auto& ibanLine = host.find(byText("CH93 0076 2011 6238 5295 7")).element();
    EXPECT_EQ(ibanLine.lineLimit, std::optional(1));
    EXPECT_TRUE(ibanLine.drawing && ibanLine.drawing->minimumScaleFactor);
    // A blank goes between the characters, so that a screen reader says them one by one. The blank
    // between two groups is a character too and becomes three: "CH93 0076" turns into "C H 9 3   0
    // 0 7 6".
    EXPECT_TRUE(
        host.exists(byLabel(L10n::generic_iban_voice("C H 9 3   0 0 7 6   2 0 1 1   6 2 3 8   5 2 9 5   7"))))
        << "the IBAN spelled";
    EXPECT_TRUE(host.exists(byText("Sparkonto")));
    EXPECT_EQ(host.findAll(byText("Sparkonto")).size(), 1u);
    // Looks inside the third row itself, since the text has to be in that row and not just
    // somewhere on the screen.
    const auto third = host.find(byIdentifier("account_alerts_row_3"));
    EXPECT_NE(third.text().find("CH56"), std::string::npos) << "an account without name keeps its IBAN line";
    EXPECT_TRUE(
        host.exists(byText(L10n::appsettings_notifications_overview_income_expenses_balance_label())));

    // Into an account's alerts and back: the list appears again and shows what it has.
    host.find(byIdentifier("account_alerts_row_1")).tap();
    screen.settle();
    // The list stays below the pushed screen, which makes two. Going back leaves one.
    EXPECT_EQ(host.findAll(byKind(ElementKind::navigationScreen)).size(), 2u)
        << "the alerts screen is pushed";
    host.goBack();
    screen.settle();
    EXPECT_EQ(host.findAll(byKind(ElementKind::navigationScreen)).size(), 1u);
    // A second load on returning would raise this to 2.
    EXPECT_EQ(screen.accounts.count(), 1u) << "the screen loads only what it lacks";
}

TEST(AccountsNotificationsOverview, TheRowsPictureNamesTheAccountsKindWithoutBeingReadAsAnImage) {
    OverviewScreen screen;
    screen.accounts.answer(
        {FakeAccount::make("1", "Regula Brunner", "Privatkonto", "CH93 0076 2011 6238 5295 7")});
    screen.settle();
    auto& host = *screen.host;
    // Asks for both the kind and the label, so another image, such as the chevron, cannot be taken
    // for the account's picture.
    const auto picture = host.find(byKind(ElementKind::image) && byLabel("account"));
    EXPECT_FALSE(accessibilityTraits(picture.element()).contains(AccessibilityTraits::isImage));
    // On the page the picture is hidden from the reader and its name is read as text in its place.
    const auto html = renderHtml(host.tree());
    const auto name = html.find("<span class=\"reader-text\">account</span>");
    ASSERT_NE(name, std::string::npos) << html;
    // Searches backwards from the name to find the nearest image before it. Searching from the
    // start of the page could find a different picture.
    const auto start = html.rfind("<img", name);
    ASSERT_NE(start, std::string::npos) << html;
    // Cuts out the text from that image up to its name, so the two checks below are about this
    // picture and not about attributes elsewhere on the page.
    const auto img = html.substr(start, name - start);
    EXPECT_NE(img.find("aria-hidden=\"true\""), std::string::npos) << img;
    // With a label on the image as well as the text beside it, the name would be given twice.
    EXPECT_EQ(img.find("aria-label"), std::string::npos) << img;
}

TEST(AccountsNotificationsOverview, AFailedLoadShowsTheBackEndsMessage) {
    OverviewScreen screen;
    screen.accounts.fail(apiError(503, "Konten nicht verfügbar"));
    screen.settle();
    // Looks for the message as part of a text, so other words around it do not matter.
    EXPECT_TRUE(screen.host->exists(byTextContaining("Konten nicht verfügbar")));
    // The rows are links, so no link means that no account is listed next to the error.
    EXPECT_FALSE(screen.host->exists(byKind(ElementKind::navigationLink)));
}

} // namespace
} // namespace hvk
