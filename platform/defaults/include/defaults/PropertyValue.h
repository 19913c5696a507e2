/*
 * Holds one value in a variant whose array and dictionary alternatives contain further values, so
 * a value can be a whole tree. The implicit constructors choose the alternative from the
 * argument's type. Readers ask for one type with get or visit storage.
 */
#pragma once
// A property-list value: what user defaults store.
#include "foundation/Date.h"
#include "security/Bytes.h"

#include <concepts>
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace hvk {

class PropertyValue;
using PropertyArray = std::vector<PropertyValue>;
using PropertyDictionary = std::map<std::string, PropertyValue>;

class PropertyValue {
public:
    using Storage =
        std::variant<bool, std::int64_t, double, std::string, Date, Data, PropertyArray, PropertyDictionary>;

    PropertyValue(bool value)
        : storage_(value) {}
    // Integer types are all stored as int64_t, so an int 5 and a long 5 compare equal.
    template <std::integral I>
    requires(!std::same_as<I, bool>) PropertyValue(I value)
        : storage_(std::int64_t(value)) {}
    PropertyValue(double value)
        : storage_(value) {}
    PropertyValue(std::string value)
        : storage_(std::move(value)) {}
    // Without this overload a text literal would convert to bool, since a pointer prefers that
    // built-in conversion to building a std::string.
    PropertyValue(const char* value)
        : storage_(std::string(value)) {}
    PropertyValue(Date value)
        : storage_(value) {}
    PropertyValue(Data value)
        : storage_(std::move(value)) {}
    PropertyValue(PropertyArray value)
        : storage_(std::move(value)) {}
    PropertyValue(PropertyDictionary value)
        : storage_(std::move(value)) {}
    PropertyValue(const std::vector<std::string>& texts)
        : storage_(PropertyArray(texts.begin(), texts.end())) {}

    const Storage& storage() const { return storage_; }
    // Null when another type is held; nothing is converted, so get<double>() on the integer 5 is
    // null. The pointer points into this value.
    template <class T> const T* get() const { return std::get_if<T>(&storage_); }

    // Values of different alternatives are never equal: integer 1 differs from double 1.0.
    bool operator==(const PropertyValue&) const = default;

private:
    Storage storage_;
};

} // namespace hvk
