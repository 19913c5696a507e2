#pragma once
// `JSONEncoder`: encodes models into JSON text (see Coding.h): keys as the models declare them, in
// their order, absent optional fields left out. Throws `EncodingError` (e.g. for a non-finite
// number or text that is not UTF-8) and then gives no output.
#include "json/Coding.h"

#include <string>
#include <utility>

namespace hvk {

namespace json::detail {
using EncodeRoot = void (*)(Writer& writer, const void* value);
std::string encodeDocument(const EncodingOptions& options, EncodeRoot encodeRoot, const void* value);
} // namespace json::detail

class JSONEncoder : public json::EncodingOptions {
public:
    using DateEncodingStrategy = json::DateEncodingStrategy;

    JSONEncoder() = default;
    explicit JSONEncoder(DateEncodingStrategy dates)
        : json::EncodingOptions{std::move(dates)} {}

    /// The body encoder: dates as internet date-times in UTC without fraction, compact. Created once.
    static const JSONEncoder& shared();

    template <class T> std::string encode(const T& value) const {
        return json::detail::encodeDocument(
            *this,
            [](json::Writer& writer, const void* v) { json::encodeValue(writer, *static_cast<const T*>(v)); },
            &value);
    }
};

} // namespace hvk
