#pragma once
// Modifiers and small conveniences every screen uses: rounded clips, list switches of newer
// platform versions behind `Backport`, the surface background, ESG rating values, the
// read-only switch of forms, the loading placeholder and reactions to notifications.
//
//     backport(List(rows)).listBackgroundHidden()
//     Text(rating.text).modifier(ESGRatingValueModifier{rating.value})
#include "app/LifecycleNotifications.h"
#include "ui/View.h"
#include "ui/Views.h"

#include <functional>
#include <optional>
#include <string>

namespace hvk {

struct CornerRadius {
    double cornerRadius = 0;
    AnyView body(AnyView content) const;
};

struct UnevenCornerRadius {
    double topLeadingRadius = 0;
    double bottomLeadingRadius = 0;
    double bottomTrailingRadius = 0;
    double topTrailingRadius = 0;
    AnyView body(AnyView content) const;
};

struct ListScrollDisabled {
    AnyView body(AnyView content) const;
};

struct ListBackgroundHidden {
    AnyView body(AnyView content) const;
};

struct AddBackgroundColor {
    AnyView body(AnyView content) const;
};

struct ESGRatingValueModifier {
    std::optional<int> esgRatingValue;
    AnyView body(AnyView content) const;
};

/// A view with the interfaces of platform version 16, falling back on older versions.
struct Backport {
    AnyView content;

    AnyView listBackgroundHidden() const;
    AnyView listScrollDisabled() const;
    AnyView cornerRadius(double radius) const;
    /// Older versions clip all corners with the largest radius.
    AnyView unevenCornerRadius(double topLeading, double bottomLeading, double bottomTrailing,
                               double topTrailing) const;
};

inline Backport backport(AnyView view) {
    return Backport{std::move(view)};
}

AnyView esgRatingValue(const AnyView& view, std::optional<int> value);
AnyView addBackgroundColor(const AnyView& view);

/// Forms show their fields without editing below a view that sets it.
struct ReadOnlyKey {
    using Value = bool;
    static Value defaultValue() { return false; }
};
inline bool isReadOnly(const EnvironmentValues& environment) {
    return environment.get<ReadOnlyKey>();
}
inline AnyView isReadOnly(const AnyView& view, bool readOnly) {
    return view.environment<ReadOnlyKey>(readOnly);
}

/// Row and section separators hidden.
AnyView hideListSeparators(const AnyView& view);
/// The given view when it is present and not empty; else `view`.
AnyView ifNotEmpty(const AnyView& view, const std::function<std::optional<AnyView>()>& make);
/// While loading: redacted as a placeholder, not interactive, under a shimmer.
AnyView loadingPlaceholder(const AnyView& view, bool isLoading);


/// Runs `action` for each notification of that name on the default centre while the view is shown.
AnyView onNotification(const AnyView& view, std::string name, std::function<void()> action);
AnyView onSceneWillEnterForeground(const AnyView& view, std::function<void()> action);
AnyView onSceneDidEnterBackground(const AnyView& view, std::function<void()> action);

/// The text verbatim; nothing at all when it is absent or empty.
std::optional<AnyView> nonEmptyText(const std::optional<std::string>& text);
/// A switch with an empty label.
AnyView Toggle(Binding<bool> isOn);

template <class V> AnyView eraseToAnyView(V view) {
    return AnyView(std::move(view));
}

} // namespace hvk
