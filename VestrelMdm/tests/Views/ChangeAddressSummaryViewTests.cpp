// The summary of an address change: its title says from when the address is valid (or that it
// was updated), rows only for the values present (each with its divider, also when left out),
// and its button closes the whole flow.
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelMdm/Views/ChangeAddressSummaryView.h"
#include "Views/MdmScreensTestSupport.h"
#include "foundation/ISO8601DateFormatter.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

// Tests the summary on two levels: title() and entries() are called on a plain view value without
// a host, and then the mounted view is searched for what they produce. The tests start from this
// one address, which has a country, town, street and number, an empty post-office box, and no
// supplement or start date, and change just the part they are about. The view is filled by named
// members, so a member left out, such as the address, keeps its default.
PostalAddress summaryAddress() {
    PostalAddress address;
    address.id = "A";
    address.addressType = "DOMICILE";
    address.country = Country{"DE", "Deutschland"};
    address.zipCode = "01067";
    address.city = "Dresden";
    address.street = "Hauptstrasse";
    address.streetNumber = "5a";
    address.postOfficeBox = "";
    return address;
}

TEST(ChangeAddressSummaryView, TheTitleSaysFromWhenTheAddressIsValid) {
    mdmscreenstest::ScreensFixture fixture;
    // The expected title is made from this moment with the same dayMonthYearText, so the check
    // does not depend on the time zone in which the test runs.
    const auto day = ISO8601DateFormatter::internetDateTime().date("2027-02-01T09:00:00Z").value();
    auto dated = summaryAddress();
    dated.validFrom = day;
    EXPECT_EQ(ChangeAddressSummaryView{.address = dated}.title(),
              L10n::mdm_change_address_summary_address_will_change(dayMonthYearText(day)));
    // No start date and no address at all lead to the same title, so title() must cope with both
    // being absent.
    EXPECT_EQ(ChangeAddressSummaryView{.address = summaryAddress()}.title(),
              L10n::mdm_change_address_summary_address_updated());
    EXPECT_EQ(ChangeAddressSummaryView{}.title(), L10n::mdm_change_address_summary_address_updated());
}

TEST(ChangeAddressSummaryView, RowsOnlyForPresentValues) {
    struct Case {
        std::optional<std::string> zip, city;
        // The expected town row: postcode and town joined by one blank, or whichever of them is
        // present without a stray blank, or nothing.
        std::optional<std::string> town;
    };
    for (const auto& c : std::vector<Case>{{"01067", "Dresden", "01067 Dresden"},
                                           {"01067", std::nullopt, "01067"},
                                           {std::nullopt, "Dresden", "Dresden"},
                                           {std::nullopt, std::nullopt, std::nullopt}}) {
        auto address = summaryAddress();
        address.zipCode = c.zip;
        address.city = c.city;
        const auto entries = ChangeAddressSummaryView{.address = address}.entries();
        // The list keeps six places whatever is missing, so an index names the same row in each
        // case: 0 is the country, 1 the town, 4 the supplement and 5 the post-office box. Absent
        // values are nullopt, and an empty string counts as absent.
        ASSERT_EQ(entries.size(), 6u);
        EXPECT_EQ(entries[0].second, std::optional<std::string>("Deutschland"));
        EXPECT_EQ(entries[1].second, c.town);
        EXPECT_EQ(entries[4].second, std::nullopt) << "no supplement";
        EXPECT_EQ(entries[5].second, std::nullopt) << "an empty post-office box";
    }
    auto withoutCountry = summaryAddress();
    // The country is an optional object, so its name may be read only after a check that it is
    // there.
    withoutCountry.country.reset();
    EXPECT_EQ(ChangeAddressSummaryView{.address = withoutCountry}.entries()[0].second, std::nullopt);
}

TEST(ChangeAddressSummaryView, ShowsTheAddressAndItsButtonClosesTheFlow) {
    mdmscreenstest::ScreensFixture fixture;
    bool flowOpen = true;
    // The binding refers to the local flag, which is therefore declared before the host and
    // outlives it.
    Binding<bool> link([&] { return flowOpen; }, [&](bool v) { flowOpen = v; });
    TestHost host(NavigationStack(
        AnyView(ChangeAddressSummaryView{.activeChangeAddressLink = link, .address = summaryAddress()})));
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText(L10n::mdm_change_address_summary_address_updated())));
    EXPECT_TRUE(host.exists(byText("01067 Dresden")));
    EXPECT_TRUE(host.exists(byText("5a")));
    // Row 3 is the last with a value. The numbers follow the position in entries(), not a count of
    // the visible rows.
    EXPECT_TRUE(host.exists(byIdentifier("mdm_change_address_summary_row_3")));
    EXPECT_FALSE(host.exists(byIdentifier("mdm_change_address_summary_row_4")));
    EXPECT_FALSE(host.exists(byIdentifier("mdm_change_address_summary_row_5")));
    // Four rows have values and two do not, yet the dividers number 4 + 2 = 6.
    EXPECT_EQ(host.findAll(byKind(ElementKind::divider)).size(), 6u) << "left-out rows keep their divider";
    EXPECT_FALSE(host.exists(byIdentifier("mdm_change_address_summary_description")));

    host.find(byIdentifier("mdm_change_address_summary_ok")).interactiveAncestor().tap();
    host.runUntilIdle();
    // The button's whole effect here is to write false through the link; taking the screens away
    // is up to the owner of the flag.
    EXPECT_FALSE(flowOpen);
}

TEST(ChangeAddressSummaryView, WithoutAnAddressItDescribesTheChange) {
    mdmscreenstest::ScreensFixture fixture;
    // Only the link is given. With no address the description stands in place of the rows, so not
    // even row 0 may appear.
    TestHost host(NavigationStack(
        AnyView(ChangeAddressSummaryView{.activeChangeAddressLink = Binding<bool>::variable(true)})));
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText(L10n::mdm_change_address_summary_address_updated())));
    EXPECT_TRUE(host.exists(byIdentifier("mdm_change_address_summary_description")));
    EXPECT_FALSE(host.exists(byIdentifier("mdm_change_address_summary_row_0")));
}

} // namespace
} // namespace hvk
