/*
 * Formats Decimal values as localized text and parses such text back, through ICU number formats.
 * Both directions first ask cachedFormat for a format that matches the formatter's current
 * settings; it builds a key from them and calls makeFormat only when the calling thread holds no
 * entry for that key. Numbers cross the ICU boundary as decimal text in both directions. Settings
 * that ICU refuses show up as an empty string or nullopt, not as an exception.
 */
#include "foundation/NumberFormatter.h"

#include "foundation/IcuFormatterCounts.h"

#include "IcuText.h"

#include <unicode/unum.h>

#include <atomic>
#include <map>
#include <memory>
#include <tuple>

namespace hvk {

namespace {

struct NumberFormatCloser {
    void operator()(UNumberFormat* format) const { unum_close(format); }
};
using IcuNumberFormat = std::unique_ptr<UNumberFormat, NumberFormatCloser>;

UNumberFormatRoundingMode icuRounding(NumberFormatter::RoundingMode mode) {
    using R = NumberFormatter::RoundingMode;
    switch (mode) {
    case R::ceiling:
        return UNUM_ROUND_CEILING;
    case R::floor:
        return UNUM_ROUND_FLOOR;
    case R::down:
        return UNUM_ROUND_DOWN;
    case R::up:
        return UNUM_ROUND_UP;
    case R::halfEven:
        return UNUM_ROUND_HALFEVEN;
    case R::halfDown:
        return UNUM_ROUND_HALFDOWN;
    case R::halfUp:
        return UNUM_ROUND_HALFUP;
    }
    // Reached only by a value outside the enumerators; the switch has no default, so compilers can
    // warn when a new mode is left out.
    return UNUM_ROUND_HALFEVEN;
}

UNumberFormatStyle icuStyle(NumberFormatter::Style style) {
    switch (style) {
    case NumberFormatter::Style::none:
        return UNUM_PATTERN_DECIMAL;
    case NumberFormatter::Style::decimal:
        return UNUM_DECIMAL;
    case NumberFormatter::Style::currency:
        return UNUM_CURRENCY;
    case NumberFormatter::Style::percent:
        return UNUM_PERCENT;
    }
    return UNUM_DECIMAL;
}

void setSymbol(UNumberFormat* format, UNumberFormatSymbol symbol, const std::string& value,
               UErrorCode* status) {
    const std::u16string text = icu::toUtf16(value);
    unum_setSymbol(format, symbol, text.data(), static_cast<int32_t>(text.size()), status);
}

// Counts attempts over all threads, refused ones included, since it is raised before unum_open.
// Relaxed order is enough because no other data depends on the count.
std::atomic<std::uint64_t> formatsOpened{0};

// Opens a format and applies the settings that are present; an absent optional leaves what ICU
// chose for the locale and style. Returns null when ICU reports a failure. Any setting read here
// must also be part of NumberFormatKey, or formatters that differ in it would share one cached
// format.
IcuNumberFormat makeFormat(const NumberFormatter& f) {
    formatsOpened.fetch_add(1, std::memory_order_relaxed);
    UErrorCode status = U_ZERO_ERROR;
    // The style "none" is a plain integer pattern without grouping, as the platform's.
    static const std::u16string plain = u"0";
    const bool none = f.numberStyle == NumberFormatter::Style::none;
    // Owned from the start, so the early returns below also close it.
    IcuNumberFormat format(unum_open(icuStyle(f.numberStyle), none ? plain.data() : nullptr,
                               none ? static_cast<int32_t>(plain.size()) : 0, f.locale.identifier().c_str(),
                               nullptr, &status));
    if (U_FAILURE(status))
        return nullptr;
    UNumberFormat* fmt = format.get();
    // The currency is set before the fraction digits, so explicit digit limits are applied after
    // any that come with the currency.
    if (f.currencyCode) {
        const std::u16string code = icu::toUtf16(*f.currencyCode);
        unum_setTextAttribute(fmt, UNUM_CURRENCY_CODE, code.data(), static_cast<int32_t>(code.size()),
                              &status);
    }
    if (f.currencySymbol)
        setSymbol(fmt, UNUM_CURRENCY_SYMBOL, *f.currencySymbol, &status);
    if (f.minimumFractionDigits)
        unum_setAttribute(fmt, UNUM_MIN_FRACTION_DIGITS, *f.minimumFractionDigits);
    if (f.maximumFractionDigits)
        unum_setAttribute(fmt, UNUM_MAX_FRACTION_DIGITS, *f.maximumFractionDigits);
    // When the limits contradict each other the maximum wins: with minimum 4 and maximum 2, the
    // minimum is lowered to 2.
    if (f.minimumFractionDigits && f.maximumFractionDigits &&
        *f.maximumFractionDigits < *f.minimumFractionDigits)
        unum_setAttribute(fmt, UNUM_MIN_FRACTION_DIGITS, *f.maximumFractionDigits);
    unum_setAttribute(fmt, UNUM_ROUNDING_MODE, icuRounding(f.roundingMode));
    if (f.usesGroupingSeparator)
        unum_setAttribute(fmt, UNUM_GROUPING_USED, *f.usesGroupingSeparator);
    if (f.multiplier)
        unum_setAttribute(fmt, UNUM_MULTIPLIER, *f.multiplier);
    // ICU keeps separate separator symbols for money, so each separator is set twice; otherwise
    // currency amounts would still show the locale's own.
    if (f.groupingSeparator) {
        setSymbol(fmt, UNUM_GROUPING_SEPARATOR_SYMBOL, *f.groupingSeparator, &status);
        setSymbol(fmt, UNUM_MONETARY_GROUPING_SEPARATOR_SYMBOL, *f.groupingSeparator, &status);
    }
    if (f.decimalSeparator) {
        setSymbol(fmt, UNUM_DECIMAL_SEPARATOR_SYMBOL, *f.decimalSeparator, &status);
        setSymbol(fmt, UNUM_MONETARY_SEPARATOR_SYMBOL, *f.decimalSeparator, &status);
    }
    if (f.plusSign)
        setSymbol(fmt, UNUM_PLUS_SIGN_SYMBOL, *f.plusSign, &status);
    if (f.minusSign)
        setSymbol(fmt, UNUM_MINUS_SIGN_SYMBOL, *f.minusSign, &status);
    // One test covers all the calls above that take `status`: a failure stays in it, and later ICU
    // calls given a failed status do nothing.
    if (U_FAILURE(status))
        return nullptr;
    return format;
}

// Every setting that makeFormat reads: formatters with equal keys format alike.
struct NumberFormatKey {
    NumberFormatter::Style style;
    std::string locale;
    std::optional<int> minimumFractionDigits, maximumFractionDigits;
    NumberFormatter::RoundingMode roundingMode;
    std::optional<bool> usesGroupingSeparator;
    std::optional<std::string> groupingSeparator, decimalSeparator, currencyCode, currencySymbol, plusSign,
        minusSign;
    std::optional<int> multiplier;

