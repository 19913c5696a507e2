#include "VestrelPayments/Models/Reference/CounterResponse.h"

namespace hvk {

std::string_view rawValue(CounterType type) {
    return json::rawValue(type);
}

std::optional<CounterType> counterTypeFromRawValue(std::string_view rawValue) {
    return json::enumFromRawValue<CounterType>(rawValue);
}

CounterResponse json::Coding<CounterResponse>::decode(Reader& reader) {
    return detail::decodeModel<CounterResponse>(reader);
}

} // namespace hvk
