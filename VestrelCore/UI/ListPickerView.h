#pragma once
// `ListPickerView`: a list section of texts, one row per option, where the chosen row carries a
// check mark; the choice is the row's index (the card screens choose from it).
#include "ui/Binding.h"
#include "ui/Style.h"
#include "ui/View.h"

#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct ListPickerView {
    /// Index of the chosen option; one outside the options marks no row.
    Binding<int> selection;
    std::string title;
    std::vector<std::string> options;

    /// The background of every option row; none leaves the list's own.
    std::optional<Color> rowBackground;

    ListPickerView(Binding<int> selection, std::string title, std::vector<std::string> options);

    /// The picker with `color` behind each of its rows. A row background set on the picker as a
    /// whole would sit on its section, where the rows do not take it.
    ListPickerView listRowBackground(const Color& color) const;

    AnyView body() const;
};

} // namespace hvk
