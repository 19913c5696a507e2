#include "json/CodingOptions.h"

namespace hvk::json {

// One pass, no searching: keys are short and this runs for every member read.
void convertFromSnakeCase(std::string_view key, std::string& out) {
    std::size_t first = 0;
    while (first < key.size() && key[first] == '_')
        ++first;
    if (first == key.size()) {
        out += key;
        return;
    }
    std::size_t end = key.size();
    while (key[end - 1] == '_')
        --end;
    out.reserve(out.size() + key.size());
    out.append(key.data(), first); // leading underscores stay
    // Every word after the first starts with a capital letter; the first stays as it is.
    bool wordStart = false;
    for (std::size_t i = first; i < end; ++i) {
        const char c = key[i];
        if (c == '_') {
            wordStart = true;
            continue;
        }
        out += wordStart && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        wordStart = false;
    }
    out.append(key.data() + end, key.size() - end); // trailing underscores stay
}

} // namespace hvk::json
