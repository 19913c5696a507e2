#pragma once
// Where secure-mail files live while the app needs them: downloaded attachments and pictures
// taken for a mail go into one folder of the session (mode 0700) under the temporary directory,
// and are removed when their screen closes and at logout, so bank documents do not stay behind.
#include "foundation/URL.h"

#include <optional>
#include <string>
#include <string_view>

namespace hvk {

struct SecureMailFiles {
    /// The folder, made (0700) when missing. Throws the file error when it cannot be made.
    static std::string directory();
    /// A file name safe to create in the folder: the base name of `suggested` as a picked file's
    /// (`PickedFileStore::safeFileName`: no control characters, direction marks, "/", "\" or
    /// leading dots, at most 255 bytes cut at a character boundary with the extension kept);
    /// `fallback` made safe the same way when nothing usable is left or the name is no UTF-8.
    static std::string safeFileName(std::string_view suggested, std::string_view fallback);
    /// Writes `bytes` to the folder under `safeFileName(suggested, fallback)`, replacing a file of
    /// that name; the file's URL. Throws the file error.
    static URL write(std::string_view bytes, std::string_view suggested, std::string_view fallback);
    /// Whether the URL is a file inside the folder.
    static bool contains(const URL& url);
    /// Removes the file when it lies inside the folder; anything else is left alone.
    static void remove(const URL& url);
    /// Removes the folder with everything in it.
    static void removeAll();
    /// From now on the folder is emptied whenever the session ends (once per process).
    static void removeAtLogout();
};

} // namespace hvk
