/*
 * Holds header fields as a list of name and value pairs in the order they were added, duplicates
 * included. Lookups walk the list and ignore ASCII case in names, while the stored spelling is
 * kept. Appending adds another line beside existing ones, whereas setting or adding leaves a
 * single field for the name.
 */
#include "net/HTTPHeaders.h"

#include <algorithm>

namespace hvk {

bool equalsIgnoringASCIICase(std::string_view a, std::string_view b) {
    // Takes the byte as unsigned and maps A to Z alone, so the result does not depend on the
    // locale and bytes above 127 compare as they are.
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

HTTPHeaders::HTTPHeaders(std::initializer_list<Field> fields) {
    for (const auto& [name, value] : fields)
        append(name, value);
}

std::optional<std::string> HTTPHeaders::value(std::string_view name) const {
    std::optional<std::string> joined;
    for (const auto& [key, value] : fields_) {
        if (!equalsIgnoringASCIICase(key, name))
            continue;
        if (joined)
            *joined += ", " + value;
        else
            joined = value;
    }
    return joined;
}

// Gives the values unjoined, for fields such as Set-Cookie whose content may itself contain
// commas.
std::vector<std::string> HTTPHeaders::values(std::string_view name) const {
    std::vector<std::string> found;
    for (const auto& [key, value] : fields_)
        if (equalsIgnoringASCIICase(key, name))
            found.push_back(value);
    return found;
}

bool HTTPHeaders::contains(std::string_view name) const {
    return std::any_of(fields_.begin(), fields_.end(),
                       [&](const Field& field) { return equalsIgnoringASCIICase(field.first, name); });
}

void HTTPHeaders::set(std::string_view name, std::string_view value) {
    auto it = std::find_if(fields_.begin(), fields_.end(),
                           [&](const Field& field) { return equalsIgnoringASCIICase(field.first, name); });
    if (it == fields_.end()) {
        append(name, value);
        return;
    }
    // The first match keeps its position and the spelling of its name; later duplicates are
    // erased, so one field remains.
    it->second = std::string(value);
    fields_.erase(
        std::remove_if(std::next(it), fields_.end(),
                       [&](const Field& field) { return equalsIgnoringASCIICase(field.first, name); }),
        fields_.end());
}

void HTTPHeaders::add(std::string_view name, std::string_view value) {
    // Joins what is there before setting, so separate lines with this name collapse into one: "a"
    // and "b" plus "c" become "a, b,c".
    auto existing = this->value(name);
    set(name, existing ? *existing + "," + std::string(value) : std::string(value));
}

void HTTPHeaders::append(std::string_view name, std::string_view value) {
    fields_.emplace_back(std::string(name), std::string(value));
}

void HTTPHeaders::remove(std::string_view name) {
    fields_.erase(
        std::remove_if(fields_.begin(), fields_.end(),
                       [&](const Field& field) { return equalsIgnoringASCIICase(field.first, name); }),
        fields_.end());
}

} // namespace hvk
