#pragma once
// What a fuzz target does with a broken promise: names it on stderr with the target's name and
// the start of the input it was about, then aborts, so that the fuzzer keeps that input.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace hvk::fuzzing {

/// Unless `condition` holds: "<target>: <what>", with at most 300 bytes of `input`, then abort.
inline void require(bool condition, const char* target, const char* what, std::string_view input = {}) {
    if (condition)
        return;
    if (input.empty())
        std::fprintf(stderr, "%s: %s\n", target, what);
    else
        std::fprintf(stderr, "%s: %s: %.*s\n", target, what,
                     static_cast<int>(std::min<std::size_t>(input.size(), 300)), input.data());
    std::abort();
}

} // namespace hvk::fuzzing
