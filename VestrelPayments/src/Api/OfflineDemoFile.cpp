/*
 * Holds named JSON sections in memory and mirrors them to a single file. The constructor loads the
 * file once; after that reads are answered from memory, and a write changes memory first, then
 * encodes all sections again and replaces the file. One mutex guards the sections and stays locked
 * during the file write, so concurrent writes reach the disk in the order they reached memory.
 */
#include "Api/OfflineDemoFile.h"

#include "foundation/DataDirectory.h"
#include "security/Bytes.h"
#include "security/OwnerOnlyFiles.h"
#include "shell/DebugLog.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <exception>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace hvk {

namespace {

// A missing file gives an empty object, a normal fresh start. None is returned when the text does
// not parse or parses to something other than an object, such as `[1]`, so the constructor can
// tell the two cases apart.
std::optional<JSONValue::Object> readSections(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return JSONValue::Object{};
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
        if (const auto value = JSONDecoder::shared().decode<JSONValue>(text); value.objectValue())
            return *value.objectValue();
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

} // namespace

OfflineDemoFile::OfflineDemoFile(std::optional<std::filesystem::path> file)
    : file_(std::move(file)) {
    if (!file_)
        return;
    if (auto sections = readSections(*file_)) {
        sections_ = std::move(*sections);
        return;
    }
    // A file that does not read is set aside, not overwritten: the demo starts as shipped and
    // what was in it can still be looked at.
    std::error_code error;
    auto aside = *file_;
    aside += ".unreadable";
    std::filesystem::rename(*file_, aside, error);
    debugLog("offline payments: " + file_->string() + " does not read; set aside");
}

const std::shared_ptr<OfflineDemoFile>& OfflineDemoFile::shared() {
    static const auto file = std::make_shared<OfflineDemoFile>(appDataDirectory() / fileName);
    return file;
}

std::optional<JSONValue> OfflineDemoFile::section(std::string_view name) const {
    const std::lock_guard lock(mutex_);
    for (const auto& [key, value] : sections_)
        if (key == name)
            return value;
    return std::nullopt;
}

void OfflineDemoFile::write(std::string_view name, JSONValue value) {
    const std::lock_guard lock(mutex_);
    bool replaced = false;
    // A section already there is replaced in place and keeps its position; a new name is appended,
    // so names stay unique.
    for (auto& [key, old] : sections_)
        if (key == name) {
            old = value;
            replaced = true;
        }
    if (!replaced)
        sections_.push_back({std::string(name), std::move(value)});
    if (!file_)
        return;
    try {
        const auto text = JSONEncoder::shared().encode(JSONValue::object(sections_));
        createOwnerOnlyFolder(file_->parent_path());
        replaceOwnerOnlyFile(*file_, byteView(text));
    } catch (const std::exception& error) {
        debugLog(std::string("offline payments: the demo's state is not written: ") + error.what());
    }
}

} // namespace hvk
