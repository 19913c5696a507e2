/*
 * Shows a PDF held in memory or stored in a local file, and adds sharing and modal presentation on
 * top. A Source wraps either bytes or a URL together with an id computed once, and the viewer
 * turns it into the input of a PDFView. Reading reports back in two ways: the outcome supplies the
 * title binding, and a failure is mapped to a message page. For modal use, a caller's optional URL
 * or data binding is adapted to an optional Source binding, whose value drives the sheet and which
 * is cleared on closing.
 */
#include "VestrelCore/UI/DocumentViewer.h"

#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/DataCoding.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/GeneralErrorView.h"
#include "VestrelCore/UI/NavigationViewWrappedModifier.h"
#include "VestrelCore/UI/ShareSheets.h"
#include "pdf/PDFView.h"
#include "ui/Views.h"

#include <functional>

namespace hvk {

// The id depends on the content, so two Sources made separately from equal input get equal ids.
// The data case dereferences its pointer here and therefore must not hold null; fromData always
// allocates it.
DocumentViewer::Source::Source(std::variant<data, url> value)
    : value_(std::move(value)) {
    if (auto* bytes = std::get_if<data>(&value_))
        id_ = identity(*bytes->value);
    else
        id_ = std::hash<URL>{}(std::get<url>(value_).value);
}

// The bytes move into shared, immutable storage, so copying a Source afterwards copies a pointer
// and not the document.
DocumentViewer::Source DocumentViewer::Source::fromData(Data bytes) {
    return Source(data{std::make_shared<const Data>(std::move(bytes))});
}

DocumentViewer::Source DocumentViewer::Source::fromURL(URL address) {
    return Source(url{std::move(address)});
}

bool operator==(const DocumentViewer::Source& a, const DocumentViewer::Source& b) {
    // Differing ids or kinds settle the answer cheaply. Equal ids are not proof, since hashes can
    // collide, so the contents are compared afterwards; the kind check is also what makes the
    // unchecked access to b's alternative valid below.
    if (a.id_ != b.id_ || a.value_.index() != b.value_.index())
        return false;
    if (auto* bytes = a.as<DocumentViewer::Source::data>())
        return *bytes->value == *b.as<DocumentViewer::Source::data>()->value;
    return a.as<DocumentViewer::Source::url>()->value.absoluteString() ==
           b.as<DocumentViewer::Source::url>()->value.absoluteString();
}

DocumentViewer::DocumentViewer(Source source, std::optional<Binding<std::optional<std::string>>> title)
    : source(std::move(source))
    , title(std::move(title)) {}
DocumentViewer::DocumentViewer(Data data, std::optional<Binding<std::optional<std::string>>> title)
    : DocumentViewer(Source::fromData(std::move(data)), std::move(title)) {}
DocumentViewer::DocumentViewer(URL url, std::optional<Binding<std::optional<std::string>>> title)
    : DocumentViewer(Source::fromURL(std::move(url)), std::move(title)) {}

AnyView documentUnavailablePage(const std::string& reason) {
    auto page = ErrorView::initWithText(
        {ErrorView::ErrorImage::original{std::string(Asset::Illustrations::Auth::Warning::size120x120)}},
        L10n::general_data_cant_be_loaded_screen_title(), reason);
    return VStack({.alignment = HAlign::center, .spacing = 0}, {Spacer(), AnyView(page), Spacer()})
        .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity})
        .background(ColorAssets::backgroundSurface(), Edges::all)
        .accessibilityIdentifier("document_unavailable");
}

// Locked and oversized documents get their own explanation, with too many pages counted as too
// large. Unreadable files and files without pages leave the switch and share the general message.
const std::string& documentUnreadableText(PDFReadFailure failure) {
    switch (failure) {
    case PDFReadFailure::locked:
        return L10n::documents_viewer_document_locked_message();
    case PDFReadFailure::tooLarge:
    case PDFReadFailure::tooManyPages:
        return L10n::documents_viewer_document_too_large_message();
    case PDFReadFailure::unreadable:
    case PDFReadFailure::noPages:
        break;
    }
    return L10n::documents_viewer_document_unreadable_message();
}

