/*
 * Converts between Date and a single JSON value, in the form that the strategy's kind selects.
 * Numeric kinds go through the reader's doubleValue() and the writer's writeDouble(); text kinds
 * go through ISO8601DateFormatter or a formatter given by the caller. Unusable input is reported
 * through the reader's or writer's own fail().
 */
#include "foundation/ISO8601DateFormatter.h"
#include "json/Reader.h"
#include "json/Writer.h"

namespace hvk::json {

namespace {

// The three forms are strict and cannot both match one text: a full date has exactly 10
// characters, a date-time at least 20, with the fraction's '.' right after the seconds. So the
// text's shape picks the one formatter that can read it, as trying all three in turn would.
const ISO8601DateFormatter& flexibleFormatterFor(std::string_view text) {
    constexpr std::size_t fullDateLength = 10; // 2024-03-01
    // sizeof counts the terminating zero, hence the minus one: 19, the index just after the
    // seconds. "2024-03-01T12:30:00.250Z" has its '.' there, "2024-03-01T12:30:00Z" has 'Z'.
    constexpr std::size_t fractionAt = sizeof("2024-03-01T12:30:00") - 1;
    if (text.size() == fullDateLength)
        return ISO8601DateFormatter::fullDate();
    if (text.size() > fractionAt && text[fractionAt] == '.')
        return ISO8601DateFormatter::withFractionalSeconds();
    // Also takes text of no known shape, even empty text; decode() then reports the formatter's
    // refusal as an invalid date.
    return ISO8601DateFormatter::internetDateTime();
}

} // namespace

// An empty formatter is accepted here and only surfaces in decode(), as a dataCorrupted error.
DateDecodingStrategy DateDecodingStrategy::formatted(Formatter formatter) {
    DateDecodingStrategy strategy(Kind::formatted);
    strategy.formatter_ = std::move(formatter);
    return strategy;
}

// Each case returns or ends in fail(), which never returns, so no case runs into the next.
Date DateDecodingStrategy::decode(Reader& reader) const {
    switch (kind_) {
    case Kind::deferredToDate:
        reader.expect(Reader::Kind::number, "Double");
        return Date::fromTimeIntervalSinceReferenceDate(reader.doubleValue());
    case Kind::secondsSince1970:
        reader.expect(Reader::Kind::number, "Double");
        return Date::fromTimeIntervalSince1970(reader.doubleValue());
    case Kind::millisecondsSince1970:
        reader.expect(Reader::Kind::number, "Double");
        // 1500 in the document becomes 1.5 seconds after 1970.
        return Date::fromTimeIntervalSince1970(reader.doubleValue() / 1000.0);
    case Kind::iso8601: {
        const std::string_view text = reader.expectString("String");
        if (auto date = ISO8601DateFormatter::internetDateTime().date(text))
            return *date;
        reader.fail(DecodingError::Kind::dataCorrupted, "Expected date string to be ISO8601-formatted.");
    }
    case Kind::flexibleISO8601: {
        const std::string_view text = reader.expectString("String");
        if (auto date = flexibleFormatterFor(text).date(text))
            return *date;
        // The text is copied into the message, since the view is valid only until the cursor
        // moves.
        reader.fail(DecodingError::Kind::dataCorrupted, "Invalid date: " + std::string(text));
    }
    case Kind::formatted: {
        const std::string_view text = reader.expectString("String");
        if (auto date = formatter_ ? formatter_(text) : std::nullopt)
            return *date;
        reader.fail(DecodingError::Kind::dataCorrupted,
                    "Date string does not match format expected by formatter.");
    }
    }
    // Reached only when no case matched; as fail() does not return, no Date is needed here.
    reader.fail(DecodingError::Kind::dataCorrupted, "Unknown date decoding strategy.");
}

DateEncodingStrategy DateEncodingStrategy::formatted(Formatter formatter) {
    DateEncodingStrategy strategy(Kind::formatted);
    strategy.formatter_ = std::move(formatter);
    return strategy;
}

void DateEncodingStrategy::encode(Writer& writer, Date date) const {
    switch (kind_) {
    case Kind::deferredToDate:
        return writer.writeDouble(date.timeIntervalSinceReferenceDate());
    case Kind::secondsSince1970:
        return writer.writeDouble(date.timeIntervalSince1970());
    case Kind::millisecondsSince1970:
        // The reverse of decoding: 1.5 seconds gives 1500, which writeDouble() writes without a
        // fraction.
        return writer.writeDouble(date.timeIntervalSince1970() * 1000.0);
    case Kind::iso8601:
        return writer.writeString(ISO8601DateFormatter::internetDateTime().string(date));
    case Kind::formatted:
        // Tested before the call, so an empty formatter ends as an EncodingError with the writer's
        // path.
        if (!formatter_)
            writer.fail("No date formatter.");
        return writer.writeString(formatter_(date));
    }
}

} // namespace hvk::json
