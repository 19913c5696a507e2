#include "CardFeatures/Replacement/ReplaceCardView.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ListPickerView.h"
#include "ui/Views.h"

#include <utility>
#include <vector>

namespace hvk {

namespace {

Binding<int> selectionBinding(const std::weak_ptr<ReplaceCardViewModel>& weak,
                              Published<int> ReplaceCardViewModel::*member) {
    return Binding<int>(
        [weak, member] {
            auto self = weak.lock();
            return self ? ((*self).*member).peek() : 0;
        },
        [weak, member](int value) {
            if (auto self = weak.lock())
                (*self).*member = value;
        });
}

AnyView deliveryAddressSection(std::vector<std::string> lines) {
    auto row = VStack({.alignment = HAlign::leading},
                      {
                          Text(L10n::cards_replace_delivery_address())
                              .font(Typography::bodyRegularXS())
                              .foregroundColor(ColorAssets::typographyTextSecondary()),
                          AnyView(MultilineAddress{std::move(lines)})
                              .font(Typography::bodyRegularM())
                              .foregroundColor(ColorAssets::typographyText()),
                      })
                   .listRowBackground(ColorAssets::backgroundSurface())
                   .accessibilityIdentifier("card_replace_delivery_address");
    return Section({row});
}

} // namespace

AnyView ReplaceCardView::body(ViewContext& cx) const {
    auto viewModel = cx.stateObject(makeViewModel);
    auto& model = cx.observedObject(viewModel);
    const std::weak_ptr<ReplaceCardViewModel> weak = viewModel;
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
    if (const auto& info = model.replaceCardInfo.get()) {
        sections.push_back(
            AnyView(ListPickerView(selectionBinding(weak, &ReplaceCardViewModel::reasonSelection),
                                   L10n::cards_replace_reasons_label(), model.reasonTitles())
                        .listRowBackground(ColorAssets::backgroundSurface()))
                .accessibilityIdentifier("card_replace_reasons"));
        if (info->orderNewPin)
            sections.push_back(
                AnyView(ListPickerView(
                            selectionBinding(weak, &ReplaceCardViewModel::newPinSelection),
                            L10n::cards_replace_pin_label(),
                            {L10n::cards_replace_use_existing_pin(), L10n::cards_replace_get_new_pin()})
                            .listRowBackground(ColorAssets::backgroundSurface()))
                    .accessibilityIdentifier("card_replace_pin"));
        if (auto lines = model.deliveryAddressLines(); !lines.empty())
            sections.push_back(deliveryAddressSection(std::move(lines)));
    }
    sections.push_back(cardActionButtonSection(
        model.actionButtonTitle(),
        [weak] {
            if (auto self = weak.lock())
                self->orderReplacement();
        },
        model.isOrderButtonDisabled(), "card_replace_button"));

    auto screen = cardActionScreen(std::move(sections),
                                   CardActionFrame{.title = L10n::cards_replace_title(),
                                                   .isLoading = model.isLoading.get(),
                                                   .loadingText = model.loadingText(),
                                                   .error = error,
                                                   .dismissView = model.dismissView},
                                   cx);
    return screen.onAppear([weak] {
        if (auto self = weak.lock())
            self->loadReplacementInfo();
    });
}

} // namespace hvk
