/*
 * Supplies the parts of the list editor that do not depend on the element type. The ListEditorView
 * template hashes its two arrays into a generation text, builds row identities from it, fills
 * sections with add and remove rows, and passes the finished sections to screen. Nothing here
 * holds state: a tap runs the closure captured when its row was built.
 */
#include "VestrelCore/UI/ListEditorView.h"

#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/Dismissible.h"
#include "VestrelCore/Extensions/SearchFilter.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/DoneButton.h"
#include "VestrelCore/UI/PlainButtonStyle.h"
#include "ui/AssistiveTechnology.h"
#include "ui/Views.h"

namespace hvk::list_editor {

// Computed once per element before the stable sort, so "bonds" and "Bonds" compare equal and stay
// in the order they were given.
std::string sortKey(const std::string& sectionTitle) {
    return lowercasedText(sectionTitle);
}

bool assistiveTechnologyRunning() {
    return AssistiveTechnology::isVoiceOverRunning() || AssistiveTechnology::isSwitchControlRunning();
}

// Folds the hashes from left to right and mixes in shifted copies of the running value, so order
// counts as well as content. The template puts a 0 between the arrays: moving B from unselected to
// selected turns A, 0, B into A, B, 0, a different input from the same elements.
std::string generation(const std::vector<std::size_t>& hashes) {
    std::size_t combined = hashes.size();
    for (auto h : hashes)
        combined ^= h + 0x9e3779b97f4a7c15ULL + (combined << 6) + (combined >> 2);
    return std::to_string(combined);
}

AnyView editorRow(const char* systemImage, const Color& color, const std::string& voiceLabel,
                  std::function<void()> action, AnyView item, const std::string& identity) {
    auto symbol = Image::system(systemImage)
                      .resizable()
                      .frame(FrameSpec{.width = 20, .height = 20, .alignment = Alignment::center})
                      .foregroundColor(color)
                      .accessibilityLabel(voiceLabel);
    return HStack({.alignment = VAlign::center, .spacing = 16},
                  {Button(std::move(action), HStack({.alignment = VAlign::center}, {symbol}))
                       .buttonStyle(PlainButtonStyle::shared())
                       .accessibilityIdentifier(std::string("list_editor_") + systemImage),
                   std::move(item)})
        .id(identity);
}

// The index is fixed when the row is built and refers to the selected array of that moment. Once
// element 1 is removed, the former element 2 is at 1, so the rows have to be rebuilt from the new
// array before their indices can be used again.
AnyView removeButtonRow(std::size_t index, const std::function<void(std::size_t)>& unselect, AnyView item,
                        const std::string& identity) {
    return editorRow("minus.circle.fill", Color::red, L10n::generic_delete_voice(),
                     [unselect, index] {
                         // An empty std::function throws when called; with this test, a tap
                         // without an unselect closure does nothing.
                         if (unselect)
                             unselect(index);
                     },
                     std::move(item), identity);
    // No pull toward the leading edge: our list's edit mode reserves no room for the delete
    // control these rows lack, so pulling them would put the remove button out of the row.
}

AnyView addButtonRow(std::function<void()> select, AnyView item, const std::string& identity) {
    return editorRow("plus.circle.fill", Color::green, L10n::generic_add_voice(), std::move(select), std::move(item),
                     identity);
}

AnyView selectedHeader(const std::string& header, std::size_t count) {
    return Text(header).accessibilityLabel(L10n::generic_selected_voice(static_cast<std::int64_t>(count)));
}

AnyView unselectedHeader(const std::string& sectionTitle) {
    return Text(sectionTitle).accessibilityLabel(L10n::generic_account_owner_voice(sectionTitle));
}

AnyView section(std::vector<AnyView> rows, AnyView header) {
    return Section(std::move(rows), std::move(header)).listRowBackground(ColorAssets::backgroundSurface());
}

AnyView screen(std::vector<AnyView> sections, const std::string& title, const std::function<void()>& persist,
               ViewContext& cx) {
    EnvironmentDismissible dismissible(cx);
    auto navigationModel = dismissible.navigationModel();
    std::vector<ToolbarItem> items;
    if (auto cancel = dismissible.cancelButton())
        items.push_back(ToolbarItemAt(ToolbarPlacement::leading, *cancel));
    // The button runs this after screen has returned, so it captures its own copies of persist and
    // navigationModel rather than referring to the local dismissible.
    items.push_back(ToolbarItemAt(ToolbarPlacement::trailing, DoneButton{[persist, navigationModel] {
                                      if (persist)
                                          persist();
                                      navigationModel->dismiss();
                                  }}));
    // Always in edit mode: the user cannot leave it.
    return List(std::move(sections))
        .environment<EditModeKey>(Binding<EditMode>::constant(EditMode::active))
        .navigationTitle(title)
        .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
        .toolbar(std::move(items));
}

} // namespace hvk::list_editor
