#pragma once
// `ListEditorView`: the screen on which the user chooses which elements a list shows and in
// which order. The chosen elements (`selected`) stand first, to reorder and remove; the others
// (`unselected`) below, grouped into sections by `sectionId`, to add. The editor keeps nothing:
// every action goes back through a closure and the caller rebuilds it from its new arrays.
// With VoiceOver or Switch Control running, rows carry explicit remove buttons instead of the
// list's delete action. Needs the `NavigationModel` environment object.
#include "VestrelCore/UI/ForEachWithIndex.h"
#include "ui/ListEditing.h"
#include "ui/View.h"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

/// An element of the editor: equal elements are the same row; unselected elements are grouped
/// by `sectionId` and sorted by `sectionTitle`; `editItemView` is the element's row content.
template <class T>
concept ListItemEditable = std::equality_comparable<T> && requires(const T& item) {
    { std::hash<T>{}(item) } -> std::convertible_to<std::size_t>;
    { item.sectionId() } -> std::convertible_to<std::string>;
    { item.sectionTitle() } -> std::convertible_to<std::string>;
    { item.editItemView() } -> std::convertible_to<AnyView>;
};

namespace list_editor {
/// The sort key of an unselected element: its section title lower-cased.
std::string sortKey(const std::string& sectionTitle);
/// An add or remove row: the tinted symbol button (20 x 20, `voiceLabel` for VoiceOver), then
/// `item`, with the identity `identity`.
AnyView editorRow(const char* systemImage, const Color& color, const std::string& voiceLabel,
                  std::function<void()> action, AnyView item, const std::string& identity);
/// A text that changes with every change of `hashes` (the elements of both arrays, in order).
std::string generation(const std::vector<std::size_t>& hashes);
/// Whether the assistive layout is used: VoiceOver or Switch Control runs now.
bool assistiveTechnologyRunning();
/// The screen around the sections: constant edit mode, title, Cancel (modal only) and Done.
AnyView screen(std::vector<AnyView> sections, const std::string& title, const std::function<void()>& persist,
               ViewContext& cx);
AnyView selectedHeader(const std::string& header, std::size_t count);
AnyView unselectedHeader(const std::string& sectionTitle);
AnyView removeButtonRow(std::size_t index, const std::function<void(std::size_t)>& unselect, AnyView item,
                        const std::string& identity);
AnyView addButtonRow(std::function<void()> select, AnyView item, const std::string& identity);
/// A section of the editor, on the surface colour.
AnyView section(std::vector<AnyView> rows, AnyView header);
} // namespace list_editor

template <ListItemEditable Item> struct ListEditorView {
    std::vector<Item> selected;
    std::vector<Item> unselected;
    /// Shown verbatim above the selected elements (no header while there are none).
    std::string selectedHeader;
    /// Navigation-bar title, shown verbatim.
    std::string title;
    /// The index within `selected` of the element whose remove button was tapped.
    std::function<void(std::size_t)> unselect;
    /// The list's delete action of the selected section: offsets within `selected`.
    std::function<void(const IndexSet&)> onDelete;
    /// Selected rows dragged: source offsets within `selected` and the destination offset.
    std::function<void(const IndexSet&, std::size_t)> onMove;
    /// The unselected element whose add button was tapped.
    std::function<void(const Item&)> select;
    /// Once, when the user leaves with Done, before the editor is dismissed.
    std::function<void()> persist;

    /// `unselected` by lower-cased `sectionTitle`; equal titles keep their order.
    std::vector<Item> sortedUnselected() const {
        std::vector<std::pair<std::string, const Item*>> keyed;
        keyed.reserve(unselected.size());
        for (const auto& item : unselected)
            keyed.emplace_back(list_editor::sortKey(item.sectionTitle()), &item);
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Item> sorted;
        sorted.reserve(keyed.size());
        for (const auto& entry : keyed)
            sorted.push_back(*entry.second);
        return sorted;
    }
    /// The sorted elements grouped by `sectionId`, groups in the order of their first element.
    std::vector<std::vector<Item>> unselectedSections() const {
        std::vector<std::string> ids;
        std::vector<std::vector<Item>> groups;
        for (auto& item : sortedUnselected()) {
            const std::string id = item.sectionId();
            auto at = std::find(ids.begin(), ids.end(), id);
            if (at == ids.end()) {
                ids.push_back(id);
                groups.emplace_back();
                at = ids.end() - 1;
            }
            groups[static_cast<std::size_t>(at - ids.begin())].push_back(std::move(item));
        }
        return groups;
    }

    AnyView body(ViewContext& cx) const {
        // Editor rows get new identities whenever the arrays change, so no row of earlier data
        // is ever reused; re-renders of the same data keep them, so a tap in flight still lands.
        std::vector<std::size_t> hashes;
        for (const auto& item : selected)
            hashes.push_back(rowIdentity(item));
        hashes.push_back(0); // where the selected end
        for (const auto& item : unselected)
            hashes.push_back(rowIdentity(item));
        const auto build = list_editor::generation(hashes);
        std::vector<AnyView> sections;
        sections.push_back(selectedSection(build));
        std::size_t groupIndex = 0;
        for (const auto& group : unselectedSections())
            sections.push_back(unselectedSection(group, build + "/" + std::to_string(groupIndex++)));
        return list_editor::screen(std::move(sections), title, persist, cx);
    }

private:
    static std::size_t rowIdentity(const Item& item) { return std::hash<Item>{}(item); }

    AnyView selectedSection(const std::string& build) const {
        AnyView rows;
        if (list_editor::assistiveTechnologyRunning()) {
            rows = ForEachWithIndex(selected, &ListEditorView::rowIdentity,
                                    [remove = unselect, build](std::size_t index, const Item& item) {
                                        return list_editor::removeButtonRow(index, remove, item.editItemView(),
                                                                            build + "/s" + std::to_string(index));
                                    })
                       .onMove(onMove);
        } else {
            rows = AnyView(ForEachWithIndex(selected, &ListEditorView::rowIdentity,
                                            [](std::size_t, const Item& item) { return AnyView(item.editItemView()); }))
                       .onDelete(onDelete)
                       .onMove(onMove);
        }
        auto header = selected.empty() ? AnyView() : list_editor::selectedHeader(selectedHeader, selected.size());
        return list_editor::section({rows}, header);
    }

    AnyView unselectedSection(const std::vector<Item>& group, const std::string& build) const {
        std::vector<AnyView> rows;
        rows.reserve(group.size());
        std::string identity; // a section is known by its elements
        for (const auto& item : group) {
            rows.push_back(list_editor::addButtonRow(
                [add = select, item] {
                    if (add)
                        add(item);
                },
                item.editItemView(), build + "/" + std::to_string(rows.size())));
            identity += std::to_string(rowIdentity(item)) + ",";
        }
        return list_editor::section(std::move(rows), list_editor::unselectedHeader(group.front().sectionTitle()))
            .id(identity);
    }
};

} // namespace hvk
