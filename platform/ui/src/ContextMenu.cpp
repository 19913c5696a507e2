/*
 * Holds a process-wide text pasteboard, and gives a view a context menu by building the view and
 * the menu's items side by side in one host box.
 */
#include "Internal.h"
#include "ui/Pasteboard.h"

namespace hvk {

Pasteboard& Pasteboard::general() {
    static Pasteboard pasteboard;
    return pasteboard;
}

void Pasteboard::setString(std::string text) {
    text_ = std::move(text);
    // The text is stored first, so an observer that reads the pasteboard back finds the new value.
    if (observer_)
        observer_(*text_);
}

namespace {
/// A box with the content, then a box with the menu's items (role contextMenuContent).
class ContextMenuNode final : public detail::ViewNode {
public:
    ContextMenuNode(AnyView content, AnyView items)
        : content_(std::move(content))
        , items_(std::move(items)) {}
    void build(const detail::Scope& scope, std::vector<Element>& out) const override {
        Element& host = out.emplace_back();
        host.kind = ElementKind::box;
        host.id = scope.path + "~context";
        host.setAttribute("contextMenu", "true");
        // The content keeps the path it would have without a menu, while the items build under
        // ".M" so the two cannot collide.
        detail::buildView(content_, detail::Scope{scope.pass, scope.path, scope.env}, host.children);
        Element items;
        items.kind = ElementKind::box;
        items.id = scope.path + "~contextItems";
        items.setAttribute("role", "contextMenuContent");
        detail::buildView(items_, detail::Scope{scope.pass, scope.path + ".M", scope.env}, items.children);
        host.children.push_back(std::move(items));
    }

private:
    AnyView content_;
    AnyView items_;
};
} // namespace

AnyView AnyView::contextMenu(std::vector<AnyView> items) const {
    // An empty menu adds no host box.
    if (items.empty())
        return *this;
    return AnyView(std::make_shared<const ContextMenuNode>(*this, Group(std::move(items))));
}

} // namespace hvk
