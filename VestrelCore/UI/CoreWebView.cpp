/*
 * Builds a web screen around one WebViewStateModel that the page, the back button, the two PDF
 * sheets and the top layers share. body() wraps the web view step by step with cancel handling,
 * toolbar, network fallback and sheets, and puts the model into the environment around the result.
 * It then reads the load state to choose a loading or a failure layer over the page. Retry
 * requests travel through the reload binding, and requests to go back or cancel through the model.
 */
#include "VestrelCore/UI/CoreWebView.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/ListTheme.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/BackButton.h"
#include "VestrelCore/UI/DocumentViewer.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelCore/UI/PDFSheet.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "ui/Views.h"

#include <string>

namespace hvk {

namespace {

// The retry button does not load anything itself: it sets the reload binding, which the web view
// wrapper was given as needsReload.
AnyView webFailureLayer(const Error& error, const ListTheme& theme, Binding<bool> reload) {
    // The kind's own title over the error's text; a warning never dismisses itself and has no
    // close button.
    AnyView banner = StatusBanner::initWithHtmlContent(status_banner::Warning{.autoDismiss = false}, std::nullopt, {},
                                                       error.description(), false, true,
                                                       Binding<bool>::constant(true), 20, 5);
    // Clipping comes before padding so that the rounded corners fall on the banner; the other way
    // round they would cut the empty margin.
    if (theme.inset)
        banner = banner.clipShape(RoundedRectangle(10, RoundedCornerStyle::continuous)).padding();
    return VStack({.alignment = HAlign::center},
                  {
                      banner,
                      Spacer(),
                      Button(L10n::generic_retry(), [reload] { reload.set(true); })
                          .foregroundColor(ColorAssets::typographyText()),
                      Spacer(),
                  })
        // The layer takes the whole screen, as a stack with spacers does on the platform: the
        // banner at the top, the retry button in the middle.
        .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity});
}

} // namespace

AnyView CoreWebView::body(ViewContext& cx) const {
    const auto modal = cx.environment(ModalContextKey{});
    auto model = cx.stateObject([] { return std::make_shared<WebViewStateModel>(); });
    // Looked up as optional, since the screen can also stand where no AppCore is above it; the
    // failure layer then asks for a theme with null.
    auto appCore = cx.environmentValues().object<AppCore>();

    AnyView page = WKWebViewWrapper{.content = content,
                                    .configuration = configuration,
                                    .cookies = cookies,
                                    .navigationReducer = navigationReducer,
                                    .messageHandler = messageHandler,
                                    .needsReload = reload};
    auto script = actionString;
    // The script is stored before the flag, so code that reacts to the flag already finds the
    // script of this view. Both directions of the binding are passed on, true as well as false.
    page = page.onChange<bool>(cancelButtonTapped.get(), [model, script](const bool&, const bool& tapped) {
        model->javascriptOnCancel = script;
        model->cancelButtonTapped = tapped;
    });
    // Outside a modal no toolbar is added, even when the caller asks for the button. Inside one
    // the item is there from the start and stays empty until the page has a history to go back to.
    if (shouldShowBackButton && modal == ModalContext::modal) {
        AnyView back;
        if (model->canGoBack.value())
            back = AnyView(BackButton{.label = L10n::generic_back(), .action = [model] { model->goBack = true; }})
                       .accessibilityIdentifier("web_back_button");
        page = page.toolbar({ToolbarItemAt(ToolbarPlacement::leading, back)});
    }
    auto reloadBinding = reload;
    // The fallback's retry uses the same binding as the button of the failure layer, so both lead
    // to the same reload.
    page = networkFallback(page, [reloadBinding] { reloadBinding.set(true); });
    // What the web view hands over: a PDF link that would open a window goes to the PDF sheet, a
    // PDF answer it downloaded to the document sheet; closing either clears the model's value.
    page = pdfSheet(page,
                    Binding<std::optional<URL>>([model] { return model->modalPdfUrl.value(); },
                                                [model](std::optional<URL> url) { model->modalPdfUrl = std::move(url); }),
                    false);
    page = ModalSharingDocumentModifier{documentSource(Binding<std::optional<Data>>(
                                            [model] { return model->pdfData.value(); },
                                            [model](std::optional<Data> data) { model->pdfData = std::move(data); }))}
               .body(page);
    // Applied after the wrapper, the toolbar and the sheets, so that the model is in the
    // environment of everything wrapped so far.
    page = page.environmentObject(model);

    // Loading and failure exclude each other, and in any other state both layers are empty views.
    // The page stays in the stack in each case, beneath the layer shown.
    const auto& state = model->state.value();
    AnyView loading;
    if (state.is<DataState<URL>::loading>())
        loading = LoadingView{.scheme = LoadingViewScheme::solid, .label = nullptr, .animationInsertionDelay = 0};
    AnyView failure;
    // A caller's errorView is taken as it is: it receives neither the error nor the reload
    // binding, so a retry control in it must bring its own.
    if (auto* failed = state.as<DataState<URL>::failure>())
        failure = errorView ? *errorView
                            : webFailureLayer(failed->error, ListTheme::from(appCore ? appCore->themes.get() : nullptr),
                                              reload);
    return ZStack({page, loading, failure});
}

const WebViewSecurity& WebViewSecKey::defaultValue() {
    // A static object, because the caller gets a reference that must outlive this call. It serves
    // views with no webViewSecurity above them.
    static const WebViewSecurity none{};
    return none;
}

AnyView webViewSecurity(const AnyView& view, WebViewSecurity security) {
    return view.environment<WebViewSecKey>(std::move(security));
}

} // namespace hvk
