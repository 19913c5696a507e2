#pragma once
// `DocumentContentView`: one bank document as a PDF, with a share button; banners when the
// download cannot be prepared, fetched or read, or the document is not found. Needs the `AppCore`
// environment object (the share button shows only while somebody is logged in).
#include "VestrelDocuments/Viewer/DocumentContentViewModel.h"
#include "ui/StateObjectFactory.h"
#include "ui/View.h"

#include <optional>
#include <string>
#include <string_view>

namespace hvk {

struct DocumentContentView {
    /// Called once, when the screen first shows.
    StateObjectFactory<DocumentContentViewModel> makeViewModel;

    /// The screen's accessibility identifier.
    static constexpr std::string_view identifier = "document_content";

    /// From a list row: the document's id and name; the preparation starts when the screen shows.
    static DocumentContentView fromList(std::string documentId, std::optional<std::string> documentName);
    /// From a route carrying a document id ("//e-documents/detail?documentId=..."): the details
    /// load first; the title stays empty and a close button shows.
    static DocumentContentView fromRoute(std::string documentId);

    bool operator==(const DocumentContentView&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
