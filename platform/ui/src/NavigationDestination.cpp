#include "Internal.h"

namespace hvk {

namespace {
/// Like a hidden navigation link: while presented it asks the stack to push the destination.
class DestinationNode final : public detail::ViewNode {
public:
    DestinationNode(AnyView child, Binding<bool> isPresented, std::function<AnyView()> destination)
        : child_(std::move(child))
        , isPresented_(std::move(isPresented))
        , destination_(std::move(destination)) {}
    void build(const detail::Scope& scope, std::vector<Element>& out) const override {
        if (isPresented_.get()) {
            if (!scope.pass->navigation && !scope.pass->journal)
                uiDebug("navigationDestination at " + scope.path + " is in no navigation stack");
            // Through the journal too: a reused part (a neighbour's sheet closing renders only the
            // neighbour) must push its destination again, or the pushed screen would go.
            addNavigationLink(*scope.pass, {scope.path + "~destination", destination_,
                                            [binding = isPresented_] { binding.set(false); }, scope.env});
        }
        detail::buildView(child_, scope, out);
    }

private:
    AnyView child_;
    Binding<bool> isPresented_;
    std::function<AnyView()> destination_;
};
} // namespace

AnyView AnyView::navigationDestination(Binding<bool> isPresented, std::function<AnyView()> destination) const {
    return AnyView(std::make_shared<const DestinationNode>(*this, std::move(isPresented), std::move(destination)));
}

} // namespace hvk
