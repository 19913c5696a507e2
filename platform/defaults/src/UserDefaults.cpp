/*
 * Gives typed access to one domain of a shared store. Each typed getter starts from object, which
 * looks for a stored value and then for a registered one, and then tests which type it holds. The
 * getters for booleans, numbers and texts convert between some types, while those for dates, data,
 * arrays and dictionaries accept only their own. A handle caches nothing, so each read asks the
 * store again and sees writes made through other handles.
 */
#include "defaults/UserDefaults.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace hvk {

namespace {

// The whole text must be a number: "1.5" gives 1.5, while "1.5x", " 1", "+1" and an empty text
// give nothing. from_chars ignores the locale, so the decimal sign is always a point.
std::optional<double> parseNumber(const std::string& text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Converting a double outside the range of int64_t is undefined, so such values are clamped first.
// 2.9 gives 2, -2.9 gives -2, and NaN and the infinities give 0.
std::int64_t truncated(double value) {
    if (!std::isfinite(value))
        return 0;
    // The constant is 2^63 as a double, one more than the largest int64_t, which a double cannot
    // hold exactly; hence the test includes equality.
    if (value >= 9.2233720368547758e18)
        return std::numeric_limits<std::int64_t>::max();
    if (value <= -9.2233720368547758e18)
        return std::numeric_limits<std::int64_t>::min();
    return std::int64_t(value);
}

} // namespace

UserDefaults UserDefaults::standard() {
    return UserDefaults(DefaultsStore::shared());
}

UserDefaults::UserDefaults(std::shared_ptr<DefaultsStore> store)
    : UserDefaults(std::move(store), "") {}

UserDefaults::UserDefaults(std::shared_ptr<DefaultsStore> store, std::string domain)
    : store_(std::move(store))
    , domain_(std::move(domain)) {
    // Tests the member because the parameter has been moved from. The other methods use store_
    // without checking it.
    if (!store_)
        throw DefaultsStoreError("user defaults need a store");
}

std::optional<UserDefaults> UserDefaults::suite(std::shared_ptr<DefaultsStore> store,
                                                const std::string& suiteName) {
    if (suiteName.empty())
        return std::nullopt;
    return UserDefaults(std::move(store), suiteName);
}

std::optional<PropertyValue> UserDefaults::object(const std::string& key) const {
    // A stored value wins whatever its type: with an array stored and true registered, boolean
    // still returns false. A row that does not decode counts as missing and falls through to the
    // registered value.
    if (auto value = store_->object(domain_, key))
        return value;
    PropertyDictionary registered = store_->registeredDefaults();
    if (auto it = registered.find(key); it != registered.end())
        return it->second;
    return std::nullopt;
}

bool UserDefaults::boolean(const std::string& key) const {
    auto value = object(key);
    if (!value)
        return false;
    if (auto b = value->get<bool>())
        return *b;
    if (auto i = value->get<std::int64_t>())
        return *i != 0;
    if (auto d = value->get<double>())
        return *d != 0;
    if (auto s = value->get<std::string>()) {
        // Only these four spellings count as words; "Yes" goes on to the number test and gives
        // false. "2" is true, "0" is false.
        if (*s == "YES" || *s == "yes" || *s == "true" || *s == "TRUE")
            return true;
        auto number = parseNumber(*s);
        return number && *number != 0;
    }
    return false;
}

std::int64_t UserDefaults::integer(const std::string& key) const {
    auto value = object(key);
    if (!value)
        return 0;
    if (auto i = value->get<std::int64_t>())
        return *i;
    if (auto b = value->get<bool>())
        return *b ? 1 : 0;
    if (auto d = value->get<double>())
        return truncated(*d);
    if (auto s = value->get<std::string>()) {
        std::int64_t parsed = 0;
        // Tried before the double so that large integers stay exact: "9007199254740993" would lose
        // its last digit as a double. "3.7" stops at the point, fails the end test and is
        // truncated to 3 below.
        auto [end, error] = std::from_chars(s->data(), s->data() + s->size(), parsed);
        if (error == std::errc() && end == s->data() + s->size())
            return parsed;
        if (auto number = parseNumber(*s))
            return truncated(*number);
    }
    return 0;
}

double UserDefaults::double_(const std::string& key) const {
    auto value = object(key);
    if (!value)
        return 0;
    if (auto d = value->get<double>())
        return *d;
    // Integers beyond 2^53 may be rounded to the nearest double.
    if (auto i = value->get<std::int64_t>())
        return double(*i);
    if (auto b = value->get<bool>())
        return *b ? 1 : 0;
    if (auto s = value->get<std::string>())
        return parseNumber(*s).value_or(0);
    return 0;
}

std::optional<std::string> UserDefaults::string(const std::string& key) const {
    auto value = object(key);
    if (!value)
        return std::nullopt;
    if (auto s = value->get<std::string>())
        return *s;
    if (auto i = value->get<std::int64_t>())
        return std::to_string(*i);
    if (auto d = value->get<double>()) {
        // to_chars writes the shortest text that reads back as the same double, at most 24
        // characters, so the buffer is large enough. 5.0 becomes "5" and 0.5 becomes "0.5".
        char buffer[32];
        auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, *d);
        if (error == std::errc())
            return std::string(buffer, end);
    }
    // Booleans end up here too: a stored true has no text form, though integer reads it as 1.
    return std::nullopt;
}

