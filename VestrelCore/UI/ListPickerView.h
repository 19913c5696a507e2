#pragma once
// `ListPickerView`: a list section of texts, one row per option, where the chosen row carries a
// check mark; the choice is the row's index (the card screens choose from it).
#include "ui/Binding.h"
#include "ui/View.h"

#include <string>
#include <vector>

namespace hvk {

struct ListPickerView {
    /// Index of the chosen option; one outside the options marks no row.
    Binding<int> selection;
    std::string title;
    std::vector<std::string> options;

    ListPickerView(Binding<int> selection, std::string title, std::vector<std::string> options);

    AnyView body() const;
};

} // namespace hvk
