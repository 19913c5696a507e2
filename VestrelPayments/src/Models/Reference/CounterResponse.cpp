/*
 * Converts counter types to and from raw strings through the JSON layer's enum mapping, sharing
 * its names.
 */
#include "VestrelPayments/Models/Reference/CounterResponse.h"

namespace hvk {

std::string_view rawValue(CounterType type) {
    return json::rawValue(type);
}

std::optional<CounterType> counterTypeFromRawValue(std::string_view rawValue) {
    return json::enumFromRawValue<CounterType>(rawValue);
}

} // namespace hvk
