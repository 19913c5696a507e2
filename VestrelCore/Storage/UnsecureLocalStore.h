#pragma once
// One key of one user-defaults store, read and written as an optional value; usually in the suite
// of the logged-in contract. A stored value of another type reads as none.
#include "defaults/UserDefaults.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace hvk {

/// The store of the suite "com.solvaring.vestrel." + `suiteSuffix` (a contract identifier); stops the
/// program when the platform refuses the name.
UserDefaults userDefaults(std::string_view suiteSuffix,
                          std::shared_ptr<DefaultsStore> store = DefaultsStore::shared());

namespace detail {
template <class Value> std::optional<Value> fromPropertyValue(const PropertyValue& value) {
    if constexpr (std::is_same_v<Value, bool> || std::is_same_v<Value, double> ||
                  std::is_same_v<Value, std::string> || std::is_same_v<Value, Date> ||
                  std::is_same_v<Value, Data>) {
        if (const Value* stored = value.get<Value>())
            return *stored;
        return std::nullopt;
    } else if constexpr (std::is_integral_v<Value>) {
        if (const std::int64_t* stored = value.get<std::int64_t>())
            return static_cast<Value>(*stored);
        return std::nullopt;
    } else {
        static_assert(std::is_same_v<Value, std::vector<std::string>>, "no property-list form for this type");
        const PropertyArray* array = value.get<PropertyArray>();
        if (!array)
            return std::nullopt;
        std::vector<std::string> texts;
        for (const PropertyValue& element : *array) {
            const std::string* text = element.get<std::string>();
            if (!text)
                return std::nullopt;
            texts.push_back(*text);
        }
        return texts;
    }
}
} // namespace detail

template <class Value> class UnsecureLocalStore {
public:
    UnsecureLocalStore(std::string key, UserDefaults defaults)
        : key_(std::move(key))
        , defaults_(std::move(defaults)) {}

    const std::string& key() const { return key_; }
    const UserDefaults& defaults() const { return defaults_; }

    std::optional<Value> value() const {
        auto stored = defaults_.object(key_);
        if (!stored)
            return std::nullopt;
        return detail::fromPropertyValue<Value>(*stored);
    }
    /// None removes the key.
    void setValue(const std::optional<Value>& value) {
        if (value)
            defaults_.set(PropertyValue(*value), key_);
        else
            defaults_.removeObject(key_);
    }

private:
    std::string key_;
    UserDefaults defaults_;
};

} // namespace hvk
