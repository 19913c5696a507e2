/*
 * Turns the rows of a ForEach into list rows that can be deleted or moved, and supplies the button
 * that switches edit mode. onDelete and onMove both go through editable, which marks each row with
 * its position and the current mode before a handler is attached. The button reaches the rows only
 * through the EditModeKey binding: it writes what they read at the next build.
 */
#include "ui/ListEditing.h"

#include "Internal.h"
#include "ui/LocaleKey.h"

namespace hvk {

namespace {
using RowSetup = std::function<void(Element& row, std::size_t offset, std::size_t count)>;

/// Each element the ForEach made becomes an editableRow around it (once), then `setup` adds
/// what this modifier lets the row do.
AnyView editable(const AnyView& rows, RowSetup setup) {
    return detail::transformFragment(rows, [setup](std::span<Element> fragment, const detail::Scope& scope) {
        auto mode = scope.env.get<EditModeKey>();
        const bool editing = mode && isEditing(mode->get());
        // In a disabled list the rows still get their editing, offset and count attributes, but
        // setup is skipped, so they carry neither the deletable or movable mark nor a handler.
        const bool enabled = scope.env.get<IsEnabledKey>();
        for (std::size_t i = 0; i < fragment.size(); ++i) {
            auto& e = fragment[i];
            // With onDelete and onMove on the same rows, the second one finds the row already made
            // and adds its handler to it, instead of nesting a row in a row.
            if (e.kind != ElementKind::editableRow)
                detail::wrapInRow(e, ElementKind::editableRow, "~edit");
            e.setAttribute("editing", editing ? "true" : "false");
            e.setAttribute("offset", std::to_string(i));
            e.setAttribute("count", std::to_string(fragment.size()));
            if (enabled)
                setup(e, i, fragment.size());
        }
    });
}

class EditButtonNode final : public detail::ViewNode {
public:
    void build(const detail::Scope& scope, std::vector<Element>& out) const override {
        auto mode = scope.env.get<EditModeKey>();
        // The system's words, in the language of the view's locale.
        const auto locale = scope.env.get<LocaleKey>();
        const std::string edit(detail::systemWord("Edit", locale)), done(detail::systemWord("Done", locale));
        if (!mode) {
            uiDebug("EditButton at " + scope.path + " has no edit mode above it; put one in with "
                    ".environment(EditModeKey{}, binding)");
            Button(edit, nullptr).disabled().node()->build(scope, out);
            return;
        }
        // Read once per build and captured by the tap, so a tap does what the shown word says even
        // if the mode has changed since.
        const bool editing = isEditing(mode->get());
        Button(editing ? done : edit,
               [binding = *mode, editing] { binding.set(editing ? EditMode::inactive : EditMode::active); })
            .transformElements([](Element& e) { e.setAttribute("role", "editButton"); })
            .node()
            ->build(scope, out);
    }
};
} // namespace

AnyView AnyView::onDelete(std::function<void(const IndexSet&)> perform) const {
    return editable(*this, [perform](Element& row, std::size_t offset, std::size_t) {
        row.setAttribute("deletable", "true");
        row.on().deleteRow = [perform, offset] {
            if (perform)
                perform(IndexSet{offset});
        };
    });
}

AnyView AnyView::onMove(std::function<void(const IndexSet&, std::size_t)> perform) const {
    return editable(*this, [perform](Element& row, std::size_t offset, std::size_t count) {
        row.setAttribute("movable", "true");
        // `to` names a gap in the order before the move, and count is the gap after the last row.
        // With 4 rows and offset 1, the values 0, 3 and 4 reach perform, 1 and 2 change nothing,
        // and 5 is only logged.
        row.on().move = [perform, offset, count](std::size_t to) {
            if (to > count)
                return uiDebug("move: offset " + std::to_string(to) + " beyond " + std::to_string(count) + " rows");
            // Before itself or before the next row: it stays where it is.
            if (to == offset || to == offset + 1)
                return;
            if (perform)
                perform(IndexSet{offset}, to);
        };
    });
}

AnyView EditButton() {
    return AnyView(std::make_shared<const EditButtonNode>());
}

} // namespace hvk
