#pragma once
// Choosing several rows of a list at once, and section headers that stay at the top:
//
//     List({ForEach(mails, [](const Mail& m) { return MailRow(m).tag(m.id); })
//               .selectable(selection)})           // via `selectableRows(rows, selection)`
//         .environment(EditModeKey{}, editMode.binding())
//     ScrollView({pinnedSectionHeaders(VStack({Section(rows, header)}))})
//
// While the environment's edit mode is on, each row with a `tag` shows a selection circle and a
// tap anywhere on it adds its tag to the bound set or takes it out; what the row holds (a link)
// does not act then. A disabled row can be neither selected nor opened. Outside edit mode the
// rows are as they were.
#include "ui/ListEditing.h"
#include "ui/View.h"

#include <set>
#include <string>

namespace hvk {

AnyView selectableRows(const AnyView& rows, Binding<std::set<std::string>> selection);

/// The sections inside `stack` keep their headers at the top of the scroll view while their rows
/// scroll under them.
AnyView pinnedSectionHeaders(const AnyView& stack);

} // namespace hvk
