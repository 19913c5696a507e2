#pragma once
// Header fields of a request or response: names compare case-insensitively, order is kept,
// and a response may carry the same field more than once (Set-Cookie).
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hvk {

bool equalsIgnoringASCIICase(std::string_view a, std::string_view b);

class HTTPHeaders {
public:
    using Field = std::pair<std::string, std::string>;

    HTTPHeaders() = default;
    HTTPHeaders(std::initializer_list<Field> fields);

    /// All values of that name joined with ", "; none when absent.
    std::optional<std::string> value(std::string_view name) const;
    /// Every value of that name, one per field line.
    std::vector<std::string> values(std::string_view name) const;
    bool contains(std::string_view name) const;

    /// Replaces every field of that name.
    void set(std::string_view name, std::string_view value);
    /// Appends to an existing value with a comma, otherwise sets it.
    void add(std::string_view name, std::string_view value);
    /// Keeps a separate field line even when the name is present.
    void append(std::string_view name, std::string_view value);
    void remove(std::string_view name);

    const std::vector<Field>& fields() const { return fields_; }
    bool empty() const { return fields_.empty(); }
    std::size_t size() const { return fields_.size(); }

    bool operator==(const HTTPHeaders&) const = default;

private:
    std::vector<Field> fields_;
};

} // namespace hvk
