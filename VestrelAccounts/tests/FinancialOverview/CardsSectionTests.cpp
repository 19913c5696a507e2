// The cards section: the progress header while loading, the cards before any error, the error
// row with or without a retry, and nothing at all without cards and error.
#include "FakeCard.h"
#include "VestrelAccounts/FinancialOverview/CardsSection.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk::accountstest {
namespace {

// Builds each CardsSection with designated initializers, hosts it in a list and asks the host what
// is in the tree. Fields left out keep their defaults, which is how a test says "no cards", "not
// loading" or "no retry".
class CardsSectionTest : public ::testing::Test {
protected:
    void SetUp() override { fixtures::useDesignFonts(); }

    static AnyView inList(CardsSection section) {
        // The plain "after" row stands behind the section. It shows that the list itself was drawn
        // when the section adds nothing, so the absence checks don't pass on an empty tree.
        return List({AnyView(std::move(section)), Section({Text("after")})}).environmentObject(AppCore::sharedPointer());
    }
    const std::vector<std::shared_ptr<const CardProtocol>> two{card("c1", "A"), card("c2", "A")};
};

TEST_F(CardsSectionTest, WhileLoadingOnlyTheProgressShows) {
    // Cards and an error are both set on purpose: loading must win over each of them, and the
    // label has to stay away too.
    TestHost host(inList({.cards = two, .sectionLabel = "Cards", .dataIsLoading = true, .error = Error(APIError::timeout())}));
    EXPECT_TRUE(host.exists(byIdentifier("cards_section_loading")));
    EXPECT_FALSE(host.exists(byText("CARDS")));
    EXPECT_FALSE(host.exists(byText("**** c1")));
    EXPECT_FALSE(host.exists(byIdentifier("cards_section_error")));
}

TEST_F(CardsSectionTest, CardsShowUnderTheirLabelAndHideAnError) {
    // The same cards and error as in the loading test, with dataIsLoading left at its default, so
    // the cards now win over the error.
    TestHost host(inList({.cards = two, .sectionLabel = "Cards", .error = Error(APIError::timeout())}));
    EXPECT_TRUE(host.exists(byText("CARDS"))) << "the label in upper case";
    EXPECT_TRUE(host.exists(byTextContaining("c1")));
    EXPECT_TRUE(host.exists(byTextContaining("c2")));
    EXPECT_FALSE(host.exists(byIdentifier("cards_section_error")));
}

TEST_F(CardsSectionTest, AnErrorWithoutCardsShowsTheErrorRowAndItsRetry) {
    int retries = 0;
    // The retry closure counts into a local by reference, so retries is declared before the host
    // and outlives it.
    TestHost host(inList({.sectionLabel = "Blocked", .error = Error(APIError::timeout()), .retryAction = [&] { ++retries; }}));
    EXPECT_TRUE(host.exists(byText(L10n::general_cards_cant_be_loaded_title())));
    EXPECT_TRUE(host.exists(byText(L10n::general_cards_cant_be_loaded_description())));
    host.find(byText(L10n::general_data_cant_be_loaded_screen_button_text())).tap();
    EXPECT_EQ(retries, 1);

    // Same label and error with no retryAction: the title stays and just the button goes.
    TestHost withoutRetry(inList({.sectionLabel = "Blocked", .error = Error(APIError::timeout())}));
    EXPECT_TRUE(withoutRetry.exists(byText(L10n::general_cards_cant_be_loaded_title())));
    EXPECT_FALSE(withoutRetry.exists(byText(L10n::general_data_cant_be_loaded_screen_button_text())));
}

TEST_F(CardsSectionTest, NoCardsAndNoErrorShowNothing) {
    TestHost host(inList({.sectionLabel = "Cards"}));
    EXPECT_FALSE(host.exists(byText("CARDS")));
    EXPECT_FALSE(host.exists(byIdentifier("cards_section_error")));
    EXPECT_FALSE(host.exists(byIdentifier("cards_section_loading")));
    EXPECT_TRUE(host.exists(byText("after")));
}

} // namespace
} // namespace hvk::accountstest