std::optional<Date> UserDefaults::date(const std::string& key) const {
    auto value = object(key);
    // The pointer points into the local value, so the date is copied out before that goes away.
    if (auto d = value ? value->get<Date>() : nullptr)
        return *d;
    return std::nullopt;
}

std::optional<Data> UserDefaults::data(const std::string& key) const {
    auto value = object(key);
    if (auto d = value ? value->get<Data>() : nullptr)
        return *d;
    return std::nullopt;
}

std::optional<PropertyArray> UserDefaults::array(const std::string& key) const {
    auto value = object(key);
    if (auto a = value ? value->get<PropertyArray>() : nullptr)
        return *a;
    return std::nullopt;
}

std::optional<std::vector<std::string>> UserDefaults::stringArray(const std::string& key) const {
    auto elements = array(key);
    if (!elements)
        return std::nullopt;
    std::vector<std::string> texts;
    // One element of another type rejects the whole array: "a" followed by the integer 1 gives
    // none. An empty array gives an empty list.
    for (const auto& element : *elements) {
        auto s = element.get<std::string>();
        if (!s)
            return std::nullopt;
        texts.push_back(*s);
    }
    return texts;
}

std::optional<PropertyDictionary> UserDefaults::dictionary(const std::string& key) const {
    auto value = object(key);
    if (auto d = value ? value->get<PropertyDictionary>() : nullptr)
        return *d;
    return std::nullopt;
}

void UserDefaults::set(const std::optional<PropertyValue>& value, const std::string& key) {
    if (value)
        store_->set(domain_, key, *value);
    else
        removeObject(key);
}

// Deletes only the stored row, so a registered value for the key shows through again afterwards.
void UserDefaults::removeObject(const std::string& key) {
    store_->remove(domain_, key);
}

// Works on the domain named in the call, which need not be this handle's own. Registered values
// stay.
void UserDefaults::removePersistentDomain(const std::string& domainName) {
    store_->removeDomain(domainName);
}

PropertyDictionary UserDefaults::dictionaryRepresentation() const {
    // Starts from the registered values and lets stored ones replace them: registered a=1, b=2
    // with stored b=3 gives a=1, b=3.
    PropertyDictionary result = store_->registeredDefaults();
    for (auto& [key, value] : store_->dictionary(domain_))
        result.insert_or_assign(key, std::move(value));
    return result;
}

} // namespace hvk
