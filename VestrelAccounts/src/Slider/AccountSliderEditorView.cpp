/*
 * Lets the user choose which elements the slider shows and in what order. The callbacks of the
 * generic list editor become calls on the view model, which owns both lists; edits stay in memory
 * until persist writes them. Appearing starts the load, whose progress overlays the editor and
 * whose error goes to the network fallback.
 */
#include "VestrelAccounts/Slider/AccountSliderEditorView.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ListEditorView.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"

namespace hvk {

AnyView AccountSliderEditorView::body(ViewContext& cx) const {
    auto viewModel = cx.stateObject(makeViewModel);
    // Only the registration matters, not the reference: the provider is an object of its own, and
    // its error is read through the binding below.
    auto& accounts = cx.observedObject(viewModel->accountsProvider);
    (void)accounts;
    std::weak_ptr<AccountSliderEditorViewModel> weak = viewModel;
    // Wraps an action so that it holds the model weakly and does nothing once the model is gone.
    // The argument pack lets one helper serve callbacks of different shapes, from persist with no
    // argument to onMove with two.
    const auto with = [weak](auto action) {
        return [weak, action](auto&&... arguments) {
            if (auto model = weak.lock())
                action(*model, arguments...);
        };
    };
    ListEditorView<AccountSliderElement> editor{
        .selected = viewModel->selectedElements.value(),
        .unselected = viewModel->unselectedElements.value(),
        .selectedHeader = L10n::dashboard_account_selection_title(),
        .title = L10n::dashboard_account_adapt_label(),
        .unselect = with([](AccountSliderEditorViewModel& model, std::size_t index) { model.unselect(index); }),
        .onDelete = with([](AccountSliderEditorViewModel& model, const IndexSet& offsets) {
            model.removeSelected(offsets);
        }),
        .onMove = with([](AccountSliderEditorViewModel& model, const IndexSet& offsets, std::size_t destination) {
            model.moveSelected(offsets, destination);
        }),
        .select = with([](AccountSliderEditorViewModel& model, const AccountSliderElement& element) {
            model.select(element);
        }),
        .persist = with([](AccountSliderEditorViewModel& model) { model.persistSelection(); }),
    };
    // Reads and writes the provider's own error, so a fallback that sets it to nullopt clears it
    // at the source. Without a model it reads as no error.
    auto errorBinding = Binding<std::optional<Error>>(
        [weak] {
            auto model = weak.lock();
            return model ? model->accountsProvider->error.value() : std::optional<Error>();
        },
        [weak](std::optional<Error> error) {
            if (auto model = weak.lock())
                model->accountsProvider->error = std::move(error);
        });
    auto screen = loadingOverlay(AnyView(editor), {viewModel->isLoading.value()}, 0)
                      .onAppear(with([](AccountSliderEditorViewModel& model) { model.loadData(); }));
    return backport(networkFallback(screen, errorBinding, true, true, true, nullptr, nullptr)
                        .background(ColorAssets::backgroundDefault(), Edges::all))
        .listBackgroundHidden()
        .accessibilityIdentifier("account_slider_editor");
}

} // namespace hvk
