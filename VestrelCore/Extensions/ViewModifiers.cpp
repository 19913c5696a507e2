/*
 * Builds the shared view modifiers by chaining framework calls and, for some looks, by writing
 * string attributes straight onto the elements. Backport chooses at each call between a modifier
 * struct for platform version 16 and a fallback for older ones. The notification helpers all go
 * through onNotification, which subscribes on the default centre. The optional-content helpers
 * treat absent and empty alike, so callers need not test for both.
 */
#include "VestrelCore/Extensions/ViewModifiers.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/TokenColor.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/NumberTexts.h"
#include "VestrelCore/Extensions/PlatformVersion.h"
#include "foundation/NotificationCenter.h"
#include "reactive/NotificationPublisher.h"

#include <algorithm>
#include <cstdio>

namespace hvk {

namespace {
bool hasVersion16() {
    return isOperatingSystemAtLeast(16);
}
} // namespace

AnyView CornerRadius::body(AnyView content) const {
    return content.clipShape(RoundedRectangle{cornerRadius, RoundedCornerStyle::continuous});
}

// Writes the four radii as one comma-separated attribute in the order top leading, bottom leading,
// bottom trailing, top trailing: 8, 8, 0 and 4.5 become "8,8,0,4.5" with a point as decimal sign.
// A %g number takes at most 13 characters, so four with their commas fit the buffer easily.
AnyView UnevenCornerRadius::body(AnyView content) const {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%g,%g,%g,%g", topLeadingRadius, bottomLeadingRadius,
                  bottomTrailingRadius, topTrailingRadius);
    std::string radii(buffer);
    // The lambda holds its own copy of the string, so it does not depend on this function's
    // locals.
    return content.transformElements([radii](Element& e) {
        e.setAttribute("cornerRadii", radii);
        e.setAttribute("cornerStyle", "continuous");
    });
}

AnyView ListScrollDisabled::body(AnyView content) const {
    return content.scrollDisabled(true);
}

AnyView ListBackgroundHidden::body(AnyView content) const {
    return content.scrollContentBackgroundHidden();
}

AnyView AddBackgroundColor::body(AnyView content) const {
    auto surface = AnyView(ColorAssets::backgroundSurface()).transformElements([](Element& e) {
        e.setAttribute("ignoresSafeArea", std::to_string(Edges::all.bits));
    });
    // The surface comes first in the stack and therefore lies behind the content.
    return ZStack({.alignment = Alignment::center}, {surface, content});
}

// The order of the chain matters: the padding precedes the background, so the tint also covers the
// 2-point margin, and the clip comes last to round the tinted area. The opacity tests whether a
// value is present, not its size: a rating of 0 still gets the 0.08 tint, and a missing one gets
// none.
AnyView ESGRatingValueModifier::body(AnyView content) const {
    const Color& color = design::tokenColor(esgRatingColor(esgRatingValue));
    return content.padding(2)
        .foregroundColor(color)
        .font(Typography::bodyMediumS())
        .lineLimit(2)
        .multilineTextAlignment(TextAlignment::trailing)
        .background(color.opacity(esgRatingValue ? 0.08 : 0), Edges::all)
        .clipShape(RoundedRectangle{4, RoundedCornerStyle::continuous});
}

// Below version 16 the content is returned unchanged, so the list keeps its own background.
AnyView Backport::listBackgroundHidden() const {
    return hasVersion16() ? content.modifier(ListBackgroundHidden{}) : content;
}

AnyView Backport::listScrollDisabled() const {
    return hasVersion16() ? content.modifier(ListScrollDisabled{}) : content;
}

AnyView Backport::cornerRadius(double radius) const {
    return hasVersion16() ? content.modifier(CornerRadius{radius}) : content.cornerRadius(radius);
}

AnyView Backport::unevenCornerRadius(double topLeading, double bottomLeading, double bottomTrailing,
                                     double topTrailing) const {
    if (hasVersion16())
        return content.modifier(UnevenCornerRadius{topLeading, bottomLeading, bottomTrailing, topTrailing});
    // One radius has to serve all corners here: 12, 12, 0 and 0 give 12 everywhere, so corners
    // meant to be square are rounded too.
    return content.cornerRadius(std::max({topLeading, bottomLeading, bottomTrailing, topTrailing}));
}

AnyView esgRatingValue(const AnyView& view, std::optional<int> value) {
    return view.modifier(ESGRatingValueModifier{value});
}

AnyView addBackgroundColor(const AnyView& view) {
    return view.modifier(AddBackgroundColor{});
}

AnyView hideListSeparators(const AnyView& view) {
    return view.listRowSeparator(Visibility::hidden).transformElements([](Element& e) {
        e.setAttribute("sectionSeparator", "hidden");
    });
}

AnyView ifNotEmpty(const AnyView& view, const std::function<std::optional<AnyView>()>& make) {
    // An empty function counts as no view, because calling an empty std::function would throw.
    auto made = make ? make() : std::nullopt;
    return made && !made->isEmpty() ? *made : view;
}

AnyView loadingPlaceholder(const AnyView& view, bool isLoading) {
    if (!isLoading)
        return view;
    return view.redacted(RedactionReasons::placeholder)
        .allowsHitTesting(false)
        .transformElements([](Element& e) {
            e.setAttribute("shimmer", "active");
            e.setAttribute("shimmerBandSize", "0.3");
            e.setAttribute("shimmerMode", "mask");
        });
}

AnyView onNotification(const AnyView& view, std::string name, std::function<void()> action) {
    // The handler keeps a copy of the action and tests it on delivery, so an empty action is
    // accepted and simply does nothing.
    return view.onReceive(notificationPublisher(NotificationCenter::default_(), std::move(name)),
                          std::function<void(const Notification&)>([action](const Notification&) {
                              if (action)
                                  action();
                          }));
}

AnyView onSceneWillEnterForeground(const AnyView& view, std::function<void()> action) {
    return onNotification(view, sceneWillEnterForegroundNotification, std::move(action));
}

AnyView onSceneDidEnterBackground(const AnyView& view, std::function<void()> action) {
    return onNotification(view, sceneDidEnterBackgroundNotification, std::move(action));
}

std::optional<AnyView> nonEmptyText(const std::optional<std::string>& text) {
    if (!text || text->empty())
        return std::nullopt;
    return Text(*text);
}

AnyView Toggle(Binding<bool> isOn) {
    // The second argument selects the labelled overload, so this does not call itself.
    return Toggle(std::string(), std::move(isOn));
}

} // namespace hvk
