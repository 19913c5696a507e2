/*
 * Holds a JSON value as a kind tag beside one field per sort of payload, with numbers and strings
 * sharing the text field. The factories start from a default value and set the tag together with
 * its payload; the accessors test the tag first and give null or an empty optional for another
 * kind. Numbers stay as text that isJSONNumber has accepted, so no digits are lost to rounding.
 */
#include "json/JSONValue.h"

#include <stdexcept>

namespace hvk {

JSONValue JSONValue::boolean(bool value) {
    JSONValue v;
    v.kind_ = Kind::boolean;
    v.bool_ = value;
    return v;
}

JSONValue JSONValue::number(std::string text) {
    if (!isJSONNumber(text))
        throw std::invalid_argument("not a JSON number: " + text);
    JSONValue v;
    v.kind_ = Kind::number;
    v.text_ = std::move(text);
    return v;
}

JSONValue JSONValue::string(std::string value) {
    JSONValue v;
    v.kind_ = Kind::string;
    v.text_ = std::move(value);
    return v;
}

JSONValue JSONValue::array(Array elements) {
    JSONValue v;
    v.kind_ = Kind::array;
    v.elements_ = std::move(elements);
    return v;
}

JSONValue JSONValue::object(Object members) {
    JSONValue v;
    v.kind_ = Kind::object;
    v.members_ = std::move(members);
    return v;
}

std::optional<bool> JSONValue::boolValue() const {
    if (kind_ != Kind::boolean)
        return std::nullopt;
    return bool_;
}
const std::string* JSONValue::numberText() const {
    return kind_ == Kind::number ? &text_ : nullptr;
}
const std::string* JSONValue::stringValue() const {
    return kind_ == Kind::string ? &text_ : nullptr;
}
const JSONValue::Array* JSONValue::arrayValue() const {
    return kind_ == Kind::array ? &elements_ : nullptr;
}
const JSONValue::Object* JSONValue::objectValue() const {
    return kind_ == Kind::object ? &members_ : nullptr;
}

// Searches from the back, so the last of several equal keys wins: {"a":1,"a":2} gives 2 for "a".
// The pointer refers into this value and lives no longer than it does.
const JSONValue* JSONValue::operator[](std::string_view key) const {
    if (kind_ != Kind::object)
        return nullptr;
    for (auto it = members_.rbegin(); it != members_.rend(); ++it)
        if (it->key == key)
            return &it->value;
    return nullptr;
}

bool operator==(const JSONValue& lhs, const JSONValue& rhs) {
    if (lhs.kind_ != rhs.kind_)
        return false;
    switch (lhs.kind_) {
    case JSONValue::Kind::null:
        return true;
    case JSONValue::Kind::boolean:
        return lhs.bool_ == rhs.bool_;
    // Numbers compare by spelling, so 1, 1.0 and 1e0 all differ.
    case JSONValue::Kind::number:
    case JSONValue::Kind::string:
        return lhs.text_ == rhs.text_;
    case JSONValue::Kind::array:
        return lhs.elements_ == rhs.elements_;
    case JSONValue::Kind::object:
        return lhs.members_ == rhs.members_;
    }
    return false;
}

bool isJSONNumber(std::string_view text) noexcept {
    std::size_t i = 0;
    const std::size_t n = text.size();
    // Checks the bound itself, so a text that ends early, such as "-" or "1e+", fails as a missing
    // digit.
    auto digit = [&](std::size_t at) { return at < n && text[at] >= '0' && text[at] <= '9'; };
    if (i < n && text[i] == '-')
        ++i;
    if (!digit(i))
        return false;
    // A leading zero stands alone: in "012" the scan stops at the 1, and the length test at the
    // end rejects the text.
    if (text[i] == '0')
        ++i;
    else
        while (digit(i))
            ++i;
    if (i < n && text[i] == '.') {
        ++i;
        if (!digit(i))
            return false;
        while (digit(i))
            ++i;
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (!digit(i))
            return false;
        while (digit(i))
            ++i;
    }
    return i == n;
}

} // namespace hvk
