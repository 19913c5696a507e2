/*
 * Answers questions about file types from one static table, in which a type is just a row index.
 * Lookups by identifier, extension or MIME type scan the rows in order; the last two then check
 * conformance by walking parent names up to the requested supertype. The accept text for file
 * inputs is built from the same rows. The table is filled on first use and not changed afterwards,
 * so indexes and references into it stay good while the program runs.
 */
#include "filetypes/UTType.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace hvk {

namespace {

// One row of the table. A row without extensions and MIME types is an abstract family. Parents
// name other rows by identifier and must be spelt exactly like them, because the conformance walk
// passes over a name it cannot find.
struct FileTypeEntry {
    const char* identifier;
    /// The types directly above it.
    std::vector<const char*> parents;
    // Written in lower case, since lookups lower their input and then compare exactly. The first
    // one is the preferred one.
    std::vector<std::string> extensions;
    // Lower case and preferred first, like the extensions; the later ones are aliases that are
    // accepted in lookups.
    std::vector<std::string> mimeTypes;
};

// The hierarchy's abstract types first; their order is the one of the accessors below.
const std::vector<FileTypeEntry>& fileTypeTable() {
    // Each type holds the position of its row, so rows must not move once the table is built.
    // Should two rows list the same extension or MIME type, the earlier one wins.
    static const std::vector<FileTypeEntry> table = {
        {"public.item", {}, {}, {}},
        {"public.content", {"public.item"}, {}, {}},
        {"public.data", {"public.item"}, {}, {}},
        {"public.image", {"public.data", "public.content"}, {}, {}},
        {"public.jpeg", {"public.image"}, {"jpeg", "jpg", "jpe"}, {"image/jpeg", "image/jpg"}},
        {"public.png", {"public.image"}, {"png"}, {"image/png"}},
        {"com.adobe.pdf", {"public.data", "public.composite-content"}, {"pdf"}, {"application/pdf"}},
        {"public.plain-text", {"public.text"}, {"txt", "text"}, {"text/plain"}},
        // Abstract families.
        {"public.composite-content", {"public.content"}, {}, {}},
        {"public.text", {"public.data", "public.content"}, {}, {}},
        {"public.audiovisual-content", {"public.data", "public.content"}, {}, {}},
        {"public.movie", {"public.audiovisual-content"}, {}, {}},
        {"public.audio", {"public.audiovisual-content"}, {}, {}},
        {"public.archive", {"public.data"}, {}, {}},
        {"public.spreadsheet", {"public.content"}, {}, {}},
        {"public.presentation", {"public.composite-content"}, {}, {}},
        // Pictures.
        {"com.compuserve.gif", {"public.image"}, {"gif"}, {"image/gif"}},
        {"public.heic", {"public.image"}, {"heic"}, {"image/heic"}},
        {"public.heif", {"public.image"}, {"heif"}, {"image/heif"}},
        {"public.tiff", {"public.image"}, {"tiff", "tif"}, {"image/tiff"}},
        {"com.microsoft.bmp", {"public.image"}, {"bmp"}, {"image/bmp"}},
        {"org.webmproject.webp", {"public.image"}, {"webp"}, {"image/webp"}},
        {"public.svg-image", {"public.image", "public.xml"}, {"svg"}, {"image/svg+xml"}},
        // Text.
        {"public.rtf", {"public.text"}, {"rtf"}, {"text/rtf", "application/rtf"}},
        {"public.html", {"public.text"}, {"html", "htm"}, {"text/html"}},
        {"public.xml", {"public.text"}, {"xml"}, {"application/xml", "text/xml"}},
        {"public.json", {"public.text"}, {"json"}, {"application/json"}},
        {"public.comma-separated-values-text", {"public.text"}, {"csv"}, {"text/csv"}},
        {"public.calendar-event", {"public.text"}, {"ics"}, {"text/calendar"}},
        {"public.vcard", {"public.text"}, {"vcf", "vcard"}, {"text/vcard", "text/x-vcard"}},
        // Office documents.
        {"com.microsoft.word.doc",
         {"public.data", "public.composite-content"},
         {"doc"},
         {"application/msword"}},
        {"org.openxmlformats.wordprocessingml.document",
         {"public.data", "public.composite-content"},
         {"docx"},
         {"application/vnd.openxmlformats-officedocument.wordprocessingml.document"}},
        {"com.microsoft.excel.xls",
         {"public.data", "public.spreadsheet"},
         {"xls"},
         {"application/vnd.ms-excel"}},
        {"org.openxmlformats.spreadsheetml.sheet",
         {"public.data", "public.spreadsheet"},
         {"xlsx"},
         {"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"}},
        {"com.microsoft.powerpoint.ppt",
         {"public.data", "public.presentation"},
         {"ppt"},
         {"application/vnd.ms-powerpoint"}},
        {"org.openxmlformats.presentationml.presentation",
         {"public.data", "public.presentation"},
         {"pptx"},
         {"application/vnd.openxmlformats-officedocument.presentationml.presentation"}},
        {"org.oasis-open.opendocument.text",
         {"public.data", "public.composite-content"},
         {"odt"},
         {"application/vnd.oasis.opendocument.text"}},
        {"org.oasis-open.opendocument.spreadsheet",
         {"public.data", "public.spreadsheet"},
         {"ods"},
         {"application/vnd.oasis.opendocument.spreadsheet"}},
        // Archives.
        {"public.zip-archive",
         {"public.archive"},
         {"zip"},
         {"application/zip", "application/x-zip-compressed"}},
        {"org.gnu.gnu-zip-archive",
         {"public.archive"},
         {"gz", "gzip"},
         {"application/gzip", "application/x-gzip"}},
        // Audio and video.
        {"public.mp3", {"public.audio"}, {"mp3"}, {"audio/mpeg", "audio/mp3"}},
        {"com.microsoft.waveform-audio", {"public.audio"}, {"wav"}, {"audio/wav", "audio/x-wav"}},
        {"public.mpeg-4", {"public.movie"}, {"mp4", "mp4v", "mpg4"}, {"video/mp4"}},
        {"com.apple.quicktime-movie", {"public.movie"}, {"mov", "qt"}, {"video/quicktime"}},
    };
    return table;
}

// Changes only the letters A to Z and does not depend on the locale; other bytes, such as those of
// UTF-8 sequences, pass unchanged. "JPEG" becomes "jpeg".
std::string lowerAscii(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return out;
}

// Identifiers are matched exactly, letter case included, unlike extensions and MIME types.
std::optional<std::size_t> fileTypeIndex(std::string_view identifier) {
    const auto& table = fileTypeTable();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (identifier == table[i].identifier)
            return i;
    return std::nullopt;
}

// Searches depth first up the parent links. From public.jpeg to public.data it goes through
// public.image and succeeds at depth 2. The equality test comes first, so a type conforms to
// itself.
bool fileTypeConforms(std::size_t index, std::size_t supertype, int depth = 0) {
    if (index == supertype)
        return true;
    // Ends the recursion if the parent links ever form a cycle. The longest chains in the table,
    // such as public.svg-image up to public.item by way of public.xml, take four steps, far below
    // the bound.
    if (depth > 16)
        return false;
    // A type can have several parents, and one failed branch does not settle the answer:
    // com.adobe.pdf does not reach public.content through public.data but does through
    // public.composite-content.
    for (const char* parent : fileTypeTable()[index].parents)
        if (auto p = fileTypeIndex(parent); p && fileTypeConforms(*p, supertype, depth + 1))
            return true;
    return false;
}

} // namespace

