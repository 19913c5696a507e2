#pragma once
// `JSONDecoder`: decodes JSON text into models (see Coding.h). Throws `DecodingError`; malformed
// JSON, invalid UTF-8 and trailing content are data-corrupted errors, and nothing is returned then.
#include "json/Coding.h"

#include <optional>
#include <string_view>
#include <typeinfo>
#include <utility>

namespace hvk {

namespace json::detail {
using DecodeRoot = void (*)(Reader& reader, void* result);
void decodeDocument(std::string_view text, const DecodingOptions& options, const std::type_info& rootType,
                    DecodeRoot decodeRoot, void* result);
} // namespace json::detail

class JSONDecoder : public json::DecodingOptions {
public:
    using KeyDecodingStrategy = json::KeyDecodingStrategy;
    using DateDecodingStrategy = json::DateDecodingStrategy;

    JSONDecoder() = default;
    JSONDecoder(KeyDecodingStrategy keys, DateDecodingStrategy dates)
        : json::DecodingOptions{keys, std::move(dates)} {}

    /// The answer decoder: keys converted from snake case, dates by `flexibleISO8601`. Created once.
    static const JSONDecoder& shared();

    template <class T> T decode(std::string_view text) const {
        std::optional<T> result;
        json::detail::decodeDocument(
            text, *this, typeid(T),
            [](json::Reader& reader, void* out) {
                static_cast<std::optional<T>*>(out)->emplace(json::decodeValue<T>(reader));
            },
            &result);
        return std::move(*result);
    }

    template <class T> T decode(const JSONValue& value) const {
        json::TreeReader reader(value, *this, typeid(T));
        return json::decodeValue<T>(reader);
    }
};

} // namespace hvk
