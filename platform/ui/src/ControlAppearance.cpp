/*
 * Holds one app-wide set of looks for tab bars and one for other controls, and copies them onto
 * control elements. Setting an appearance replaces the whole set. The detail functions read the
 * set current at the time of the call, so a later change does not touch elements already dressed.
 * A field left unset in a look leaves the element's own value as it was.
 */
#include "ui/ControlAppearance.h"

#include "ControlLooksApply.h"

#include <utility>

namespace hvk {
namespace {

TabBarLooks& tabBarLooksProxy() {
    static TabBarLooks looks;
    return looks;
}

ControlLooks& controlLooksProxy() {
    static ControlLooks looks;
    return looks;
}

/// Titles take the item's title colour, pictures its icon colour, all its font.
void applyTabItemLook(Element& element, const TabBarLook::Item& look) {
    // Other kinds, such as boxes, take nothing themselves but are still searched, so a nested
    // title or picture is reached.
    if (element.kind == ElementKind::text || element.kind == ElementKind::label) {
        if (look.title)
            element.foreground = look.title;
        if (look.font)
            element.font = look.font;
    } else if (element.kind == ElementKind::image) {
        if (look.icon)
            element.foreground = look.icon;
    }
    for (auto& child : element.children)
        applyTabItemLook(child, look);
}

} // namespace

const TabBarLooks& TabBarLooks::appearance() {
    return tabBarLooksProxy();
}

void TabBarLooks::setAppearance(TabBarLooks looks) {
    tabBarLooksProxy() = std::move(looks);
}

const TabBarLook& TabBarLooks::restingLook() const {
    // A scroll-edge look equal to a default-built one counts as not set, and the standard look
    // stands in.
    return scrollEdge == TabBarLook{} ? standard : scrollEdge;
}

const ControlLooks& ControlLooks::appearance() {
    return controlLooksProxy();
}

void ControlLooks::setAppearance(ControlLooks looks) {
    controlLooksProxy() = std::move(looks);
}

namespace detail {

void applyTabBarLooks(Element& bar) {
    const auto& look = TabBarLooks::appearance().restingLook();
    if (look == TabBarLook{})
        return;
    if (look.background)
        bar.background = look.background;
    for (auto& item : bar.children) {
        if (item.kind != ElementKind::tabItem)
            continue;
        // The item takes the title colour and font itself; its children are then dressed by kind,
        // so a picture can differ in colour from its title.
        const auto& itemLook = item.isOn ? look.selected : look.normal;
        if (itemLook.title)
            item.foreground = itemLook.title;
        if (itemLook.font)
            item.font = itemLook.font;
        for (auto& child : item.children)
            applyTabItemLook(child, itemLook);
    }
}

void applySwitchLooks(Element& toggle) {
    const auto& tint = ControlLooks::appearance().switchOnTint;
    // A tint already on the toggle wins, and one carrying a toggleStyle attribute is left alone.
    if (!tint || toggle.tint || toggle.attribute("toggleStyle"))
        return;
    toggle.tint = tint;
}

void applySegmentLooks(Element& picker) {
    const auto& looks = ControlLooks::appearance();
    if (looks.segmentNormal.font)
        picker.font = looks.segmentNormal.font;
    if (looks.segmentNormal.color)
        picker.foreground = looks.segmentNormal.color;
    // The extras are touched only when there is a selected look to store.
    if (looks.segmentSelected.font)
        picker.changeExtras().selectedFont = looks.segmentSelected.font;
    if (looks.segmentSelected.color)
        picker.changeExtras().selectedForeground = looks.segmentSelected.color;
}

void applyPageIndicatorLooks(Element& dot) {
    const auto& looks = ControlLooks::appearance();
    const auto& color = dot.isOn ? looks.pageIndicatorCurrent : looks.pageIndicator;
    if (color)
        dot.tint = color;
}

} // namespace detail
} // namespace hvk
