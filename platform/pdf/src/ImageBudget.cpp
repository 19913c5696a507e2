#include "ImageBudget.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <unordered_map>

#include <zlib.h>

namespace hvk::pdf_detail {

namespace {

bool isWhite(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

bool isDelimiter(char c) {
    return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' ||
           c == '/' || c == '%';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// One value of a dictionary, as far as the check needs it: names decoded, numbers and
// references as written, everything else only skipped.
struct Value {
    enum class Kind { name, integer, real, reference, other } kind = Kind::other;
    std::string text;         // the decoded name, or the number as written
    std::uint64_t object = 0; // the object a reference points to
    std::size_t at = 0;       // where it begins in the text read
};

// Reads the objects of a PDF file from their text, no further than `end`, spending at most
// `work` steps over all reads.
class Reader {
public:
    Reader(std::string_view text, std::size_t& work)
        : text_(text)
        , work_(work) {}

    std::size_t skipWhite(std::size_t at, std::size_t end) {
        const auto from = at;
        while (at < end) {
            if (isWhite(text_[at])) {
                ++at;
            } else if (text_[at] == '%') {
                while (at < end && text_[at] != '\n' && text_[at] != '\r')
                    ++at;
            } else {
                break;
            }
        }
        return spend(at - from) ? at : end;
    }

    // A regular token (number, keyword) starting at `at`.
    std::string_view token(std::size_t at, std::size_t end) const {
        std::size_t stop = at;
        while (stop < end && !isWhite(text_[stop]) && !isDelimiter(text_[stop]))
            ++stop;
        return text_.substr(at, stop - at);
    }

    // Parses the value at `at`; the position after it, or none when it does not end before `end`.
    std::optional<std::size_t> value(std::size_t at, std::size_t end, Value& out, int depth) {
        out = Value{};
        at = skipWhite(at, end);
        if (at >= end || depth > 32 || !spend(1))
            return std::nullopt;
        out.at = at;
        const char c = text_[at];
        if (c == '/') {
            out.kind = Value::Kind::name;
            std::size_t i = at + 1;
            for (; i < end && !isWhite(text_[i]) && !isDelimiter(text_[i]); ++i) {
                // "#41" is "A": a name may spell itself in hexadecimal.
                if (text_[i] == '#' && i + 2 < end && hexValue(text_[i + 1]) >= 0 && hexValue(text_[i + 2]) >= 0) {
                    out.text.push_back(static_cast<char>(hexValue(text_[i + 1]) * 16 + hexValue(text_[i + 2])));
                    i += 2;
                } else {
                    out.text.push_back(text_[i]);
                }
            }
            return spend(i - at) ? std::optional<std::size_t>(i) : std::nullopt;
        }
        if (c == '<' && at + 1 < end && text_[at + 1] == '<')
            return dictionary(at, end, nullptr, depth + 1);
        if (c == '<') {
            const auto close = text_.find('>', at + 1);
            if (close == std::string_view::npos || close >= end || !spend(close - at))
                return std::nullopt;
            return close + 1;
        }
        if (c == '(') {
            int open = 0;
            for (std::size_t i = at; i < end; ++i) {
                if (text_[i] == '\\') {
                    ++i;
                } else if (text_[i] == '(') {
                    ++open;
                } else if (text_[i] == ')' && --open == 0) {
                    return spend(i - at) ? std::optional<std::size_t>(i + 1) : std::nullopt;
                }
            }
            return std::nullopt;
        }
        if (c == '[') {
            std::size_t i = at + 1;
            while (true) {
                i = skipWhite(i, end);
                if (i >= end)
                    return std::nullopt;
                if (text_[i] == ']')
                    return i + 1;
                Value inner;
                const auto next = value(i, end, inner, depth + 1);
                if (!next) {
                    if (!isDelimiter(text_[i]) || text_[i] == '/' || !spend(1))
                        return std::nullopt;
                    ++i; // a stray ")" or "}", dropped as the renderer does
                    continue;
                }
                i = *next;
            }
        }
        const auto word = token(at, end);
        if (word.empty())
            return std::nullopt;
        auto after = at + word.size();
        if (!std::all_of(word.begin(), word.end(), isDigit)) {
            const auto point = word.find('.');
            if (point != std::string_view::npos && std::all_of(word.begin(), word.begin() + point, isDigit) &&
                std::all_of(word.begin() + point + 1, word.end(), isDigit)) {
                out.kind = Value::Kind::real;
                out.text = std::string(word.substr(0, point));
            }
            return spend(word.size()) ? std::optional<std::size_t>(after) : std::nullopt;
        }
        out.kind = Value::Kind::integer;
        out.text = std::string(word);
        // "12 0 R" is a reference to object 12.
        const auto generationAt = skipWhite(after, end);
        const auto generation = token(generationAt, end);
        if (!generation.empty() && std::all_of(generation.begin(), generation.end(), isDigit)) {
            const auto rAt = skipWhite(generationAt + generation.size(), end);
            if (token(rAt, end) == "R") {
                out.kind = Value::Kind::reference;
                std::from_chars(word.data(), word.data() + word.size(), out.object);
                after = rAt + 1;
            }
        }
        return spend(after - at) ? std::optional<std::size_t>(after) : std::nullopt;
    }

    // Parses the dictionary at `at` ("<<"), keeping its keys' values in `keys` when given.
    std::optional<std::size_t> dictionary(std::size_t at, std::size_t end,
                                          std::unordered_map<std::string, Value>* keys, int depth) {
        std::size_t i = at + 2;
        while (true) {
            i = skipWhite(i, end);
            if (i + 1 >= end)
                return std::nullopt;
            if (text_[i] == '>' && text_[i + 1] == '>')
                return i + 2;
            Value key;
            const auto afterKey = value(i, end, key, depth);
            // The renderer drops what is no key and reads on: so does the check, or a stray
            // token would hide an image from it.
            if (!afterKey) {
                if (!isDelimiter(text_[i]) || text_[i] == '/' || !spend(1))
                    return std::nullopt;
                i = i + 1;
                continue;
            }
            if (key.kind != Value::Kind::name) {
                i = *afterKey;
                continue;
            }
            Value entry;
            const auto afterValue = value(*afterKey, end, entry, depth);
            if (!afterValue)
                return std::nullopt;
            if (keys)
                (*keys)[key.text] = std::move(entry);
            i = *afterValue;
        }
    }

    bool spend(std::size_t steps) {
        if (steps > work_) {
            work_ = 0;
            return false;
        }
        work_ -= steps;
        return true;
    }

    bool exhausted() const { return work_ == 0; }

private:
    std::string_view text_;
    std::size_t& work_;
};

// Where each "N G obj" of the file starts its body; the later of two with the same number wins,
// as in an updated file.
std::unordered_map<std::uint64_t, std::size_t> objectBodies(std::string_view text) {
    std::unordered_map<std::uint64_t, std::size_t> bodies;
    for (auto at = text.find("obj"); at != std::string_view::npos; at = text.find("obj", at + 3)) {
        if (at + 3 < text.size() && !isWhite(text[at + 3]) && !isDelimiter(text[at + 3]))
            continue;
        // Backwards over " G " and "N".
        std::size_t i = at;
        const auto digitsBack = [&] {
            const auto stop = i;
            while (i > 0 && isDigit(text[i - 1]))
                --i;
            return stop - i;
        };
        const auto whiteBack = [&] {
            const auto stop = i;
            while (i > 0 && isWhite(text[i - 1]))
                --i;
            return stop - i;
        };
        // "5 0obj": the renderer's reader ends a number at the first letter.
        whiteBack();
        if (!digitsBack() || !whiteBack())
            continue;
        const auto numberEnd = i;
        if (!digitsBack())
            continue;
        std::uint64_t number = 0;
        std::from_chars(text.data() + i, text.data() + numberEnd, number);
        bodies[number] = at + 3;
    }
    return bodies;
}

// The drawing that stands for an image left out, in the image's unit square: a light grey box,
// its border and both diagonals.
constexpr std::string_view placeholderDrawing =
    "q 0.88 g 0 0 1 1 re f 0.55 G 0.008 w 0 0 1 1 re S 0 0 m 1 1 l 0 1 m 1 0 l S Q\n";

// Writes `size` bytes at `at`: a form of the unit square whose stream runs to the end of the
// region (where the file's "endstream" follows), drawing the placeholder when it fits.
bool writePlaceholder(std::vector<char>& bytes, std::size_t at, std::size_t size) {
    const auto header = [](std::size_t length) {
        return "<</Subtype/Form/BBox[0 0 1 1]/Length " + std::to_string(length) + ">>stream\n";
    };
    std::string head = header(0);
    for (int round = 0; round < 3 && head.size() <= size; ++round)
        head = header(size - head.size());
    if (head.size() > size || head != header(size - head.size()))
        return false;
    std::string out = head;
    const auto room = size - head.size();
    if (room >= placeholderDrawing.size())
        out += placeholderDrawing;
    out.resize(size, ' ');
    if (room > 0)
        out.back() = '\n';
    std::copy(out.begin(), out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return true;
}


// A width or height as the renderer reads it: an integer, or a real's whole part.
std::optional<std::uint64_t> sizeOf(const Value& v) {
    std::uint64_t n = 0;
    if ((v.kind != Value::Kind::integer && v.kind != Value::Kind::real) || v.text.size() > 12)
        return std::nullopt;
    std::from_chars(v.text.data(), v.text.data() + v.text.size(), n);
    return n;
}

bool fitsBudget(std::optional<std::uint64_t> width, std::optional<std::uint64_t> height, std::uint64_t maxPixels) {
    return width && height && (*height == 0 || *width <= maxPixels / *height);
}

/// The filters of a stream, by their full names; none when the entry is no name or array of names.
std::optional<std::vector<std::string>> filtersOf(std::string_view text, std::size_t start, std::size_t end,
                                                  std::size_t& work) {
    std::vector<std::string> filters;
    Reader reader(text, work);
    auto at = reader.skipWhite(start, end);
    const bool array = at < end && text[at] == '[';
    if (array)
        at = reader.skipWhite(at + 1, end);
    while (at < end && (!array || text[at] != ']')) {
        Value name;
        const auto next = reader.value(at, end, name, 0);
        if (!next || name.kind != Value::Kind::name)
            return std::nullopt;
        static const std::unordered_map<std::string, std::string> shortNames = {
            {"Fl", "FlateDecode"}, {"AHx", "ASCIIHexDecode"}, {"A85", "ASCII85Decode"},
            {"LZW", "LZWDecode"},  {"RL", "RunLengthDecode"}, {"DCT", "DCTDecode"},
            {"CCF", "CCITTFaxDecode"}};
        const auto full = shortNames.find(name.text);
        filters.push_back(full == shortNames.end() ? name.text : full->second);
        if (!array)
            break;
        at = reader.skipWhite(*next, end);
    }
    return filters;
}

// What a stream's data decodes to through the filters the check can undo (none, Flate, ASCII hex,
// ASCII 85), at most `budget` bytes; none for another filter. Damaged data decodes as far as it is
// sound: the renderer draws that much too.
struct Decoded {
    std::string bytes;
    bool overBudget = false;
};

std::optional<Decoded> decodedStream(std::string_view data, const std::vector<std::string>& filters,
                                     std::size_t budget) {
    Decoded out{std::string(data), false};
    for (const auto& filter : filters) {
        std::string next;
        if (filter == "FlateDecode") {
            z_stream z{};
            if (inflateInit(&z) != Z_OK)
                return std::nullopt;
            z.next_in = reinterpret_cast<Bytef*>(out.bytes.data());
            z.avail_in = static_cast<uInt>(std::min<std::size_t>(out.bytes.size(), UINT32_MAX));
            char chunk[16384];
            int status = Z_OK;
            while (status == Z_OK) {
                z.next_out = reinterpret_cast<Bytef*>(chunk);
                z.avail_out = sizeof chunk;
                status = inflate(&z, Z_NO_FLUSH);
                next.append(chunk, sizeof chunk - z.avail_out);
                if (next.size() > budget) {
                    inflateEnd(&z);
                    return Decoded{{}, true};
                }
                if (status == Z_BUF_ERROR && z.avail_in == 0)
                    break;
            }
            inflateEnd(&z);
        } else if (filter == "ASCIIHexDecode") {
            int high = -1;
            for (const char c : out.bytes) {
                if (c == '>')
                    break;
                const int v = hexValue(c);
                if (v < 0)
                    continue;
                if (high < 0) {
                    high = v;
                } else {
                    next.push_back(static_cast<char>(high * 16 + v));
                    high = -1;
                }
            }
            if (high >= 0)
                next.push_back(static_cast<char>(high * 16));
        } else if (filter == "ASCII85Decode") {
            std::uint32_t group = 0;
            int count = 0;
            for (std::size_t i = 0; i < out.bytes.size(); ++i) {
                const char c = out.bytes[i];
                if (c == '~')
                    break;
                if (c == 'z' && count == 0) {
                    next.append(4, '\0');
                    continue;
                }
                if (c < '!' || c > 'u')
                    continue;
                group = group * 85 + static_cast<std::uint32_t>(c - '!');
                if (++count == 5) {
                    for (int k = 3; k >= 0; --k)
                        next.push_back(static_cast<char>(group >> (8 * k)));
                    group = 0;
                    count = 0;
                }
            }
            if (count > 1) {
                for (int k = count; k < 5; ++k)
                    group = group * 85 + 84;
                for (int k = 3; k > 4 - count; --k)
                    next.push_back(static_cast<char>(group >> (8 * k)));
            }
        } else {
            return std::nullopt;
        }
        if (next.size() > budget)
            return Decoded{{}, true};
        out.bytes = std::move(next);
    }
    return out;
}

// Inline images ("BI ... ID data EI") of drawing instructions that declare more than `maxPixels`,
// or whose size cannot be read, become the placeholder drawing in their own bytes. The count of
// images left out; none when the instructions cost more to read than a few passes over them.
std::optional<std::size_t> leaveOutInlineImages(std::string& content, std::uint64_t maxPixels, bool drawBox) {
    std::size_t work = 4 * content.size() + (1u << 20);
    Reader reader(content, work);
    const auto end = content.size();
    std::size_t leftOut = 0;
    std::size_t at = 0;
    while (true) {
        at = reader.skipWhite(at, end);
        if (reader.exhausted())
            return std::nullopt;
        if (at >= end)
            return leftOut;
        if (reader.token(at, end) != "BI") {
            Value skipped;
            const auto next = reader.value(at, end, skipped, 0);
            if (reader.exhausted())
                return std::nullopt;
            at = next ? *next : at + 1;
            continue;
        }
        const auto begin = at;
        std::unordered_map<std::string, Value> keys;
        auto i = at + 2;
        std::optional<std::size_t> dataAt;
        while (true) {
            i = reader.skipWhite(i, end);
            if (i >= end)
                break;
            if (reader.token(i, end) == "ID") {
                dataAt = i + 3; // one white byte after the keyword
                break;
            }
            Value key, entry;
            const auto afterKey = reader.value(i, end, key, 0);
            if (!afterKey || key.kind != Value::Kind::name) {
                if (reader.exhausted())
                    return std::nullopt;
                i = afterKey ? *afterKey : i + 1;
                continue;
            }
            const auto afterValue = reader.value(*afterKey, end, entry, 0);
            if (!afterValue)
                break;
            keys[key.text] = std::move(entry);
            i = *afterValue;
        }
        const auto dimension = [&](const char* key, const char* shortKey) -> std::optional<std::uint64_t> {
            const auto found = keys.contains(key) ? keys.find(key) : keys.find(shortKey);
            return found == keys.end() ? std::nullopt : sizeOf(found->second);
        };
        // The data runs to the first "EI" that stands as a word of its own.
        std::size_t stop = end;
        if (dataAt) {
            for (auto e = content.find("EI", std::min(*dataAt, end)); e != std::string::npos;
                 e = content.find("EI", e + 1)) {
                if (!reader.spend(1))
                    return std::nullopt;
                if (isWhite(content[e - 1]) && (e + 2 == end || isWhite(content[e + 2]) || isDelimiter(content[e + 2]))) {
                    stop = e + 2;
                    break;
                }
            }
        }
        if (dataAt && fitsBudget(dimension("Width", "W"), dimension("Height", "H"), maxPixels)) {
            at = stop;
            continue;
        }
        // Also an image whose keys run past the end of these instructions: the renderer would read
        // on in the next part of the page's drawing.
        std::string replacement(stop - begin, ' ');
        if (drawBox && replacement.size() >= placeholderDrawing.size())
            std::copy(placeholderDrawing.begin(), placeholderDrawing.end(), replacement.begin());
        std::copy(replacement.begin(), replacement.end(), content.begin() + static_cast<std::ptrdiff_t>(begin));
        ++leftOut;
        at = stop;
    }
}

/// Streams that may hold drawing instructions: a page's contents, forms, patterns, glyphs of
/// Type 3 fonts; not images, fonts, colour profiles, metadata or the file's own tables.
bool mayHoldDrawing(const std::unordered_map<std::string, Value>& keys) {
    const auto name = [&](const char* key) -> std::optional<std::string> {
        const auto found = keys.find(key);
        if (found == keys.end())
            return std::nullopt;
        return found->second.kind == Value::Kind::name ? found->second.text : std::string("?");
    };
    const auto type = name("Type"), subtype = name("Subtype");
    if (type && *type != "XObject" && *type != "Pattern")
        return false;
    if (subtype && *subtype != "Form")
        return false;
    for (const char* key : {"Length1", "Length2", "Length3", "N", "Width", "W", "Height", "H", "FunctionType",
                            "ShadingType"})
        if (keys.contains(key))
            return false;
    return true;
}

// Writes `content` back into the stream data at [`dataAt`, `dataEnd`): as it stands without a
// filter, compressed again for Flate alone (the rest of the region after the compressed data,
// which the reader never gets to). Else, or when it does not fit, false and the region is
// emptied.
bool writeContentBack(std::vector<char>& bytes, std::size_t dataAt, std::size_t dataEnd, const std::string& content,
                      const std::vector<std::string>& filters) {
    const auto room = dataEnd - dataAt;
    auto out = bytes.begin() + static_cast<std::ptrdiff_t>(dataAt);
    if (filters.empty() && content.size() == room) {
        std::copy(content.begin(), content.end(), out);
        return true;
    }
    if (filters.size() == 1 && filters.front() == "FlateDecode") {
        uLongf size = compressBound(static_cast<uLong>(content.size()));
        std::string packed(size, '\0');
        if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(content.data()),
                      static_cast<uLong>(content.size()), 9) == Z_OK &&
            size <= room) {
            std::copy(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(size), out);
            std::fill(out + static_cast<std::ptrdiff_t>(size), out + static_cast<std::ptrdiff_t>(room), '\n');
            return true;
        }
    }
    // Blanks decode to nothing through every filter undone here (Flate fails on them at once).
    std::fill(out, out + static_cast<std::ptrdiff_t>(room), ' ');
    return false;
}

} // namespace

std::optional<std::size_t> leaveOutOversizedImages(std::vector<char>& bytes, std::uint64_t maxPixels) {
    const std::string_view text(bytes.data(), bytes.size());
    // A few passes' worth of steps: an ordinary file needs about one.
    std::size_t work = 4 * bytes.size() + (1u << 20);
    // What the drawing instructions may decode to, all together: beyond it, the file is one made
    // to be slow.
    std::size_t decodeBudget = 256u << 20;
    Reader reader(text, work);
    std::optional<std::unordered_map<std::uint64_t, std::size_t>> bodies;
    // The value of a reference, when its object is a plain one of the file.
    const auto resolve = [&](Value value) -> Value {
        if (value.kind != Value::Kind::reference)
            return value;
        if (!bodies)
            bodies = objectBodies(text);
        const auto found = bodies->find(value.object);
        Value resolved;
        if (found == bodies->end() || !reader.value(found->second, bytes.size(), resolved, 0))
            return Value{};
        return resolved.kind == Value::Kind::reference ? Value{} : resolved;
    };
    std::size_t leftOut = 0;
    for (auto at = text.find("obj"); at != std::string_view::npos; at = text.find("obj", at + 3)) {
        // "5 0obj" is an object too: the renderer's reader ends a number at the first letter.
        if (at == 0 || !(isWhite(text[at - 1]) || isDigit(text[at - 1])) ||
            (at + 3 < text.size() && !isWhite(text[at + 3]) && !isDelimiter(text[at + 3])))
            continue;
        const auto start = reader.skipWhite(at + 3, bytes.size());
        if (start + 1 >= bytes.size() || text[start] != '<' || text[start + 1] != '<')
            continue;
        std::unordered_map<std::string, Value> keys;
        // However long: padding a dictionary must not hide its image.
        const auto dictionaryEnd = reader.dictionary(start, bytes.size(), &keys, 0);
        if (reader.exhausted())
            return std::nullopt;
        if (!dictionaryEnd) {
            // A dictionary the check cannot read may be one the renderer still reads, with drawing
            // instructions behind its "stream": those are not drawn.
            const auto objectEnd = text.find("endobj", start);
            auto word = text.find("stream", start);
            while (word != std::string_view::npos && word >= 3 && text.substr(word - 3, 3) == "end")
                word = text.find("stream", word + 6);
            if (word != std::string_view::npos && (objectEnd == std::string_view::npos || word < objectEnd)) {
                auto dataAt = word + 6;
                if (dataAt < bytes.size() && text[dataAt] == '\r')
                    ++dataAt;
                if (dataAt < bytes.size() && text[dataAt] == '\n')
                    ++dataAt;
                const auto found = text.find("endstream", dataAt);
                writeContentBack(bytes, dataAt, found != std::string_view::npos ? found : bytes.size(), {}, {"?"});
                ++leftOut;
            }
            continue;
        }
        const auto streamAt = reader.skipWhite(*dictionaryEnd, bytes.size());
        if (reader.token(streamAt, bytes.size()) != "stream")
            continue;
        // The stream's data starts after the end of line that follows "stream".
        auto dataAt = streamAt + 6;
        if (dataAt < bytes.size() && text[dataAt] == '\r')
            ++dataAt;
        if (dataAt < bytes.size() && text[dataAt] == '\n')
            ++dataAt;
        std::optional<std::size_t> dataEnd;
        const auto length = keys.contains("Length") ? resolve(keys["Length"]) : Value{};
        if (length.kind == Value::Kind::integer && length.text.size() <= 12) {
            std::size_t n = 0;
            std::from_chars(length.text.data(), length.text.data() + length.text.size(), n);
            if (n <= bytes.size() - dataAt) {
                const auto after = reader.skipWhite(dataAt + n, bytes.size());
                if (reader.token(after, bytes.size()) == "endstream")
                    dataEnd = dataAt + n;
            }
        }
        if (!dataEnd) {
            const auto found = text.find("endstream", dataAt);
            // Without a length and an end the renderer reads the data to the end of the file, and
            // so does the check: else its instructions would be drawn unchecked.
            dataEnd = found != std::string_view::npos ? found : bytes.size();
        }
        const auto subtype = keys.contains("Subtype") ? resolve(keys["Subtype"]) : Value{};
        const auto type = keys.contains("Type") ? resolve(keys["Type"]) : Value{};
        // A soft mask or a mask is read as an image whatever its subtype says: a stream with an
        // image's size counts as one (the file's own tables have other types).
        const bool sized = keys.contains("Width") || keys.contains("Height") ||
                           (keys.contains("W") && keys.contains("H"));
        const bool image = (subtype.kind == Value::Kind::name && subtype.text == "Image") ||
                           (sized && (!keys.contains("Type") || (type.kind == Value::Kind::name && type.text == "XObject")));
        if (!image) {
            if (!dataEnd || !mayHoldDrawing(keys))
                continue;
            std::vector<std::string> filters;
            if (const auto filter = keys.find("Filter"); filter != keys.end()) {
                // The entry as written: a name or an array of names.
                std::size_t filterWork = 64 * 1024;
                auto found = filtersOf(text, filter->second.at, *dictionaryEnd, filterWork);
                if (!found) {
                    writeContentBack(bytes, dataAt, *dataEnd, {}, {"?"});
                    ++leftOut;
                    continue;
                }
                filters = std::move(*found);
            }
            auto decoded = keys.contains("DecodeParms") || keys.contains("DP")
                               ? std::nullopt
                               : decodedStream(text.substr(dataAt, *dataEnd - dataAt), filters, decodeBudget);
            if (decoded && decoded->overBudget)
                return std::nullopt;
            if (!decoded) {
                // Instructions that cannot be read here could hold any image: they are not drawn.
                writeContentBack(bytes, dataAt, *dataEnd, {}, {"?"});
                ++leftOut;
                continue;
            }
            decodeBudget -= decoded->bytes.size();
            auto withBoxes = decoded->bytes;
            const auto found = leaveOutInlineImages(withBoxes, maxPixels, true);
            if (found && *found == 0)
                continue;
            if (!found) { // too costly to read
                writeContentBack(bytes, dataAt, *dataEnd, {}, {"?"});
                ++leftOut;
                continue;
            }
            // Compressed again, the boxes may not fit where the images were: then without them.
            if (!writeContentBack(bytes, dataAt, *dataEnd, withBoxes, filters) &&
                leaveOutInlineImages(decoded->bytes, maxPixels, false))
                writeContentBack(bytes, dataAt, *dataEnd, decoded->bytes, filters);
            leftOut += *found;
            continue;
        }
        // A size that cannot be read here counts as too large: the renderer would find it.
        // The renderer takes the short keys too, and a real number's whole part.
        const auto dimension = [&](const char* key, const char* shortKey) -> std::optional<std::uint64_t> {
            const auto found = keys.contains(key) ? keys.find(key) : keys.find(shortKey);
            if (found == keys.end())
                return std::nullopt;
            return sizeOf(resolve(found->second));
        };
        if (fitsBudget(dimension("Width", "W"), dimension("Height", "H"), maxPixels))
            continue;
        if (!dataEnd || !writePlaceholder(bytes, start, *dataEnd - start)) {
            // No room for a drawing: the dictionary alone, in its own bytes, becomes a stream of
            // no type, which the renderer skips.
            std::string blank = "<</Length 0";
            if (*dictionaryEnd - start < blank.size() + 2)
                continue;
            blank.resize(*dictionaryEnd - start - 2, ' ');
            blank += ">>";
            std::copy(blank.begin(), blank.end(), bytes.begin() + static_cast<std::ptrdiff_t>(start));
        }
        ++leftOut;
        at = (dataEnd ? *dataEnd : *dictionaryEnd) - 3;
    }
    return leftOut;
}

} // namespace hvk::pdf_detail
