#pragma once
// A menu: a label that opens a list of actions (buttons, sections, dividers, pickers). Choosing
// an item runs its action and closes the list; the page opens and closes it (Escape too).
//
//     Menu(Label("Sort", Image::system("arrow.up.arrow.down")), {
//         Button("By name", [model] { model->sort(.name); }),
//         Divider(),
//         Picker("Order", order.binding(), {{asc, "Ascending"}, {desc, "Descending"}}),
//     })
#include "ui/Views.h"

namespace hvk {

AnyView Menu(AnyView label, std::vector<AnyView> content);
AnyView Menu(std::string title, std::vector<AnyView> content);

} // namespace hvk
