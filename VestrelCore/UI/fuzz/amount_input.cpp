// A starting amount (the first line) and typed and pasted amount texts, one edit a line, through
// the amount formatter while it is being edited and once editing ends: no crash, every edit is
// accepted or undone, a changed text commits exactly the number it reads as or keeps why it reads
// as none and commits no amount, a text left as it was changes nothing, and the formatted text
// never shows fewer decimals than the committed amount holds.
#include "FuzzRequire.h"
#include "VestrelCore/UI/AmountFormatter.h"
#include "foundation/Locale.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

void require(bool condition, const char* what, std::string_view text) {
    hvk::fuzzing::require(condition, "amount_input", what, text);
}

const char* const locales[] = {"en_US", "de_CH", "de_DE", "fr_FR"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hvk;
    if (size < 1)
        return 0;
    // The first byte chooses the locale, the decimals and whether both limits apply.
    const std::uint8_t setup = data[0];
    Locale::setCurrent(Locale(locales[setup & 3]));
    const int decimals = (setup >> 2) % 6;
    const bool limited = (setup & 0x80) != 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);

    const auto firstLine = std::min(input.find('\n'), input.size());
    const std::optional<Decimal> initial = Decimal::parse(input.substr(0, firstLine));
    AmountFormatter formatter(initial, 0, 0, decimals,
                              limited ? std::optional<Decimal>(Decimal(10)) : std::nullopt,
                              limited ? std::optional<Decimal>(Decimal(100000)) : std::nullopt);
    const auto checkFormatted = [&formatter, decimals] {
        if (const auto& amount = formatter.amount.get(); amount && !amount->isZero()) {
            require(formatter.value.get() == formatter.formatter.string(*amount),
                    "the text is not the formatted amount", formatter.value.get());
            require(amount->scale() <= decimals, "the amount holds decimals the text does not show",
                    formatter.value.get());
        }
    };
    checkFormatted();
    formatter.isEditing = true;
    std::size_t start = firstLine + 1;
    while (start <= input.size()) {
        const auto end = std::min(input.find('\n', start), input.size());
        const std::string edit(input.substr(start, end - start));
        start = end + 1;
        const std::string before = formatter.last().get();
        const std::optional<Decimal> amountBefore = formatter.amount.get();
        formatter.value = edit;
        formatter.valueChanged();
        require(formatter.value.get() == formatter.last().get(), "an edit was neither accepted nor undone",
                edit);
        if (edit == before) {
            // The text shown already (also the formatted starting amount, which may be one no
            // customer could type, such as "-2"): its amount stays.
            require(formatter.amount.get() == amountBefore, "a text left as it was changed the amount", edit);
        } else if (formatter.value.get() == edit) {
            const NumberReading read = formatter.reading(edit);
            if (read.problem)
                require(!formatter.amount.get() && formatter.inputProblem.get() == read.problem,
                        "a text read as no amount commits one or loses its reason", edit);
            else
                require(formatter.amount.get() && *formatter.amount.get() == read.number.value_or(Decimal()),
                        "the committed amount is not the text's", edit);
        }
    }
    formatter.isEditing = false;
    checkFormatted();
    Locale::setCurrent(std::nullopt);
    return 0;
}
