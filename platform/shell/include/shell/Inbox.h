#pragma once
// The inbox of files opened in the app from outside (the device panel's file chooser): each is
// written under a safe name of its own into one folder, and opened by its file URL.
#include "foundation/Data.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hvk {

inline constexpr std::size_t maximumInboxNameBytes = 128;

/// `name` by the rule of every name from outside (`hvk::safeFileName`: no path, no control
/// characters or direction marks, "file.pdf" for "..pdf"), cut to `maximumInboxNameBytes`
/// (keeping the extension and whole UTF-8 characters). None when nothing usable is left ("", "/",
/// "..") or the name is no UTF-8.
std::optional<std::string> sanitizedInboxName(std::string_view name);

/// Writes `contents` as a new 0600 file into `folder` (made when missing, and set to 0700) under
/// the sanitised name (or "file" and the name's extension when the name is no UTF-8), with " 2",
/// " 3" ... before the extension when the name is taken. None when the name is unusable or the
/// file cannot be written.
std::optional<std::filesystem::path> storeInInbox(const std::filesystem::path& folder, std::string_view name,
                                                  const Data& contents);

} // namespace hvk
