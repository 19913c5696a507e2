/*
 * Builds the screen on which a card's blocking action is confirmed, from the state of a
 * CardBlockingActionViewModel. body stacks the banner, the card's content, a reason picker if
 * there are reasons, and the action button, and hands them to cardActionScreen. Input flows back
 * through the model: the picker sets pickerSelection, the button calls performAction, and
 * appearing calls loadReasons. The closures hold the model weakly, so the views they belong to do
 * not keep it alive.
 */
#include "CardFeatures/Blocking/CardBlockingActionView.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "ui/Views.h"

#include <string>
#include <utility>
#include <vector>

namespace hvk {

namespace {

AnyView reasonSection(const std::shared_ptr<CardBlockingActionViewModel>& viewModel,
                      const std::vector<CardProcessingOption>& reasons) {
    std::vector<PickerItem<int>> items;
    // The picker's value is the position in the list, not the reason's code, so pickerSelection
    // has meaning only together with the same list in the same order.
    for (std::size_t i = 0; i < reasons.size(); ++i)
        items.push_back({static_cast<int>(i), reasons[i].description});
    const std::weak_ptr<CardBlockingActionViewModel> weak = viewModel;
    // If the model is gone, reading gives 0, the first reason, and choosing does nothing.
    Binding<int> selection(
        [weak] {
            auto model = weak.lock();
            return model ? model->pickerSelection.peek() : 0;
        },
        [weak](int index) {
            if (auto model = weak.lock())
                model->pickerSelection = index;
        });
    // The chosen reason alone, with the row's own chevron at its end; the title names the menu.
    auto picker = Picker(L10n::generic_reasons(), selection, std::move(items))
                      .pickerStyle(PickerStyle::menu)
                      .labelsHidden()
                      .menuIndicator(Visibility::hidden)
                      .accessibilityIdentifier("card_blocking_reason_picker");
    auto row =
        HStack({.alignment = VAlign::center}, {picker, Spacer(),
                                               Image::system("chevron.up.chevron.down")
                                                   .font(Typography::bodyStrongXS())
                                                   .foregroundColor(Color::tertiary)
                                                   .accessibilityIdentifier("card_blocking_reason_chevron")})
            .accessibilityIdentifier("card_blocking_reason_row")
            .listRowBackground(ColorAssets::backgroundSurface());
    return Section({row});
}

} // namespace

AnyView CardBlockingActionView::body(ViewContext& cx) const {
    auto& model = cx.observedObject(viewModel);
    const std::weak_ptr<CardBlockingActionViewModel> weak = viewModel;
    const auto& banner = model.errorBanner.get();

    std::vector<AnyView> sections;
    sections.push_back(
        cardActionBannerSection(banner, modelBinding(weak, &CardBlockingActionViewModel::errorBanner)));
    // The content section is told whether a banner is present, so this call and the banner section
    // must use the same value.
    sections.push_back(cardActionContentSection(model.card, model.contentItems(), banner.has_value()));
    // Missing and empty reasons are treated alike: the picker is left out, and the button still
    // follows.
    if (const auto& reasons = model.reasons.get(); reasons && !reasons->empty())
        sections.push_back(reasonSection(viewModel, *reasons));
    sections.push_back(cardActionButtonSection(
        model.actionButtonTitle(),
        [weak] {
            if (auto self = weak.lock())
                self->performAction();
        },
        model.isActionButtonDisabled(), "card_blocking_action_button"));

    // error is handed on as a binding and not read with get() in this body, so it is marked as
    // read explicitly.
    model.error.markRead();
    // The reasons are requested when the screen appears, not while it is being built, so body has
    // to cope with running before they are there.
    return cardActionScreen(std::move(sections),
                            CardActionFrame{.title = model.title(),
                                            .isLoading = model.isLoading.get(),
                                            .loadingText = model.loadingText(),
                                            .error = modelBinding(weak, &CardBlockingActionViewModel::error),
                                            .dismissView = model.dismissView,
                                            .onAppear =
                                                [weak] {
                                                    if (auto self = weak.lock())
                                                        self->loadReasons();
                                                }},
                            cx);
}

} // namespace hvk
