#pragma once
// `ShortcutsEditorViewModel`: the chosen and the still available shortcuts of the shortcuts
// editor. It loads the modules' shortcut entries once, at creation, and lays them out by the
// contract's stored selection; edits change only its lists until the editor saves.
#include "VestrelDashboard/Shortcuts/Shortcut.h"
#include "VestrelDashboard/Shortcuts/ShortcutsServices.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class ShortcutsEditorViewModel : public ObservableObject {
public:
    ShortcutsEditorViewModel(std::optional<ContovistaConfigurationResponse> availableConfigurations,
                             const std::string& contractId, ShortcutsServices services = {});
    ~ShortcutsEditorViewModel() override;

    UnsecureLocalStore<std::vector<std::string>> persistedSelectedShortcuts;
    Published<std::vector<Shortcut>> selected{this, {}};
    Published<std::vector<Shortcut>> unselected{this, {}};
    Published<std::optional<ContovistaConfigurationResponse>> availableConfigurations{this, std::nullopt};
    CancellableSet cancellables;

    /// Adds an available shortcut at the end of the chosen ones; one without link is ignored.
    void select(const Shortcut& shortcut);
    /// Moves the chosen shortcut at `index` to the end of the available ones.
    void unselect(std::size_t index);
    /// The chosen shortcuts' links, in order, stored as the contract's selection.
    void save();

    void loadShortcuts();
    void applyAvailableShortcuts(const std::vector<std::vector<SearchModel::Result>>& results);
    std::vector<Shortcut> shortcuts(const std::vector<std::vector<SearchModel::Result>>& results) const;
    static bool hasSameLink(const Shortcut& a, const Shortcut& b);

private:
    ShortcutsServices services_;
    std::shared_ptr<ShortcutsEditorViewModel*> lifetime_;
};

} // namespace hvk
