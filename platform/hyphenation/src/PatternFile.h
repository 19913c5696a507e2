#pragma once
// A reader of libhyphen's pattern files (the .dic files) into libhyphen's own structures, so that
// its hyphenation and hnj_hyphen_free work on the result. It builds the same states, transitions
// and fallbacks in the same order as hnj_hyphen_load, with a real hash map of the pattern
// prefixes instead of the library's fixed one: the large dictionaries load in a fraction of the
// time. Every block is malloc'd singly, as hnj_hyphen_free expects.
//
// It departs from the library only where the library's result would make its own hyphenation
// read or write outside its buffers: a NOHYPHEN list keeps no empty items and a later list
// replaces an earlier one; a file with a digit before a word's leading dot, or with a replacement
// whose index or cut leave its word, gives no dictionary.
#include <hyphen.h>

#include <filesystem>
#include <string_view>

namespace hvk {

/// The dictionary of the file's patterns; null when the file cannot be read or is refused.
HyphenDict* loadPatternFile(const std::filesystem::path& file);
/// The dictionary of a pattern file's bytes; null when they are refused.
HyphenDict* loadPatterns(std::string_view bytes);

} // namespace hvk
