// The two choice lists of the change-address form: the domicile country picker narrows by the
// start of the ISO code or a piece of the name (case ignored, umlauts not folded), marks the
// form's country and writes a tap into the form, closing itself; the post-office-box labels
// toggle the form's choice and stay open.
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelMdm/Views/DomicileCountryPicker.h"
#include "VestrelMdm/Views/PostOfficeBoxSelectionView.h"
#include "Views/MdmScreensTestSupport.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

// Checks how two choice lists filter, mark and write back. Filtering and toggling are tested
// directly on the picker's model and on a static function; the marking and the taps are tested on
// mounted views whose bindings read and write local variables, so a test sees exactly what was
// written. The two lists match differently: a country is recognised by its code alone, a label by
// its number and text together. These countries are picked to keep code and name matches apart,
// with one empty name and one code that extends another.
const std::vector<Country> pickerCountries{
    {"CH", "Schweiz"}, {"DE", "Deutschland"}, {"LI", "Liechtenstein"}, {"CL", "Chile"}, {"AT", "Österreich"},
    {"XK", ""},        {"CHX", "Testland"},
};

// Keeps the order of the list, so comparing the codes also checks that filtering does not reorder
// the countries.
std::vector<std::string> codes(const std::vector<Country>& countries) {
    std::vector<std::string> found;
    for (const auto& country : countries)
        found.push_back(country.isoCode);
    return found;
}

// Adds each comparison as 0 or 1. The image pointer is tested first, since an image element may
// carry none.
std::size_t checkmarks(TestHost& host) {
    std::size_t count = 0;
    for (const auto& image : host.findAll(byKind(ElementKind::image)))
        count += image.element().image && image.element().image->name == "checkmark";
    return count;
}

TEST(DomicileCountryPicker, NarrowsByCodePrefixOrNamePiece) {
    struct Case {
        const char* search;
        std::vector<std::string> expected;
    };
    // "h" shows that codes match by their start only: CHX holds an H but does not begin with it,
    // and "Testland" has none, so it is left out. CH is still found, through "Schweiz". Blanks
    // around the text are trimmed, so a search of nothing but blanks gives the full list.
    for (const auto& c : std::vector<Case>{
             {"", {"CH", "DE", "LI", "CL", "AT", "XK", "CHX"}},
             {"   \n", {"CH", "DE", "LI", "CL", "AT", "XK", "CHX"}},
             {"ch",
              {"CH", "DE", "LI", "CL", "AT", "CHX"}}, // names holding "ch" in any case, codes starting so
             {"  ch ", {"CH", "DE", "LI", "CL", "AT", "CHX"}},
             {"\u00A0ch\u3000", {"CH", "DE", "LI", "CL", "AT", "CHX"}}, // pasted, with no-break blanks
             {"\u2003LI\u2028", {"LI"}},
             {"LI", {"LI"}}, // by the code; no other name holds "li"
             {"xk", {"XK"}}, // an empty name is found by its code only
             {"oster", {}},  // the umlaut is not folded
             {"öster", {"AT"}},
             {"land", {"DE", "CHX"}},
             {"h", {"CH", "DE", "LI", "CL", "AT"}},
         }) {
        // The model is asked directly, without a host, and built anew for each search so that no
        // earlier text can influence the result.
        DomicileCountryPickerViewModel model(pickerCountries,
                                             Binding<std::optional<Country>>::variable(std::nullopt),
                                             Binding<bool>::variable(true));
        model.searchText = std::string(c.search);
        EXPECT_EQ(codes(model.filteredCountries()), c.expected) << "search '" << c.search << "'";
    }
}

TEST(DomicileCountryPicker, MarksTheFormsCountryAndATapWritesItAndCloses) {
    mdmscreenstest::ScreensFixture fixture;
    // The name differs from the one in the list on purpose: the row must be marked by the code,
    // and the tap must replace the old name with the list's.
    std::optional<Country> chosen = Country{"DE", "Germany (old name)"};
    bool shown = true;
    std::vector<std::string> writes;
    // Writes are recorded besides the value, because writing the same code again would not show in
    // a comparison of codes.
    Binding<std::optional<Country>> selection([&] { return chosen; },
                                              [&](std::optional<Country> c) {
                                                  chosen = c;
                                                  writes.push_back(c ? c->isoCode : "none");
                                              });
    Binding<bool> showPicker([&] { return shown; }, [&](bool v) { shown = v; });
    TestHost host(NavigationStack(AnyView(DomicileCountryPicker{[&] {
        return std::make_shared<DomicileCountryPickerViewModel>(pickerCountries, selection, showPicker);
    }})));
    host.runUntilIdle();
    EXPECT_EQ(host.find(byKind(ElementKind::navigationBar)).text(), L10n::mdm_change_address_country());
    EXPECT_EQ(host.find(byText("Deutschland")).foregroundColor(), ColorAssets::standardAccent500())
        << "marked by its code";
    EXPECT_EQ(host.find(byText("Schweiz")).foregroundColor(), ColorAssets::typographyText());
    EXPECT_EQ(checkmarks(host), 1u);

    // Tapping the marked country does not clear it, unlike in the label list: it is written once
    // more and the picker closes.
    host.find(byText("Deutschland")).tap();
    host.runUntilIdle();
    EXPECT_EQ(writes, std::vector<std::string>{"DE"}) << "the selected country is written again";
    EXPECT_EQ(chosen, (Country{"DE", "Deutschland"}));
    EXPECT_FALSE(shown);

    // The picker is still mounted, since nothing in this test reacts to the flag it cleared, so
    // the search field can be tried on the same host.
    auto field = host.find(byKind(ElementKind::textField));
    // "sch" is a piece of "Schweiz" but not of "Chile", which holds just "ch".
    ASSERT_TRUE(field.type("sch"));
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText("Schweiz")));
    EXPECT_FALSE(host.exists(byText("Chile")));
}

