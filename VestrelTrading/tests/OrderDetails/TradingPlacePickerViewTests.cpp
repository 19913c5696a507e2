// The trading place picker: the display order, the search over code, name and currency, the
// marks of the selected place and of default places, and a tap writing the whole place.
#include "OrderDetails/OrderDetailsTestSupport.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "VestrelTrading/OrderDetails/TradingPlacePickerView.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hvk::orderdetailstest {
namespace {

// An empty name keeps the one orderPlace has set, so tests that only look at codes and currencies
// can leave it out. Flags default to none set, which makes an ordinary place.
TradingPlace pickerPlace(std::string code, std::string currency, std::string name = "",
                         PlaceFlags flags = {}) {
    auto place = orderPlace(code + "-" + currency, flags, std::move(currency));
    // The code is moved only now, after its last use in the argument above.
    place.tradingPlaceCode = std::move(code);
    if (!name.empty())
        place.name = std::move(name);
    return place;
}

// Turns a list into text such as "B/CHF" so that a whole order is compared in one check. Names are
// left out, so places with the same code and currency look alike here and need a check of their
// own.
std::vector<std::string> codesAndCurrencies(const std::vector<TradingPlace>& places) {
    std::vector<std::string> out;
    for (const auto& p : places)
        out.push_back(p.tradingPlaceCode + "/" + p.tradingCurrency);
    return out;
}

/// Stands in for the order details view model: publishes the selection it is given.
struct PublishedSelection : ObservableObject {
    Published<std::optional<TradingPlace>> place{this, std::nullopt};
};

// Shows the picker in a test host and keeps the view model and the selection within the test's
// reach. The host is declared last and so destroyed first, while the model and the selection it
// shows still exist.
struct ShownPicker {
    std::shared_ptr<TradingPlacePickerViewModel> model;
    std::shared_ptr<PublishedSelection> owner = std::make_shared<PublishedSelection>();
    // Both closures hold the owner by shared pointer, so every copy of the binding reads and
    // writes the same place, and a tap in the view is visible through selection.get().
    Binding<std::optional<TradingPlace>> selection{
        [o = owner] { return o->place.value(); },
        [o = owner](std::optional<TradingPlace> p) { o->place = std::move(p); }};
    std::unique_ptr<TestHost> host;

    explicit ShownPicker(std::vector<TradingPlace> places,
                         std::optional<TradingPlace> selected = std::nullopt)
        : model(std::make_shared<TradingPlacePickerViewModel>(std::move(places))) {
        // The selection is set before the host is built, so the first rendering already carries
        // the mark.
        owner->place = std::move(selected);
        fixtures::useDesignFonts();
        auto shared = model;
        // The factory hands out the model made above, not a new one, so a text written by search()
        // reaches the view on screen.
        host = std::make_unique<TestHost>(
            NavigationStack(AnyView(TradingPlacePicker{[shared] { return shared; }, selection})));
        host->runUntilIdle();
    }
    /// The rows' code and currency, as shown.
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        // The search bar's identifier, "trading_place_search", begins with the same prefix as the
        // rows, so the prefix alone would not do: the test for a button keeps the bar out. Cutting
        // the prefix turns "trading_place_XSWX_CHF" into "XSWX_CHF".
        for (const auto& ref :
             host->findAll(ElementQuery{"place rows", [](const Element& e) {
                                            return e.kind == ElementKind::button &&
                                                   e.accessibilityIdentifier.starts_with("trading_place_");
                                        }}))
            out.push_back(ref.element().accessibilityIdentifier.substr(std::string("trading_place_").size()));
        return out;
    }
    // Writes to the model directly, replacing the former text, and lets the host render before
    // rows() is read.
    void search(const std::string& text) {
        model->searchText = text;
        host->runUntilIdle();
    }
};

