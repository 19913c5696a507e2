/*
 * Draws the card from the provider's latest output, or from a placeholder until there is one; an
 * error replaces the whole card with an error cell. Tapping the amount sets a state flag that
 * presents the detail sheet. Closing that sheet and pressing the error cell's button run the same
 * reload, which does nothing while a load is running. The bar's value is worked out apart from its
 * drawing, so that a negative amount can select a different look.
 */
#include "VestrelCore/UI/LeftToSpendView.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AmountView.h"
#include "VestrelCore/UI/CombinedAccessibility.h"
#include "VestrelCore/UI/ErrorCell.h"
#include "VestrelCore/UI/SurfaceModifiers.h"
#include "ui/Geometry.h"
#include "ui/Views.h"

#include <algorithm>

#include <string>
#include <utility>

namespace hvk {

const LeftToSpend& LeftToSpendView::displayedLeftToSpend(const LeftToSpendProvider& provider) {
    // Hands out a reference, not a copy; the body uses it only while it builds the card.
    const auto& output = provider.output.value();
    return output ? *output : LeftToSpend::placeholder();
}

// A missing amount gives a full bar (100) and a negative one gives none. A positive amount with
// progress 40 gives 40. Zero left, or progress that is absent or not above 0, gives 1, so a sliver
// of the bar remains visible.
std::optional<double> LeftToSpendView::progressBarValue(const LeftToSpend& model) {
    if (!model.leftToSpend)
        return 100.0;
    const auto& perMonth = model.leftToSpend->perMonth.value;
    if (perMonth.sign() < 0)
        return std::nullopt;
    if (perMonth.sign() > 0 && model.progress && *model.progress > 0)
        return static_cast<double>(*model.progress);
    return 1.0;
}

void LeftToSpendView::reloadUnlessLoading(LeftToSpendProvider& provider) {
    // Setting the input is what starts a load, so the check keeps a second request from being made
    // on top of a running one.
    if (!provider.isLoading.value())
        provider.input = std::optional<Void>(Void{});
}

namespace {

AnyView leftToSpendProgressBar(const LeftToSpend& model) {
    const auto value = LeftToSpendView::progressBarValue(model);
    // The negative look: a dot 4 points across, followed without a gap by an untinted track that
    // takes the remaining width.
    if (!value)
        return HStack({.alignment = VAlign::center, .spacing = 0},
                      {
                          AnyView(Circle().fill(ColorAssets::semanticNegative500())).frame(4, 4),
                          AnyView(RoundedRectangle(2, RoundedCornerStyle::continuous).fill(ColorAssets::backgroundElement()))
                              .frame(FrameSpec{.height = 4, .maxWidth = infinity}),
                      });
    const double x = *value;
    // Only the drawn width is limited: 40 fills 120 points of a 300-point track, and 150 fills it
    // completely.
    const double fraction = std::clamp(x / 100.0, 0.0, 1.0);
    // A linear bar of total 100: the track across the width, the tinted part up to the value.
    return GeometryReader([fraction](const GeometryProxy& proxy) {
               // The tinted width is a share of the measured track, so the reader has to supply
               // the actual width.
               const double width = proxy.size.width;
               return ZStack({.alignment = Alignment::leading},
                             {
                                 AnyView(Capsule().fill(ColorAssets::backgroundElement())).frame(width, 4),
                                 AnyView(Capsule().fill(ColorAssets::standardMain500()))
                                     .frame(width * fraction, 4)
                                     .animation(Animation::defaultAnimation(), fraction),
                             });
           })
        .frame(FrameSpec{.height = 4, .maxWidth = infinity})
        .transformElements([x](Element& e) {
            // The bar draws at most full; the value itself is passed on as it came.
            e.setAttribute("progressTotal", "100");
            e.setAttribute("progressValue", std::to_string(x));
        })
        .accessibilityLabel(std::to_string(static_cast<long long>(x)) + "%")
        .accessibilityIdentifier("left_to_spend_progress")
        .padding(Edges::vertical, 4);
}

} // namespace

AnyView LeftToSpendView::body(ViewContext& cx) const {
    auto& provider = cx.observedObject(leftToSpendProvider);
    auto& appCore = cx.environmentObject<AppCore>();
    auto& isShowingDetail = cx.state<bool>(false);
    // The reload closure is kept by the views it is given to; holding the provider weakly means
    // they don't extend its life, and a reload after it is gone does nothing.
    const std::weak_ptr<LeftToSpendProvider> weakProvider = leftToSpendProvider;
    const auto reload = [weakProvider] {
        if (auto provider = weakProvider.lock())
            reloadUnlessLoading(*provider);
    };

    // Tested before the output, so an error hides values that were loaded earlier.
    if (provider.error.value())
        return ErrorCell{.title = L10n::general_data_cant_be_loaded_screen_title(),
                         .description = L10n::dashboard_left_to_spend_not_working_description(),
                         .action = reload}
            .body()
            .padding()
            .overlay(AnyView(RoundedRectangle(10, RoundedCornerStyle::continuous)
                                 .stroke(ColorAssets::componentsDividerLine(), 1)));

    const auto& model = displayedLeftToSpend(provider);
    // True only until the first output arrives, unlike the provider's own loading flag: a later
    // reload keeps the current values on screen instead of going back to placeholders.
    const bool isLoading = !provider.output.value().has_value();

    const auto title = model.sliderItemTitle();
    auto titleLine = Text(title).font(Typography::bodyRegularS()).accessibilityLabel(title);

    std::vector<AnyView> amountRows;
    // Without an amount this row is left out and the income line stands alone.
    if (model.leftToSpend) {
        const auto& perMonth = model.leftToSpend->perMonth;
        amountRows.push_back(AnyView(AmountView(perMonth.value, perMonth.currency, false, false, false, false,
                                                ColorAssets::semanticNegative500(), ColorAssets::typographyText()))
                                 .font(Typography::bodyMediumM()));
    }
    const auto income = model.totalIncome ? model.totalIncome->description() : std::string();
    amountRows.push_back(Text(L10n::dashboard_account_slider_left_to_spend_item_total_from_label() + " " + income + " " +
                              L10n::dashboard_account_slider_left_to_spend_item_total_income_label())
                             .font(Typography::bodyRegularXS())
                             .foregroundColor(ColorAssets::typographyTextSecondary()));
    // The gesture and the sheet belong to this block, so tapping the title or the bar opens
    // nothing. The sheet's content closure holds the app core strongly, so the core lives as long
    // as that closure.
    auto amountBlock = accessibilityCombiningLabels(VStack({.alignment = HAlign::leading}, std::move(amountRows)))
                           .onTapGesture([isShowingDetail] { isShowingDetail.set(true); })
                           .sheet(isShowingDetail.binding(),
                                  [core = appCore.shared_from_this()] { return core->view(*URL::parse(detailRoute)); },
                                  reload);

    // Title and amount are disabled and shown as placeholders until there is output, so the sheet
    // can't be opened from placeholder data; the bar is drawn from the placeholder model as it is.
    auto card = VStack({.alignment = HAlign::leading, .spacing = 5},
                       {
                           loadingPlaceholder(titleLine.disabled(isLoading), isLoading),
                           loadingPlaceholder(amountBlock.disabled(isLoading), isLoading),
                           leftToSpendProgressBar(model),
                       })
                    .frame(FrameSpec{.maxHeight = infinity});
    // Applied after the card style, so the 45 points lie below the card's surface, not inside it.
    return cardStyleDisplay(accessibilityCombiningLabels(card)).padding(Edges::bottom, 45);
}

} // namespace hvk
