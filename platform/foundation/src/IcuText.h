/*
 * Converts text between UTF-8 and UTF-16 and collects UTF-16 output from ICU calls. Each function
 * asks ICU for the length first, allocates exactly that much, then repeats the call to write the
 * text.
 */
#pragma once
// UTF-8 <-> UTF-16 for the ICU calls of this layer.
#include <unicode/ustring.h>

#include <optional>
#include <string>
#include <string_view>

namespace hvk::icu {

inline std::u16string toUtf16(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8WithSub(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), 0xFFFD, nullptr,
                         &status);
    std::u16string out(static_cast<std::size_t>(length), u'\0');
    // The sizing call leaves U_BUFFER_OVERFLOW_ERROR behind, and ICU functions do nothing when
    // handed a failed status, so it must be cleared before the second call.
    status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(out.data(), length, nullptr, text.data(), static_cast<int32_t>(text.size()), 0xFFFD,
                         nullptr, &status);
    // The exact-size buffer leaves ICU no room for a terminator; that is reported as a warning,
    // which U_SUCCESS accepts.
    return U_SUCCESS(status) ? out : std::u16string();
}

inline std::string toUtf8(std::u16string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strToUTF8WithSub(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), 0xFFFD, nullptr,
                       &status);
    std::string out(static_cast<std::size_t>(length), '\0');
    status = U_ZERO_ERROR;
    u_strToUTF8WithSub(out.data(), length, nullptr, text.data(), static_cast<int32_t>(text.size()), 0xFFFD,
                       nullptr, &status);
    return U_SUCCESS(status) ? out : std::string();
}

// Calls `fill(buffer, capacity, status)` twice: once to size the result, once to fill it.
template <class Fill> std::optional<std::u16string> readUtf16(Fill fill) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = fill(nullptr, 0, &status);
    // An overflow is the expected answer to a null buffer; other failures end here, before
    // `length` is used.
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
        return std::nullopt;
    std::u16string out(static_cast<std::size_t>(length), u'\0');
    status = U_ZERO_ERROR;
    fill(out.data(), length + 0, &status);
    if (U_FAILURE(status))
        return std::nullopt;
    return out;
}

} // namespace hvk::icu
