#include "VestrelCore/UI/StatusBanner.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "ui/Views.h"

#include <variant>

namespace hvk {

namespace {
const Color& fill(const StatusBannerKind& kind) {
    if (std::holds_alternative<status_banner::Warning>(kind))
        return ColorAssets::semanticWarning100();
    if (std::holds_alternative<status_banner::Success>(kind))
        return ColorAssets::semanticPositive100();
    return ColorAssets::semanticInformation100();
}

AnyView banner(const StatusBannerKind& kind, std::vector<AnyView> rows, double horizontal, double vertical) {
    const std::string kindName = name(kind);
    return VStack({.alignment = HAlign::leading, .spacing = 8}, std::move(rows))
        .padding(
            EdgeInsets{.top = vertical, .leading = horizontal, .bottom = vertical, .trailing = horizontal})
        .background(fill(kind))
        .accessibilityIdentifier("status_banner")
        .transformElements([kindName](Element& e) { e.setAttribute("bannerKind", kindName); });
}
} // namespace

const char* name(const StatusBannerKind& kind) noexcept {
    if (std::holds_alternative<status_banner::Warning>(kind))
        return "warning";
    if (std::holds_alternative<status_banner::Success>(kind))
        return "success";
    return "information";
}

AnyView StatusBanner::body() const {
    if (!isPresented.get())
        return {};
    std::vector<AnyView> rows{Text(title).accessibilityIdentifier("status_banner_title"),
                              Text(description).accessibilityIdentifier("status_banner_description")};
    for (const auto& bullet : bullets)
        if (bullet && !bullet->empty())
            rows.push_back(Text("• " + *bullet));
    if (content) {
        auto built = content();
        rows.push_back(changeContentFont ? built.font(Font::footnote) : built);
    }
    const double systemPadding = useSystemPadding ? 16 : 0;
    return banner(kind, std::move(rows), horizontalPadding + systemPadding, verticalPadding + systemPadding);
}

AnyView RegularStatusBanner::body() const {
    return banner(kind,
                  {Text(title).accessibilityIdentifier("status_banner_title"),
                   Text(description).accessibilityIdentifier("status_banner_description")},
                  16, 16);
}

} // namespace hvk
