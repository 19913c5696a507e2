/*
 * Builds a menu as one element with two boxes, the label first and the items second, whichever
 * Menu overload made it. The items are built along with the menu, not when it opens.
 */
#include "ui/Menu.h"

#include "Internal.h"

namespace hvk {

namespace {
/// children: a box with the label (role menuLabel), a box with the items (role menuContent).
class MenuNode final : public detail::ViewNode {
public:
    MenuNode(std::string title, AnyView label, AnyView content)
        : title_(std::move(title))
        , label_(std::move(label))
        , content_(std::move(content)) {}
    void build(const detail::Scope& scope, std::vector<Element>& out) const override {
        // This reference holds only while nothing else is added to `out`, so the label and the
        // items are built into the children of the boxes.
        Element& menu = out.emplace_back();
        menu.kind = ElementKind::menu;
        menu.id = scope.path;
        if (!title_.empty())
            menu.setAttribute("title", title_);
        menu.enabled = scope.env.get<IsEnabledKey>();
        // Sized once before references to the boxes are taken; growing the vector later would
        // leave them dangling.
        menu.children.resize(2);
        auto& label = menu.children[0];
        label.kind = ElementKind::box;
        label.id = scope.path + "~label";
        label.setAttribute("role", "menuLabel");
        // The label is built under ".L" and the items under ".C", so the paths of views in one
        // never match those in the other.
        detail::buildView(label_, detail::Scope{scope.pass, scope.path + ".L", scope.env}, label.children);
        // A menu shown as an icon alone is read by the icon's name, as an icon button is.
        if (auto name = detail::iconButtonName(label); !name.empty())
            menu.setAttribute("labelIconName", std::move(name));
        auto& items = menu.children[1];
        items.kind = ElementKind::box;
        items.id = scope.path + "~items";
        items.setAttribute("role", "menuContent");
        detail::buildView(content_, detail::Scope{scope.pass, scope.path + ".C", scope.env}, items.children);
    }

private:
    std::string title_;
    AnyView label_;
    AnyView content_;
};
} // namespace

AnyView Menu(AnyView label, std::vector<AnyView> content) {
    return AnyView(std::make_shared<const MenuNode>(std::string(), std::move(label), Group(std::move(content))));
}
AnyView Menu(std::string title, std::vector<AnyView> content) {
    // The text is made from the title before the title is moved into the node, where it becomes
    // the "title" attribute.
    auto label = Text(title);
    return AnyView(std::make_shared<const MenuNode>(std::move(title), std::move(label), Group(std::move(content))));
}

} // namespace hvk
