#pragma once
// `JSONValue`: any JSON value, for payloads whose shape no model fixes. Numbers keep their
// exact text; object members keep their document order (duplicates included).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

class JSONValue {
public:
    enum class Kind { null, boolean, number, string, array, object };
    struct Member;
    using Array = std::vector<JSONValue>;
    using Object = std::vector<Member>;

    JSONValue() = default; // null
    static JSONValue boolean(bool value);
    /// Throws std::invalid_argument when the text is not a JSON number.
    static JSONValue number(std::string text);
    static JSONValue string(std::string value);
    static JSONValue array(Array elements);
    static JSONValue object(Object members);

    Kind kind() const noexcept { return kind_; }
    bool isNull() const noexcept { return kind_ == Kind::null; }

    std::optional<bool> boolValue() const;
    /// The number's text exactly as the document gave it.
    const std::string* numberText() const;
    const std::string* stringValue() const;
    const Array* arrayValue() const;
    const Object* objectValue() const;

    /// The value of the last member with this key, or null when this is no object or has no such key.
    const JSONValue* operator[](std::string_view key) const;

    friend bool operator==(const JSONValue& lhs, const JSONValue& rhs);

private:
    Kind kind_ = Kind::null;
    bool bool_ = false;
    std::string text_; // number text or string value
    Array elements_;
    Object members_;
};

struct JSONValue::Member {
    std::string key;
    JSONValue value;
    friend bool operator==(const Member&, const Member&) = default;
};

/// True when the text is exactly one JSON number (no blanks around it).
bool isJSONNumber(std::string_view text) noexcept;

} // namespace hvk
