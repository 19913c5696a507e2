#pragma once
// The gallery page "//gallery/documents" of the test build: the document viewer with a document
// of several pages, the sharing viewer, the modal document sheet, the clear pages of a broken
// and an over-long document, the PDF sheet for a URL ("?sheet=<url>" opens it at once) and the
// share sheets of a text.
#include "foundation/URL.h"
#include "ui/View.h"

#include <optional>

namespace hvk::gallery {

struct DocumentsPage {
    /// Opened in the PDF sheet when the page appears.
    std::optional<URL> sheetURL;
    AnyView body(ViewContext& cx) const;
};

/// The page for its route, with the "sheet" query item.
AnyView documentsGalleryPage(const URL& url);

} // namespace hvk::gallery
