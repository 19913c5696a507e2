#pragma once
// The inline message block of a screen. `StatusBannerKind` (success, information, warning)
// decides its colours, icon, default title, close button and self-dismissal;
// `RegularStatusBanner` is the plain head (icon, title, HTML description); `StatusBanner` the
// complete banner with close button, extra content, paddings and presentation binding.
#include "VestrelCore/Models/StatusBannerKind.h"
#include "ui/Binding.h"
#include "ui/Style.h"
#include "ui/View.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

/// "success", "information" or "warning".
const char* name(const StatusBannerKind& kind) noexcept;

/// What a kind looks like and how it may be dismissed.
struct StatusBannerLook {
    const Color& background;
    const Color& head;    // icon and head text
    const Color& content; // the extra content's text
    const Color& close;   // the close icon
    const char* icon;     // a system symbol
    const char* defaultTitle;
};
StatusBannerLook look(const StatusBannerKind& kind);
bool hasCloseButton(const StatusBannerKind& kind) noexcept;
/// Whether the banner dismisses itself 4 seconds after it comes on screen.
bool dismissesItself(const StatusBannerKind& kind) noexcept;

struct StatusBanner {
    StatusBannerKind kind;
    /// None: the kind's default title.
    std::optional<std::string> title;
    /// An HTML fragment below the title.
    std::optional<std::string> description;
    /// When not empty, a bullet list replaces title and description; absent entries make no row.
    std::vector<std::optional<std::string>> bullets;
    /// True: the platform's default padding around the banner; false: the two paddings below.
    bool useSystemPadding = true;
    double horizontalPadding = 20;
    double verticalPadding = 5;
    /// True: the extra content gets the small body font.
    bool changeContentFont = true;
    /// True: after dismissal the extra content stays, without head and colours.
    bool keepContentOnDismiss = false;
    Binding<bool> isPresented = Binding<bool>::constant(true);
    /// Runs instead of clearing `isPresented` when the banner is dismissed.
    std::function<void()> onDismiss = nullptr;
    /// The extra content below the head; none, or an empty view: no content.
    std::function<AnyView()> content = nullptr;

    /// Content of `HtmlAttributedText` of `html` (none without it), no description, no
    /// `onDismiss`, the content font changed.
    static StatusBanner initWithHtmlContent(StatusBannerKind kind, std::optional<std::string> title,
                                            std::vector<std::optional<std::string>> bullets,
                                            std::optional<std::string> html, bool keepContentOnDismiss = false,
                                            bool useSystemPadding = true,
                                            Binding<bool> isPresented = Binding<bool>::constant(true),
                                            double horizontalPadding = 20, double verticalPadding = 5);
    /// Always presented: dismissing runs `onDismiss` (the owner removes the banner).
    static StatusBanner initWithDismissAction(StatusBannerKind kind, std::optional<std::string> title,
                                              std::vector<std::optional<std::string>> bullets,
                                              std::optional<std::string> html, bool keepContentOnDismiss,
                                              std::function<void()> onDismiss);

    AnyView body(ViewContext& cx) const;
};

struct RegularStatusBanner {
    StatusBannerKind kind;
    std::optional<std::string> title;
    /// An HTML fragment.
    std::optional<std::string> description;

    AnyView body() const;
};

} // namespace hvk
