/*
 * Finds the program's resource folder and looks up files in it by name, extension and
 * subdirectory. A bundle joins a root folder with an optional folder of generated resources, which
 * is searched second, and holds the text values of the root's Info.json, read once at
 * construction. The lookups for URLs and contents go through the path lookup, so they share its
 * order and its refusal of names that lead outside. Failures of the file system come back as none,
 * not as exceptions.
 */
#include "foundation/Bundle.h"

#include <rapidjson/reader.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace hvk {

namespace fs = std::filesystem;

namespace {

bool isFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

std::optional<std::string> readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream buffer;
    buffer << file.rdbuf();
    // An empty file sets the fail bit on the buffer, not on the file, so it gives an empty text
    // and not none.
    if (file.bad())
        return std::nullopt;
    return std::move(buffer).str();
}

using Info = std::map<std::string, std::string, std::less<>>;

// Keeps the text values of the top-level object, the first of a repeated key. Read as events in
// place: RapidJSON's document (and its reader's copy of strings) adds an offset to a null pointer
// on its first value, which the sanitizers rightly report.
struct InfoHandler : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, InfoHandler> {
    Info info;
    int depth = 0;
    std::optional<std::string> key;

    // Null, booleans and numbers arrive here; dropping the key leaves such entries out.
    bool Default() {
        key.reset();
        return true;
    }
    bool String(const char* text, rapidjson::SizeType length, bool) {
        // Depth 1 is directly inside the top-level object, so texts in nested objects and arrays
        // are passed over.
        if (depth == 1 && key)
            info.emplace(std::move(*key), std::string(text, length));
        key.reset();
        return true;
    }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        if (depth == 1)
            key.emplace(text, length);
        return true;
    }
    bool StartObject() { return open(); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    // Returning false stops the parser with an error, so a top-level array makes readInfo give an
    // empty dictionary.
    bool StartArray() {
        // Only an object at the top holds values.
        return depth > 0 && open();
    }
    bool EndArray(rapidjson::SizeType) { return close(); }
    bool open() {
        ++depth;
        // The pending key named the object or array that opens here, so no later text may be
        // stored under it.
        key.reset();
        return true;
    }
    bool close() {
        --depth;
        return true;
    }
};

// Only the text values count; a malformed file gives an empty dictionary.
Info readInfo(const fs::path& root) {
    auto text = readFile(root / "Info.json");
    if (!text)
        return {};
    InfoHandler handler;
    rapidjson::Reader reader;
    // Parsing in place overwrites the text, which must live until the parse ends. The handler
    // copies what it keeps, so the result does not depend on this buffer.
    rapidjson::InsituStringStream stream(text->data());
    if (reader.Parse<rapidjson::kParseInsituFlag>(stream, handler).IsError() || handler.depth != 0)
        return {};
    return std::move(handler.info);
}

// Joining an absolute path to a root would replace the root, and ".." would climb out of it. Even
// "a/../b" is refused, although it ends up inside.
bool staysInside(const fs::path& relative) {
    if (relative.empty() || relative.is_absolute() || relative.has_root_name())
        return false;
    for (const auto& part : relative)
        if (part == "..")
            return false;
    return true;
}

std::optional<fs::path> executableDirectory() {
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return std::nullopt;
    return exe.parent_path();
}

} // namespace

// The dictionary is read from the member root_, because the parameter has been moved from. Members
// are initialised in declaration order, so the class must declare root_ before info_.
Bundle::Bundle(fs::path root, std::optional<fs::path> generated)
    : root_(std::move(root))
    , generated_(std::move(generated))
    , info_(readInfo(root_)) {}

// The first candidate that is an existing folder wins: the environment's, then the two places
// relative to the executable, then the fallbacks. An environment value that names no folder is
// passed over without an error.
std::optional<fs::path> Bundle::findResourceRoot(const SearchPlaces& places) {
    std::vector<fs::path> candidates;
    if (places.environment && !places.environment->empty())
        candidates.push_back(*places.environment);
    if (places.executableDirectory) {
        candidates.push_back(*places.executableDirectory / "resources");
        candidates.push_back(*places.executableDirectory / ".." / "share" / "hvk" / "resources");
    }
    candidates.insert(candidates.end(), places.fallbacks.begin(), places.fallbacks.end());
    for (const auto& candidate : candidates)
        if (isFolder(candidate))
            return candidate.lexically_normal();
    return std::nullopt;
}

// Built once, on the first call; a later change of HVK_RESOURCES has no effect.
const Bundle& Bundle::main() {
    static const Bundle bundle = [] {
        SearchPlaces places;
        if (const char* env = std::getenv("HVK_RESOURCES"))
            places.environment = fs::path(env);
        places.executableDirectory = executableDirectory();
        places.fallbacks = {fs::path(HVK_BUILD_RESOURCE_DIR), fs::path(HVK_INSTALL_RESOURCE_DIR)};
        // With nothing found the bundle stays empty: every lookup then finds nothing.
        return Bundle(findResourceRoot(places).value_or(fs::path(HVK_BUILD_RESOURCE_DIR)),
                      fs::path(HVK_BUILD_GENERATED_RESOURCE_DIR));
    }();
    return bundle;
}

std::optional<Bundle> Bundle::at(const fs::path& folder, const std::optional<fs::path>& generated) {
    if (!isFolder(folder))
        return std::nullopt;
    return Bundle(folder, generated);
}

std::optional<Bundle> Bundle::bundle(std::string_view name) const {
    if (!staysInside(fs::path(name)))
        return std::nullopt;
    // The nested folder must exist under the root; one found only among the generated resources
    // gives none. The same name is appended to both folders, so the nested bundle keeps the
    // fallback.
    return at(root_ / fs::path(name),
              generated_ ? std::optional(*generated_ / fs::path(name)) : std::nullopt);
}

std::optional<fs::path> Bundle::path(std::string_view name, std::string_view extension,
                                     std::string_view subdirectory) const {
    std::string file(name);
    if (!extension.empty()) {
        file += '.';
        file += extension;
    }
    const fs::path relative = subdirectory.empty() ? fs::path(file) : fs::path(subdirectory) / file;
    // The joined path is checked, not its parts, so a ".." in the subdirectory is caught as well.
    // "logo", "png" and "images" make "images/logo.png".
    if (!staysInside(relative))
        return std::nullopt;
    std::error_code error;
    // A file in the root hides a generated one with the same relative path.
    if (const fs::path full = root_ / relative; fs::exists(full, error))
        return full;
    if (generated_)
        if (const fs::path made = *generated_ / relative; fs::exists(made, error))
            return made;
    return std::nullopt;
}

std::optional<URL> Bundle::url(std::string_view name, std::string_view extension,
                               std::string_view subdirectory) const {
    const auto found = path(name, extension, subdirectory);
    if (!found)
        return std::nullopt;
    return URL::fileURL(found->string(), isFolder(*found));
}

std::optional<std::string> Bundle::contents(std::string_view name, std::string_view extension,
                                            std::string_view subdirectory) const {
    const auto found = path(name, extension, subdirectory);
    // The path lookup also accepts folders, which have no contents to read.
    if (!found || isFolder(*found))
        return std::nullopt;
    return readFile(*found);
}

// A key whose value is not text gives none, just like a missing key.
std::optional<std::string> Bundle::object(std::string_view infoDictionaryKey) const {
    const auto it = info_.find(infoDictionaryKey);
    if (it == info_.end())
        return std::nullopt;
    return it->second;
}

} // namespace hvk
