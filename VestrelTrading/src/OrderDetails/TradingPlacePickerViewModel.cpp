/*
 * Sorts the trading places once on construction, filters them by the search text on request, and
 * lets a row read and set the shared selection. Filtering keeps the sorted order and leaves the
 * stored list unchanged.
 */
#include "VestrelTrading/OrderDetails/TradingPlacePickerViewModel.h"

#include "VestrelCore/Extensions/BindingHelpers.h"
#include "VestrelCore/Extensions/SearchFilter.h"

#include <algorithm>
#include <utility>

namespace hvk {

// Orders by code, then currency; places equal in both keep their incoming order. Byte order puts
// "Z" before "a".
std::vector<TradingPlace> sortedTradingPlaces(std::vector<TradingPlace> places) {
    // std::string compares bytes, which for UTF-8 is code point order.
    std::stable_sort(places.begin(), places.end(), [](const TradingPlace& a, const TradingPlace& b) {
        if (a.tradingPlaceCode != b.tradingPlaceCode)
            return a.tradingPlaceCode < b.tradingPlaceCode;
        return a.tradingCurrency < b.tradingCurrency;
    });
    return places;
}

TradingPlacePickerViewModel::TradingPlacePickerViewModel(std::vector<TradingPlace> places)
    : tradingPlaces(sortedTradingPlaces(std::move(places))) {}

std::vector<TradingPlace> TradingPlacePickerViewModel::shownTradingPlaces() const {
    const std::string& typed = searchText.value();
    // Trimming only decides whether anything was typed: blanks alone show the full list.
    if (tradingPlaces.empty() || trimmingWhitespaceAndNewlines(typed).empty())
        return tradingPlaces;
    // The text as typed: a blank at either end must occur in the place too.
    const std::string lower = lowercasedText(typed);
    const std::string upper = uppercasedText(typed);
    std::vector<TradingPlace> shown;
    for (const auto& place : tradingPlaces) {
        // A match in one field is enough, anywhere within it: "eur" finds the currency EUR.
        if (lowercasedText(place.tradingPlaceCode).find(lower) != std::string::npos ||
            lowercasedText(place.name).find(lower) != std::string::npos ||
            uppercasedText(place.tradingCurrency).find(upper) != std::string::npos)
            shown.push_back(place);
    }
    return shown;
}

TradingPlaceItemViewModel::TradingPlaceItemViewModel(TradingPlace place,
                                                     Binding<std::optional<TradingPlace>> selection)
    : tradingPlace(std::move(place))
    , selectedTradingPlace(std::move(selection)) {}

// False while nothing is selected; otherwise the whole places are compared, not just their codes.
bool TradingPlaceItemViewModel::isSelected() const {
    const auto selected = selectedTradingPlace.get();
    return selected && *selected == tradingPlace;
}

void TradingPlaceItemViewModel::select() const {
    selectedTradingPlace.set(tradingPlace);
}

} // namespace hvk
