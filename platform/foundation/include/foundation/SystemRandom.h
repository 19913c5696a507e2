#pragma once
// The kernel's random source, for tokens, ids and nonces that must not be guessed.
#include <cerrno>
#include <cstddef>
#include <string>
#include <system_error>
#include <vector>

#include <sys/random.h>

namespace hvk {

/// Fills `size` bytes at `out`. Throws std::system_error when no randomness can be had: a
/// guessable token is worse than none.
inline void fillSystemRandom(void* out, std::size_t size) {
    auto* bytes = static_cast<unsigned char*>(out);
    std::size_t filled = 0;
    while (filled < size) {
        const ssize_t got = ::getrandom(bytes + filled, size - filled, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw std::system_error(errno, std::generic_category(), "getrandom");
        }
        filled += static_cast<std::size_t>(got);
    }
}

/// `byteCount` random bytes as lower-case hex digits (two a byte).
inline std::string randomHex(std::size_t byteCount) {
    std::vector<unsigned char> bytes(byteCount);
    fillSystemRandom(bytes.data(), bytes.size());
    constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(byteCount * 2);
    for (unsigned char b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 0x0f]);
    }
    return out;
}

} // namespace hvk