    // Copies the settings, so a formatter changed later gives a different key and leaves the
    // stored entry as it was.
    explicit NumberFormatKey(const NumberFormatter& f)
        : style(f.numberStyle)
        , locale(f.locale.identifier())
        , minimumFractionDigits(f.minimumFractionDigits)
        , maximumFractionDigits(f.maximumFractionDigits)
        , roundingMode(f.roundingMode)
        , usesGroupingSeparator(f.usesGroupingSeparator)
        , groupingSeparator(f.groupingSeparator)
        , decimalSeparator(f.decimalSeparator)
        , currencyCode(f.currencyCode)
        , currencySymbol(f.currencySymbol)
        , plusSign(f.plusSign)
        , minusSign(f.minusSign)
        , multiplier(f.multiplier) {}

    // The tuple holds references into this key and must not outlive it. A new setting has to be
    // added to the fields, the constructor and this list; one missing here would be ignored in
    // lookups.
    auto tied() const {
        return std::tie(style, locale, minimumFractionDigits, maximumFractionDigits, roundingMode,
                        usesGroupingSeparator, groupingSeparator, decimalSeparator, currencyCode, currencySymbol,
                        plusSign, minusSign, multiplier);
    }
    // Gives std::map its order. An unset optional sorts before any set one, so "not set" and an
    // explicit 0 are different keys.
    bool operator<(const NumberFormatKey& other) const { return tied() < other.tied(); }
};

// Opening an ICU format costs far more than formatting with it, so each thread keeps the ones it
// opened (a format must not be used by two threads at once). Settings that ICU refuses are kept
// too, as null, so they are not tried again. The currency codes come from the back-end: a bound
// keeps odd ones from piling up.
const UNumberFormat* cachedFormat(const NumberFormatter& f) {
    constexpr std::size_t maximumKept = 256;
    thread_local std::map<NumberFormatKey, IcuNumberFormat> formats;
    NumberFormatKey key(f);
    auto found = formats.find(key);
    if (found == formats.end()) {
        // At the bound the whole map is emptied, not just one entry: the 257th distinct key closes
        // all 256 formats and starts again with one. Pointers handed out earlier on this thread
        // are then dangling.
        if (formats.size() >= maximumKept)
            formats.clear();
        found = formats.emplace(std::move(key), makeFormat(f)).first;
    }
    // Map nodes do not move on insertion, so the pointer holds until the map is cleared or the
    // thread ends. Callers use it at once and do not store it.
    return found->second.get();
}

} // namespace

std::uint64_t icuNumberFormatsOpened() {
    return formatsOpened.load(std::memory_order_relaxed);
}

std::string NumberFormatter::string(const Decimal& number) const {
    const UNumberFormat* format = cachedFormat(*this);
    if (!format)
        return {};
    // The exact digits go to ICU as text: no binary floating point on the way.
    const std::string digits = number.description();
    // readUtf16 runs this twice, to measure and then to write, so it must give the same result
    // both times; `digits` is built outside and outlives both calls.
    const auto text = icu::readUtf16([&](UChar* buffer, int32_t capacity, UErrorCode* status) {
        return unum_formatDecimal(format, digits.data(), static_cast<int32_t>(digits.size()), buffer,
                                  capacity, nullptr, status);
    });
    return text ? icu::toUtf8(*text) : std::string();
}

std::optional<Decimal> NumberFormatter::number(std::string_view text) const {
    const UNumberFormat* format = cachedFormat(*this);
    if (!format || text.empty())
        return std::nullopt;
    const std::u16string input = icu::toUtf16(text);
    // In: where parsing starts. Out: where it stopped.
    int32_t position = 0;
    UErrorCode status = U_ZERO_ERROR;
    char digits[256];
    const int32_t length = unum_parseDecimal(format, input.data(), static_cast<int32_t>(input.size()),
                                             &position, digits, sizeof digits, &status);
    // The whole input must be consumed. With an English locale "1,234x" stops at position 5 of 6
    // and is refused, rather than read as 1234. A result that fills all 256 bytes or more is
    // refused too, as it may be cut off.
    if (U_FAILURE(status) || position != static_cast<int32_t>(input.size()) || length <= 0 ||
        length >= static_cast<int32_t>(sizeof digits))
        return std::nullopt;
    return Decimal::parse(std::string_view(digits, static_cast<std::size_t>(length)));
}

} // namespace hvk
