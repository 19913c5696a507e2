#pragma once
// Watches the file calls of the process (this test program's own open, mkdir, link and fsync stand in
// front of the C library's), so a test sees each file's mode at the moment it was created, which a
// later chmod would hide, and when a folder was synced.
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace hvk::fixtures {

struct FileCall {
    enum class Kind { opened, madeFolder, linked, synced };
    Kind kind;
    std::filesystem::path path; // for `synced`, the folder or file the descriptor names
    mode_t mode = 0;            // permission bits right after `opened` (with O_CREAT) or `madeFolder`
    bool isFolder = false;
};

/// Records the calls that touch `folder` while it lives; one at a time.
class FileCallRecorder {
public:
    explicit FileCallRecorder(std::filesystem::path folder);
    ~FileCallRecorder();
    FileCallRecorder(const FileCallRecorder&) = delete;
    FileCallRecorder& operator=(const FileCallRecorder&) = delete;

    std::vector<FileCall> calls() const;
};

} // namespace hvk::fixtures
