#pragma once
// `Shortcut`: one tile of the home screen's shortcut strip and one row of the shortcuts editor.
// A tile carries its label, icon and route; its `type` decides how it looks and what a tap does.
// Equality and hashing look at `link` alone. Needs the `AppCore`, `NavigationModel` and
// `ShortcutsViewModel` environment objects.
#include "VestrelCore/App/SearchModel.h"
#include "VestrelCore/Models/ContovistaConfiguration.h"
#include "VestrelCore/UI/TileButton.h"
#include "foundation/URL.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <tuple>

namespace hvk {

class NavigationModel;

/// The data of "//edit-shortcuts": the strip's `shouldUpdate`, the finance-manager configuration
/// as the strip holds it, and the contract whose selection the editor changes.
using EditShortcutsData = std::tuple<Binding<bool>, std::optional<ContovistaConfigurationResponse>, std::string>;

/// What a finance-manager tile reads besides its entry: whether such items are hidden now and
/// the base of the finance manager's icon paths.
struct ContovistaTileContext {
    bool shouldHideContovistaItems = false;
    /// None when no server configuration is registered.
    std::optional<URL> contovistaBaseUrl;

    /// `AppCore::shared()`'s flag and the once-resolved `ServerConfig`.
    static ContovistaTileContext current();
};

struct Shortcut {
    enum class ShortcutType { blank, link, modal, edit };

    /// The edit tile's binding to the strip's `shouldUpdate`; a constant false on every other tile.
    Binding<bool> data = Binding<bool>::constant(false);
    std::optional<std::string> title;
    /// The asset name of the icon.
    std::optional<std::string> icon;
    std::optional<URL> iconUrl;
    std::optional<URL> link;
    /// Only on the edit tile.
    std::optional<std::string> contractId;
    ShortcutType type = ShortcutType::blank;
    std::string provider;

    static constexpr const char* dashboardProvider = "Dashboard";
    static constexpr const char* editIconName = "Icons/Actions/Edit/Outlined-30";

    static Shortcut makeBlank();
    static Shortcut makeEdit(URL link, Binding<bool> shouldUpdate, std::string contractId);
    static Shortcut makeForSearchResult(const SearchModel::Result& result);
    static Shortcut makeContovista(const SearchModel::Result& result,
                                   const std::optional<ContovistaConfigurationResponse>& configurations,
                                   bool hasConfigurationError);
    static Shortcut makeContovista(const SearchModel::Result& result,
                                   const std::optional<ContovistaConfigurationResponse>& configurations,
                                   bool hasConfigurationError, const ContovistaTileContext& context);
    static Shortcut makeContovistaModule(const ContovistaConfigurationModule& module,
                                         const SearchModel::Result& result);
    static Shortcut makeContovistaModule(const ContovistaConfigurationModule& module,
                                         const SearchModel::Result& result,
                                         const std::optional<URL>& contovistaBaseUrl);
    static Shortcut makeModal(std::optional<std::string> icon, std::optional<URL> iconUrl,
                              std::optional<std::string> title, std::optional<URL> link, std::string provider);

    /// A modal tile's tap: presents `link` full screen, or dismisses without one.
    void presentModal(NavigationModel& navigationModel) const;
    /// The edit tile's tap: presents `link` full screen with the editor's data, or dismisses when
    /// the link or the contract is missing.
    void openEditor(NavigationModel& navigationModel,
                    const std::optional<ContovistaConfigurationResponse>& availableConfigurations) const;

    /// The tile button of a non-blank tile, filled for its type, with `action` as its tap.
    TileButton tileButton(std::function<void()> action) const;

    /// The absolute text of `link`; none without one.
    std::optional<std::string> linkText() const;

    // As a row of the list editor: grouped and headed by the offering module.
    std::string groupText() const { return provider; }
    std::string sectionId() const { return groupText(); }
    std::string sectionTitle() const { return groupText(); }
    AnyView listRow() const;
    AnyView listIcon() const;
    AnyView editItemView() const { return listRow(); }

    AnyView body(ViewContext& cx) const;

    std::size_t hashValue() const;
    friend bool operator==(const Shortcut& a, const Shortcut& b) { return a.hashValue() == b.hashValue(); }
};

/// The links of `shortcuts` in order, those without link left out.
std::vector<URL> links(const std::vector<Shortcut>& shortcuts);
/// The absolute texts of `links(shortcuts)`.
std::vector<std::string> linkTexts(const std::vector<Shortcut>& shortcuts);
/// `shortcuts` without later equals (by link); all tiles without link count as one.
std::vector<Shortcut> uniqued(const std::vector<Shortcut>& shortcuts);

} // namespace hvk

template <> struct std::hash<hvk::Shortcut> {
    std::size_t operator()(const hvk::Shortcut& shortcut) const noexcept { return shortcut.hashValue(); }
};
