/*
 * Decodes back-end error bodies into APIError and provides the shared errors for failures that
 * have no body. The status is first decoded strictly as an integer; if that fails, the raw JSON
 * value goes through a lenient reading that also takes texts and numbers written with a fraction
 * or exponent. The remaining fields are optional and get no such second attempt. The shared errors
 * are built on first use and handed out by reference.
 */
#include "VestrelCore/Networking/APIError.h"

#include "VestrelCore/L10n/L10n.h"
#include "json/DecodingError.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace hvk {
namespace {

// An optional sign, then digits only: what a plain integer text may look like.
std::optional<std::int64_t> parseDecimalInteger(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    const bool negative = text.front() == '-';
    // Removes one sign at most, so "+-5" still fails the digit check below, and a lone "-" is
    // caught as empty.
    if (text.front() == '+' || text.front() == '-')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9')
            return std::nullopt;
    // Read as unsigned so that the most negative value fits.
    std::uint64_t magnitude = 0;
    // Fails when the digits exceed 64 unsigned bits, so an overlong number gives no value instead
    // of a wrapped one.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    constexpr std::uint64_t maxPositive = std::uint64_t(std::numeric_limits<std::int64_t>::max());
    if (!negative)
        return magnitude <= maxPositive ? std::optional<std::int64_t>(std::int64_t(magnitude)) : std::nullopt;
    // The negative side reaches one further than the positive: 9223372036854775808 is accepted
    // only with a minus sign.
    if (magnitude > maxPositive + 1)
        return std::nullopt;
    // That one magnitude does not fit a positive Int64, so it cannot be converted and then
    // negated; the minimum is returned directly.
    return magnitude == maxPositive + 1 ? std::numeric_limits<std::int64_t>::min() : -std::int64_t(magnitude);
}

// The shortest text that reads back as the same double ("404" for 404.0, "1e+20").
std::string shortestText(double value) {
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

} // namespace

// Returns a value only if the status can be written as a plain integer within the Int64 range.
// Kinds other than text, boolean and number end in the default branch and give none.
std::optional<std::int64_t> lenientStatus(const JSONValue& value) {
    switch (value.kind()) {
    case JSONValue::Kind::string:
        return parseDecimalInteger(*value.stringValue());
    case JSONValue::Kind::boolean:
        return std::nullopt; // "true" and "false" are no integers
    case JSONValue::Kind::number: {
        const std::string& text = *value.numberText();
        // Tries the number's own text first, so large integers keep every digit and do not pass
        // through a double, which is exact only up to 2^53.
        if (auto whole = parseDecimalInteger(text))
            return whole;
        // Beyond the signed range but a whole number ("18446744073709551615"): still no Int64.
        if (text.find_first_of(".eE") == std::string::npos)
            return std::nullopt;
        double number = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error != std::errc() || !std::isfinite(number))
            return std::nullopt;
        // Going through the shortest text drops a zero fraction: 404.0 becomes "404" and reads as
        // 404. By contrast, 404.5 keeps its point and 1e20 becomes "1e+20", so the digit check
        // turns both away.
        return parseDecimalInteger(shortestText(number));
    }
    default:
        return std::nullopt;
    }
}

APIError APIError::decode(const json::Decoder& decoder) {
    auto c = decoder.container();
    APIError e;
    try {
        e.status = c.decode<std::int64_t>("status");
    } catch (const DecodingError&) {
        // A missing status is an error, not a zero. The bare throw passes on the original
        // exception, so the caller sees the strict decoder's message here and also when the
        // lenient reading fails.
        if (!c.contains("status"))
            throw;
        auto status = lenientStatus(c.decoder("status").value());
        if (!status)
            throw;
        e.status = *status;
    }
    // From here on nothing is caught: a DecodingError in one of these fields fails the whole error
    // body.
    e.title = c.decodeIfPresent<std::string>("title");
    e.detail = c.decodeIfPresent<std::string>("detail");
    e.code = c.decodeIfPresent<std::string>("code");
    e.correctedValue = c.decodeIfPresent<std::string>("correctedValue");
    e.fieldName = c.decodeIfPresent<std::string>("fieldName");
    e.type = c.decodeIfPresent<std::string>("type");
    e.message = c.decodeIfPresent<std::string>("message");
    e.timestamp = c.decodeIfPresent<std::string>("timestamp");
    e.path = c.decodeIfPresent<std::string>("path");
    e.error = c.decodeIfPresent<std::string>("error");
    e.customerSegment = c.decodeIfPresent<std::string>("customerSegment");
    e.serviceType = c.decodeIfPresent<std::string>("serviceType");
    e.errorSource = c.decodeIfPresent<std::string>("errorSource");
    e.amount = c.decodeIfPresent<Amount>("amount");
    e.userMessages = c.decodeIfPresent<std::vector<UserMessage>>("userMessages");
    e.additionalInfo = c.decodeIfPresent<std::vector<MultipleMessagesAdditionalInfo>>("additionalInfo");
    return e;
}

std::string APIError::errorDescription() const {
    return "\n ERROR title: " + title.value_or("") + "\nERROR details: " + detail.value_or("") +
           "\nERROR code: " + code.value_or("");
}

namespace {

// Sets the three fields in which the shared errors differ; the others keep their defaults.
APIError sharedError(std::int64_t status, std::optional<std::string> title,
                     std::optional<std::string> detail) {
    APIError error;
    error.status = status;
    error.title = std::move(title);
    error.detail = std::move(detail);
    return error;
}

} // namespace

const APIError& APIError::general() {
    // A local static is initialized once, even with concurrent first calls, and the texts are not
    // looked up before someone needs the error. The reference stays valid until the program ends.
    static const APIError error = sharedError(0, L10n::general_error_title(), L10n::general_error_caption());
    return error;
}

const APIError& APIError::timeout() {
    static const APIError error =
        sharedError(408, L10n::timeout_problem_title_error(), L10n::timeout_problem_description_error());
    return error;
}

const APIError& APIError::accessDenied() {
    static const APIError error =
        sharedError(0, L10n::generic_access_denied(), L10n::generic_access_denied());
    return error;
}

const APIError& APIError::notFound() {
    static const APIError error = sharedError(404, std::nullopt, std::nullopt);
    return error;
}

const APIError& APIError::unauthorized() {
    static const APIError error = sharedError(401, std::nullopt, std::nullopt);
    return error;
}

} // namespace hvk
