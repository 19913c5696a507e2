#pragma once
// `AddressChangeZipCode`: the postcode of an address change as it travels. A whole number written
// exactly (8001, 10115) goes as a JSON number, the form the back-end reads postcodes in; any other
// postcode (01067, "SW1A 1AA", "1012 AB") goes as text, so that a foreign postcode is never sent
// as another number. Decoding takes either form.
#include "json/Coding.h"

#include <limits>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace hvk {

struct AddressChangeZipCode {
    std::string text;

    AddressChangeZipCode() = default;
    AddressChangeZipCode(std::string postcode) // NOLINT(google-explicit-constructor): a postcode is its text
        : text(std::move(postcode)) {}
    AddressChangeZipCode(std::int64_t number) // NOLINT(google-explicit-constructor)
        : text(std::to_string(number)) {}

    /// The whole number the text writes exactly; none for a leading 0, a sign, a blank, a letter
    /// or more than 64 bits.
    std::optional<std::int64_t> number() const;

    friend bool operator==(const AddressChangeZipCode&, const AddressChangeZipCode&) = default;
};

} // namespace hvk

namespace hvk::json {

template <> struct Coding<AddressChangeZipCode> {
    static AddressChangeZipCode decode(Reader& reader) {
        if (reader.kind() == Reader::Kind::number)
            return AddressChangeZipCode(reader.int64Value(0, std::numeric_limits<std::int64_t>::max(), "Int64"));
        return AddressChangeZipCode(std::string(reader.expectString("String")));
    }
    static void encode(Writer& writer, const AddressChangeZipCode& value) {
        if (const auto number = value.number())
            writer.writeInt64(*number);
        else
            writer.writeString(value.text);
    }
};

} // namespace hvk::json
