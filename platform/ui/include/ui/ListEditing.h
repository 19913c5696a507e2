#pragma once
// Editing a list: `ForEach(...).onDelete(...).onMove(...)` inside a `List`, an edit mode in the
// environment (`.environment(EditModeKey{}, editMode.binding())`) and `EditButton()` that
// switches it. In edit mode each row shows a delete button and move controls.
#include "ui/Views.h"

#include <initializer_list>
#include <optional>
#include <set>

namespace hvk {

/// Row offsets, ascending.
class IndexSet {
public:
    IndexSet() = default;
    IndexSet(std::initializer_list<std::size_t> offsets)
        : offsets_(offsets) {}
    void insert(std::size_t offset) { offsets_.insert(offset); }
    bool contains(std::size_t offset) const { return offsets_.count(offset) != 0; }
    bool empty() const noexcept { return offsets_.empty(); }
    std::size_t size() const noexcept { return offsets_.size(); }
    std::optional<std::size_t> first() const {
        return offsets_.empty() ? std::nullopt : std::optional<std::size_t>(*offsets_.begin());
    }
    auto begin() const { return offsets_.begin(); }
    auto end() const { return offsets_.end(); }
    friend bool operator==(const IndexSet&, const IndexSet&) = default;

private:
    std::set<std::size_t> offsets_;
};

/// Removes the elements at `offsets` from `items`.
template <class T> void remove(std::vector<T>& items, const IndexSet& offsets) {
    for (auto it = offsets.end(); it != offsets.begin();) {
        --it;
        if (*it < items.size())
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(*it));
    }
}
/// Moves the elements at `offsets` to before the element at `destination` (as it was before
/// the move); `destination == items.size()` moves them to the end.
template <class T> void move(std::vector<T>& items, const IndexSet& offsets, std::size_t destination) {
    std::vector<T> moved, kept;
    std::size_t insertAt = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i == destination)
            insertAt = kept.size();
        (offsets.contains(i) ? moved : kept).push_back(std::move(items[i]));
    }
    if (destination >= items.size())
        insertAt = kept.size();
    kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(insertAt), std::make_move_iterator(moved.begin()),
                std::make_move_iterator(moved.end()));
    items = std::move(kept);
}

enum class EditMode { inactive, transient, active };
inline bool isEditing(EditMode mode) {
    return mode != EditMode::inactive;
}

/// The edit mode of the subtree; none until an ancestor puts one in.
struct EditModeKey {
    using Value = std::optional<Binding<EditMode>>;
    static Value defaultValue() { return std::nullopt; }
};

/// "Edit" / "Done": switches the edit mode of the environment.
AnyView EditButton();

} // namespace hvk
