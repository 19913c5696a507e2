#include "VestrelDashboard/Shortcuts/ShortcutsView.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/UI/ImageTitleSubtitleSectionItem.h"
#include "ui/Environment.h"
#include "ui/Geometry.h"
#include "ui/Paging.h"
#include "ui/Views.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

namespace {

std::string shortcutsGroupTag(const std::vector<Shortcut>& group) {
    std::size_t seed = group.size();
    for (const auto& tile : group)
        seed ^= tile.hashValue() + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    return std::to_string(seed);
}

struct ShortcutsLengths {
    double topPadding, shortcutHeight, shortcutGroupHeight, shortcutBottomPadding, shortcutsHorizontalPadding;
};

/// The default spacing of a stack's children.
constexpr double shortcutsTileSpacing = 8;

AnyView shortcutsPage(const std::vector<Shortcut>& group, double width, const ShortcutsLengths& lengths) {
    // A tile takes its share of the page up to its largest width, as a flexible view does; the
    // page's own layout does not grow a child to its largest width by itself.
    const double share = std::max(0.0, std::min(width / 3.3, (width / 1.1 - 2 * shortcutsTileSpacing) / 3));
    std::vector<AnyView> tiles;
    for (const auto& tile : group)
        tiles.push_back(AnyView(tile)
                            .frame(FrameSpec{.minWidth = share, .maxWidth = width / 3.3,
                                             .maxHeight = lengths.shortcutHeight})
                            .tag(std::to_string(tile.hashValue()))
                            .id(std::to_string(tile.hashValue())));
    if (group.size() < 3)
        tiles.push_back(Spacer());
    return HStack({.alignment = VAlign::center}, std::move(tiles))
        .frame(FrameSpec{.maxWidth = width / 1.1, .maxHeight = lengths.shortcutGroupHeight})
        .padding(Edges::bottom, lengths.shortcutBottomPadding);
}

} // namespace

AnyView ShortcutsView::body(ViewContext& cx) const {
    auto model = cx.stateObject(viewModel);
    auto& pageIndex = cx.state<std::string>("0");
    const auto textSize = cx.environment<DynamicTypeSizeKey>();
    const auto scaled = [textSize](double base) { return ScaledMetric{base}.value(textSize); };
    const ShortcutsLengths lengths{scaled(topPadding), scaled(shortcutHeight), scaled(shortcutGroupHeight),
                                   scaled(shortcutBottomPadding), scaled(shortcutsHorizontalPadding)};

    const auto tiles = model->shortcuts.value();
    const bool hasPages = !model->pages().empty();
    auto pager = GeometryReader([tiles, lengths, selection = pageIndex.binding()](const GeometryProxy& proxy) {
        if (tiles.empty())
            return AnyView();
        std::vector<Tab> tabs;
        std::string identity;
        for (std::size_t start = 0; start < tiles.size(); start += 3) {
            const std::vector<Shortcut> group(tiles.begin() + static_cast<std::ptrdiff_t>(start),
                                              tiles.begin() + static_cast<std::ptrdiff_t>(std::min(start + 3, tiles.size())));
            const auto tag = shortcutsGroupTag(group);
            identity += tag + ",";
            tabs.push_back({tag, AnyView(), shortcutsPage(group, proxy.size.width, lengths)});
        }
        return TabView(selection, std::move(tabs))
            .tabViewStyle(TabViewStyle::page, IndexDisplayMode::always)
            .id(identity)
            .padding(Edges::top, lengths.topPadding)
            .accessibilityIdentifier("shortcuts_pages");
    });
    return pager.padding(Edges::horizontal, lengths.shortcutsHorizontalPadding)
        .frame(FrameSpec{.height = hasPages ? lengths.shortcutGroupHeight : 0.0,
                         .maxHeight = hasPages ? lengths.shortcutGroupHeight : 0.0})
        .environmentObject(model)
        .accessibilityIdentifier("shortcuts_strip");
}

} // namespace hvk