TEST(DomicileCountryPicker, WithoutACountryNoRowIsMarked) {
    mdmscreenstest::ScreensFixture fixture;
    TestHost host(NavigationStack(AnyView(DomicileCountryPicker{[] {
        return std::make_shared<DomicileCountryPickerViewModel>(
            pickerCountries, Binding<std::optional<Country>>::variable(std::nullopt),
            Binding<bool>::variable(true));
    }})));
    host.runUntilIdle();
    // An absent country must equal no row, including the one whose name is empty.
    EXPECT_EQ(checkmarks(host), 0u);
    for (const auto* name : {"Schweiz", "Deutschland", "Chile"})
        EXPECT_EQ(host.find(byText(name)).foregroundColor(), ColorAssets::typographyText()) << name;
}

// The rule for a tap is a function of the current choice and the tapped label, so it can be
// checked without a screen. A label equal to the current one clears the choice; otherwise the
// tapped one takes its place.
TEST(PostOfficeBoxSelection, ATapTogglesTheChoice) {
    const PostOfficeBoxLabels box{1, "Postfach"};
    const PostOfficeBoxLabels bag{2, "Case postale"};
    const PostOfficeBoxLabels blank{3, std::nullopt};
    struct Case {
        std::optional<PostOfficeBoxLabels> current;
        PostOfficeBoxLabels tapped;
        std::optional<PostOfficeBoxLabels> expected;
    };
    // In the fourth case the numbers are equal but the texts differ, so the labels are not equal
    // and the tap replaces the choice instead of clearing it. A label without text counts as a
    // real choice, distinct from none.
    for (const auto& c : std::vector<Case>{
             {std::nullopt, box, box},
             {box, box, std::nullopt},
             {box, bag, bag},
             {PostOfficeBoxLabels{1, "Postfach alt"}, box, box}, // not among the options: replaced
             {std::nullopt, blank, blank},
         })
        EXPECT_EQ(PostOfficeBoxSelectionView::toggled(c.current, c.tapped), c.expected);
}

TEST(PostOfficeBoxSelection, ShowsTheChoiceAndStaysOpen) {
    mdmscreenstest::ScreensFixture fixture;
    // The choice starts with a label that is not in the list, as when the offered labels have
    // changed since it was made.
    std::optional<PostOfficeBoxLabels> chosen = PostOfficeBoxLabels{9, "Gone"};
    Binding<std::optional<PostOfficeBoxLabels>> selection(
        [&] { return chosen; }, [&](std::optional<PostOfficeBoxLabels> l) { chosen = l; });
    TestHost host(NavigationStack(
        AnyView(PostOfficeBoxSelectionView{selection,
                                           {{1, "Postfach"}, {2, "Case postale"}, {3, std::nullopt}},
                                           std::string("Post-office box")})));
    host.runUntilIdle();
    EXPECT_EQ(host.find(byKind(ElementKind::navigationBar)).text(), "Post-office box");
    EXPECT_EQ(checkmarks(host), 0u) << "a choice that is not offered marks no row";

    host.find(byText("Postfach")).tap();
    host.runUntilIdle();
    EXPECT_EQ(chosen, (PostOfficeBoxLabels{1, "Postfach"}));
    EXPECT_EQ(checkmarks(host), 1u);
    EXPECT_EQ(host.find(byText("Postfach")).foregroundColor(), ColorAssets::standardAccent500());

    // One choice at a time: the second label replaces the first, whose row goes back to the plain
    // colour.
    host.find(byText("Case postale")).tap();
    host.runUntilIdle();
    EXPECT_EQ(chosen, (PostOfficeBoxLabels{2, "Case postale"}));
    EXPECT_EQ(host.find(byText("Postfach")).foregroundColor(), ColorAssets::typographyText());
    // A second tap on the same row takes the choice back, leaving none, while the list remains for
    // the taps that follow.
    host.find(byText("Case postale")).tap();
    host.runUntilIdle();
    EXPECT_EQ(chosen, std::nullopt);
    EXPECT_EQ(checkmarks(host), 0u);

    // Found by identifier because this row has no text to search for. It must be tappable all the
    // same.
    host.find(byIdentifier("mdm_post_office_box_row_3")).tap();
    host.runUntilIdle();
    EXPECT_EQ(chosen, (PostOfficeBoxLabels{3, std::nullopt})) << "a label without text can be chosen";
    EXPECT_TRUE(host.exists(byIdentifier("mdm_post_office_box_selection"))) << "the list stays open";
}

TEST(PostOfficeBoxSelection, NoOptionsShowAnEmptyList) {
    mdmscreenstest::ScreensFixture fixture;
    TestHost host(NavigationStack(AnyView(PostOfficeBoxSelectionView{
        Binding<std::optional<PostOfficeBoxLabels>>::variable(std::nullopt), {}, std::nullopt})));
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byIdentifier("mdm_post_office_box_selection")));
    // Without options the list itself is there but holds nothing to tap. The missing title is
    // accepted as well.
    EXPECT_TRUE(host.findAll(byKind(ElementKind::button)).empty());
}

} // namespace
} // namespace hvk
