/*
 * Formats amounts and percentages as text and builds the screen that explains the performance
 * figures. The amount and percent views depend only on their own fields. The explanation screen
 * keeps a view model in its state: appearing may start a load, and `body` shows the model's
 * current text with a loading overlay bound to its flag.
 */
#include "VestrelCore/UI/FinanceItems.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/Amount.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/HtmlAttributedText.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/PortfolioPerformanceInfoViewModel.h"
#include "ui/Views.h"

#include <cctype>
#include <utility>

namespace hvk {

// Upper-cases a copy of the code, so "eur" is formatted as "EUR" and the field stays unchanged.
// The cast to `unsigned char` is needed because `std::toupper` is undefined for negative values.
std::string NullableAmountView::text() const {
    std::optional<std::string> code = currency;
    if (code)
        for (auto& c : *code)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return NullableAmount{amount, code}.formattedText().value_or("");
}

std::optional<Color> NullableAmountView::foregroundColor() const {
    if (!amount)
        return std::nullopt;
    // Zero is taken out first; the comparison below would otherwise give it the positive colour.
    if (*amount == Decimal(0))
        return ColorAssets::typographyText();
    return *amount < Decimal(0) ? negativeAmountForegroundColor : positiveAmountForegroundColor;
}

AnyView NullableAmountView::body() const {
    auto stack = HStack({.alignment = VAlign::center, .spacing = 1},
                        {Text(text()).font(Typography::bodyStrongM()).lineLimit(1).fixedSize(true, false)})
                     .background(Color::clear, Edges::all);
    if (auto colour = foregroundColor())
        stack = stack.foregroundColor(*colour);
    return stack.accessibilityElement(AccessibilityChildBehavior::combine).accessibilityIdentifier("nullable_amount");
}

AnyView PercentView::body() const {
    return Text(percent.description());
}

AnyView PortfolioPerformanceInfoView::body(ViewContext& cx) const {
    // The factory is captured by value; an empty one falls back to a default-made model.
    auto viewModel = cx.stateObject([make = makeViewModel]() -> std::shared_ptr<PortfolioPerformanceInfoViewModel> {
        return make ? make() : std::make_shared<PortfolioPerformanceInfoViewModel>();
    });
    // The model always has a text (its general one before the parameters arrive).
    const std::string& shown = viewModel->infoText();
    auto row = HStack({.alignment = VAlign::top},
                      {Image::asset("Icons/Indicators/Information/Outlined-20")
                           .foregroundColor(ColorAssets::typographyTextSecondary()),
                       AnyView(HtmlAttributedText(shown.empty() ? attributedText.value_or("") : shown, false))
                           .font(Typography::bodyRegularS())})
                   .padding(Edges::vertical);
    // The closure shares ownership of the model, so it can run after this `body` has returned. A
    // load starts only if no text was given, a provider exists and it is not already loading, so
    // appearing again during a load does not start a second one.
    auto list = List({row}).onAppear([viewModel, hasText = attributedText.has_value()] {
        auto provider = viewModel->profileProvider.value();
        if (!hasText && provider && !provider->isLoading.value())
            provider->input.set(Void{});
    });
    LoadingOverlay overlay{.isLoading = viewModel->isLoading.value()};
    return dynamicToolbar(list.modifier(overlay))
        .navigationTitle(L10n::generic_information())
        .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
        .accessibilityIdentifier("portfolio_performance_info");
}

} // namespace hvk
