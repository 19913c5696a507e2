#pragma once
// A disclosure group: a label that shows or hides its content. Its look is a style, like a
// button's: `.disclosureGroupStyle(std::make_shared<MyStyle>())` on any ancestor.
#include "ui/Views.h"

namespace hvk {

class DisclosureGroupStyle {
public:
    struct Configuration {
        AnyView label;
        AnyView content; // built only when the style puts it in its body
        Binding<bool> isExpanded;
    };
    virtual ~DisclosureGroupStyle() = default;
    virtual AnyView makeBody(const Configuration& configuration, ViewContext& cx) const = 0;
};

struct DisclosureGroupStyleKey {
    using Value = std::shared_ptr<const DisclosureGroupStyle>;
    static Value defaultValue() { return nullptr; }
};

AnyView DisclosureGroup(AnyView label, Binding<bool> isExpanded, AnyView content);
AnyView DisclosureGroup(std::string title, Binding<bool> isExpanded, AnyView content);
/// Keeps its expansion itself (collapsed at first).
AnyView DisclosureGroup(AnyView label, AnyView content);
AnyView DisclosureGroup(std::string title, AnyView content);

} // namespace hvk