TEST(TradingPlacePickerView, PlacesAreOrderedByCodeThenCurrencyKeepingTheOrderOfEqualOnes) {
    auto first = pickerPlace("B", "EUR", "First");
    auto second = pickerPlace("B", "EUR", "Second");
    // "First" and "Second" differ in name only and have other places between them. A sort that may
    // swap equal elements could exchange them, so the checks on index 2 and 3 need a stable order.
    const TradingPlacePickerViewModel model(
        {first, pickerPlace("A", "EUR"), pickerPlace("B", "CHF"), second, pickerPlace("a", "CHF")});
    EXPECT_EQ(codesAndCurrencies(model.tradingPlaces),
              (std::vector<std::string>{"A/EUR", "B/CHF", "B/EUR", "B/EUR", "a/CHF"}))
        << "code point order: upper case before lower case";
    EXPECT_EQ(model.tradingPlaces[2].name, "First");
    EXPECT_EQ(model.tradingPlaces[3].name, "Second");
    EXPECT_EQ(model.searchText.value(), "");
}

TEST(TradingPlacePickerView, TheSearchFindsCodeNameOrCurrencyWithTheTextAsTyped) {
    ShownPicker shown({pickerPlace("XSWX", "CHF", "Swiss Exchange"), pickerPlace("XETR", "EUR", "Xetra"),
                       pickerPlace("XNYS", "USD", "New York SE")});
    struct Case {
        const char* typed;
        std::vector<std::string> rows;
    };
    // Text of blanks alone filters nothing, yet blanks beside other characters count: "new " is
    // found in "New York SE", while "xetra " matches nothing because no character follows the
    // name. Case is ignored, and the rows stay ordered by code, not in the order given above.
    const std::vector<Case> cases{
        {"", {"XETR_EUR", "XNYS_USD", "XSWX_CHF"}},
        {"  \n", {"XETR_EUR", "XNYS_USD", "XSWX_CHF"}},
        {"chf", {"XSWX_CHF"}},
        {"SWISS", {"XSWX_CHF"}},
        {"xe", {"XETR_EUR"}},
        {"new ", {"XNYS_USD"}},
        {"xetra ", {}},
        {"nothing", {}},
    };
    // One picker serves all cases, so each search also has to undo the one before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.typed + "\"");
        shown.search(c.typed);
        EXPECT_EQ(shown.rows(), c.rows);
        EXPECT_TRUE(shown.host->exists(byIdentifier("trading_place_search"))) << "the search bar stays";
    }
}

// The rows have the same identifier, yet neither is dropped. They stand side by side after XETR
// because the list is sorted.
TEST(TradingPlacePickerView, APlaceSentTwiceGivesTwoRows) {
    const auto twice = pickerPlace("XSWX", "CHF", "Swiss Exchange");
    ShownPicker shown({twice, pickerPlace("XETR", "EUR", "Xetra"), twice});
    EXPECT_EQ(shown.rows(), (std::vector<std::string>{"XETR_EUR", "XSWX_CHF", "XSWX_CHF"}));
}

TEST(TradingPlacePickerView, AnEmptyListShowsTheSearchBarOnly) {
    ShownPicker shown({});
    // The blank comes last on purpose: it stays in the model, and the typing below continues from
    // it.
    for (const char* typed : {"", "x", " "}) {
        shown.search(typed);
        EXPECT_TRUE(shown.rows().empty());
        EXPECT_TRUE(shown.host->exists(byIdentifier("trading_place_search")));
    }
    // Typing goes through the bar into the view model.
    EXPECT_TRUE(shown.host->find(byKind(ElementKind::textField)).type("six"));
    shown.host->runUntilIdle();
    // The leading blank is left over from the loop; the typed "six" is appended to it.
    EXPECT_EQ(shown.model->searchText.value(), " six");
}

