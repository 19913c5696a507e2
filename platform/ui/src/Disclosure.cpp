/*
 * Builds a disclosure group: a header that toggles a bool binding, and content that follows it
 * while the group is open. A style found in the environment takes over the whole body; otherwise
 * the default header and content are built here. Groups made without a binding are wrapped in a
 * small view that keeps the flag in its own state and then takes the same route.
 */
#include "ui/Disclosure.h"

#include "Internal.h"

namespace hvk {

namespace {
class DisclosureNode final : public detail::ViewNode {
public:
    DisclosureNode(AnyView label, Binding<bool> isExpanded, AnyView content)
        : label_(std::move(label))
        , isExpanded_(std::move(isExpanded))
        , content_(std::move(content)) {}

    void build(const detail::Scope& scope, std::vector<Element>& out) const override {
        const bool expanded = isExpanded_.get();
        if (auto style = scope.env.get<DisclosureGroupStyleKey>()) {
            // Nested groups in the content keep the style, as the environment hands it down.
            ViewContext cx(*scope.pass, detail::acquireRecord(*scope.pass, scope.path + "~style"), scope.env,
                           scope.path + "~style");
            // The style receives the label, the content and the binding, so what shows when
            // collapsed is its choice. Its record and context use the "~style" path, apart from
            // the group's own.
            auto body = style->makeBody({label_, content_, isExpanded_}, cx);
            // The styled body becomes the child of a group primitive, which still reports the open
            // state through isOn.
            detail::primitive(ElementKind::disclosureGroup, {body}, [expanded](Element& e, const detail::Scope&) {
                e.isOn = expanded;
                e.setAttribute("styled", "true");
            }).node()->build(scope, out);
            return;
        }
        Element& group = out.emplace_back();
        group.kind = ElementKind::disclosureGroup;
        group.id = scope.path;
        group.isOn = expanded;
        auto& header = group.children.emplace_back();
        header.kind = ElementKind::box;
        header.id = scope.path + "~label";
        header.setAttribute("role", "disclosureLabel");
        header.isOn = expanded;
        // Label and content build under separate paths, ".L" and ".C", so what one keeps by path
        // is not mistaken for the other's.
        detail::buildView(label_, detail::Scope{scope.pass, scope.path + ".L", scope.env}, header.children);
        // The handler reads the binding when tapped instead of using the value seen at build time,
        // so two taps before a rebuild toggle twice. A disabled header gets no handler at all.
        if (scope.env.get<IsEnabledKey>())
            header.on().tap = [binding = isExpanded_] { binding.set(!binding.get()); };
        else
            header.enabled = false;
        // Collapsed content is not built: its rows cost nothing until shown.
        if (expanded)
            detail::buildView(content_, detail::Scope{scope.pass, scope.path + ".C", scope.env}, group.children);
    }

private:
    AnyView label_;
    Binding<bool> isExpanded_;
    AnyView content_;
};

struct SelfExpandingGroup {
    AnyView label;
    AnyView content;
    AnyView body(ViewContext& cx) const {
        // Starts collapsed; the flag lives in the view's state, not in this struct, which is const
        // while its body runs.
        auto& expanded = cx.state<bool>(false);
        return DisclosureGroup(label, expanded.binding(), content);
    }
};
} // namespace

AnyView DisclosureGroup(AnyView label, Binding<bool> isExpanded, AnyView content) {
    return AnyView(std::make_shared<const DisclosureNode>(std::move(label), std::move(isExpanded), std::move(content)));
}
AnyView DisclosureGroup(std::string title, Binding<bool> isExpanded, AnyView content) {
    return DisclosureGroup(Text(std::move(title)), std::move(isExpanded), std::move(content));
}
AnyView DisclosureGroup(AnyView label, AnyView content) {
    return AnyView(SelfExpandingGroup{std::move(label), std::move(content)});
}
AnyView DisclosureGroup(std::string title, AnyView content) {
    return DisclosureGroup(Text(std::move(title)), std::move(content));
}

AnyView AnyView::disclosureGroupStyle(std::shared_ptr<const DisclosureGroupStyle> style) const {
    return environment<DisclosureGroupStyleKey>(std::move(style));
}

} // namespace hvk
