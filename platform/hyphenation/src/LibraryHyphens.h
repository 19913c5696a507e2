#pragma once
// One call of libhyphen's hyphenation, with what it hands back freed as the library allocates it.
#include <hyphen.h>

#include <cstddef>
#include <string_view>
#include <vector>

namespace hvk {

class LibraryHyphens {
public:
    /// `word` in the dictionary's encoding and lower case; hyphen minimums of 2 on every side.
    LibraryHyphens(HyphenDict& dictionary, std::string_view word);
    ~LibraryHyphens();
    LibraryHyphens(const LibraryHyphens&) = delete;
    LibraryHyphens& operator=(const LibraryHyphens&) = delete;

    bool succeeded() const { return succeeded_; }
    /// A point after byte `index` that a soft hyphen can show: the library marks it and does not
    /// change the letters around it.
    bool plainPointAfter(std::size_t index) const {
        return (hyphens_[index] & 1) != 0 && !(replacements_ && replacements_[index]);
    }

private:
    std::size_t length_;
    std::vector<char> hyphens_;
    char** replacements_ = nullptr;
    int* positions_ = nullptr;
    int* cuts_ = nullptr;
    bool succeeded_ = false;
};

} // namespace hvk
