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
    Binding<std::optional<CardActionErrorBanner>> bannerBinding(
        [weak]() -> std::optional<CardActionErrorBanner> {
            auto self = weak.lock();
            return self ? self->errorBanner.peek() : std::nullopt;
        },
        [weak](std::optional<CardActionErrorBanner> value) {
            if (auto self = weak.lock())
                self->errorBanner = std::move(value);
        });
    Binding<std::optional<Error>> error(
        [weak]() -> std::optional<Error> {
            auto self = weak.lock();
            return self ? self->error.peek() : std::nullopt;
        },
        [weak](std::optional<Error> value) {
            if (auto self = weak.lock())
                self->error = std::move(value);
        });
    model.error.markRead();

    std::vector<AnyView> sections;
    sections.push_back(cardActionBannerSection(banner, bannerBinding));
    sections.push_back(cardActionContentSection(model.contentItems(), banner.has_value()));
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
                                            .error = error,
                                            .dismissView = model.dismissView},
                            cx);
}

} // namespace hvk
