// File names from outside (a download's suggested name, an attachment's id) made into the name
// of a file in the secure-mail folder: never empty, never "." or "..", no path separator and no
// control character and no direction mark, valid UTF-8, at most 255 bytes.
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelSecureMail/Api/SecureMailFiles.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto split = input.find('\n');
    const auto suggested = input.substr(0, split);
    const auto fallback = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
    const auto name = hvk::SecureMailFiles::safeFileName(suggested, fallback);
    bool ok = !name.empty() && name != "." && name != ".." && name.size() <= 255 && hvk::isValidUtf8(name);
    for (const char* mark : {"\u200E", "\u200F", "\u202A", "\u202B", "\u202C", "\u202D", "\u202E", "\u2066",
                             "\u2067", "\u2068", "\u2069", "\u061C"})
        ok = ok && name.find(mark) == std::string::npos;
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        ok = ok && ch != '/' && ch != '\\' && c >= 0x20 && c != 0x7F;
    }
    if (!ok) {
        std::fprintf(stderr, "securemail_file_names: unsafe name for the input\n");
        std::abort();
    }
    return 0;
}
