#pragma once
// The strategies with which a decoder reads keys and dates, and an encoder writes dates.
#include "foundation/Date.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace hvk::json {

class Reader;
class Writer;

enum class KeyDecodingStrategy {
    useDefaultKeys,
    /// "booking_date" is matched as "bookingDate"; keys without '_' are matched unchanged.
    convertFromSnakeCase,
};

class DateDecodingStrategy {
public:
    enum class Kind {
        deferredToDate,
        secondsSince1970,
        millisecondsSince1970,
        iso8601,
        flexibleISO8601,
        formatted
    };
    using Formatter = std::function<std::optional<Date>(std::string_view)>;

    /// A number of seconds since 2001-01-01T00:00:00Z.
    static DateDecodingStrategy deferredToDate() { return DateDecodingStrategy(Kind::deferredToDate); }
    static DateDecodingStrategy secondsSince1970() { return DateDecodingStrategy(Kind::secondsSince1970); }
    static DateDecodingStrategy millisecondsSince1970() {
        return DateDecodingStrategy(Kind::millisecondsSince1970);
    }
    /// An internet date-time text.
    static DateDecodingStrategy iso8601() { return DateDecodingStrategy(Kind::iso8601); }
    /// A text with fractional seconds, else an internet date-time, else a full date;
    /// anything else is "Invalid date: <text>".
    static DateDecodingStrategy flexibleISO8601() { return DateDecodingStrategy(Kind::flexibleISO8601); }
    /// A text read by the given function; none means the text is not a date.
    static DateDecodingStrategy formatted(Formatter formatter);

    Kind kind() const noexcept { return kind_; }
    Date decode(Reader& reader) const;

private:
    explicit DateDecodingStrategy(Kind kind)
        : kind_(kind) {}
    Kind kind_;
    Formatter formatter_;
};

struct DecodingOptions {
    KeyDecodingStrategy keyDecodingStrategy = KeyDecodingStrategy::useDefaultKeys;
    DateDecodingStrategy dateDecodingStrategy = DateDecodingStrategy::deferredToDate();
};

class DateEncodingStrategy {
public:
    enum class Kind { deferredToDate, secondsSince1970, millisecondsSince1970, iso8601, formatted };
    using Formatter = std::function<std::string(Date)>;

    static DateEncodingStrategy deferredToDate() { return DateEncodingStrategy(Kind::deferredToDate); }
    static DateEncodingStrategy secondsSince1970() { return DateEncodingStrategy(Kind::secondsSince1970); }
    static DateEncodingStrategy millisecondsSince1970() {
        return DateEncodingStrategy(Kind::millisecondsSince1970);
    }
    /// An internet date-time text in UTC without fractional seconds.
    static DateEncodingStrategy iso8601() { return DateEncodingStrategy(Kind::iso8601); }
    static DateEncodingStrategy formatted(Formatter formatter);

    Kind kind() const noexcept { return kind_; }
    void encode(Writer& writer, Date date) const;

private:
    explicit DateEncodingStrategy(Kind kind)
        : kind_(kind) {}
    Kind kind_;
    Formatter formatter_;
};

/// Output is always compact, keys in the order the models declare them.
struct EncodingOptions {
    DateEncodingStrategy dateEncodingStrategy = DateEncodingStrategy::deferredToDate();
};

/// Appends the key converted from snake case to `out`, per `KeyDecodingStrategy::convertFromSnakeCase`.
void convertFromSnakeCase(std::string_view key, std::string& out);

} // namespace hvk::json