AnyView DocumentViewer::body(ViewContext&) const {
    PDFView view;
    if (auto* bytes = source.as<Source::data>()) {
        // The viewer shares the Source's bytes, so rebuilding the body does not duplicate the
        // document.
        view.bytes = bytes->value;
    } else if (auto* address = source.as<Source::url>(); address->value.isFileURL()) {
        view.filePath = address->value.path();
    } else {
        // Nothing here downloads: a URL other than a file's cannot be read.
        view.bytes = std::make_shared<const Data>();
    }
    view.options.backgroundColor = ColorAssets::backgroundDefault();
    view.options.autoScales = true;
    view.options.displayMode = PDFDisplayMode::singlePageContinuous;
    if (title) {
        // The closure holds its own copy of the binding. A failed read writes no title, which
        // clears one left from an earlier document.
        view.onRead = [binding = *title](const PDFReadOutcome& outcome) {
            auto* info = std::get_if<PDFDocumentInfo>(&outcome);
            binding.set(info ? info->title : std::nullopt);
        };
    }
    view.failure = [](PDFReadFailure failure) {
        return documentUnavailablePage(documentUnreadableText(failure));
    };
    return AnyView(view).accessibilityIdentifier("document_viewer");
}

// On the first build there is no title. Once the document has been read, the viewer writes the
// title into this state, and the next build puts it in the navigation bar; an empty title is
// treated like a missing one.
AnyView SharingDocumentViewer::body(ViewContext& cx) const {
    auto& title = cx.state<std::optional<std::string>>(std::nullopt);
    AnyView viewer = DocumentViewer(source, title.binding());
    if (title.get() && !title.get()->empty())
        viewer = viewer.navigationTitle(*title.get());
    // The shared item follows the kind of source: a URL is handed over as a URL, in-memory bytes
    // as data.
    ActivityItemValue item = source.is<DocumentViewer::Source::url>()
                                 ? ActivityItemValue(source.as<DocumentViewer::Source::url>()->value)
                                 : ActivityItemValue(*source.as<DocumentViewer::Source::data>()->value);
    return shareSheet(viewer, std::move(item));
}

// The sheet is shown while the binding holds a source. Done writes none to that binding, which
// closes the sheet and, through the adapters below, also clears the caller's URL or data.
AnyView ModalSharingDocumentModifier::body(const AnyView& content) const {
    auto binding = source;
    return content.sheet(binding, [binding](const DocumentViewer::Source& shown) {
        auto done = Button(L10n::cards_replace_done_label(), [binding] {
                        binding.set(std::nullopt);
                    }).accessibilityIdentifier("document_done");
        return navigationViewWrapped(AnyView(SharingDocumentViewer(shown))
                                         .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
                                         .toolbar({ToolbarItemAt(ToolbarPlacement::leading, done)}));
    });
}

// Nothing is stored here: reading wraps the caller's current URL in a new Source, and writing
// unwraps it again. Writing none, or a Source that holds bytes, sets the URL to none.
Binding<std::optional<DocumentViewer::Source>> documentSource(Binding<std::optional<URL>> url) {
    return Binding<std::optional<DocumentViewer::Source>>(
        [url]() -> std::optional<DocumentViewer::Source> {
            auto value = url.get();
            if (!value)
                return std::nullopt;
            return DocumentViewer::Source::fromURL(*value);
        },
        [url](std::optional<DocumentViewer::Source> source) {
            auto* address = source ? source->as<DocumentViewer::Source::url>() : nullptr;
            url.set(address ? std::optional<URL>(address->value) : std::nullopt);
        });
}

Binding<std::optional<DocumentViewer::Source>> documentSource(Binding<std::optional<Data>> data) {
    return Binding<std::optional<DocumentViewer::Source>>(
        [data]() -> std::optional<DocumentViewer::Source> {
            auto value = data.get();
            if (!value)
                return std::nullopt;
            // The value is a local copy of what the binding returned, so its bytes can be moved
            // out without emptying the caller's data.
            return DocumentViewer::Source::fromData(std::move(*value));
        },
        [data](std::optional<DocumentViewer::Source> source) {
            // A Source holding a URL has no bytes to give back and clears the data, just as none
            // does.
            auto* bytes = source ? source->as<DocumentViewer::Source::data>() : nullptr;
            data.set(bytes ? std::optional<Data>(*bytes->value) : std::nullopt);
        });
}

AnyView modalSharingDocument(const AnyView& view, Binding<std::optional<URL>> url) {
    return view.modifier(ModalSharingDocumentModifier{documentSource(std::move(url))});
}

AnyView modalSharingDocument(const AnyView& view, Binding<std::optional<Data>> data) {
    return view.modifier(ModalSharingDocumentModifier{documentSource(std::move(data))});
}

} // namespace hvk
