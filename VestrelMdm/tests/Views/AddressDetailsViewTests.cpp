// The address-details page: the label row follows the contract's switch (shown while the
// contract loads), the supplement and number fields are always there and write into the
// form's model at once, a chosen label shows its text, and a failed load shows the error page.
#include "VestrelCore/L10n/L10n.h"
#include "VestrelMdm/Views/AddressDetailsView.h"
#include "Views/FormScreenTestSupport.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using mdmscreenstest::fieldIn;
using mdmscreenstest::ScreensFixture;

// Mounts the details view in a navigation stack inside a test host, with the form's model passed
// down as an environment object. A test then plays both sides: it answers a pending back-end
// request through the fixture or writes into the form, calls settle, and looks for elements by
// identifier. The fixture and the form are declared before the host, so they are built first and
// destroyed after it, while the view still uses both.
struct DetailsPage {
    ScreensFixture fixture;
    std::shared_ptr<ChangeAddressFormViewModel> form = fixture.newChange();
    std::unique_ptr<TestHost> host;
    DetailsPage() {
        // The factory captures this and reads fixture later, so a DetailsPage has to stay at its
        // address for as long as the host lives.
        host = std::make_unique<TestHost>(
            NavigationStack(AnyView(AddressDetailsView{[this] {
                                return std::make_shared<AddressDetailsViewModel>(fixture.detailsServices());
                            }}).environmentObject(form)));
        settle();
    }
    // Scheduler and host take turns because work run by one can queue work for the other. Call it
    // after an answer or a model change; a look at the screen before that may find the old state.
    void settle() {
        for (int i = 0; i < 3; ++i) {
            fixture.scheduler->advance();
            host->runUntilIdle();
        }
    }
    bool shows(const std::string& id) { return host->exists(byIdentifier(id)); }
};

TEST(AddressDetailsView, TheLabelRowFollowsTheContract) {
    struct Case {
        std::optional<bool> switch_;
        bool shown;
    };
    // The nullopt case differs from a contract still loading: the row is visible before the answer
    // and goes once a contract without a switch arrives, so a missing switch counts as off.
    for (const auto& c : std::vector<Case>{{true, true}, {false, false}, {std::nullopt, false}}) {
        DetailsPage page;
        EXPECT_TRUE(page.shows("mdm_address_details_post_office_box")) << "shown while the contract loads";
        // Chosen before the contract answers, so that the row is hidden while a choice exists and
        // the last check has something to lose.
        page.form->postOfficeSelection =
            std::optional<PostOfficeBoxLabels>(PostOfficeBoxLabels{1, "Postfach"});
        page.fixture.backend->contract.succeed(mdmscreenstest::screensContract(c.switch_));
        page.settle();
        EXPECT_EQ(page.shows("mdm_address_details_post_office_box"), c.shown);
        EXPECT_TRUE(page.shows("mdm_address_details_supplement"));
        EXPECT_TRUE(page.shows("mdm_address_details_post_box_number"));
        EXPECT_EQ(page.form->postOfficeSelection.value(), (PostOfficeBoxLabels{1, "Postfach"}))
            << "hiding the row keeps the choice";
    }
}

TEST(AddressDetailsView, TypedTextIsTheFormsAtOnce) {
    DetailsPage page;
    EXPECT_EQ(page.host->find(byKind(ElementKind::navigationBar)).text(), L10n::mdm_address_details_title());
    EXPECT_TRUE(page.host->exists(byText(L10n::mdm_address_details_further_information())));
    fieldIn(*page.host, "mdm_address_details_supplement").type("Hinterhaus");
    page.settle();
    fieldIn(*page.host, "mdm_address_details_post_box_number").type("77");
    page.settle();
    EXPECT_EQ(page.form->addressSupplement.value(), "Hinterhaus");
    EXPECT_EQ(page.form->postBoxNumber.value(), "77");
    EXPECT_FALSE(page.shows("mdm_address_details_post_office_box_value"));
    // A label is chosen here but carries no text, so the value element has to depend on the text
    // and not just on the presence of a choice.
    page.form->postOfficeSelection = std::optional<PostOfficeBoxLabels>(PostOfficeBoxLabels{4, std::nullopt});
    page.settle();
    EXPECT_FALSE(page.shows("mdm_address_details_post_office_box_value"))
        << "a label without text shows none";
    page.form->postOfficeSelection = std::optional<PostOfficeBoxLabels>(PostOfficeBoxLabels{1, "Postfach"});
    page.settle();
    EXPECT_EQ(page.host->find(byIdentifier("mdm_address_details_post_office_box_value")).text(), "Postfach");
}

TEST(AddressDetailsView, AnEmptyLabelListOpensAnEmptySelection) {
    DetailsPage page;
    page.fixture.backend->contract.succeed(mdmscreenstest::screensContract(true));
    // An empty list is still a successful answer, so the row stays tappable and leads to a list
    // without rows.
    page.fixture.backend->labels.succeed(AddressSettingsResponse{});
    page.settle();
    page.host->find(byIdentifier("mdm_address_details_post_office_box")).interactiveAncestor().tap();
    page.settle();
    // Stops the test if the list did not open, since the check for a missing row would pass on the
    // wrong screen too.
    ASSERT_TRUE(page.shows("mdm_post_office_box_selection"));
    EXPECT_TRUE(page.host->findAll(byIdentifier("mdm_post_office_box_row_1")).empty());
}

TEST(AddressDetailsView, AFailedLoadShowsTheErrorPage) {
    DetailsPage page;
    // The contract request is left unanswered: the failure of the labels alone is enough to cover
    // the page.
    page.fixture.backend->labels.fail(Error(mdmscreenstest::screensRefusal(500)));
    page.settle();
    EXPECT_FALSE(page.shows("mdm_address_details_supplement")) << "the error page covers the page";
}

} // namespace
} // namespace hvk
