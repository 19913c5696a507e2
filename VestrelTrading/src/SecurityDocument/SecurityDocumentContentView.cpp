/*
 * Builds the screen that shows one downloaded document, with an error banner, a loading overlay
 * and a share button around it. The screen holds no state of its own: body() reads the model's
 * flags and data, and the share button and the sheet write back to the model's shareSheetPresented
 * flag. Appearing and disappearing drive resume() and pause(), which start and stop the model's
 * polling. Callbacks hold the model weakly and do nothing, or yield an empty view, once it is
 * gone.
 */
#include "VestrelTrading/SecurityDocument/SecurityDocumentContentView.h"

#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/DocumentViewer.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/ShareSheets.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "pdf/PDFDocument.h"
#include "ui/Views.h"

#include <utility>
#include <variant>

namespace hvk {

namespace security_document_view {

using DocumentModel = SecurityDocumentContentViewModel;

// The presented binding is constant, so the banner cannot put itself away; it stays for as long as
// body() finds hasError() true and adds it to the column.
AnyView documentFailureBanner() {
    StatusBanner banner{.kind = status_banner::Warning{false},
                        .title = L10n::pdf_download_failed_try_later_message(),
                        .description = std::nullopt,
                        .bullets = {},
                        .useSystemPadding = true,
                        .horizontalPadding = 20,
                        .verticalPadding = 5,
                        .changeContentFont = true,
                        .keepContentOnDismiss = false,
                        .isPresented = Binding<bool>::constant(true),
                        .onDismiss = nullptr,
                        .content = nullptr};
    return themedCellClip(AnyView(banner), true).accessibilityIdentifier("security_document_error");
}

// Only bytes that read as a PDF are offered; anything else leaves the sheet empty.
AnyView shareSheetContent(const std::shared_ptr<DocumentModel>& model) {
    // The share button can be tapped before a document has arrived, so the absence of data is
    // handled here rather than at the button.
    const auto& data = model->documentData.value();
    if (!data)
        return AnyView();
    if (!std::holds_alternative<std::shared_ptr<PDFDocument>>(PDFDocument::read(*data)))
        return AnyView();
    // The binding outlives this call inside the sheet, so it must not own the model; with the
    // model gone it reads as not presented and ignores writes.
    std::weak_ptr<DocumentModel> weak = model;
    Binding<bool> presented(
        [weak] {
            auto self = weak.lock();
            return self && self->shareSheetPresented.value();
        },
        [weak](bool value) {
            if (auto self = weak.lock())
                self->shareSheetPresented = value;
        });
    auto sheet = AnyView(ShareSheetView{presented, {*data}, std::vector<UIActivity>{}});
    return drillDownContext(modalContext(sheet, ModalContext::modal), DrillDownContext::start);
}

} // namespace security_document_view

using namespace security_document_view;

AnyView SecurityDocumentContentView::body(ViewContext& cx) const {
    auto viewModel = cx.stateObject(makeViewModel);
    const auto& model = *viewModel;
    std::weak_ptr<DocumentModel> weak = viewModel;

    std::vector<AnyView> column;
    // The banner and the viewer do not exclude each other: an error raised while a document is
    // held puts the banner above that document.
    if (model.hasError())
        column.push_back(documentFailureBanner());
    column.push_back(Spacer());
    if (const auto& data = model.documentData.value())
        // The viewer takes all the room there is, as a document view does; the spacer only fills
        // the screen while there is no document.
        column.push_back(AnyView(DocumentViewer(*data))
                             .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity})
                             .layoutPriority(1)
                             .accessibilityIdentifier("security_document_viewer"));

    // Read here, so that the screen follows the flag.
    (void)model.shareSheetPresented.value();
    // The button, this binding and the one inside shareSheetContent() share a single flag in the
    // model. Setting it to true opens the sheet, and the false written on dismissal closes it for
    // all of them.
    Binding<bool> shareSheetPresented(
        [weak] {
            auto self = weak.lock();
            return self && self->shareSheetPresented.value();
        },
        [weak](bool value) {
            if (auto self = weak.lock())
                self->shareSheetPresented = value;
        });
    auto screen = ZStack({.alignment = Alignment::center},
                         {AnyView(Color::clear), VStack({.alignment = HAlign::center}, std::move(column))})
                      .sheet(shareSheetPresented, [weak]() -> AnyView {
                          auto self = weak.lock();
                          return self ? shareSheetContent(self) : AnyView();
                      });
    screen = loadingOverlay(screen, {model.isLoading.value()}, 0);
    // The button just raises the flag; what the sheet then holds is decided by shareSheetContent()
    // when the sheet is built.
    auto share = Button(
                     [weak] {
                         if (auto self = weak.lock())
                             self->shareSheetPresented = true;
                     },
                     documentShareIcon())
                     .accessibilityLabel(L10n::documents_share())
                     .accessibilityIdentifier("security_document_share");
    // The general title stands in only for a missing name; a name that is present but empty is
    // used as it is.
    screen =
        screen.navigationTitle(model.documentName.value_or(L10n::trading_module_securities_details_title()))
            .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
            .toolbar({ToolbarItemAt(ToolbarPlacement::trailing, share)});
    // Out of sight, the back-end is not asked again until the screen is back.
    screen = screen
                 .onAppear([weak] {
                     // This also runs on the first appearance, where resume() has no effect on a
                     // polling that no answer has started yet.
                     if (auto self = weak.lock())
                         self->resume();
                 })
                 .onDisappear([weak] {
                     if (auto self = weak.lock())
                         self->pause();
                 });
    return backport(screen.background(ColorAssets::backgroundDefault(), Edges::all))
        .listBackgroundHidden()
        .accessibilityIdentifier(std::string(identifier));
}

} // namespace hvk
