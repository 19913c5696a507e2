#pragma once
// A strings table: the texts of one language, read from a file of lines like
//   /* comment */  "generic_ok" = "OK";   // comment
// Texts may use the escapes \" \\ \n \r \t and \uXXXX. A key that appears twice keeps its last text.
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace hvk {

class StringsTableError : public std::runtime_error {
public:
    StringsTableError(std::string file, int line, const std::string& reason);
    const std::string& file() const noexcept { return file_; }
    int line() const noexcept { return line_; }

private:
    std::string file_;
    int line_;
};

class StringsTable {
public:
    using Entries = std::map<std::string, std::string, std::less<>>;

    StringsTable() = default;
    explicit StringsTable(Entries entries)
        : entries_(std::make_shared<const Entries>(std::move(entries))) {}

    /// Throws StringsTableError naming `sourceName` and the line of the first fault.
    static StringsTable parse(std::string_view text, const std::string& sourceName);
    /// The table of a file; throws StringsTableError when it cannot be read or parsed.
    static StringsTable load(const std::filesystem::path& file);

    /// The text of the key, or null when the table does not hold it.
    const std::string* text(std::string_view key) const;
    std::size_t size() const noexcept { return entries_ ? entries_->size() : 0; }
    const Entries& entries() const noexcept;

private:
    // Shared, as a table never changes once read: copies of a parsed table cost nothing.
    std::shared_ptr<const Entries> entries_;
};

} // namespace hvk
