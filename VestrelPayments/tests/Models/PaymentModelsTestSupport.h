#pragma once
// Helpers of the payments model tests: the app's shared coders, instants, and the error that a
// decoding fails with.
#include "VestrelCore/Models/tests/ModelsTestSupport.h"
#include "json/DecodingError.h"

#include <optional>
#include <string>
#include <string_view>

namespace hvk::payment_models_testing {

using fixtures::at;
using fixtures::decoded;
using fixtures::encoded;

/// The error with which the shared decoder refuses `json` as a `T`; none when it decodes.
template <class T> std::optional<DecodingError> decodingError(std::string_view json) {
    try {
        (void)decoded<T>(json);
    } catch (const DecodingError& error) {
        return error;
    }
    return std::nullopt;
}

/// A case of a table of JSON inputs.
struct JsonCase {
    const char* name;
    std::string json;
};

} // namespace hvk::payment_models_testing
