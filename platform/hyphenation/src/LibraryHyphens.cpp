/*
 * Runs libhyphen once in the constructor and keeps the arrays it allocates until the destructor
 * releases them.
 */
#include "LibraryHyphens.h"

#include <cstdlib>

namespace hvk {

LibraryHyphens::LibraryHyphens(HyphenDict& dictionary, std::string_view word)
    : length_(word.size()), hyphens_(word.size() + 5, '0') {
    // The library reads a terminated string, which a view need not be.
    const std::string text(word);
    succeeded_ = hnj_hyphen_hyphenate3(&dictionary, text.c_str(), static_cast<int>(text.size()), hyphens_.data(),
                                       nullptr, &replacements_, &positions_, &cuts_, 2, 2, 2, 2) == 0;
}

LibraryHyphens::~LibraryHyphens() {
    if (!replacements_)
        return;
    // Entries without a replacement are null, which free accepts.
    for (std::size_t i = 0; i < length_; ++i)
        std::free(replacements_[i]);
    std::free(replacements_);
    std::free(positions_);
    std::free(cuts_);
}

} // namespace hvk
