// Pattern files (.dic) read by our loader: it never reads or writes outside its input; what it
// gives has transitions and fallbacks to states that exist and a NOHYPHEN list of nonempty items;
// where the library's own loader is defined on the input, both build the same dictionary.
// (libhyphen's hyphenation itself is not run: some crafted replacement patterns make it recurse
// without end whichever loader built the dictionary.)
#include "../tests/DictionaryDifference.h"
#include "FuzzRequire.h"
#include "PatternFile.h"

#include <hyphen.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

// From the leak checker of the sanitizer runtime, when there is one.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace {

void require(bool condition, const char* what) {
    hvk::fuzzing::require(condition, "pattern_file", what);
}

void inspect(HyphenDict& dict, int depth) {
    require(depth < 2, "more than two levels");
    require(dict.num_states >= 1 && dict.states[0].fallback_state == -1, "no root state");
    for (int i = 0; i < dict.num_states; ++i) {
        const HyphenState& state = dict.states[i];
        require(i == 0 || (state.fallback_state >= 0 && state.fallback_state < dict.num_states),
                "a fallback to no state");
        for (int t = 0; t < state.num_trans; ++t)
            require(state.trans[t].new_state > 0 && state.trans[t].new_state < dict.num_states,
                    "a transition to no state");
    }
    for (const auto& item : hvk::noHyphenItems(dict))
        require(!item.empty(), "an empty NOHYPHEN item");
    if (dict.nextlevel)
        inspect(*dict.nextlevel, depth + 1);
}

// Inputs on which the library's loader is defined and which our loader reads as it does: no line
// of 99 bytes or more (the library's word buffer overflows) and no NOHYPHEN list (ours leaves
// empty items out).
bool libraryComparable(std::string_view input) {
    if (input.empty() || input.find("NOHYPHEN") != std::string_view::npos)
        return false;
    std::size_t start = 0;
    while (start < input.size()) {
        const auto newline = input.find('\n', start);
        const auto end = newline == std::string_view::npos ? input.size() : newline;
        if (end - start >= 98)
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    HyphenDict* ours = hvk::loadPatterns(input);
    if (ours)
        inspect(*ours, 0);
    if (ours && libraryComparable(input)) {
        std::string copy(input);
        if (FILE* file = fmemopen(copy.data(), copy.size(), "r")) {
            // The library's loader loses the blocks of a pattern line a file repeats.
            if (__lsan_disable)
                __lsan_disable();
            HyphenDict* theirs = hnj_hyphen_load_file(file);
            if (__lsan_enable)
                __lsan_enable();
            std::fclose(file);
            require(theirs != nullptr, "the library gives no dictionary");
            const auto difference = hvk::difference(*theirs, *ours);
            if (!difference.empty())
                std::fprintf(stderr, "pattern_file: %s\n", difference.c_str());
            require(difference.empty(), "the dictionaries differ");
            hnj_hyphen_free(theirs);
        }
    }
    if (ours)
        hnj_hyphen_free(ours);
    return 0;
}
