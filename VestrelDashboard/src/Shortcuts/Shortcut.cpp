#include "VestrelDashboard/Shortcuts/Shortcut.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Configuration/ServerConfig.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/TileButton.h"
#include "VestrelDashboard/Shortcuts/ShortcutsViewModel.h"
#include "di/Container.h"
#include "ui/AsyncImage.h"
#include "ui/Views.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <utility>

namespace hvk {

namespace {

constexpr std::string_view shortcutsBankingScheme = "banking:";

std::string shortcutsWithoutScheme(std::string text) {
    for (auto at = text.find(shortcutsBankingScheme); at != std::string::npos;
         at = text.find(shortcutsBankingScheme, at))
        text.erase(at, shortcutsBankingScheme.size());
    return text;
}

std::optional<ContovistaConfigurationType> shortcutsContovistaType(const std::string& value) {
    using enum ContovistaConfigurationType;
    static const std::pair<std::string_view, ContovistaConfigurationType> names[] = {
        {"budget", budget},       {"transaction", transaction}, {"analytics", analytics},
        {"carbonFootprint", carbonFootprint}, {"settings", settings}, {"multiBanking", multiBanking}};
    for (const auto& [name, type] : names)
        if (name == value)
            return type;
    return std::nullopt;
}

/// The entry of `type` that a tile may show now; none turns the tile blank.
std::optional<ContovistaConfigurationModule>
shortcutsContovistaEntry(ContovistaConfigurationType type, const ContovistaConfigurationResponse& configuration,
                         bool hidden) {
    using enum ContovistaConfigurationType;
    switch (type) {
    case budget:
        return hidden ? std::nullopt : std::optional(configuration.budget);
    case transaction:
        return configuration.transaction;
    case analytics:
        return hidden ? std::nullopt : std::optional(configuration.analytics);
    case carbonFootprint:
        return hidden ? std::nullopt : configuration.carbonFootprint;
    case settings:
        return std::nullopt;
    case multiBanking:
        return hidden ? std::nullopt : configuration.multibanking;
    }
    return std::nullopt;
}

/// Whether some bundle holds a picture of `name`; the empty name of an entry without icon names none.
bool shortcutsHasPicture(const std::string& name) {
    return !name.empty() && UIImage::assetName(name).has_value();
}

/// The tile's picture; nothing for a name no bundle holds, which the page would show as a broken image.
std::optional<AnyView> shortcutsIconImage(const std::optional<std::string>& icon) {
    if (!icon || !shortcutsHasPicture(*icon))
        return std::nullopt;
    return assetImage(*icon);
}

/// A row's icon in its 30 x 30 frame; a name no bundle holds keeps the frame empty, so titles stay aligned.
AnyView shortcutsTintedIcon(const std::optional<std::string>& icon) {
    if (!icon)
        return AnyView();
    if (!shortcutsHasPicture(*icon))
        return AnyView(Color::clear).frame(30, 30);
    return assetImage(*icon).foregroundColor(ColorAssets::graphicsIconStandard()).frame(30, 30);
}

} // namespace

ContovistaTileContext ContovistaTileContext::current() {
    // Resolved once and kept: the base does not change while the process runs. Until a server
    // configuration is registered there is no base, and icon paths stay as they are.
    static std::mutex lock;
    static std::shared_ptr<ServerConfig> config;
    std::optional<URL> base;
    {
        std::lock_guard guard(lock);
        if (!config)
            config = Container::shared().optional<ServerConfig>();
        if (config)
            base = config->contovistaBaseUrl();
    }
    return {AppCore::shared().shouldHideContovistaItems.value(), std::move(base)};
}

Shortcut Shortcut::makeBlank() {
    Shortcut blank;
    blank.type = ShortcutType::blank;
    blank.provider = dashboardProvider;
    return blank;
}

Shortcut Shortcut::makeEdit(URL link, Binding<bool> shouldUpdate, std::string contractId) {
    Shortcut edit;
    edit.data = std::move(shouldUpdate);
    edit.title = L10n::dashboard_shortcuts_customize_shortcuts_item_label();
    edit.icon = std::string(editIconName);
    edit.link = std::move(link);
    edit.contractId = std::move(contractId);
    edit.type = ShortcutType::edit;
    edit.provider = dashboardProvider;
    return edit;
}

Shortcut Shortcut::makeForSearchResult(const SearchModel::Result& result) {
    return makeModal(result.shortcutIcon.value_or(""), std::nullopt, result.title, result.url, result.provider);
}

Shortcut Shortcut::makeContovista(const SearchModel::Result& result,
                                  const std::optional<ContovistaConfigurationResponse>& configurations,
                                  bool hasConfigurationError) {
    return makeContovista(result, configurations, hasConfigurationError, ContovistaTileContext::current());
}

Shortcut Shortcut::makeContovista(const SearchModel::Result& result,
                                  const std::optional<ContovistaConfigurationResponse>& configurations,
                                  bool hasConfigurationError, const ContovistaTileContext& context) {
    if (hasConfigurationError || !configurations || !result.value)
        return makeBlank();
    const auto type = shortcutsContovistaType(*result.value);
    if (!type)
        return makeBlank();
    const auto entry = shortcutsContovistaEntry(*type, *configurations, context.shouldHideContovistaItems);
    if (!entry)
        return makeBlank();
    return makeContovistaModule(*entry, result, context.contovistaBaseUrl);
}

Shortcut Shortcut::makeContovistaModule(const ContovistaConfigurationModule& module,
                                        const SearchModel::Result& result) {
    return makeContovistaModule(module, result, ContovistaTileContext::current().contovistaBaseUrl);
}

Shortcut Shortcut::makeContovistaModule(const ContovistaConfigurationModule& module,
                                        const SearchModel::Result& result,
                                        const std::optional<URL>& contovistaBaseUrl) {
    std::optional<URL> link;
    if (module.action)
        link = URL::parse(shortcutsWithoutScheme(*module.action));
    if (!link)
        link = result.url;
    // An empty path names no icon (the base alone is no picture).
    const auto relative = module.relativeIconUrl.value_or("");
    std::optional<URL> iconUrl;
    if (!relative.empty())
        iconUrl = contovistaBaseUrl ? URL::parse(relative, *contovistaBaseUrl) : URL::parse(relative);
    return makeModal(result.shortcutIcon.value_or(""), std::move(iconUrl),
                     module.title ? module.title : std::optional(result.title), std::move(link), result.provider);
}

Shortcut Shortcut::makeModal(std::optional<std::string> icon, std::optional<URL> iconUrl,
                             std::optional<std::string> title, std::optional<URL> link, std::string provider) {
    Shortcut modal;
    modal.title = std::move(title);
    modal.icon = std::move(icon);
    modal.iconUrl = std::move(iconUrl);
    modal.link = std::move(link);
    modal.type = ShortcutType::modal;
    modal.provider = std::move(provider);
    return modal;
}

void Shortcut::presentModal(NavigationModel& navigationModel) const {
    if (link)
        navigationModel.present(*link, {}, NavigationModel::NavigationType::fullScreen);
    else
        navigationModel.dismiss();
}

void Shortcut::openEditor(NavigationModel& navigationModel,
                          const std::optional<ContovistaConfigurationResponse>& availableConfigurations) const {
    if (link && contractId)
        navigationModel.present(*link, EditShortcutsData{data, availableConfigurations, *contractId},
                                NavigationModel::NavigationType::fullScreen);
    else
        navigationModel.dismiss();
}

std::optional<std::string> Shortcut::linkText() const {
    if (!link)
        return std::nullopt;
    return link->absoluteString();
}

AnyView Shortcut::listIcon() const {
    if (!iconUrl)
        return shortcutsTintedIcon(icon);
    return AsyncImage(
               iconUrl->absoluteString(), [](AnyView image) { return image.resizable(); },
               [] { return AnyView(); }, [icon = icon] { return shortcutsTintedIcon(icon); })
        .frame(30, 30);
}

AnyView Shortcut::listRow() const {
    return HStack({.alignment = VAlign::center}, {listIcon(), Text(title.value_or(""))});
}

TileButton Shortcut::tileButton(std::function<void()> action) const {
    const bool isEdit = type == ShortcutType::edit;
    const Color tint = isEdit ? ColorAssets::componentsButtonTertiaryFill() : ColorAssets::typographyText();
    return TileButton(shortcutsIconImage(icon), type == ShortcutType::link ? std::nullopt : iconUrl, title,
                      isEdit ? std::optional(tint) : std::nullopt, tint,
                      isEdit ? TileButtonStyle::dashed : TileButtonStyle::regular, ColorAssets::backgroundSurface(),
                      isEdit ? Typography::bodyMediumXS() : Typography::bodyMediumS(), std::move(action));
}

AnyView Shortcut::body(ViewContext& cx) const {
    if (type == ShortcutType::blank)
        return AnyView(Color::clear);

    // All three are only acted on: a shortcut draws its own fields.
    auto& appCore = cx.environmentObjectToActOn<AppCore>();
    auto navigationModel = cx.environmentObjectToActOn<NavigationModel>().shared_from_this();
    auto shortcutsViewModel = cx.environmentObjectToActOn<ShortcutsViewModel>().weak_from_this();
    auto& linkActive = cx.state<bool>(false);

    const bool isEdit = type == ShortcutType::edit;
    const Color tint = isEdit ? ColorAssets::componentsButtonTertiaryFill() : ColorAssets::typographyText();
    std::function<void()> action;
    switch (type) {
    case ShortcutType::link:
        action = [linkActive] { linkActive = !linkActive.get(); };
        break;
    case ShortcutType::modal:
        action = [self = *this, navigationModel] { self.presentModal(*navigationModel); };
        break;
    case ShortcutType::edit:
        action = [self = *this, navigationModel, shortcutsViewModel] {
            auto model = shortcutsViewModel.lock();
            self.openEditor(*navigationModel, model ? model->availableConfigurations.value()
                                                    : std::optional<ContovistaConfigurationResponse>());
        };
        break;
    case ShortcutType::blank:
        break;
    }
    auto button = AnyView(tileButton(std::move(action)));
    if (type == ShortcutType::link) {
        const auto destination = link;
        std::weak_ptr<AppCore> core = appCore.shared_from_this();
        button = ZStack({NavigationLink(linkActive.binding(),
                                        [core, destination]() -> AnyView {
                                            auto app = core.lock();
                                            return app && destination ? app->view(*destination) : AnyView();
                                        }),
                         button});
    }
    return button.foregroundColor(tint).background(ColorAssets::backgroundDefault(), Edges::all);
}

std::size_t Shortcut::hashValue() const {
    // One byte for presence, then the link's own hash.
    if (!link)
        return std::hash<unsigned char>{}(0);
    const std::size_t seed = std::hash<unsigned char>{}(1);
    return seed ^ (std::hash<URL>{}(*link) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

std::vector<URL> links(const std::vector<Shortcut>& shortcuts) {
    std::vector<URL> out;
    for (const auto& shortcut : shortcuts)
        if (shortcut.link)
            out.push_back(*shortcut.link);
    return out;
}

std::vector<std::string> linkTexts(const std::vector<Shortcut>& shortcuts) {
    std::vector<std::string> out;
    for (const auto& link : links(shortcuts))
        out.push_back(link.absoluteString());
    return out;
}

std::vector<Shortcut> uniqued(const std::vector<Shortcut>& shortcuts) {
    std::unordered_set<std::size_t> seen;
    std::vector<Shortcut> out;
    for (const auto& shortcut : shortcuts)
        if (seen.insert(shortcut.hashValue()).second)
            out.push_back(shortcut);
    return out;
}

} // namespace hvk
