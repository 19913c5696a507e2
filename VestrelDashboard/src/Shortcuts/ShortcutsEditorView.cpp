#include "VestrelDashboard/Shortcuts/ShortcutsEditorView.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ListEditorView.h"

namespace hvk {

void ShortcutsEditorView::deleteSelected(ShortcutsEditorViewModel& model, const IndexSet& offsets) {
    if (const auto first = offsets.first())
        model.unselect(*first);
}

void ShortcutsEditorView::moveSelected(ShortcutsEditorViewModel& model, const IndexSet& offsets,
                                       std::size_t destination) {
    auto chosen = model.selected.value();
    hvk::move(chosen, offsets, destination);
    model.selected = std::move(chosen);
}

void ShortcutsEditorView::save(ShortcutsEditorViewModel& model, const Binding<bool>& shouldUpdate) {
    model.save();
    shouldUpdate.set(true);
}

AnyView ShortcutsEditorView::body(ViewContext& cx) const {
    auto model = cx.stateObject(viewModel);
    std::weak_ptr<ShortcutsEditorViewModel> weak = model;
    const auto with = [weak](auto action) {
        return [weak, action](auto&&... arguments) {
            if (auto live = weak.lock())
                action(*live, arguments...);
        };
    };
    ListEditorView<Shortcut> editor{
        .selected = model->selected.value(),
        .unselected = model->unselected.value(),
        .selectedHeader = L10n::dashboard_shortcuts_selected_label(),
        .title = L10n::generic_shortcuts(),
        .unselect = with([](ShortcutsEditorViewModel& live, std::size_t index) { live.unselect(index); }),
        .onDelete = with([](ShortcutsEditorViewModel& live, const IndexSet& offsets) { deleteSelected(live, offsets); }),
        .onMove = with([](ShortcutsEditorViewModel& live, const IndexSet& offsets, std::size_t destination) {
            moveSelected(live, offsets, destination);
        }),
        .select = with([](ShortcutsEditorViewModel& live, const Shortcut& shortcut) { live.select(shortcut); }),
        .persist = with([flag = shouldUpdate](ShortcutsEditorViewModel& live) { save(live, flag); }),
    };
    return backport(AnyView(editor).tint(ColorAssets::standardMain500()))
        .listBackgroundHidden()
        .background(ColorAssets::backgroundDefault(), Edges::all)
        .accessibilityIdentifier("shortcuts_editor");
}

} // namespace hvk
