/*
 * Builds the PIN letter screen from three sections and hands them to the shared card action frame.
 * The button calls orderPinLetter(), and what comes of it returns as published values that this
 * body reads on a later pass. The button's closure and the bindings hold the view model weakly, so
 * they do not keep it alive.
 */
#include "CardFeatures/PinOrder/CardOrderPinView.h"

#include "VestrelCore/L10n/L10n.h"
#include "ui/Views.h"

#include <utility>
#include <vector>

namespace hvk {

AnyView CardOrderPinView::body(ViewContext& cx) const {
    auto& model = cx.observedObject(viewModel);
    const std::weak_ptr<CardOrderPinViewModel> weak = viewModel;
    const auto& banner = model.errorBanner.get();
    // The error is only passed on as a binding and its value is not read here, so the read is
    // marked by hand.
    model.error.markRead();

    std::vector<AnyView> sections;
    sections.push_back(
        cardActionBannerSection(banner, modelBinding(weak, &CardOrderPinViewModel::errorBanner)));
    sections.push_back(cardActionContentSection(model.card, model.contentItems(), banner.has_value()));
    sections.push_back(cardActionButtonSection(
        L10n::cards_pin_order_button_title(),
        [weak] {
            if (auto self = weak.lock())
                self->orderPinLetter();
        },
        false, "card_pin_order_button"));
    return cardActionScreen(std::move(sections),
                            CardActionFrame{.title = L10n::cards_pin_order_title(),
                                            .isLoading = model.isLoading.get(),
                                            .loadingText = "",
                                            .error = modelBinding(weak, &CardOrderPinViewModel::error),
                                            .dismissView = model.dismissView},
                            cx);
}

} // namespace hvk
