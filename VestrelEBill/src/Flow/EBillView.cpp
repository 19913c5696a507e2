#include "VestrelEBill/Flow/EBillView.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/CallCenter.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/PlatformBridges.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelCore/UI/CoreWebView.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/ErrorView.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/WebContent.h"
#include "ui/Views.h"

#include <utility>

namespace hvk {

namespace {

Binding<bool> ebillScreenFlag(const std::shared_ptr<EBillViewModel>& viewModel,
                              Published<bool> EBillViewModel::*member) {
    std::weak_ptr<EBillViewModel> weak = viewModel;
    return Binding<bool>(
        [weak, member] {
            auto self = weak.lock();
            return self && ((*self).*member).value();
        },
        [weak, member](bool value) {
            if (auto self = weak.lock())
                (*self).*member = value;
        });
}

bool ebillIsWebAddress(const URL& url) {
    const auto scheme = url.scheme();
    return scheme && (*scheme == "http" || *scheme == "https");
}

/// The portal's sign-on as a form post: the one-time artifact travels in the body, so it is in
/// no address the frame, its history or an access log keeps. Addresses without an artifact are
/// loaded as they are.
URLRequest ebillSignOnRequest(const URL& route) {
    const auto query = route.query();
    if (!query || query->find("SAMLart=") == std::string::npos)
        return URLRequest(route);
    auto target = URLComponents::parse(route.absoluteString());
    if (!target)
        return URLRequest(route);
    target->setQueryItems(std::nullopt);
    auto address = target->url();
    if (!address)
        return URLRequest(route);
    URLRequest request(*address);
    request.httpMethod = "POST";
    request.setValue("application/x-www-form-urlencoded", "Content-Type");
    // The values are already encoded for a query; a form body takes them as they are.
    request.body = dataFromString(*query);
    return request;
}

AnyView ebillErrorScreen(const std::shared_ptr<EBillViewModel>& viewModel) {
    std::weak_ptr<EBillViewModel> weak = viewModel;
    const bool login = viewModel->loginError.value();
    return ErrorView::initWithText(
               ErrorView::ErrorImage::originalImage("Illustrations/Auth/Warning/120x120"),
               login ? L10n::ebill_login_error_title() : L10n::general_error_title(),
               L10n::ebill_login_error_description(),
               ButtonConfiguration{L10n::generic_back(),
                                   [weak] {
                                       if (auto self = weak.lock()) {
                                           self->loginError = false;
                                           self->generalError = false;
                                       }
                                   }},
               ButtonConfiguration{L10n::generic_call_hotline(), [] { CallCenter::callGeneralSupport(); }})
        .body()
        .accessibilityIdentifier(login ? "ebill_login_error" : "ebill_general_error");
}

} // namespace

std::vector<URL> EBillView::allowList(const std::vector<URL>& urlWhiteList, const std::optional<URL>& route) {
    auto list = urlWhiteList;
    if (!route)
        return list;
    // Entries are matched by scheme, host and port alone; without its query the route's entry
    // allows the same and carries no one-time artifact into the page.
    auto components = URLComponents::parse(route->absoluteString());
    std::optional<URL> entry;
    if (components) {
        components->setQueryItems(std::nullopt);
        entry = components->url();
    }
    list.push_back(entry ? *entry : *route);
    return list;
}

AnyView EBillView::body(ViewContext& cx) const {
    cx.observedObject(viewModel);
    const auto& model = *viewModel;
    const auto& route = model.route.value();

    const auto allowed = allowList(urlWhiteList, route);
    AnyView content;
    if (route && ebillIsWebAddress(*route)) {
        // The portal is a web page opened with scripts allowed, as any page the app opens for a
        // route with that wish: the portal needs them. It gets no bridge into the app, and the
        // allow list stays the screen's, with the route's host.
        content = webViewSecurity(
            dynamicToolbar(AnyView(CoreWebView{.content = {WebContent::request{ebillSignOnRequest(*route)}}}))
                .accessibilityIdentifier("ebill_portal"),
            WebViewSecurity{.allowList = allowed,
                            .openUnknownUrlInExternalBrowser = false,
                            .allowsContentJavaScript = true});
    } else if (route) {
        content = AppCore::shared().view(*route, std::any(true));
    } else {
        content = dynamicToolbar(Spacer().frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity}));
    }
    content = webViewSecurity(content, WebViewSecurity{.allowList = allowed,
                                                       .openUnknownUrlInExternalBrowser = false,
                                                       .allowsContentJavaScript = false});

    auto link = NavigationLink(ebillScreenFlag(viewModel, &EBillViewModel::accountsLinkActive), [] {
                    return drillDownContext(
                        AppCore::shared().view(urlFromStaticString("//ebill/accounts"), std::any(false)),
                        DrillDownContext::details);
                }).hidden();

    auto screen = ZStack({link, themedListStyle(content)})
                      .navigationTitle(L10n::ebill_module_title())
                      .navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
    screen = loadingOverlay(screen, {model.isLoading.value()}, 0);
    screen = screen.background(ColorAssets::backgroundDefault(), Edges::all);
    std::weak_ptr<EBillViewModel> weak = viewModel;
    screen = onUIKitWillDisappear(screen, [weak] {
        if (auto self = weak.lock()) {
            self->shouldHandleEBillStatus = false;
            self->termsAccepted = false;
        }
    });
    auto errorCover = [weak]() -> AnyView {
        auto self = weak.lock();
        return self ? ebillErrorScreen(self) : AnyView();
    };
    return screen.fullScreenCover(ebillScreenFlag(viewModel, &EBillViewModel::loginError), errorCover)
        .fullScreenCover(ebillScreenFlag(viewModel, &EBillViewModel::generalError), errorCover)
        .accessibilityIdentifier(std::string(identifier));
}

} // namespace hvk
