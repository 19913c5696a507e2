#include "VestrelCore/UI/SearchBar.h"

#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/MainQueueScheduler.h"
#include "VestrelCore/UI/TextFieldAccess.h"
#include "ui/Shapes.h"
#include "ui/Views.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <string>
#include <vector>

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

namespace {

/// The field's text, held by the bar, and what of it went to the model: the model's text at the
/// bar's last build tells a change the model made itself (a reset) from the echo of an edit.
struct SearchFieldText {
    std::string shown;
    std::string modelSeen;
    std::vector<std::string> sent; // edits the model has not echoed yet, oldest first

    /// The model's text at this build: an echo of an edit keeps what was typed since.
    void follow(const std::string& modelText) {
        if (modelText == modelSeen)
            return;
        modelSeen = modelText;
        if (auto echo = std::find(sent.begin(), sent.end(), modelText); echo != sent.end()) {
            sent.erase(sent.begin(), echo + 1);
            return;
        }
        shown = modelText;
        sent.clear();
    }
    void typed(std::string text) {
        // A binding that never stores what it gets must not make this grow without end.
        constexpr std::size_t unechoedKept = 32;
        if (sent.size() == unechoedKept)
            sent.erase(sent.begin());
        sent.push_back(text);
        shown = std::move(text);
    }
};

} // namespace

AnyView SearchBar::body(ViewContext& cx) const {
    auto& didFocus = cx.state<bool>(false);
    auto& isEditing = cx.state<bool>(false);
    auto scheduler = cx.environment<MainQueueSchedulerKey>();
    const Binding<bool> editing = isEditing.binding();

    // Read here, so that only this bar renders again when the model's text changes.
    const std::string modelText = text.get();
    const auto kept = cx.state(std::make_shared<SearchFieldText>(SearchFieldText{modelText, modelText, {}})).get();
    kept->follow(modelText);
    // Every edit goes to the model (which debounces what it does with it); the bar renders the
    // field's text itself, whether or not the model took it.
    auto& edits = cx.state<unsigned>(0);
    const auto edit = [kept, edits, model = text](std::string typed) {
        if (typed == kept->shown)
            return;
        kept->typed(typed);
        edits.set(edits.get() + 1);
        model.set(std::move(typed));
    };
    const Binding<std::string> shownText([kept] { return kept->shown; }, edit);
    const std::string& shown = kept->shown;

    AnyView field = TextField(L10n::generic_search(), shownText)
                        .autocorrectionDisabled()
                        .submitLabel(SubmitLabel::search) // the return key of the search kind
                        .onSubmit([onCommit = onCommit] {
                            if (onCommit)
                                onCommit();
                        })
                        .focused(editing)
                        .accessibilityLabel(searchBarAccessibilityLabel(shown, isSearching, resultsCount));
    // The field takes the row's width, as the platform's own field does.
    field = plainTextFieldStyle(field).frame(
        FrameSpec{.maxWidth = std::numeric_limits<double>::infinity(), .alignment = Alignment::leading});
    // The field's own clear button, shown while it is being edited and has text.
    const bool showsClear = isEditing.get() && !shown.empty();
    AnyView clear = If(showsClear, Image::system("xmark.circle.fill")
                                       .foregroundColor(ColorAssets::typographyTextSecondary())
                                       .accessibilityIdentifier("search_bar_clear")
                                       .transformElements([](Element& e) { e.setAttribute("keepsFocus", "true"); })
                                       .onTapGesture([edit] { edit(""); }));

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
