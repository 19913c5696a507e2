/*
 * Translates between what the user types or picks in the standing order form and the typed values
 * of the view model. The number field reads its text through one method and hands each edit to the
 * other, which sets either a problem or a new count. The text helpers parse and cut strings
 * without touching the model.
 */
#include "VestrelPayments/StandingOrders/StandingOrderBindings.h"

#include <charconv>

namespace hvk {

namespace standing_order_text {

// The whole text must be a number: "12" and "+12" give 12, while "", "+", "12a", "+-5" and values
// beyond 64 bits give nothing.
std::optional<std::int64_t> integer(const std::string& text) {
    if (text.empty())
        return std::nullopt;
    const char* begin = text.data() + (text.front() == '+' ? 1 : 0);
    const char* end = text.data() + text.size();
    if (begin == end)
        return std::nullopt;
    std::int64_t value = 0;
    const auto [stop, failure] = std::from_chars(begin, end, value);
    if (failure != std::errc() || stop != end)
        return std::nullopt;
    // from_chars takes a minus itself; a sign after the plus is no integer.
    if (begin != text.data() && *begin == '-')
        return std::nullopt;
    return value;
}

// Counts UTF-8 characters, not bytes, so a cut never splits one: "éa" with a count of 1 returns
// both bytes of "é".
std::string head(const std::string& text, int count) {
    std::size_t at = 0;
    for (int taken = 0; at < text.size() && taken < count; ++taken) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            ++at;
    }
    return text.substr(0, at);
}

} // namespace standing_order_text

// A rejected entry stays visible after the focus leaves the field; otherwise the field falls back
// to the model's count.
std::string NumberOfExecutionsText::read(bool isEditing, const std::string& inputText) const {
    return isEditing || model->numberOfExecutionsProblem.get()
               ? inputText
               : std::to_string(model->numberOfExecutions.get());
}

void NumberOfExecutionsText::write(std::string& inputText, const std::string& newText) const {
    // Read whole, never cut to the field's length: a pasted 99999 is no 999.
    const auto reading = readNumber(newText, ".", ",", 0, 0, maxCount);
    // No executions is no count: the zero stays as typed under its problem, the count as it was.
    const auto problem = reading.number && reading.number->isZero()
                             ? std::optional(NumberProblem::belowMinimum)
                             : reading.problem;
    inputText = newText;
    if (model->numberOfExecutionsProblem.peek() != problem)
        model->numberOfExecutionsProblem = problem;
    if (problem)
        return;
    // Text that yields neither a number nor a problem counts as 1.
    const auto count =
        reading.number ? standing_order_text::integer(reading.number->description()).value_or(1) : 1;
    if (count != model->numberOfExecutions.peek())
        model->numberOfExecutions = count;
}

Binding<DayOfMonth> dayOfMonthBinding(const std::shared_ptr<StandingOrdersViewModel>& model) {
    return Binding<DayOfMonth>([model] { return model->monthlyRepetitionDetails.get(); },
                               [model](DayOfMonth day) {
                                   // From now on a new start date no longer overwrites the chosen
                                   // day.
                                   model->dayOfMonthChangedByUser = true;
                                   model->monthlyRepetitionDetails = day;
                               });
}

} // namespace hvk
