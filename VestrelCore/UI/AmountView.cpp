#include "VestrelCore/UI/AmountView.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/Amount.h"
#include "VestrelCore/Models/CurrenciesStore.h"
#include "VestrelCore/Networking/AmountText.h"
#include "ui/Views.h"

#include <algorithm>
#include <utility>

namespace hvk {

namespace {

// ISO codes are ASCII; any other byte stays as it is.
std::string upperCasedCurrencyCode(std::string code) {
    for (auto& c : code)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return code;
}

} // namespace

AmountView::AmountView(Decimal amount, std::string currency, bool hideCurrency, bool boldText,
                       bool indicatePositiveAmount, bool discardDecimalDigits,
                       std::optional<Color> negativeAmountForegroundColor,
                       std::optional<Color> positiveAmountForegroundColor)
    : amount(amount)
    , currency(std::move(currency))
    , hideCurrency(hideCurrency)
    , boldText(boldText)
    , indicatePositiveAmount(indicatePositiveAmount)
    , discardDecimalDigits(discardDecimalDigits)
    , negativeAmountForegroundColor(std::move(negativeAmountForegroundColor))
    , positiveAmountForegroundColor(std::move(positiveAmountForegroundColor)) {}

int AmountView::fractionDigits(const CurrenciesStore& store) const {
    if (discardDecimalDigits)
        return 0;
    // The table is looked up with the code exactly as given: "chf" is not "CHF".
    return std::max(store.decimals(currency), minimumFractionDigits);
}

std::string AmountView::shownAmount(int digits) const {
    return amountText(Amount(amount, upperCasedCurrencyCode(currency)),
                      {.hideCurrency = hideCurrency,
                       .fractionDigits = digits,
                       .useCurrencyDecimals = false,
                       .showPlusSign = indicatePositiveAmount});
}

std::string AmountView::spokenAmount(int digits) const {
    return amountText(Amount(amount, upperCasedCurrencyCode(currency)),
                      {.hideCurrency = false, .fractionDigits = digits, .useCurrencyDecimals = false});
}

std::optional<Color> AmountView::foregroundColor() const {
    const int sign = amount.sign();
    if (sign == 0)
        return ColorAssets::typographyText();
    return sign < 0 ? negativeAmountForegroundColor : positiveAmountForegroundColor;
}

AnyView AmountView::body(ViewContext& cx) const {
    auto& store = cx.observedObject(CurrenciesStore::shared().shared_from_this());
    const int digits = fractionDigits(store);

    const auto label = L10n::generic_amount_voice(spokenAmount(digits));
    auto text = Text(shownAmount(digits));
    if (auto font = cx.environment<FontKey>())
        text = text.font(boldText ? font->bold() : *font);
    // Never truncated: the text keeps its full width on one line.
    text = text.lineLimit(1).fixedSize(true, false).accessibilityLabel(label);

    auto stack = HStack({.alignment = VAlign::center, .spacing = 1}, {std::move(text)}).background(Color::clear);
    if (auto colour = foregroundColor())
        stack = stack.foregroundColor(*colour);
    return stack
        .transformElements([label](Element& e) {
            e.setAttribute("accessibilityElement", "combine");
            e.accessibilityLabel = label;
        })
        .onAppear([] { CurrenciesStore::shared().loadDecimals(); });
}

} // namespace hvk
