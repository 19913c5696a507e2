/*
 * Draws the searchable list of trading places and its rows. The search field writes into the
 * picker's view model, whose filtered list is read again to build the rows. A row gets its own
 * small view model around the shared selection binding, so a tap writes the chosen place to the
 * caller's state, and the rows compare themselves with that same state to show the checkmark.
 */
#include "VestrelTrading/OrderDetails/TradingPlacePickerView.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/SearchBar.h"
#include "ui/Views.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

AnyView TradingPlaceItem::body(ViewContext& cx) const {
    auto& model = cx.observedObject(viewModel);
    const auto& place = model.tradingPlace;
    const bool selected = model.isSelected();
    // Emphasis comes from flags in the place's data, while the checkmark and accent colour follow
    // the live selection. A default place thus stays bold after another one is chosen.
    const bool emphasised = place.defaultPlace || place.selectedPlace;
    const Color& textColor = selected ? ColorAssets::standardAccent500() : ColorAssets::typographyText();
    const auto nameFont = emphasised ? Typography::bodyStrongM() : Typography::bodyRegularM();
    // An emphasised place shows its name inside a localised text, but its accessibility label
    // below remains the plain name.
    const std::string name =
        emphasised ? L10n::trading_wizard_trading_place_selection_default_name(place.name) : place.name;

    auto label =
        HStack({.alignment = VAlign::center, .spacing = 10},
               {Text(place.tradingPlaceCode)
                    .font(nameFont)
                    .foregroundColor(textColor)
                    .accessibilityLabel(place.tradingPlaceCode),
                Text(name).font(nameFont).foregroundColor(textColor).accessibilityLabel(place.name), Spacer(),
                Text(place.tradingCurrency)
                    .font(Typography::bodyRegularM())
                    .foregroundColor(textColor)
                    .accessibilityLabel(place.tradingCurrency)
                    .fixedSize()
                    .padding(Edges::trailing),
                // Clear, not absent, so that the columns stay where they are.
                Image::system("checkmark")
                    .foregroundColor(selected ? ColorAssets::standardAccent500() : Color::clear)
                    .accessibilityHidden(!selected)
                    .accessibilityIdentifier("trading_place_checkmark")})
            .padding(10);
    // The action shares ownership of the row's view model, so it stays valid for as long as the
    // button exists. A const pointer is enough because select writes through the binding and
    // changes no member.
    const std::shared_ptr<const TradingPlaceItemViewModel> row = viewModel;
    auto button = Button([row] { row->select(); }, std::move(label));
    if (selected)
        button = button.accessibilityAddTraits(AccessibilityTraits::isSelected);
    return button;
}

AnyView TradingPlacePicker::body(ViewContext& cx) const {
    auto model = cx.stateObject(viewModel);
    const std::weak_ptr<TradingPlacePickerViewModel> weak = model;
    // Reads as an empty text once the model is gone, and then drops what is typed.
    Binding<std::string> search(
        [weak] {
            auto self = weak.lock();
            return self ? self->searchText.value() : std::string();
        },
        [weak](std::string text) {
            if (auto self = weak.lock())
                self->searchText = std::move(text);
        });

    std::vector<AnyView> rows{
        AnyView(SearchBar::init(search)).accessibilityIdentifier("trading_place_search")};
    // Rows are known by the place's identity; a place the back-end sends twice is counted on, so
    // that no two rows share one.
    std::vector<std::pair<std::string, TradingPlace>> shown;
    // Two equal places with hash 42 get the ids "42" and "42#1". Different places whose hashes
    // happen to collide are kept apart in the same way.
    std::map<std::size_t, int> seen;
    // The list is returned by value, so its places can be moved out without touching the model's
    // own. The hash must be taken before that move.
    for (auto& place : model->shownTradingPlaces()) {
        const auto hash = std::hash<TradingPlace>()(place);
        const int repeat = seen[hash]++;
        shown.emplace_back(std::to_string(hash) + (repeat ? "#" + std::to_string(repeat) : ""),
                           std::move(place));
    }
    // The selection binding is captured by value, so the row builder does not depend on this view
    // object still existing.
    rows.push_back(ForEach(
        shown, [](const auto& entry) { return entry.first; },
        [selection = selectedTradingPlace](const auto& entry) {
            const TradingPlace& place = entry.second;
            return AnyView(TradingPlaceItem{std::make_shared<TradingPlaceItemViewModel>(place, selection)})
                .listRowBackground(ColorAssets::backgroundSurface())
                .accessibilityIdentifier("trading_place_" + place.tradingPlaceCode + "_" +
                                         place.tradingCurrency);
        }));

    auto screen = AnyView(List(std::move(rows)))
                      .navigationTitle(L10n::trading_wizard_trading_place_text())
                      .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
                      .background(ColorAssets::backgroundDefault(), Edges::all);
    return themedListStyle(backport(screen).listBackgroundHidden())
        .accessibilityIdentifier("trading_place_picker");
}

} // namespace hvk
