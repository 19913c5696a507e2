#pragma once
// Size and position of views, values handed up the tree, and scrolling to a view:
//
//     GeometryReader([](const GeometryProxy& proxy) {
//         return Text(std::to_string(int(proxy.size.width)));
//     })
//     content.preference<CardUpdatedKey>(true)            // below
//     list.onPreferenceChange<CardUpdatedKey>([](bool updated) { ... })   // above
//     ScrollViewReader([](const ScrollViewProxy& proxy) {
//         return ScrollView({ForEach(rows, ...), Button("Last", [proxy] { proxy.scrollTo(lastId); })});
//     })
//
// The page measures geometry readers and reports their size; until it does they read zero.
#include "ui/View.h"

#include <any>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

enum class CoordinateSpace { local, global };

struct GeometryProxy {
    Size size;
    Point origin; // in the window
    /// How far the status bar and the home indicator reach into the reader (zero below a bar).
    EdgeInsets safeAreaInsets;
    Rect frame(CoordinateSpace space) const {
        return space == CoordinateSpace::global ? Rect{origin, size} : Rect{{}, size};
    }
};

/// Fills the space it is offered and lays `content` out from its top leading corner.
AnyView GeometryReader(std::function<AnyView(const GeometryProxy&)> content);

/// A value that views hand up to their ancestors:
/// `struct HeightKey { using Value = double; static Value defaultValue() { return 0; }
///                     static void reduce(Value& value, Value next) { value = std::max(value, next); } };`
/// Without `reduce`, the value written last (in the order the views are built) wins. Values are
/// compared with `==` to tell a change.
template <class K>
concept PreferenceKey = requires {
    typename K::Value;
    { K::defaultValue() } -> std::convertible_to<typename K::Value>;
} && std::equality_comparable<typename K::Value>;

namespace detail {
struct PreferenceKeyInfo {
    std::any (*defaultValue)();
    void (*reduce)(std::any& value, std::any&& next);
    bool (*equal)(const std::any& a, const std::any& b);
};
template <PreferenceKey K> const PreferenceKeyInfo* preferenceKeyInfo() {
    using V = typename K::Value;
    static const PreferenceKeyInfo info{
        [] { return std::any(V(K::defaultValue())); },
        [](std::any& value, std::any&& next) {
            if constexpr (requires(V& v, V n) { K::reduce(v, std::move(n)); })
                K::reduce(*std::any_cast<V>(&value), std::move(*std::any_cast<V>(&next)));
            else
                value = std::move(next);
        },
        [](const std::any& a, const std::any& b) { return *std::any_cast<V>(&a) == *std::any_cast<V>(&b); },
    };
    return &info;
}
AnyView writePreference(const AnyView& view, const PreferenceKeyInfo* key, std::any value);
AnyView readPreference(const AnyView& view, const PreferenceKeyInfo* key,
                       std::function<void(const std::any&)> action);
struct ScrollTargets;
} // namespace detail

template <class K> AnyView AnyView::preference(typename K::Value value) const {
    static_assert(PreferenceKey<K>, "a preference key has a Value, defaultValue() and Value ==");
    return detail::writePreference(*this, detail::preferenceKeyInfo<K>(), std::any(std::move(value)));
}
template <class K>
AnyView AnyView::onPreferenceChange(std::function<void(const typename K::Value&)> action) const {
    static_assert(PreferenceKey<K>, "a preference key has a Value, defaultValue() and Value ==");
    return detail::readPreference(*this, detail::preferenceKeyInfo<K>(), [action](const std::any& value) {
        if (action)
            action(*std::any_cast<typename K::Value>(&value));
    });
}

/// One scroll that the app asked for; the host resolves the target after the next render.
struct ScrollRequest {
    std::string target;                // the `.id` value
    std::optional<UnitPoint> anchor;   // none: as little as brings it into view
    bool animated = false;
    /// The element id of the target now; none when no view inside the reader has that id.
    std::function<std::optional<std::string>()> elementId;
    /// "top", "center", "bottom" or "nearest", for the page.
    std::string anchorName() const;
};

/// Where scroll requests go: set by the hosts (the browser host sends them to the page, the
/// test host keeps them).
struct ScrollRequestSinkKey {
    using Value = std::function<void(const ScrollRequest&)>;
    static Value defaultValue() { return nullptr; }
};

class ScrollViewProxy {
public:
    ScrollViewProxy(std::shared_ptr<detail::ScrollTargets> targets, ScrollRequestSinkKey::Value sink)
        : targets_(std::move(targets))
        , sink_(std::move(sink)) {}
    /// Scrolls the scroll view around the view with `.id(id)` inside this reader so that it shows.
    void scrollTo(const std::string& id, std::optional<UnitPoint> anchor = std::nullopt,
                  bool animated = false) const;
    template <class T>
    requires(!std::is_convertible_v<T, std::string>) void scrollTo(const T& id,
                                                                   std::optional<UnitPoint> anchor = std::nullopt,
                                                                   bool animated = false)
    const { scrollTo(detail::identityString(id), anchor, animated); }

private:
    std::shared_ptr<detail::ScrollTargets> targets_;
    ScrollRequestSinkKey::Value sink_;
};

AnyView ScrollViewReader(std::function<AnyView(const ScrollViewProxy&)> content);

} // namespace hvk
