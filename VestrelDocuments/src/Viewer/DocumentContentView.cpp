/*
 * Lays out the screen for one PDF document: banners at the top, the viewer below them, close and
 * share in the toolbar, and a loading overlay and an error page around it all. What is shown comes
 * from the view model's published values, and bindings write dismissals back into its flags. The
 * closures handed to the UI hold the model weakly, so one that outlives the model does nothing.
 * The model prepares the document when the screen appears and stops polling when it disappears.
 */
#include "VestrelDocuments/Viewer/DocumentContentView.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/ErrorBanners.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/CancelButton.h"
#include "VestrelCore/UI/DocumentViewer.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelCore/UI/ShareSheets.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "ui/Views.h"

#include <utility>

namespace hvk {

namespace document_content_view {

using ContentModel = DocumentContentViewModel;

// Visibility rests on the binding alone. No dismiss handler is passed, so whatever a dismissal has
// to change must happen in the setter of the binding.
AnyView documentWarningBanner(std::string title, Binding<bool> presented, std::string_view identifier) {
    StatusBanner banner{.kind = status_banner::Warning{false},
                        .title = std::move(title),
                        .description = std::nullopt,
                        .bullets = {},
                        .useSystemPadding = true,
                        .horizontalPadding = 20,
                        .verticalPadding = 5,
                        .changeContentFont = true,
                        .keepContentOnDismiss = false,
                        .isPresented = std::move(presented),
                        .onDismiss = nullptr,
                        .content = nullptr};
    return themedCellClip(AnyView(banner), true).accessibilityIdentifier(std::string(identifier));
}

// A two-way binding to one of the model's flags that does nothing once the model is gone.
Binding<bool> documentFlagBinding(const std::weak_ptr<ContentModel>& weak,
                                  Published<bool> ContentModel::*flag) {
    return Binding<bool>(
        [weak, flag] {
            // A model that is gone reads as false, so its banner or sheet counts as not presented.
            auto self = weak.lock();
            return self && ((*self).*flag).value();
        },
        [weak, flag](bool value) {
            if (auto self = weak.lock())
                (*self).*flag = value;
        });
}

// The bytes call failed or the back-end never had the file ready: one banner says so.
Binding<bool> documentDownloadFailedBinding(const std::weak_ptr<ContentModel>& weak) {
    return Binding<bool>(
        [weak] {
            auto self = weak.lock();
            return self && (self->downloadDocumentProvider->hasError.value() || self->downloadGaveUp.value());
        },
        [weak](bool value) {
            // Only false is acted on, because the UI can dismiss this banner but has no business
            // raising it.
            auto self = weak.lock();
            if (!self || value)
                return;
            // Both causes are reset together: if one of them stayed true, the getter would go on
            // returning true and the banner would remain.
            self->downloadDocumentProvider->hasError = false;
            self->downloadGaveUp = false;
        });
}

AnyView documentShareSheetContent(const std::shared_ptr<ContentModel>& model) {
    // The share button waits for a readable document, so the sheet is never empty when it opens.
    if (!model->hasReadableDocument())
        return AnyView();
    const std::weak_ptr<ContentModel> weak = model;
    auto sheet = AnyView(ShareSheetView{documentFlagBinding(weak, &ContentModel::shareSheetPresented),
                                        {*model->documentData.value()},
                                        std::vector<UIActivity>{}});
    return drillDownContext(modalContext(sheet, ModalContext::modal), DrillDownContext::start);
}

// Each part in a slot of its own: a failure of a preparation or of a state request that comes above
// the document (the screen shown again prepares it again) leaves the viewer's identity alone, so
// the document is not read again and a scroll of that moment still reaches it.
AnyView documentColumn(const std::shared_ptr<ContentModel>& viewModel) {
    const auto& model = *viewModel;
    const std::weak_ptr<ContentModel> weak = viewModel;
    std::vector<std::pair<std::string, AnyView>> column;
    if (const auto& error = model.prepareDocumentForDownloadProvider->error.value())
        column.emplace_back("prepare_error", themedCellClip(statusBannerView(*error), true));
    if (const auto& error = model.checkDownloadStateProvider->error.value())
        column.emplace_back("state_error", themedCellClip(statusBannerView(*error), true));
    // The three warning banners are part of the column at all times and show or hide through their
    // bindings. The two error banners above exist only while their provider holds an error.
    column.emplace_back("download_failed",
                        documentWarningBanner(L10n::pdf_document_cannot_be_downloaded_message(),
                                              documentDownloadFailedBinding(weak),
                                              "document_content_download_failed"));
    column.emplace_back("not_found",
                        documentWarningBanner(L10n::pdf_document_not_found_message(),
                                              documentFlagBinding(weak, &ContentModel::documentNotFound),
                                              "document_content_not_found"));
    // The banner is built even when no failure is held, so its text needs a fallback. Otherwise
    // the text follows the failure of the last download that was read.
    column.emplace_back(
        "unreadable",
        documentWarningBanner(
            documentUnreadableText(model.documentFailure.value().value_or(PDFReadFailure::unreadable)),
            documentFlagBinding(weak, &ContentModel::documentUnreadable), "document_content_unreadable"));
    column.emplace_back("spacer", Spacer());
    (void)model.documentData.value(); // the screen follows the download
    // The model settles the source before it publishes the bytes, so a redraw caused by
    // documentData finds the matching source here. Unreadable bytes leave no source, and then the
    // column ends with the spacer.
    if (const auto& source = model.documentSource())
        // The viewer takes all the room there is; the spacer fills the screen only without it.
        column.emplace_back("viewer", AnyView(DocumentViewer(*source))
                                          .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity})
                                          .layoutPriority(1)
                                          .accessibilityIdentifier("document_content_viewer"));
    return detail::forEach(std::move(column));
}

