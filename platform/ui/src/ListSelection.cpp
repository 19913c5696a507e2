/*
 * Makes tagged rows selectable while the list is in edit mode, and marks stacks whose section
 * headers stay pinned. The selection is a set of tags behind a binding: each build reads it to
 * mark the rows, and a tap writes a changed set back.
 */
#include "ui/ListSelection.h"

#include "Internal.h"

namespace hvk {

AnyView selectableRows(const AnyView& rows, Binding<std::set<std::string>> selection) {
    return detail::transformFragment(
        rows, [selection](std::span<Element> fragment, const detail::Scope& scope) {
            auto mode = scope.env.get<EditModeKey>();
            const bool editing = mode && isEditing(mode->get());
            const bool listEnabled = scope.env.get<IsEnabledKey>();
            const auto selected = selection.get();
            for (auto& e : fragment) {
                const auto* tagged = e.attribute("tag");
                if (!tagged)
                    continue;
                // Copied before the wrap, because the pointer refers to an attribute of the
                // element that wrapInRow is about to change.
                const std::string tag = *tagged;
                // Both are needed: disabled() on a row inside marks its element, while disabled()
                // around the list shows only in the environment seen here.
                const bool rowEnabled = e.enabled && listEnabled;
                if (e.kind != ElementKind::editableRow)
                    detail::wrapInRow(e, ElementKind::editableRow, "~edit");
                e.setAttribute("editing", editing ? "true" : "false");
                e.setAttribute("selectable", "true");
                e.setAttribute("selected", selected.count(tag) ? "true" : "false");
                e.setAttribute("tag", tag);
                if (!rowEnabled) {
                    e.enabled = false;
                    continue;
                }
                if (!editing)
                    continue;
                if (e.accessibilityLabel.empty())
                    e.accessibilityLabel = e.allText();
                e.on().tap = [selection, tag] {
                    auto now = selection.get();
                    // erase returns 0 when the tag was not selected. From {a, b} a tap on b leaves
                    // {a}, and the next tap gives {a, b} again.
                    if (!now.erase(tag))
                        now.insert(tag);
                    selection.set(std::move(now));
                };
            }
        });
}

AnyView pinnedSectionHeaders(const AnyView& stack) {
    return stack.transformElements([](Element& e) {
        if (e.kind == ElementKind::vstack)
            e.setAttribute("pinnedHeaders", "true");
    });
}

} // namespace hvk
