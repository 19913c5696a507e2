#pragma once
// The order details views in the test host over the order details view model of the harness:
// the view inside a list section of a navigation stack, as the wizard shows it, with the view
// model as environment object.
#include "OrderDetails/OrderDetailsTestSupport.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <memory>
#include <optional>
#include <string>

namespace hvk::orderdetailstest {

struct ShownOrderDetails {
    OrderDetailsHarness harness;
    std::unique_ptr<TestHost> host;

    template <class V>
    ShownOrderDetails(V view, OrderKind kind = OrderKind::buy, TradingPositionData position = orderPosition())
        : harness(kind, std::move(position)) {
        fixtures::useDesignFonts();
        host =
            std::make_unique<TestHost>(AnyView(NavigationStack(List({Section({AnyView(std::move(view))})})))
                                           .environmentObject(harness.model));
        settle();
    }
    OrderDetailsHarness::Model& model() { return *harness.model; }
    /// Lets the view model's loads and reactions and the views' renders run out.
    void settle() {
        for (int i = 0; i < 3; ++i) {
            harness.settle();
            host->runUntilIdle();
        }
    }
    bool has(const std::string& id) { return host->exists(byIdentifier(id)); }
    std::string text(const std::string& id) { return host->find(byIdentifier(id)).text(); }
    ElementRef find(const std::string& id) { return host->find(byIdentifier(id)); }
    bool shows(const std::string& text) { return host->exists(byText(text)); }
    /// The first element of `kind` inside the element with the identifier `id` (modifiers put
    /// the identifier on a box around a control).
    std::optional<ElementRef> inside(const std::string& id, ElementKind kind) {
        const auto outer = host->findIfAny(byIdentifier(id));
        if (!outer)
            return std::nullopt;
        const Element* found = firstOfKind(outer->element(), kind);
        if (!found)
            return std::nullopt;
        return ElementRef(*host, found->id);
    }
    static const Element* firstOfKind(const Element& element, ElementKind kind) {
        if (element.kind == kind)
            return &element;
        for (const auto& child : element.children)
            if (const auto* found = firstOfKind(child, kind))
                return found;
        return nullptr;
    }
};

} // namespace hvk::orderdetailstest