// The buttons are built anew with each call of body, so they follow the model's errors and the
// login state passed in.
std::vector<ToolbarItem> documentToolbar(const std::shared_ptr<ContentModel>& viewModel,
                                         DismissAction dismiss, bool isLoggedIn) {
    const auto& model = *viewModel;
    const std::weak_ptr<ContentModel> weak = viewModel;
    std::vector<ToolbarItem> items;
    if (model.showsCloseButton())
        items.push_back(ToolbarItemAt(ToolbarPlacement::leading,
                                      CancelButton(std::move(dismiss), CancelButton::Title::close)
                                          .body()
                                          .accessibilityLabel(L10n::generic_close_voice())
                                          .accessibilityIdentifier("document_content_close")));
    // Being shown and being enabled are separate questions. The button appears for a logged-in
    // user when the details request has no error, but it stays disabled until the bytes have
    // arrived and could be read.
    if (model.showsShareButton(isLoggedIn)) {
        auto share = Button(
                         [weak] {
                             // A press only raises the flag; the sheet attached in body follows it
                             // through its binding.
                             if (auto self = weak.lock())
                                 self->shareSheetPresented = true;
                         },
                         documentShareIcon())
                         .disabled(!model.hasReadableDocument())
                         .accessibilityLabel(L10n::documents_share())
                         .accessibilityIdentifier("document_content_share");
        items.push_back(ToolbarItemAt(ToolbarPlacement::trailing, share));
    }
    return items;
}

} // namespace document_content_view

using namespace document_content_view;

// The list already knows the id and perhaps the name, so the name can serve as the title at once.
// isDetailPush stays empty, which the model treats as false: it requests no details on
// construction and shows no close button.
DocumentContentView DocumentContentView::fromList(std::string documentId,
                                                  std::optional<std::string> documentName) {
    // Id and name are copied into each model and not moved out of the lambda, so the factory stays
    // usable after its first call.
    return DocumentContentView{[documentId = std::move(documentId), documentName = std::move(documentName)] {
        return std::make_shared<DocumentContentViewModel>(documentId, documentName, std::nullopt);
    }};
}

// Only the id is known on this path. With isDetailPush set to true the model requests the details
// on construction, takes over the id from the answer and offers a close button.
DocumentContentView DocumentContentView::fromRoute(std::string documentId) {
    return DocumentContentView{[documentId = std::move(documentId)] {
        return std::make_shared<DocumentContentViewModel>(documentId, std::nullopt, true);
    }};
}

AnyView DocumentContentView::body(ViewContext& cx) const {
    auto& appCore = cx.environmentObject<AppCore>();
    auto viewModel = cx.stateObject(makeViewModel);
    auto& model = cx.observedObject(viewModel);
    const std::weak_ptr<ContentModel> weak = viewModel;

    auto screen =
        ZStack(
            {.alignment = Alignment::center},
            {AnyView(Color::clear),
             // The column fills the screen, so that the banners stand at the top.
             VStack({.alignment = HAlign::center, .spacing = 0}, {documentColumn(viewModel)})
                 .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::top})})
            .onAppear([weak] {
                if (auto self = weak.lock())
                    self->appear();
            })
            .onDisappear([weak] {
                if (auto self = weak.lock())
                    self->disappear();
            })
            .sheet(documentFlagBinding(weak, &ContentModel::shareSheetPresented), [weak]() -> AnyView {
                // The locked pointer keeps the model alive while the content of the sheet is
                // built.
                auto self = weak.lock();
                return self ? documentShareSheetContent(self) : AnyView();
            });
    // The model folds all its loaders and the polling into isLoading, so one flag is enough here.
    screen = loadingOverlay(screen, {model.isLoading.value()}, 0);
    // Only an error of the details request reaches the general error page. The other three calls
    // report through the banners in the column. Writing nullopt clears the provider's error, which
    // also lets the share button come back, since showsShareButton looks at the same error.
    Binding<std::optional<Error>> detailsError(
        [weak]() -> std::optional<Error> {
            auto self = weak.lock();
            return self ? self->documentProvider->error.value() : std::nullopt;
        },
        [weak](std::optional<Error> value) {
            if (auto self = weak.lock())
                self->documentProvider->error = std::move(value);
        });
    screen = networkFallback(screen, detailsError, false, true, true, nullptr, [weak] {
        // The retry uses retryDocumentId because documentId changes with each details output and
        // is empty after an output without a document. There would then be nothing left to ask
        // for.
        if (auto self = weak.lock())
            self->documentProvider->input = self->retryDocumentId;
    });
    // The name may be absent, as on the path from a route, and the title is then empty.
    screen = screen.toolbar(documentToolbar(viewModel, cx.dismiss(), appCore.isLoggedIn()))
                 .navigationTitle(model.documentName.value_or(std::string()))
                 .navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
    return screen.background(ColorAssets::backgroundDefault(), Edges::all)
        .accessibilityIdentifier(std::string(identifier));
}

} // namespace hvk
