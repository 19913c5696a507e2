#pragma once
// Byte-buffer helpers for files that are uploaded or attached: write a buffer to a named file in a
// folder, append a string's bytes, give a size in kilobytes.
#include "foundation/Data.h"
#include "foundation/URL.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace hvk {

/// The unknown file-write error (code 512 of the Cocoa error domain), without further information.
class FileWriteUnknownError : public std::runtime_error {
public:
    static constexpr int code = 512;
    FileWriteUnknownError()
        : std::runtime_error("The file could not be written (error 512).") {}
};

/// Writes the whole buffer to the file `fileName` in `directory`, replacing a file of that name, and
/// returns its file URL. The name may come from outside (a server, an attachment), so only its last
/// path component is used; an absent or empty name, ".", "..", or a target that would leave the folder
/// throws `FileWriteUnknownError`. A failure of the write itself throws `std::system_error`.
URL writeData(const Data& data, std::string_view directory, std::optional<std::string_view> fileName);

enum class StringEncoding { utf8, ascii, isoLatin1 };

/// Appends the bytes of `text` (UTF-8) in `encoding`; a text that the encoding cannot represent
/// appends nothing.
void appendString(Data& data, std::string_view text, StringEncoding encoding);

/// The byte count divided by 1000, rounded up.
std::int64_t sizeInKilobytes(const Data& data);

} // namespace hvk
