/*
 * Builds the replacement order screen as a list of sections from the current state of its view
 * model. Pickers write the choices back through bindings, the button starts the order, and each
 * appearance asks for the conditions. The closures and bindings made here are given a weak pointer
 * to the model. The parts that depend on the conditions are left out until these are loaded.
 */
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

// Label and address share one stack, so the list shows them as a single row under one
// accessibility identifier.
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
    // A strong pointer in the button or appearance closure would let the screen's content keep its
    // own model alive.
    const std::weak_ptr<ReplaceCardViewModel> weak = viewModel;
    const auto& banner = model.errorBanner.get();
    // The body never reads the error's value, it only hands the frame a binding to it, so the read
    // is marked here by hand.
    model.error.markRead();

    std::vector<AnyView> sections;
    sections.push_back(
        cardActionBannerSection(banner, modelBinding(weak, &ReplaceCardViewModel::errorBanner)));
    sections.push_back(cardActionContentSection(model.card, model.contentItems(), banner.has_value()));
    // Before the conditions arrive, or after their load fails, the screen has just the banner,
    // content and button sections.
    if (const auto& info = model.replaceCardInfo.get()) {
        // The picker stores a row index in reasonSelection, and that index later picks the option
        // to send, so the titles must keep the order of the options.
        sections.push_back(AnyView(ListPickerView(modelBinding(weak, &ReplaceCardViewModel::reasonSelection),
                                                  L10n::cards_replace_reasons_label(), model.reasonTitles())
                                       .listRowBackground(ColorAssets::backgroundSurface()))
                               .accessibilityIdentifier("card_replace_reasons"));
        // The row order carries meaning: row 0 keeps the PIN, row 1 orders a new one, as
        // replaceRequestBody reads it. If the picker is not offered, the selection stays at its
        // initial 0.
        if (info->orderNewPin)
            sections.push_back(
                AnyView(ListPickerView(
                            modelBinding(weak, &ReplaceCardViewModel::newPinSelection),
                            L10n::cards_replace_pin_label(),
                            {L10n::cards_replace_use_existing_pin(), L10n::cards_replace_get_new_pin()})
                            .listRowBackground(ColorAssets::backgroundSurface()))
                    .accessibilityIdentifier("card_replace_pin"));
        // With neither owner's address given, the section is dropped rather than shown with a bare
        // label.
        if (auto lines = model.deliveryAddressLines(); !lines.empty())
            sections.push_back(deliveryAddressSection(std::move(lines)));
    }
    sections.push_back(cardActionButtonSection(
        model.actionButtonTitle(),
        [weak] {
            // The button is not disabled by a running order; orderReplacement itself ignores the
            // extra press.
            if (auto self = weak.lock())
                self->orderReplacement();
        },
        model.isOrderButtonDisabled(), "card_replace_button"));

    return cardActionScreen(std::move(sections),
                            CardActionFrame{.title = L10n::cards_replace_title(),
                                            .isLoading = model.isLoading.get(),
                                            .loadingText = model.loadingText(),
                                            .error = modelBinding(weak, &ReplaceCardViewModel::error),
                                            .dismissView = model.dismissView,
                                            .onAppear =
                                                [weak] {
                                                    // Runs on each appearance; loadReplacementInfo
                                                    // returns early when the conditions are there or on
                                                    // their way.
                                                    if (auto self = weak.lock())
                                                        self->loadReplacementInfo();
                                                },
                                            .accentTint = false},
                            cx);
}

} // namespace hvk