// Each accessor looks up its row by identifier once and keeps the result in a static, so the
// returned reference stays good. The identifier must be in the table, because the lookup's
// optional is dereferenced unchecked.
#define HVK_UTTYPE_ACCESSOR(name, id)                                                                        \
    const UTType& UTType::name() {                                                                           \
        static const UTType type = *fromIdentifier(id);                                                      \
        return type;                                                                                         \
    }
HVK_UTTYPE_ACCESSOR(item, "public.item")
HVK_UTTYPE_ACCESSOR(content, "public.content")
HVK_UTTYPE_ACCESSOR(data, "public.data")
HVK_UTTYPE_ACCESSOR(image, "public.image")
HVK_UTTYPE_ACCESSOR(jpeg, "public.jpeg")
HVK_UTTYPE_ACCESSOR(png, "public.png")
HVK_UTTYPE_ACCESSOR(pdf, "com.adobe.pdf")
HVK_UTTYPE_ACCESSOR(plainText, "public.plain-text")
#undef HVK_UTTYPE_ACCESSOR

std::optional<UTType> UTType::fromIdentifier(std::string_view identifier) {
    if (auto index = fileTypeIndex(identifier))
        return UTType(*index);
    return std::nullopt;
}

// The first row that lists the extension decides. If that type does not conform, the result is
// empty and no later row is tried: "pdf" asked for as an image is found and then refused.
std::optional<UTType> UTType::fromFilenameExtension(std::string_view extension, const UTType& supertype) {
    if (extension.empty())
        return std::nullopt;
    // Only the letter case is adjusted; a leading dot or a trailing space stays in the text and so
    // finds nothing.
    const auto wanted = lowerAscii(extension);
    const auto& table = fileTypeTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto& extensions = table[i].extensions;
        if (std::find(extensions.begin(), extensions.end(), wanted) != extensions.end())
            return fileTypeConforms(i, supertype.index_) ? std::optional<UTType>(UTType(i)) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<UTType> UTType::fromMIMEType(std::string_view mimeType, const UTType& supertype) {
    // Cuts off the parameters. Without a semicolon, find gives npos and substr takes the whole
    // text.
    auto bare = mimeType.substr(0, mimeType.find(';'));
    // Blanks may stand before the semicolon as well as at the ends, so trimming follows the cut: "
    // text/plain ; charset=utf-8" becomes "text/plain".
    while (!bare.empty() && (bare.back() == ' ' || bare.back() == '\t'))
        bare.remove_suffix(1);
    while (!bare.empty() && (bare.front() == ' ' || bare.front() == '\t'))
        bare.remove_prefix(1);
    // Reached with nothing left when the input was empty, blank or held parameters only.
    if (bare.empty())
        return std::nullopt;
    const auto wanted = lowerAscii(bare);
    const auto& table = fileTypeTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto& mimes = table[i].mimeTypes;
        // Aliases match too, so "image/jpg" gives public.jpeg. As with extensions, the first
        // matching row decides.
        if (std::find(mimes.begin(), mimes.end(), wanted) != mimes.end())
            return fileTypeConforms(i, supertype.index_) ? std::optional<UTType>(UTType(i)) : std::nullopt;
    }
    return std::nullopt;
}

