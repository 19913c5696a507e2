/*
 * Shows the document viewers, sheets and share sheet on sample PDFs made in memory. Each modal has
 * one piece of state: a row's action sets it through a binding, and the wrapper put around the
 * page at the end of the body presents the sheet. A URL from the route takes the same path as the
 * PDF sheet's row, but is set when the page first appears.
 */
#include "DocumentsGallery.h"

#include "VestrelCore/UI/DocumentViewer.h"
#include "VestrelCore/UI/PDFSheet.h"
#include "VestrelCore/UI/ShareSheets.h"
#include "pdf/testing/SamplePDF.h"
#include "ui/Views.h"

namespace hvk::gallery {

namespace {

// Made on first use and kept for the life of the process, like the other samples here. The
// returned reference stays valid, so the rows can call this in their actions without capturing any
// bytes.
const Data& statement() {
    static const Data bytes =
        fixtures::samplePDF({.pages = 3,
                             .title = "Account statement March 2026",
                             .pageTexts = {"Statement 1/3", "Statement 2/3", "Statement 3/3"}});
    return bytes;
}

// No title is passed, so this document shows what the modal sheet does without one.
const Data& untitled() {
    static const Data bytes = fixtures::samplePDF({.pages = 1, .pageTexts = {"No title"}});
    return bytes;
}

// The 201 pages have to stay above the number that the modal sheet accepts, or the row "Too many
// pages" would open an ordinary document.
const Data& overLong() {
    static const Data bytes =
        fixtures::samplePDF({.pages = 201, .title = "Too long", .width = 200, .height = 200});
    return bytes;
}

const Data& passwordProtected() {
    static const Data bytes = fixtures::samplePDF({.pages = 2, .title = "Locked", .passwordProtected = true});
    return bytes;
}

// The frame stretches the button over the full width and keeps its title at the leading edge.
AnyView documentRow(std::string title, std::string identifier, std::function<void()> action) {
    return Button(std::move(title), std::move(action))
        .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading})
        .accessibilityIdentifier(std::move(identifier));
}

} // namespace

AnyView DocumentsPage::body(ViewContext& cx) const {
    // An empty optional means that no sheet is shown; setting a document opens it.
    auto& modal = cx.state<std::optional<Data>>(std::nullopt);
    auto& sheet = cx.state<std::optional<URL>>(std::nullopt);
    auto& shareText = cx.state<bool>(false);
    auto modalBinding = modal.binding();
    auto sheetBinding = sheet.binding();
    auto shareBinding = shareText.binding();
    auto& opened = cx.state<bool>(false);
    // Copied out of the struct because the appear handler runs later and should not depend on this
    // view still existing.
    auto opening = sheetURL;

    AnyView page =
        ScrollView({VStack({.alignment = HAlign::leading, .spacing = 14},
                           {
                               Text("Documents").font(Font::title2),
                               Text("Viewer").font(Font::headline),
                               NavigationLink(Text("Document viewer (3 pages)"),
                                              [] {
                                                  return AnyView(DocumentViewer(statement()))
                                                      .navigationTitle("Document viewer");
                                              })
                                   .accessibilityIdentifier("gallery_document_viewer"),
                               NavigationLink(Text("Sharing viewer"),
                                              [] { return AnyView(SharingDocumentViewer(statement())); })
                                   .accessibilityIdentifier("gallery_sharing_viewer"),
                               Text("Modal document").font(Font::headline),
                               documentRow("Statement", "gallery_modal_statement",
                                           [modalBinding] { modalBinding.set(statement()); }),
                               documentRow("Without a title", "gallery_modal_untitled",
                                           [modalBinding] { modalBinding.set(untitled()); }),
                               documentRow("Broken document", "gallery_modal_broken",
                                           [modalBinding] {
                                               // Starts like a PDF but has no content behind the
                                               // header, so a check of the first bytes alone would
                                               // accept it and reading the document fails.
                                               modalBinding.set(
                                                   dataFromString("%PDF-1.4 this is no document"));
                                           }),
                               documentRow("Too many pages", "gallery_modal_too_long",
                                           [modalBinding] { modalBinding.set(overLong()); }),
                               documentRow("Protected by a password", "gallery_modal_protected",
                                           [modalBinding] { modalBinding.set(passwordProtected()); }),
                               Text("PDF sheet").font(Font::headline),
                               // Nothing listens on the discard port: the download fails at once.
                               documentRow("From an unreachable server", "gallery_pdf_sheet_unreachable",
                                           [sheetBinding] {
                                               sheetBinding.set(*URL::parse("http://127.0.0.1:9/terms.pdf"));
                                           }),
                               Text("Share").font(Font::headline),
                               documentRow("Share an IBAN (half sheet)", "gallery_share_text",
                                           [shareBinding] { shareBinding.set(true); }),
                               Spacer(),
                           })
                        .padding()})
            .navigationTitle("Documents");
    // Each call takes the page so far and returns it wrapped, so the result has to be assigned
    // back; a dropped result would leave its binding without a sheet.
    page = modalSharingDocument(page, modalBinding);
    page = pdfSheet(page, sheetBinding, false);
    page = mediumDetentsShareSheet(page, shareBinding, {std::string("CH93 0076 2011 6238 5295 7")});
    // Once: the page appears again whenever a sheet above it closes.
    return NavigationStack(page.onAppear([sheetBinding, opening, opened] {
               // Without a URL from the route nothing is set. With one, `opened` is already true
               // when the page appears again after the sheet closes, so the sheet does not come
               // back.
               if (opening && !opened.get()) {
                   opened.set(true);
                   sheetBinding.set(*opening);
               }
           }))
        .accessibilityIdentifier("gallery_documents");
}

// An item without a value is skipped, and if "sheet" occurs twice the last one with a value wins.
// Text that does not parse as a URL leaves the result empty, and the page opens without a sheet.
AnyView documentsGalleryPage(const URL& url) {
    std::optional<URL> sheet;
    if (auto items = URLComponents(url).queryItems())
        for (const auto& item : *items)
            if (item.name == "sheet" && item.value)
                sheet = URL::parse(*item.value);
    return AnyView(DocumentsPage{sheet});
}

} // namespace hvk::gallery
