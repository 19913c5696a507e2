#pragma once
// Formatted input: a formatter turns the raw text of a field into its display text and back.
#include <string>

namespace hvk {

class FormatterProtocol {
public:
    virtual ~FormatterProtocol() = default;
    /// Raw text -> display text.
    virtual std::string format(const std::string& text) const = 0;
    /// Display text -> raw text.
    virtual std::string unformat(const std::string& text) const = 0;
};

/// A formatter that puts `separator` between the groups it makes.
class InputTypeFormatterProtocol : public FormatterProtocol {
public:
    virtual std::string separator() const = 0;
};

} // namespace hvk
