#pragma once
// `SelectionView`: a list of choices (subjects, recipients) pushed by the composer. The current
// choice carries a checkmark and cannot be tapped again; tapping another entry chooses it and
// closes the list (the environment's dismiss action, which pops it).
#include "VestrelSecureMail/Models/Selectable.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hvk {

namespace detail {
/// One row of a selection list: its title, optional icon asset, whether it is the current
/// choice, and what choosing it does.
AnyView selectionViewRow(const std::string& title, const std::optional<std::string>& icon, bool isSelected,
                         std::function<void()> choose);
/// The list around the rows, with its navigation title.
AnyView selectionViewList(std::vector<std::pair<std::string, AnyView>> rows, const std::string& title);
/// The environment's dismiss action of `cx`.
std::function<void()> selectionViewDismiss(ViewContext& cx);
} // namespace detail

template <Selectable T> struct SelectionView {
    Binding<std::optional<T>> selection;
    std::vector<T> values;
    std::optional<std::string> title;

    SelectionView(Binding<std::optional<T>> selection, std::vector<T> values,
                  std::optional<std::string> title = std::nullopt)
        : selection(std::move(selection))
        , values(std::move(values))
        , title(std::move(title)) {}

    static constexpr std::string_view identifier = "securemail_selection_list";

    AnyView body(ViewContext& cx) const {
        auto dismiss = detail::selectionViewDismiss(cx);
        const auto current = selection.get();
        std::vector<std::pair<std::string, AnyView>> rows;
        rows.reserve(values.size());
        // Each row is keyed by its place: a subject's identifier is new at every read, so keyed by
        // it every draw of the composer below (a late measurement of its message field) would
        // rename the rows, and a tap on one at that moment would go nowhere.
        for (std::size_t index = 0; index < values.size(); ++index) {
            const auto& value = values[index];
            const bool isSelected = current && *current == value;
            rows.emplace_back(std::to_string(index),
                              detail::selectionViewRow(std::string(value.title()), value.icon(), isSelected,
                                                       [selection = selection, value, dismiss] {
                                                           selection.set(value);
                                                           dismiss();
                                                       }));
        }
        return detail::selectionViewList(std::move(rows), title.value_or(std::string()));
    }
};

} // namespace hvk
