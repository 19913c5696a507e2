#pragma once
// Decoding of the payments answers: a model is read straight from the document, and only when
// that fails is it read again key by key in its declared order, so that the error names the
// first offending key of the model rather than the first one the document happens to hold.
#include "json/Coding.h"

#include <optional>
#include <string>
#include <type_traits>

namespace hvk::payments_coding {

namespace detail {

template <class M>
[[noreturn]] void failInFieldOrder(const JSONValue& value, json::Reader& reader, const DecodingError& first) {
    json::Decoder decoder(value, reader.options(), reader.rootType(), reader.codingPath());
    const auto container = decoder.container();
    json::applyKeys(
        [&](const auto&... key) {
            (
                [&] {
                    using Field = typename std::remove_cvref_t<decltype(key)>::FieldType;
                    if constexpr (json::detail::IsOptional<Field>::value)
                        (void)container.template decodeIfPresent<typename Field::value_type>(key.name);
                    else
                        (void)container.template decode<Field>(key.name);
                }(),
                ...);
        },
        M::codingKeys);
    // Every key reads on its own: the failure lay in how the document was read; report it as it was.
    throw first;
}

} // namespace detail

/// Fills `out` from the current value; every coded field is set, so `out` may hold anything before.
template <class M> void decodeInFieldOrder(json::Reader& reader, M& out) {
    json::Reader::Mark mark;
    if (reader.mark(mark)) {
        try {
            json::detail::decodeModelInto(reader, out);
            return;
        } catch (const DecodingError& error) {
            reader.rewind(mark);
            const JSONValue value = reader.value();
            detail::failInFieldOrder<M>(value, reader, error);
        }
    }
    const JSONValue value = reader.value();
    json::TreeReader tree(value, reader.options(), reader.rootType(), reader.codingPath());
    try {
        json::detail::decodeModelInto(tree, out);
    } catch (const DecodingError& error) {
        detail::failInFieldOrder<M>(value, reader, error);
    }
}

/// The `json::Coding` of a decode-only model.
template <class M> struct FieldOrderDecoding {
    static M decode(json::Reader& reader) {
        M model{};
        decodeInFieldOrder(reader, model);
        return model;
    }
    static void decodeInto(json::Reader& reader, M& out) { decodeInFieldOrder(reader, out); }
};

/// The same for a model that is also written: keys in declared order, absent optionals left out.
template <class M> struct FieldOrderCoding : FieldOrderDecoding<M> {
    static void encode(json::Writer& writer, const M& model) { json::detail::encodeModel(writer, model); }
};

} // namespace hvk::payments_coding
