#pragma once
// `ShortcutsViewModel`: which tiles the home screen's shortcut strip shows: the tiles of the
// contract's stored selection, in stored order, then the edit tile. The candidates are the
// entries the modules answer for the shortcut context; finance-manager entries follow the
// finance manager's configuration once it is loaded.
#include "VestrelDashboard/Shortcuts/Shortcut.h"
#include "VestrelDashboard/Shortcuts/ShortcutsServices.h"
#include "foundation/UUID.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

/// Up to three tiles of one page; short pages are filled with blank tiles.
struct ShortcutPage {
    UUID id;
    Shortcut shortcut1, shortcut2, shortcut3;

    friend bool operator==(const ShortcutPage& a, const ShortcutPage& b) { return a.id == b.id; }
    AnyView body(ViewContext& cx) const;
};

class ShortcutsViewModel : public ObservableObject, public std::enable_shared_from_this<ShortcutsViewModel> {
public:
    using ConfigurationProvider = ShortcutsServices::ConfigurationProvider;
    using ResultLists = std::vector<std::vector<SearchModel::Result>>;

    explicit ShortcutsViewModel(std::string contractId, ShortcutsServices services = {});
    ~ShortcutsViewModel() override;

    UnsecureLocalStore<std::vector<std::string>> persistedSelectedShortcuts;
    const std::shared_ptr<ConfigurationProvider> configurationProvider;
    Published<std::vector<Shortcut>> shortcuts{this, {}};
    /// Results are applied only while it is true.
    Published<bool> shouldUpdate{this, true};
    Published<std::optional<ContovistaConfigurationResponse>> availableConfigurations{this, std::nullopt};
    const std::string contractId;
    bool hasContovistaConfigurationError = false;
    const std::vector<std::string> preferredDefaultShortcuts;
    CancellableSet cancellables;

    /// Asks the modules for their shortcut entries and applies them while `shouldUpdate` is
    /// true. A new load replaces the previous one, which then applies nothing more.
    void loadShortcuts();
    /// The collected result lists as the strip's tiles.
    void applyResults(const ResultLists& results);
    /// Every result of every list as one candidate tile, in order.
    std::vector<Shortcut> makeShortcuts(const ResultLists& results) const;
    /// `shortcuts` in pages of three (computed on each read).
    std::vector<ShortcutPage> pages() const;
    /// A binding that reads and writes `shouldUpdate` while the model lives.
    Binding<bool> shouldUpdateBinding();

private:
    void persistDefaultsIfNeeded();
    void observeFeatureFlags();
    void observeConfiguration();
    void observeConfigurationError();

    ShortcutsServices services_;
    AnyCancellable load_;
    std::shared_ptr<ShortcutsViewModel*> lifetime_;
};

} // namespace hvk
