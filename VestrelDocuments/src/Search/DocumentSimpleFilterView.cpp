/*
 * Shows the options of one document filter and lets the user pick one or go back to all. A tap
 * writes to the view model's currentlySelectedOption, which serves as a draft; back() copies the
 * draft to the binding selectedOption and then closes the screen. Appearing starts loadAllOptions,
 * and the rows, the loading overlay and the error banner are built from the model's state.
 * DocumentSimpleFilterDestination gets the model from a factory and passes it to the view.
 */
#include "VestrelDocuments/Search/DocumentSimpleFilterView.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/BackButton.h"
#include "VestrelCore/UI/ControlAccessibility.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelDocuments/Search/DocumentFilterOptionRow.h"
#include "ui/Views.h"

#include <utility>
#include <vector>

namespace hvk {

// The row for no choice at all. The view passes isChosen as true when the draft is empty, and the
// option rows are then all unmarked.
AnyView documentFilterAllOptionsRow(const std::string& text, bool isChosen, std::function<void()> choose) {
    std::vector<AnyView> label{
        Text(text).foregroundColor(isChosen ? ColorAssets::standardAccent500()
                                            : ColorAssets::typographyText()),
        Spacer(),
    };
    if (isChosen)
        label.push_back(Image::system("checkmark").foregroundColor(ColorAssets::standardAccent500()));
    auto row = Button(std::move(choose),
                      HStack({.alignment = VAlign::center}, std::move(label)).padding(Edges::vertical, 10))
                   .accessibilityIdentifier("documents_filter_options_all");
    return (isChosen ? accessibilitySelected(row) : row).listRowBackground(ColorAssets::backgroundSurface());
}

// Writes the draft to the binding first, even an empty one, and closes second, so the choice is
// already in place when simpleFilterViewActive turns false. The taps on the rows change the draft
// alone.
void DocumentSimpleFilterView::back() const {
    viewModel->selectedOption.set(viewModel->currentlySelectedOption.get());
    simpleFilterViewActive.set(false);
}

AnyView DocumentSimpleFilterView::body(ViewContext& cx) const {
    auto& model = cx.observedObject(viewModel);
    // The row callbacks and onAppear lock this pointer when they are called, so a tap that comes
    // after the model is gone does nothing.
    const std::weak_ptr<DocumentSimpleFilterViewModelProtocol> weak = viewModel;
    const auto& chosen = model.currentlySelectedOption.get();

    std::vector<AnyView> sections{
        Section({documentFilterAllOptionsRow(model.allOptionsText, !chosen.has_value(),
                                             [weak] {
                                                 if (auto strong = weak.lock())
                                                     strong->currentlySelectedOption = std::nullopt;
                                             })},
                Spacer(0))};
    // While the options are nullopt there is no second section at all; an empty vector still gives
    // one, without rows.
    if (const auto& options = model.allOptions.get()) {
        sections.push_back(Section({ForEach(
            *options, [](const DocumentsSearchResponse::SearchAggregation& option) { return option.phrase; },
            [&chosen, weak](const DocumentsSearchResponse::SearchAggregation& option) {
                // The mark compares phrases, the same key that ForEach uses for identity, so an
                // option that comes back with another document count keeps its mark.
                return AnyView(DocumentsFilterItem{
                                   .documentFilter = option,
                                   .updateSelectedOption =
                                       [weak](const DocumentsSearchResponse::SearchAggregation& picked) {
                                           if (auto strong = weak.lock())
                                               strong->currentlySelectedOption = std::optional(picked);
                                       },
                                   .isSelected = chosen && chosen->phrase == option.phrase,
                                   .changeForegroundColorOnSelect = true,
                                   .onSelectdColor = ColorAssets::standardAccent500(),
                               })
                    .listRowBackground(ColorAssets::backgroundSurface())
                    .accessibilityIdentifier("documents_filter_option_" + option.phrase);
            })}));
    }

    auto list = backport(themedListStyle(List(std::move(sections)))
                             .background(ColorAssets::backgroundDefault(), Edges::all))
                    .listBackgroundHidden()
                    .padding(Edge::top, -10);
    list = loadingOverlay(list, {model.isLoading.get()}, 0);
    // The banner of a failed load in a slot of its own: coming above the list, it leaves the
    // identity of the rows alone, so a row tapped at that moment still takes the tap.
    std::vector<std::pair<std::string, AnyView>> content;
    if (auto banner = model.errorBanner())
        content.emplace_back("error", std::move(*banner));
    content.emplace_back("list", list);
    // The back button's action holds a copy of this view, as the view value itself may be gone by
    // the time of the tap.
    const auto self = *this;
    return VStack({.alignment = HAlign::center, .spacing = 0}, {detail::forEach(std::move(content))})
        .navigationTitle(model.navigationTitleText)
        .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
        .navigationBarBackButtonHidden(true)
        .toolbar({ToolbarItemAt(ToolbarPlacement::leading,
                                AnyView(BackButton{L10n::generic_back(), [self] { self.back(); }})
                                    .accessibilityIdentifier("documents_filter_options_back"))})
        .onAppear([weak] {
            if (auto strong = weak.lock())
                strong->loadAllOptions();
        })
        .accessibilityIdentifier(std::string(identifier));
}

AnyView DocumentSimpleFilterDestination::body(ViewContext& cx) const {
    // The factory is passed on, not its result, so the view context decides when a model gets
    // made.
    auto viewModel = cx.stateObject(makeViewModel);
    return DocumentSimpleFilterView{std::move(viewModel), simpleFilterViewActive};
}

} // namespace hvk
