#pragma once
// Derived bindings for text fields and presentation state. Each one reads and writes through the
// binding it was made from, at the moment of the access. (`isPresent` of an optional comes with
// the binding type itself.)
#include "ui/Binding.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace hvk {

/// Unicode upper case of a UTF-8 text ("ch12" gives "CH12", "straße" gives "STRASSE").
std::string uppercasedText(std::string_view text);
/// The first `count` characters (grapheme clusters).
std::string prefixCharacters(std::string_view text, std::size_t count);

/// Reads and stores the text upper-cased.
Binding<std::string> uppercased(const Binding<std::string>& text);
/// Stores at most the first `limit` characters of what is written.
Binding<std::string> maxLength(const Binding<std::string>& text, std::size_t limit);

/// True while `value` is stored. Writing false while it is stored clears the selection; any other
/// write changes nothing (so dismissing one sheet cannot clear another's selection).
template <class T>
Binding<bool> isEqual(const Binding<std::optional<T>>& selection, std::type_identity_t<T> value) {
    return Binding<bool>([selection, value] { return selection.get() == value; },
                         [selection, value](bool equal) {
                             if (!equal && selection.get() == value)
                                 selection.set(std::nullopt);
                         });
}

} // namespace hvk
