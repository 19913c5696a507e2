#pragma once
// The folder where files handed over by the device are kept while the app uses them: one private
// folder (mode 0700) under the temporary directory, each file under its own safe name in a
// sub-folder named after its contents, so the same file handed over twice gets the same URL.
#include "foundation/Data.h"
#include "foundation/SafeFileName.h"
#include "foundation/URL.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hvk {

namespace PickedFileStore {
/// "<temporary directory>/picked".
std::filesystem::path folder();
/// Test hook: keep the files elsewhere (empty: back to the default).
void setFolder(std::filesystem::path folder);

/// The name a handed-over file is kept under: the general rule of `hvk::safeFileName`.
inline std::optional<std::string> safeFileName(std::string_view name) {
    return hvk::safeFileName(name);
}

/// Writes `contents` under the safe form of `name` (or `fallbackName` when `name` has none) and
/// returns its file URL; the same name and bytes give the same URL. None when writing fails.
std::optional<URL> store(std::string_view name, const Data& contents, std::string_view fallbackName = "file");

/// Removes every kept file (the app calls it when the files are no longer needed).
void removeAll();
} // namespace PickedFileStore

} // namespace hvk
