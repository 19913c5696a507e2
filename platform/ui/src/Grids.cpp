/*
 * Describes grids and lazy stacks as elements whose layout settings are text attributes. The grid
 * functions fill a prototype element and pass it to primitive with their content in a Group. Lazy
 * stacks are the ordinary stacks with one more attribute.
 */
#include "ui/Grids.h"

#include "Internal.h"

#include <cmath>
#include <sstream>

namespace hvk {

using detail::primitive;

namespace {
std::string gridValue(double v) {
    // Infinity gets a fixed spelling; finite values use the stream's default form, so 10.0 becomes
    // "10".
    if (std::isinf(v))
        return "inf";
    std::ostringstream out;
    out << v;
    return out.str();
}
} // namespace

AnyView Grid(GridOptions options, std::vector<AnyView> rows) {
    Element proto;
    proto.kind = ElementKind::grid;
    proto.alignment = options.alignment;
    if (options.horizontalSpacing)
        proto.setAttribute("horizontalSpacing", gridValue(*options.horizontalSpacing));
    if (options.verticalSpacing)
        proto.setAttribute("verticalSpacing", gridValue(*options.verticalSpacing));
    return primitive(std::move(proto), {Group(std::move(rows))}, [](Element& e, const detail::Scope&) {
        // Cells are counted here, on the element, because its children are elements by now and no
        // longer views. Children that are not grid rows are skipped, and the result is at least 1:
        // rows of 2 and 3 cells give "3".
        std::size_t columns = 1;
        for (const auto& row : e.children)
            if (row.kind == ElementKind::gridRow)
                columns = std::max(columns, row.children.size());
        e.setAttribute("columns", std::to_string(columns));
    });
}
AnyView Grid(std::vector<AnyView> rows) {
    return Grid(GridOptions{}, std::move(rows));
}

AnyView GridRow(std::vector<AnyView> cells, VAlign alignment) {
    Element proto;
    proto.kind = ElementKind::gridRow;
    proto.alignment = {HAlign::center, alignment};
    return primitive(std::move(proto), {Group(std::move(cells))});
}

AnyView LazyVGrid(std::vector<GridItem> columns, std::optional<double> spacing, std::vector<AnyView> content,
                  HAlign alignment) {
    Element proto;
    proto.kind = ElementKind::lazyVGrid;
    proto.alignment = {alignment, VAlign::center};
    if (spacing)
        proto.setAttribute("verticalSpacing", gridValue(*spacing));
    // "flexible:10:inf fixed:80:80 adaptive:60:inf", for the test host and the renderer.
    std::string spec;
    for (const auto& c : columns) {
        if (!spec.empty())
            spec += ' ';
        spec += c.size == GridItem::Size::fixed      ? "fixed:"
                : c.size == GridItem::Size::adaptive ? "adaptive:"
                                                     : "flexible:";
        // A maximum below the minimum is raised to it: 80 with 0 gives "80:80".
        spec += gridValue(std::max(0.0, c.minimum)) + ":" + gridValue(std::max(c.minimum, c.maximum));
    }
    // Grid uses the same attribute name for a plain count; here it holds the list of column sizes.
    proto.setAttribute("columns", spec);
    // Horizontal spacing comes from the first column alone; that of later columns is not read. The
    // empty test guards front().
    if (!columns.empty() && columns.front().spacing)
        proto.setAttribute("horizontalSpacing", gridValue(*columns.front().spacing));
    return primitive(std::move(proto), {Group(std::move(content))});
}

namespace {
AnyView lazy(AnyView stack) {
    // Marks the elements the stack produces and changes nothing else about them.
    return stack.transformElements([](Element& e) { e.setAttribute("lazy", "true"); });
}
} // namespace

AnyView LazyVStack(VStackOptions options, std::vector<AnyView> children) {
    return lazy(VStack(options, std::move(children)));
}
AnyView LazyVStack(std::vector<AnyView> children) {
    return LazyVStack(VStackOptions{}, std::move(children));
}
AnyView LazyHStack(HStackOptions options, std::vector<AnyView> children) {
    return lazy(HStack(options, std::move(children)));
}
AnyView LazyHStack(std::vector<AnyView> children) {
    return LazyHStack(HStackOptions{}, std::move(children));
}

} // namespace hvk
