/*
 * Turns the text of a strings file into a map from key to text and answers lookups from it. load
 * reads the whole file and hands it to parse, which runs a Parser once from start to end. The
 * first fault throws a StringsTableError, so no half-read table ever reaches the caller. A
 * finished map is no longer changed and is shared between copies, while a default-made table has
 * no map and behaves as an empty one.
 */
#include "VestrelCore/L10n/StringsTable.h"

#include <fstream>
#include <optional>
#include <sstream>

namespace hvk {

// The base class is initialised before the members, so the message is put together from `file`
// before it is moved away. It reads like "name:3: reason".
StringsTableError::StringsTableError(std::string file, int line, const std::string& reason)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + reason)
    , file_(std::move(file))
    , line_(line) {}

namespace {

// One pass over the text with a cursor and a line counter. It borrows both the text and the source
// name, so the two must outlive it, and it serves for a single run.
class Parser {
public:
    Parser(std::string_view text, const std::string& source)
        : text_(text)
        , source_(source) {}

    StringsTable::Entries run() {
        StringsTable::Entries entries;
        // Skips a UTF-8 byte order mark, three bytes long, which would otherwise be reported as a
        // missing key.
        if (text_.starts_with("\xEF\xBB\xBF"))
            at_ = 3;
        while (skipSpaceAndComments()) {
            std::string key = quoted("a quoted key");
            expectAfterSpace('=', "'=' after the key");
            // The result can be ignored: at the end of the text, quoted reports the missing text
            // itself.
            skipSpaceAndComments();
            std::string value = quoted("a quoted text after '='");
            expectAfterSpace(';', "';' after the text");
            // Replaces the text of a key seen before, where a plain insert would keep the first
            // one.
            entries.insert_or_assign(std::move(key), std::move(value));
        }
        return entries;
    }

private:
    // Reports the current line_, so a caller that wants to name an earlier line sets line_ back
    // first.
    [[noreturn]] void fail(const std::string& reason) const {
        throw StringsTableError(source_, line_, reason);
    }

    // The '\0' merely keeps the read in bounds. A text may contain that character itself, so the
    // end is decided by atEnd.
    char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
    bool atEnd() const { return at_ >= text_.size(); }
    // Must not be called at the end, as it reads the current character unchecked. A newline is
    // counted when the cursor leaves it, so line_ is the line of the character at the cursor.
    void advance() {
        if (text_[at_] == '\n')
            ++line_;
        ++at_;
    }

    // False at the end of the text.
    bool skipSpaceAndComments() {
        while (!atEnd()) {
            const char c = peek();
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                advance();
            } else if (text_.substr(at_).starts_with("//")) {
                // Stops in front of the newline, which the next turn of the outer loop skips and
                // counts as space.
                while (!atEnd() && peek() != '\n')
                    advance();
            } else if (text_.substr(at_).starts_with("/*")) {
                const int startLine = line_;
                advance();
                advance();
                while (!atEnd() && !text_.substr(at_).starts_with("*/"))
                    advance();
                if (atEnd()) {
                    line_ = startLine;
                    fail("comment not closed");
                }
                advance();
                advance();
            } else {
                return true;
            }
        }
        return false;
    }

    // A missing separator is reported on the line of the token before it, where it belongs.
    void expectAfterSpace(char c, const char* what) {
        const int tokenLine = line_;
        skipSpaceAndComments();
        if (atEnd() || peek() != c) {
            line_ = tokenLine;
            fail(std::string("expected ") + what);
        }
        advance();
    }

    // Takes values up to 0xFFFF, which is as far as four hex digits go, so three bytes are enough.
    // 0xE9 becomes C3 A9, and 0x20AC becomes E2 82 AC.
    static void appendUTF8(std::string& out, unsigned codePoint) {
        if (codePoint < 0x80) {
            out.push_back(char(codePoint));
        } else if (codePoint < 0x800) {
            out.push_back(char(0xC0 | (codePoint >> 6)));
            out.push_back(char(0x80 | (codePoint & 0x3F)));
        } else {
            out.push_back(char(0xE0 | (codePoint >> 12)));
            out.push_back(char(0x80 | ((codePoint >> 6) & 0x3F)));
            out.push_back(char(0x80 | (codePoint & 0x3F)));
        }
    }

    std::string quoted(const char* what) {
        if (atEnd() || peek() != '"')
            fail(std::string("expected ") + what);
        // A quoted text may run over several lines, so a missing closing quote is reported where
        // the text began and not at the end of the file.
        const int startLine = line_;
        advance();
        std::string out;
        while (true) {
            if (atEnd()) {
                line_ = startLine;
                fail("text not closed");
            }
            const char c = peek();
            if (c == '"') {
                advance();
                return out;
            }
            // Everything but quotes and backslashes is copied byte by byte, so UTF-8 characters
            // and raw newlines pass unchanged.
            if (c != '\\') {
                out.push_back(c);
                advance();
                continue;
            }
            advance();
            if (atEnd())
                fail("escape at the end of the file");
            const char e = peek();
            advance();
            switch (e) {
            case '"':
                out.push_back('"');
                break;
            case '\\':
                out.push_back('\\');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'u':
            case 'U': {
                unsigned codePoint = 0;
                for (int i = 0; i < 4; ++i) {
                    if (atEnd())
                        fail("\\u needs four hex digits");
                    const char h = peek();
                    // Needs no start value, as the branch that leaves it unset calls fail, which
                    // never returns.
                    unsigned digit;
                    if (h >= '0' && h <= '9')
                        digit = unsigned(h - '0');
                    else if (h >= 'a' && h <= 'f')
                        digit = unsigned(h - 'a' + 10);
                    else if (h >= 'A' && h <= 'F')
                        digit = unsigned(h - 'A' + 10);
                    else
                        fail("\\u needs four hex digits");
                    codePoint = codePoint * 16 + digit;
                    advance();
                }
                // Surrogate pairs are not joined, so a character above 0xFFFF has to stand in the
                // file directly as UTF-8.
                if (codePoint >= 0xD800 && codePoint <= 0xDFFF)
                    fail("\\u names a surrogate");
                appendUTF8(out, codePoint);
                break;
            }
            default:
                fail(std::string("unknown escape \\") + e);
            }
        }
    }

    std::string_view text_;
    const std::string& source_;
    std::size_t at_ = 0;
    int line_ = 1;
};

} // namespace

StringsTable StringsTable::parse(std::string_view text, const std::string& sourceName) {
    return StringsTable(Parser(text, sourceName).run());
}

StringsTable StringsTable::load(const std::filesystem::path& file) {
    // Binary mode hands over the bytes as they are; the parser treats '\r' as space between
    // tokens.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw StringsTableError(file.string(), 0, "cannot be read");
    std::ostringstream buffer;
    // An empty file leaves the buffer empty and gives a table without entries, not an error.
    buffer << in.rdbuf();
    return parse(buffer.str(), file.string());
}

// The pointer leads into the shared map and stays valid as long as some table still holds that
// map.
const std::string* StringsTable::text(std::string_view key) const {
    if (!entries_)
        return nullptr;
    auto it = entries_->find(key);
    return it == entries_->end() ? nullptr : &it->second;
}

const StringsTable::Entries& StringsTable::entries() const noexcept {
    // A reference needs an object that outlives the call, so tables without a map share this one
    // empty map.
    static const Entries none;
    return entries_ ? *entries_ : none;
}

} // namespace hvk
