#pragma once
// Bank documents as PDF: `DocumentViewer` shows one document (bytes in memory or a file URL) and
// can report its title; `SharingDocumentViewer` adds the title as navigation title and a share
// button; `ModalSharingDocumentModifier` presents the sharing viewer in a sheet of its own while
// a binding holds a source.
#include "foundation/Data.h"
#include "foundation/URL.h"
#include "pdf/PDFDocument.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace hvk {

struct DocumentViewer {
    /// A PDF document as bytes in memory or as a URL. Identified by the hash of its bytes or of
    /// its URL: equal bytes or equal URLs are the same source.
    class Source {
    public:
        struct data {
            /// Shared, so that copies of a large document cost nothing.
            std::shared_ptr<const Data> value;
        };
        struct url {
            URL value;
        };

        static Source fromData(Data bytes);
        static Source fromURL(URL url);

        template <class Case> bool is() const { return std::holds_alternative<Case>(value_); }
        template <class Case> const Case* as() const { return std::get_if<Case>(&value_); }
        std::size_t id() const noexcept { return id_; }
        friend bool operator==(const Source& a, const Source& b);

    private:
        explicit Source(std::variant<data, url> value);
        std::variant<data, url> value_;
        std::size_t id_ = 0;
    };

    Source source;
    /// Present: the viewer writes the document's title into it once it has read the document
    /// (none when there is no title, or no document).
    std::optional<Binding<std::optional<std::string>>> title = std::nullopt;

    DocumentViewer(Source source, std::optional<Binding<std::optional<std::string>>> title = std::nullopt);
    DocumentViewer(Data data, std::optional<Binding<std::optional<std::string>>> title = std::nullopt);
    DocumentViewer(URL url, std::optional<Binding<std::optional<std::string>>> title = std::nullopt);

    AnyView body(ViewContext& cx) const;
};

struct SharingDocumentViewer {
    DocumentViewer::Source source;

    explicit SharingDocumentViewer(DocumentViewer::Source source)
        : source(std::move(source)) {}
    explicit SharingDocumentViewer(URL url)
        : source(DocumentViewer::Source::fromURL(std::move(url))) {}
    explicit SharingDocumentViewer(Data data)
        : source(DocumentViewer::Source::fromData(std::move(data))) {}

    AnyView body(ViewContext& cx) const;
};

struct ModalSharingDocumentModifier {
    Binding<std::optional<DocumentViewer::Source>> source;

    AnyView body(const AnyView& content) const;
};

/// `Binding.documentSource(url:)` and `Binding.documentSource(data:)`: a present value reads as
/// its source; writing a source of the other case (or none) writes absent.
Binding<std::optional<DocumentViewer::Source>> documentSource(Binding<std::optional<URL>> url);
Binding<std::optional<DocumentViewer::Source>> documentSource(Binding<std::optional<Data>> data);

/// `View.modalSharingDocument(url:)` and `View.modalSharingDocument(data:)`.
AnyView modalSharingDocument(const AnyView& view, Binding<std::optional<URL>> url);
AnyView modalSharingDocument(const AnyView& view, Binding<std::optional<Data>> data);

/// The page a document that cannot be shown gets in place of an empty viewer.
AnyView documentUnavailablePage(const std::string& reason);
/// Why a document cannot be shown, in the app's language: damaged or no PDF, locked by a password,
/// or too large (its bytes or its pages).
const std::string& documentUnreadableText(PDFReadFailure failure);

} // namespace hvk
