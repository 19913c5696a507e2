/*
 * Builds a small web root on disk for one test and removes it again when the object dies. The
 * constructor makes a unique base folder, and write() then fills the root below it, for the
 * constructor as well as for tests that need extra files.
 */
#pragma once
// A throw-away web root: <tmp>/hvk-shell-XXXXXX/web with a few files, a secret beside it (outside
// the root) and a link inside the root that points at the secret's folder.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace hvk::test {

class TempWebRoot {
public:
    static constexpr const char* secret = "TOP-SECRET-CONTENT";
    static constexpr const char* page = "<!doctype html><title>test page</title>";

    TempWebRoot() {
        // mkdtemp() replaces the X characters in place and creates the folder, so it needs a
        // writable string, which holds the real path afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "hvk-shell-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        base_ = pattern;
        // Must be set before the first write(), which resolves names against it and creates the
        // folder itself.
        root_ = base_ / "web";
        write("index.html", page);
        write("app.js", "export const x = 1;\n");
        write("page.js", "import \"./app.js\";\n");
        write("page.css", "@import \"./style/app.css\";\n");
        write("style/app.css", "body{}\n");
        write("package.json", "{}\n");
        write(".hidden.css", "hidden{}\n");
        write("node_modules/idiomorph/dist/idiomorph.esm.js", "export const Idiomorph = {};\n");
        std::ofstream(base_ / "secret.txt") << secret;
        std::ofstream(base_ / "secret.css") << secret;
        // The link points at the parent of the root, so link/secret.css inside the root is the
        // secret.css outside it.
        std::filesystem::create_directory_symlink(base_, root_ / "link");
    }
    ~TempWebRoot() {
        std::error_code ec;
        // remove_all() deletes the link without following it. The error code keeps the destructor
        // from throwing.
        std::filesystem::remove_all(base_, ec);
    }
    // A copy would delete the same folder a second time, possibly while the other object still
    // uses it.
    TempWebRoot(const TempWebRoot&) = delete;
    TempWebRoot& operator=(const TempWebRoot&) = delete;

    const std::filesystem::path& root() const { return root_; }

    void write(const std::string& relative, const std::string& content) const {
        const auto file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream is closed at the end of the statement, so the content is on disk
        // when write() returns. An existing file is replaced.
        std::ofstream(file, std::ios::binary) << content;
    }

private:
    std::filesystem::path base_;
    std::filesystem::path root_;
};

} // namespace hvk::test
