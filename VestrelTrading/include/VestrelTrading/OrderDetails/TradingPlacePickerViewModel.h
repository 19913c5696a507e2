#pragma once
// The view models of the trading place picker: `TradingPlacePickerViewModel` holds the places of
// the security in display order and the search text; `TradingPlaceItemViewModel` is one row,
// marked while the order's selection is that place. The picker neither loads nor validates.
#include "VestrelTrading/Models/TradingPlaceResponse.h"
#include "reactive/Published.h"
#include "ui/Binding.h"

#include <optional>
#include <string>
#include <vector>

namespace hvk {

class TradingPlacePickerViewModel : public ObservableObject {
public:
    /// Sorted by code, then by currency (code point order; equal ones keep their order).
    explicit TradingPlacePickerViewModel(std::vector<TradingPlace> tradingPlaces);

    const std::vector<TradingPlace> tradingPlaces;
    Published<std::string> searchText{this, {}};

    /// The places the search text finds, in display order: all while the trimmed text is empty;
    /// otherwise those whose code or name (lower case) or currency (upper case) contains the
    /// text as typed.
    std::vector<TradingPlace> shownTradingPlaces() const;
};

/// The display order of a list of places.
std::vector<TradingPlace> sortedTradingPlaces(std::vector<TradingPlace> places);

class TradingPlaceItemViewModel : public ObservableObject {
public:
    TradingPlaceItemViewModel(TradingPlace tradingPlace,
                              Binding<std::optional<TradingPlace>> selectedTradingPlace);

    const TradingPlace tradingPlace;
    const Binding<std::optional<TradingPlace>> selectedTradingPlace;

    /// The binding holds a place equal to this one (same id, currency and name).
    bool isSelected() const;
    /// Writes the whole place into the binding.
    void select() const;
};

} // namespace hvk
