#pragma once
// Uniform file types: an identifier ("public.jpeg"), the types it conforms to, its MIME types and
// file extensions. The table knows the common document, picture, text, archive, audio and video
// types; an extension or MIME type it does not know has no type (never a made-up one), so callers
// can refuse such files.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

class UTType {
public:
    // The base types of the hierarchy, and the common concrete ones.
    static const UTType& item();
    static const UTType& content();
    static const UTType& data();
    static const UTType& image();
    static const UTType& jpeg();
    static const UTType& png();
    static const UTType& pdf();
    static const UTType& plainText();

    /// The type of a file extension (without the dot, any letter case) that conforms to
    /// `supertype`; none for an extension the table does not know or a type that does not conform.
    static std::optional<UTType> fromFilenameExtension(std::string_view extension,
                                                       const UTType& supertype = data());
    /// The type of a MIME type ("image/jpeg"; parameters and letter case ignored) that conforms
    /// to `supertype`.
    static std::optional<UTType> fromMIMEType(std::string_view mimeType, const UTType& supertype = data());
    /// The type with this identifier; none for an unknown one.
    static std::optional<UTType> fromIdentifier(std::string_view identifier);

    const std::string& identifier() const;
    /// "image/jpeg"; none for the abstract types (data, image ...).
    std::optional<std::string> preferredMIMEType() const;
    /// "jpeg"; none for the abstract types.
    std::optional<std::string> preferredFilenameExtension() const;
    /// Every extension of the type, the preferred one first.
    const std::vector<std::string>& filenameExtensions() const;
    const std::vector<std::string>& mimeTypes() const;
    /// True for the type itself and for every type above it in the hierarchy.
    bool conforms(const UTType& supertype) const;

    friend bool operator==(const UTType& a, const UTType& b) { return a.index_ == b.index_; }

private:
    explicit UTType(std::size_t index)
        : index_(index) {}
    std::size_t index_;
};

/// The `accept` text of a file input that offers `types`: each concrete type's extensions (".pdf")
/// and MIME types, each abstract type as its MIME family ("image/*"); empty (anything) when `types`
/// holds `data`, `content` or `item`. An empty list gives an empty text too: whoever offers files
/// decides what no type at all means.
std::string fileInputAccept(const std::vector<UTType>& types);

} // namespace hvk
