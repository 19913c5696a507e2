#pragma once
// The one rule for a file name that comes from outside (a server's suggestion, a picked file, a
// mail attachment, a file opened with the app) before it names a file on disk or on the screen.
#include <optional>
#include <string>
#include <string_view>

namespace hvk {

/// The last path component of `name` without control characters (C0, DEL and C1), line and
/// paragraph separators, direction marks, "/", "\\" and a leading dot, otherwise whole: whoever
/// takes the file judges its name. A name that is only an extension after its leading dots
/// (" .pdf") becomes "file.pdf". Only a name beyond the 255 bytes a file system holds is cut, at a
/// UTF-8 character boundary and keeping its extension. None when nothing usable is left or the
/// name is no well-formed UTF-8 (an encoded surrogate or an overlong form included).
std::optional<std::string> safeFileName(std::string_view name);

} // namespace hvk
