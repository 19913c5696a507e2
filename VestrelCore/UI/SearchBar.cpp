#include "VestrelCore/UI/SearchBar.h"

#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/MainQueueScheduler.h"
#include "VestrelCore/UI/TextFieldAccess.h"
#include "ui/Shapes.h"
#include "ui/Views.h"

#include <chrono>
#include <limits>

namespace hvk {

SearchBar SearchBar::init(Binding<std::string> text) {
    return SearchBar{.text = std::move(text)};
}

SearchBar SearchBar::fullInit(Binding<std::string> text, int resultsCount, bool isSearching, bool autofocus,
                              std::function<void()> onCommit) {
    return SearchBar{.text = std::move(text),
                     .resultsCount = resultsCount,
                     .isSearching = isSearching,
                     .onCommit = std::move(onCommit),
                     .autofocus = autofocus};
}

std::string searchBarAccessibilityLabel(const std::string& text, bool isSearching, int resultsCount) {
    if (text.empty() || isSearching)
        return "";
    if (resultsCount == 1)
        return L10n::federated_search_number_results_singular_voice();
    if (resultsCount == 0)
        return L10n::federated_search_no_results_found();
    return L10n::federated_search_number_results_voice(resultsCount);
}

AnyView SearchBar::body(ViewContext& cx) const {
    auto& didFocus = cx.state<bool>(false);
    auto& isEditing = cx.state<bool>(false);
    auto scheduler = cx.environment<MainQueueSchedulerKey>();
    const Binding<bool> editing = isEditing.binding();

    AnyView field = TextField(L10n::generic_search(), text)
                        .autocorrectionDisabled()
                        .submitLabel(SubmitLabel::search) // the return key of the search kind
                        .onSubmit([onCommit = onCommit] {
                            if (onCommit)
                                onCommit();
                        })
                        .focused(editing)
                        .accessibilityLabel(searchBarAccessibilityLabel(text.get(), isSearching, resultsCount));
    // The field takes the row's width, as the platform's own field does.
    field = plainTextFieldStyle(field).frame(
        FrameSpec{.maxWidth = std::numeric_limits<double>::infinity(), .alignment = Alignment::leading});
    // The field's own clear button, shown while it is being edited and has text.
    const bool showsClear = isEditing.get() && !text.get().empty();
    AnyView clear = If(showsClear, Image::system("xmark.circle.fill")
                                       .foregroundColor(ColorAssets::typographyTextSecondary())
                                       .accessibilityIdentifier("search_bar_clear")
                                       .transformElements([](Element& e) { e.setAttribute("keepsFocus", "true"); })
                                       .onTapGesture([text = text] { text.set(""); }));

    return HStack({.alignment = VAlign::center, .spacing = 0},
                  {
                      // Padded from outside: the spinner keeps its own size.
                      If(isSearching, HStack({ProgressView()}).padding(padding)),
                      If(!isSearching, Image::asset(std::string(Asset::Icons::Actions::Search::outlined20))
                                           .foregroundColor(ColorAssets::graphicsIconStandard())
                                           .padding(padding)
                                           .accessibilityHidden()),
                      HStack({.alignment = VAlign::center, .spacing = 4}, {field, clear}).padding(Edges::trailing, 8),
                  })
        .frame(FrameSpec{.maxWidth = std::numeric_limits<double>::infinity(), .alignment = Alignment::leading})
        .foregroundColor(ColorAssets::typographyText())
        .background(ColorAssets::backgroundSurface())
        .clipShape(RoundedRectangle(5, RoundedCornerStyle::continuous))
        .overlay(RoundedRectangle(5, RoundedCornerStyle::continuous).stroke(ColorAssets::standardGrey400(), 1))
        .onAppear([autofocus = autofocus, didFocus, scheduler, editing] {
            if (!autofocus || didFocus.get())
                return;
            didFocus.set(true);
            scheduler->schedule(std::chrono::milliseconds(500), [editing] { editing.set(true); });
        })
        .accessibilityIdentifier("search_bar");
}

} // namespace hvk
