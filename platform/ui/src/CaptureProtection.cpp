/*
 * Wraps content in a box marked as protected and builds that content only when the environment
 * reports that capture protection is available.
 */
#include "ui/CaptureProtection.h"
#include "Internal.h"

namespace hvk {

namespace {
/// A box marked protected, holding the content only when the device can protect it.
class CaptureProtectedNode final : public detail::ViewNode {
public:
    explicit CaptureProtectedNode(std::function<AnyView()> content)
        : content_(std::move(content)) {}
    void build(const detail::Scope& scope, std::vector<Element>& out) const override {
        Element& box = out.emplace_back();
        box.kind = ElementKind::box;
        box.id = scope.path + "~protected";
        box.setAttribute(captureProtectedAttribute, "true");
        // The marked box is already in the output, so it stays as an empty place. The content
        // function isn't even called, and nothing it would show enters the tree.
        if (!scope.env.get<CaptureProtectionAvailableKey>() || !content_)
            return;
        detail::buildView(content_(), detail::Scope{scope.pass, scope.path + ".P", scope.env}, box.children);
    }

private:
    std::function<AnyView()> content_;
};
} // namespace

AnyView CaptureProtected(std::function<AnyView()> content) {
    return AnyView(std::make_shared<const CaptureProtectedNode>(std::move(content)));
}

} // namespace hvk
