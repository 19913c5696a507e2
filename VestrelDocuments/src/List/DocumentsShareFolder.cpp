/*
 * Writes archive bytes to a ".zip" file in a fresh temporary folder and returns its path. The
 * object owns at most one folder at a time: a new write, a failed write and destruction each
 * remove it. A returned path is therefore good only until the next writeArchive call or the end of
 * the object.
 */
#include "VestrelDocuments/List/DocumentsShareFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace hvk {

namespace {

// write may accept fewer bytes than asked, so the loop goes on from the offset reached. With 10
// bytes and a first result of 4, the next call starts at byte 4 and asks for 6. Empty data
// succeeds without any write.
bool writeAllDocumentShareBytes(int descriptor, const Data& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const auto result = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        // A signal arrived before any byte was written, so the same range is tried again.
        if (result < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too; otherwise the loop could spin without progress.
        if (result <= 0)
            return false;
        written += static_cast<std::size_t>(result);
    }
    return true;
}

} // namespace

DocumentsShareFolder::DocumentsShareFolder(std::filesystem::path parent)
    : parent_(std::move(parent)) {}

DocumentsShareFolder::~DocumentsShareFolder() {
    remove();
}

// Drops ASCII characters other than letters, digits, space, hyphen and underscore, so a title
// can't add a path separator or a dot. Bytes from 0x80 up are kept, which leaves UTF-8 sequences
// whole. " Tax/2024. " becomes " Tax2024 " and, once trimmed, "Tax2024".
std::string DocumentsShareFolder::safeFileStem(std::string_view title) {
    std::string stem;
    for (unsigned char c : title) {
        const bool ascii = c < 0x80;
        const bool allowed = !ascii || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                             (c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '_';
        if (allowed)
            stem.push_back(static_cast<char>(c));
    }
    const auto first = stem.find_first_not_of(' ');
    // Nothing but spaces is left, or nothing at all, so a fixed name stands in.
    if (first == std::string::npos)
        return "documents";
    const auto last = stem.find_last_not_of(' ');
    return stem.substr(first, last - first + 1);
}

std::optional<std::filesystem::path> DocumentsShareFolder::writeArchive(const Data& bytes,
                                                                        std::string_view title) {
    remove();
    std::error_code failure;
    auto parent = parent_.empty() ? std::filesystem::temp_directory_path(failure) : parent_;
    if (failure)
        return std::nullopt;
    // mkdtemp makes the folder with mode 0700 under a name nobody can guess beforehand.
    std::string pattern = (parent / "hvk-documents-share-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        return std::nullopt;
    // Recorded as soon as the folder exists, so that remove() can find it if a later step fails.
    folder_ = pattern;
    const auto file = folder_ / (safeFileStem(title) + ".zip");
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        remove();
        return std::nullopt;
    }
    const bool complete = writeAllDocumentShareBytes(descriptor, bytes);
    // Closed even after a failed write, so the descriptor doesn't leak. A failing close counts as
    // a failed write, because some file systems report write errors only then.
    const bool closed = ::close(descriptor) == 0;
    if (!complete || !closed) {
        remove();
        return std::nullopt;
    }
    return file;
}

// Clearing folder_ makes a repeated call do nothing. Errors from the removal are dropped, as the
// destructor has no way to report them.
void DocumentsShareFolder::remove() noexcept {
    if (folder_.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    folder_.clear();
}

} // namespace hvk