const std::string& UTType::identifier() const {
    // The table holds C strings but callers get a reference to a std::string, so a second vector
    // is built once in row order and shares the table's indexes.
    static const auto identifiers = [] {
        std::vector<std::string> out;
        for (const auto& entry : fileTypeTable())
            out.emplace_back(entry.identifier);
        return out;
    }();
    return identifiers[index_];
}

std::optional<std::string> UTType::preferredMIMEType() const {
    const auto& mimes = fileTypeTable()[index_].mimeTypes;
    // The front entry is the preferred one: public.jpeg gives "image/jpeg", not its alias
    // "image/jpg".
    return mimes.empty() ? std::nullopt : std::optional<std::string>(mimes.front());
}

std::optional<std::string> UTType::preferredFilenameExtension() const {
    const auto& extensions = fileTypeTable()[index_].extensions;
    return extensions.empty() ? std::nullopt : std::optional<std::string>(extensions.front());
}

const std::vector<std::string>& UTType::filenameExtensions() const {
    // Refers into the static table, so the result may outlive the type object it was asked from.
    return fileTypeTable()[index_].extensions;
}

const std::vector<std::string>& UTType::mimeTypes() const {
    return fileTypeTable()[index_].mimeTypes;
}

bool UTType::conforms(const UTType& supertype) const {
    return fileTypeConforms(index_, supertype.index_);
}

// Collects the parts in the order of the given types and joins them with commas. The JPEG type
// alone gives ".jpeg,.jpg,.jpe,image/jpeg,image/jpg".
std::string fileInputAccept(const std::vector<UTType>& types) {
    std::vector<std::string> parts;
    // Skips a part already present while keeping first-seen order. Repeats arise when the list
    // holds both a family and one of its members.
    auto add = [&parts](std::string part) {
        if (std::find(parts.begin(), parts.end(), part) == parts.end())
            parts.push_back(std::move(part));
    };
    for (const auto& type : types) {
        // Any of these three lifts the restriction, so the parts gathered from earlier types are
        // dropped as well.
        if (type == UTType::data() || type == UTType::item() || type == UTType::content())
            return {};
        if (!type.filenameExtensions().empty() || !type.mimeTypes().empty()) {
            for (const auto& extension : type.filenameExtensions())
                add("." + extension);
            for (const auto& mime : type.mimeTypes())
                add(mime);
            continue;
        }
        // An abstract family: every concrete type of the table under it.
        const auto& table = fileTypeTable();
        // Families found on the way, the type itself included, have no extensions and add nothing.
        // Membership may be indirect: public.text also brings in ".svg" through public.xml.
        for (std::size_t i = 0; i < table.size(); ++i) {
            // The identifier comes from the table, so the lookup cannot fail. It is needed because
            // the constructor from an index is private.
            auto member = *UTType::fromIdentifier(table[i].identifier);
            if (member.conforms(type))
                for (const auto& extension : member.filenameExtensions())
                    add("." + extension);
        }
        // Only the image family adds a MIME wildcard; others, such as public.audio, are offered by
        // their extensions alone.
        if (type == UTType::image())
            add("image/*");
    }
    std::string out;
    for (const auto& part : parts) {
        if (!out.empty())
            out += ',';
        out += part;
    }
    return out;
}

} // namespace hvk
