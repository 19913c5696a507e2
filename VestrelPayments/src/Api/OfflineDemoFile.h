#pragma once
// What the customer did in the payments demo, kept in the data folder as the demo back-end keeps
// its state: one JSON file (0600), replaced as a whole at every change, read once at the start, so
// that payments sent, cancelled, approved, deleted or changed and standing orders set up or
// changed are still there after a restart. Each ledger keeps one section of it.
#include "json/JSONValue.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace hvk {

class OfflineDemoFile {
public:
    /// None: kept in memory only (tests, and a data folder that cannot be written).
    explicit OfflineDemoFile(std::optional<std::filesystem::path> file = std::nullopt);

    /// "demo-payments.json" in the app's data folder, opened on first use.
    static const std::shared_ptr<OfflineDemoFile>& shared();
    static constexpr const char* fileName = "demo-payments.json";

    /// The section `name` as last written; none when the file has none.
    std::optional<JSONValue> section(std::string_view name) const;
    /// Replaces the section and writes the file; a file that cannot be written keeps the change in
    /// memory (the demo goes on, as after a full disk).
    void write(std::string_view name, JSONValue value);

private:
    std::optional<std::filesystem::path> file_;
    mutable std::mutex mutex_;
    JSONValue::Object sections_;
};

} // namespace hvk
