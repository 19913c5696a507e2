#pragma once
// Paged tab views: `TabView(selection, tabs).tabViewStyle(TabViewStyle::page)` builds every page
// side by side (the page scrolls between them) with index dots below; scrolling to a page, or
// tapping its dot, sets the selection, and setting the selection shows that page.
#include "ui/Views.h"

namespace hvk {

enum class TabViewStyle { automatic, page };
enum class IndexDisplayMode { automatic, always, never };

struct TabViewStyleKey {
    struct Value {
        TabViewStyle style = TabViewStyle::automatic;
        IndexDisplayMode indexDisplayMode = IndexDisplayMode::automatic;
        bool indexBackground = false;
    };
    static Value defaultValue() { return {}; }
};

namespace detail {
/// The paged form of TabView, chosen by the environment's style.
void buildPagedTabView(const Scope& scope, const Binding<std::string>& selection, const std::vector<Tab>& tabs,
                       std::vector<Element>& out);
} // namespace detail

} // namespace hvk
