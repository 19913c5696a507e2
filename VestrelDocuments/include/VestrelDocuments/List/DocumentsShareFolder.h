#pragma once
// `DocumentsShareFolder`: where the archive of shared documents lives while the share sheet is
// open. Each share writes into a new folder of its own that only this user can read, under a name
// made safe for a file system, and the folder goes when the share ends or the owner goes: bank
// documents never stay behind in the temporary directory.
#include "foundation/Data.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hvk {

class DocumentsShareFolder {
public:
    /// Folders are made under `parent` (the temporary directory unless given).
    explicit DocumentsShareFolder(std::filesystem::path parent = {});
    ~DocumentsShareFolder();
    DocumentsShareFolder(const DocumentsShareFolder&) = delete;
    DocumentsShareFolder& operator=(const DocumentsShareFolder&) = delete;

    /// Removes the previous share's folder, then writes `bytes` as "<title>.zip" into a new folder.
    /// Nothing when the folder or the file cannot be made; no partial file stays then.
    std::optional<std::filesystem::path> writeArchive(const Data& bytes, std::string_view title);
    /// Removes the current folder with its file; nothing when there is none.
    void remove() noexcept;
    /// The folder of the current share, empty when there is none.
    const std::filesystem::path& folder() const noexcept { return folder_; }

    /// `title` with everything but letters, digits, blanks, "-" and "_" left out (UTF-8 letters
    /// kept), blanks at the ends trimmed; "documents" when nothing is left.
    static std::string safeFileStem(std::string_view title);

private:
    std::filesystem::path parent_;
    std::filesystem::path folder_;
};

} // namespace hvk
