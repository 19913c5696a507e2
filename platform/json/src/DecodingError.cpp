/*
 * Builds the message text of decoding and encoding errors, and the short type names that can
 * appear in it. Each constructor composes its message once, from members that are already
 * initialised. A decoding error's location joins a type name to the coding path, and typeName
 * derives such a name from a std::type_info by demangling it and cutting qualifiers.
 */
#include "json/DecodingError.h"

#include "json/Reader.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace hvk {

std::string_view toString(DecodingError::Kind kind) {
    switch (kind) {
    case DecodingError::Kind::keyNotFound:
        return "keyNotFound";
    case DecodingError::Kind::valueNotFound:
        return "valueNotFound";
    case DecodingError::Kind::typeMismatch:
        return "typeMismatch";
    case DecodingError::Kind::dataCorrupted:
        return "dataCorrupted";
    }
    return "unknown";
}

DecodingError::DecodingError(Kind kind, std::string typeName, std::string codingPath,
                             std::string debugDescription)
    : kind_(kind)
    , typeName_(std::move(typeName))
    , codingPath_(std::move(codingPath))
    , debugDescription_(std::move(debugDescription)) {
    // Reads the members, not the parameters, which have been moved from by now.
    what_ = std::string(toString(kind_)) + " at " + path() + ": " + debugDescription_;
}

std::string DecodingError::path() const {
    if (codingPath_.empty())
        return typeName_;
    // An index follows the type name directly: "[2].id" under "Order" gives "Order[2].id", while
    // "items[2]" gives "Order.items[2]".
    if (codingPath_.front() == '[')
        return typeName_ + codingPath_;
    return typeName_ + "." + codingPath_;
}

EncodingError::EncodingError(std::string codingPath, std::string debugDescription)
    : codingPath_(std::move(codingPath))
    , debugDescription_(std::move(debugDescription)) {
    what_ = codingPath_.empty() ? "invalid value: " + debugDescription_
                                : "invalid value at " + codingPath_ + ": " + debugDescription_;
}

namespace json {

namespace {
bool isIdentifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
} // namespace

std::string typeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. On failure
    // the mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && demangled ? demangled.get() : type.name();
    // Drop every namespace or enclosing-class qualifier: "hvk::Outer::Inner<hvk::Tag>" -> "Inner<Tag>".
    constexpr std::string_view anonymous = "(anonymous namespace)::";
    // Must run before the loop below, which cuts back over identifier characters only and would
    // stop at the ')'.
    for (auto at = full.find(anonymous); at != std::string::npos; at = full.find(anonymous))
        full.erase(at, anonymous.size());
    std::string result;
    for (std::size_t i = 0; i < full.size(); ++i) {
        if (full[i] == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            while (!result.empty() && isIdentifierChar(result.back()))
                result.pop_back();
            ++i;
            continue;
        }
        result += full[i];
    }
    return result;
}

} // namespace json
} // namespace hvk