TEST(TradingPlacePickerView, TheSelectedPlaceIsMarkedByItsIdentityAndATapMovesTheMark) {
    auto swiss = pickerPlace("XSWX", "CHF", "Swiss Exchange");
    auto xetra = pickerPlace("XETR", "EUR", "Xetra");
    // Rate and code differ from the listed place while id, currency and name stay, so the mark can
    // only be found if the comparison ignores the first two.
    auto newerSwiss = swiss;
    newerSwiss.rate = dec("101.10");
    newerSwiss.tradingPlaceCode = "XSWX-NEW";
    ShownPicker shown({swiss, xetra}, newerSwiss);
    // Gives the colour of the row's checkmark, or nothing if the row has no such image. Comparing
    // with Color::clear therefore also proves that an unselected row still holds the image.
    auto mark = [&](const std::string& row) {
        const auto rowRef = shown.host->find(byIdentifier("trading_place_" + row));
        std::optional<Color> color;
        // A std::function held by name, because the lambda calls itself for the children.
        std::function<void(const Element&)> walk = [&](const Element& e) {
            if (e.kind == ElementKind::image && e.image && e.image->name == "checkmark" && e.foreground)
                color = *e.foreground;
            for (const auto& child : e.children)
                walk(child);
        };
        walk(rowRef.element());
        return color;
    };
    EXPECT_EQ(mark("XSWX_CHF"), ColorAssets::standardAccent500()) << "same id, currency and name";
    EXPECT_EQ(mark("XETR_EUR"), Color::clear);
    // The row shows the code of the listed place, not the "XSWX-NEW" of the selected one.
    EXPECT_EQ(shown.host->find(byText("XSWX")).foregroundColor(), ColorAssets::standardAccent500());

    shown.host->find(byIdentifier("trading_place_XETR_EUR")).tap();
    shown.host->runUntilIdle();
    ASSERT_TRUE(shown.selection.get());
    EXPECT_EQ(shown.selection.get()->id, xetra.id);
    EXPECT_EQ(shown.selection.get()->rate, xetra.rate) << "the whole place is written";
    EXPECT_EQ(mark("XSWX_CHF"), Color::clear);
    EXPECT_EQ(mark("XETR_EUR"), ColorAssets::standardAccent500());

    // Nothing is selected from here on. The search for a blank runs the host and keeps both rows,
    // so all six texts can be checked.
    shown.selection.set(std::nullopt);
    shown.search(" ");
    for (const char* text : {"XSWX", "XETR", "CHF", "EUR", "Swiss Exchange", "Xetra"})
        EXPECT_EQ(shown.host->find(byText(text)).foregroundColor(), ColorAssets::typographyText()) << text;
    EXPECT_EQ(mark("XSWX_CHF"), Color::clear);
    EXPECT_EQ(mark("XETR_EUR"), Color::clear);
}

// Either flag is enough for the default name: the first place has only isDefault, the second only
// isSelected.
TEST(TradingPlacePickerView, DefaultAndPreselectedPlacesShowTheDefaultNameInTheStrongFont) {
    ShownPicker shown({pickerPlace("XSWX", "CHF", "Swiss Exchange", {.isDefault = true}),
                       pickerPlace("XETR", "EUR", "Xetra", {.isSelected = true}),
                       pickerPlace("XNYS", "USD", "New York SE")});
    for (const char* name : {"Swiss Exchange", "Xetra"}) {
        SCOPED_TRACE(name);
        // The text is looked up by its default wording, so a row showing the plain name would not
        // be found.
        const auto text =
            shown.host->find(byText(L10n::trading_wizard_trading_place_selection_default_name(name)));
        EXPECT_EQ(text.font(), Typography::bodyStrongM());
        EXPECT_EQ(text.accessibilityLabel(), name) << "spoken as the plain name";
    }
    const auto plain = shown.host->find(byText("New York SE"));
    EXPECT_EQ(plain.font(), Typography::bodyRegularM());
    // The code follows the font of its row: regular for XNYS, strong for XETR. EUR belongs to the
    // XETR row and shows that the currency does not follow.
    EXPECT_EQ(shown.host->find(byText("XNYS")).font(), Typography::bodyRegularM());
    EXPECT_EQ(shown.host->find(byText("XETR")).font(), Typography::bodyStrongM());
    EXPECT_EQ(shown.host->find(byText("EUR")).font(), Typography::bodyRegularM())
        << "the currency stays regular";
}

} // namespace
} // namespace hvk::orderdetailstest
