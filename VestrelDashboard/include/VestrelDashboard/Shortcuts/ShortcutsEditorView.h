#pragma once
// `ShortcutsEditorView`: the shortcuts editor screen, the list editor over the model's chosen
// and available shortcuts. Saving stores the choice and sets `shouldUpdate`, so that the strip
// applies it. Needs the `NavigationModel` environment object.
#include "VestrelDashboard/Shortcuts/ShortcutsEditorViewModel.h"
#include "ui/Binding.h"
#include "ui/ListEditing.h"
#include "ui/View.h"

#include <cstddef>
#include <functional>
#include <memory>

namespace hvk {

struct ShortcutsEditorView {
    /// Called once: the editor's model.
    std::function<std::shared_ptr<ShortcutsEditorViewModel>()> viewModel;
    /// The strip's flag: set true after a save.
    Binding<bool> shouldUpdate;

    ShortcutsEditorView(std::function<std::shared_ptr<ShortcutsEditorViewModel>()> viewModel,
                        Binding<bool> shouldUpdate)
        : viewModel(std::move(viewModel))
        , shouldUpdate(std::move(shouldUpdate)) {}

    /// A delete gesture over several rows moves back only the first (lowest) of them.
    static void deleteSelected(ShortcutsEditorViewModel& model, const IndexSet& offsets);
    static void moveSelected(ShortcutsEditorViewModel& model, const IndexSet& offsets, std::size_t destination);
    /// Stores the choice, then tells the strip.
    static void save(ShortcutsEditorViewModel& model, const Binding<bool>& shouldUpdate);

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
