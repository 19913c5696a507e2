/*
 * Turns a bound URL into a sheet that downloads and shows a PDF. The `pdfSheet` overloads end in
 * `PDFSheetOverlayModifier`, which presents `PDFKitView`; that view starts `PDFKitViewModel::load`
 * when its loading view appears. The answer comes back over the services' queue into `pdfData` or
 * `error`, and the next body built from them shows the document or the error page.
 * `makePDFDownloadSession` decides for each download whether cookies may travel. Small bindings
 * translate between optional values and the identified items a sheet needs, so closing a sheet
 * clears the value behind it.
 */
#include "VestrelCore/UI/PDFSheet.h"

#include "VestrelCore/Configuration/ServerConfig.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/DataCoding.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/SessionDelegate.h"
#include "VestrelCore/Networking/VeslApi.h"
#include "VestrelCore/UI/DocumentViewer.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelCore/UI/ShareSheets.h"
#include "dispatch/MainQueue.h"
#include "pdf/PDFView.h"
#include "ui/Views.h"

#include <algorithm>

namespace hvk {

namespace {

/// Bytes presented as a sheet's item: identified by their hash.
struct SheetBytes {
    Data value;
    std::size_t id() const { return identity(value); }
};

/// A URL presented as a sheet's item: identified by its absolute text.
struct SheetURL {
    URL value;
    std::string id() const { return value.absoluteString(); }
};

// Bases without a host, or with an empty one, are left out. A download URL without a host is
// compared as an empty string, so it cannot match an entry of this list.
std::vector<std::string> backendHosts(const ServerConfig& config) {
    std::vector<std::string> hosts;
    for (const auto& base : {config.integrationLayerApiBase(), config.eDocumentsBase()})
        if (auto host = base.host(); host && !host->empty())
            hosts.push_back(*host);
    return hosts;
}

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    // The size check must come first: `std::equal` gets no end for `b` and would read past it if
    // `b` were shorter.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // `std::tolower` is undefined for negative values, which a plain `char` can hold,
               // hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

/// The document as the sheet shows it: the PDF view, or a clear page for bytes it cannot show.
struct PDFKitRepresentedView {
    // Shared with the model, so building the body again does not copy the document.
    std::shared_ptr<const Data> data;
    AnyView body() const {
        PDFView view;
        view.bytes = data;
        view.options.autoScales = true;
        // Bytes can arrive with a 2xx status and still not be a readable PDF; that case is handled
        // here and does not set the model's `error`.
        view.failure = [](PDFReadFailure failure) {
            return documentUnavailablePage(documentUnreadableText(failure));
        };
        return AnyView(view).accessibilityIdentifier("pdf_sheet_document");
    }
};

} // namespace

std::string PDFDownloadError::description() const {
    return "The document could not be loaded (HTTP status " + std::to_string(statusCode) + ").";
}

// Shared cookies need both conditions: `separateSession` is false and the URL's host equals one of
// `hosts`. The whole host is compared, so a subdomain of a listed host does not match. With
// `separateSession` true, even a listed host gets the ephemeral configuration.
std::shared_ptr<URLSession> makePDFDownloadSession(const URL& url, bool separateSession,
                                                   const std::vector<std::string>& hosts,
                                                   std::shared_ptr<URLSessionDelegate> delegate,
                                                   const URLSessionConfiguration& trust, SchedulerPtr queue) {
    const auto host = url.host().value_or("");
    const bool backend = std::any_of(hosts.begin(), hosts.end(), [&](const std::string& known) {
        return equalsIgnoringCase(known, host);
    });
    auto configuration = !separateSession && backend ? URLSessionConfiguration::defaultConfiguration()
                                                     : URLSessionConfiguration::ephemeral();
    // The exact opposite of the condition above, so the cookie settings are changed on the
    // ephemeral configuration and not on the default one.
    if (separateSession || !backend) {
        // No cookie goes out and none that comes back is kept.
        configuration.httpShouldSetCookies = false;
        configuration.httpCookieStorage = nullptr;
    }
    // Only these three settings are taken from `trust`, whichever configuration was chosen.
    // Copying it whole would also replace the cookie decision made above.
    configuration.trustAnchorCertificatesPEM = trust.trustAnchorCertificatesPEM;
    configuration.usesSystemTrustStore = trust.usesSystemTrustStore;
    configuration.network = trust.network;
    return URLSession::make(std::move(configuration), std::move(delegate), std::move(queue));
}

PDFDownloadServices PDFDownloadServicesKey::defaultValue() {
    // The REST client is read when a session is made, not when the services are, so a download
    // uses the hosts, delegate and configuration of that moment.
    return PDFDownloadServices{MainQueue::scheduler(), [](const URL& url, bool separateSession) {
                                   const auto& api = VeslApi::shared();
                                   // Without a server configuration the list is empty: no host
                                   // counts as back end, and the download goes without cookies.
                                   auto hosts = api.serverConfig() ? backendHosts(*api.serverConfig())
                                                                   : std::vector<std::string>{};
                                   return makePDFDownloadSession(url, separateSession, hosts, api.delegate(),
                                                                 api.configuration(), MainQueue::scheduler());
                               }};
}

PDFKitViewModel::PDFKitViewModel(bool separateSession, PDFDownloadServices services)
    : separateSession(separateSession)
    , services_(std::move(services)) {
    // `load` schedules on this queue unconditionally, so it must not be null. A missing
    // `makeSession` is filled in later, by `load` itself.
    if (!services_.mainQueue)
        services_.mainQueue = MainQueue::scheduler();
}

// A stored task means a download is running. The completion clears it on success and on failure
// alike, so a retry after an error passes the guard, while a second appearance of the loading view
// during a download does nothing.
void PDFKitViewModel::load(const URL& url) {
    if (dataTaskSubscription)
        return;
    auto makeSession =
        services_.makeSession ? services_.makeSession : PDFDownloadServicesKey::defaultValue().makeSession;
    session_ = makeSession(url, separateSession);
    // The model must be owned by a `shared_ptr`, as in `PDFKitView`; otherwise `weak` is empty and
    // the answer is dropped. The weak capture also keeps the task from holding its own model
    // alive: an answer that comes after the model is gone is ignored.
    dataTaskSubscription = session_->dataTask(
        URLRequest(url), [weak = weak_from_this(), queue = services_.mainQueue](DataTaskResult result) {
            // The published values are changed on this queue only. The lambda is `mutable` so that
            // the bytes can be moved out of `result` at the end.
            queue->schedule([weak, result = std::move(result)]() mutable {
                auto self = weak.lock();
                if (!self)
                    return;
                // Cleared before the result is looked at, so the early returns below also leave
                // the model ready for another `load`.
                self->dataTaskSubscription = nullptr;
                // Used for this one download only.
                self->session_ = nullptr;
                if (result.error) {
                    self->error = Error(*result.error);
                    return;
                }
                const auto* http = result.httpResponse();
                // 200 and 299 pass, 304 and 404 become errors. A response that is not HTTP has no
                // status to check and is taken as the document.
                if (http && (http->statusCode < 200 || http->statusCode > 299)) {
                    self->error = Error(PDFDownloadError{http->statusCode});
                    return;
                }
                // This must come before `pdfData` is set: the view switches to the document once
                // `pdfData` has a value and then reads `document()`. It also copies the bytes
                // before the next line moves them away.
                self->document_ = std::make_shared<const Data>(result.data);
                self->pdfData = std::move(result.data);
            });
        });
    // Started only after the member holds the task, so that the completion clears a field that is
    // already set.
    dataTaskSubscription->resume();
}

AnyView PDFKitView::body(ViewContext& cx) const {
    const auto services = cx.environment(PDFDownloadServicesKey{});
    const bool separate = separateSession;
    auto model = cx.stateObject([&] { return std::make_shared<PDFKitViewModel>(separate, services); });
    auto dismiss = cx.dismiss();
    const auto target = url;

    // Tests for presence, not size: an empty download also leaves the loading page.
    if (!model->pdfData.value()) {
        Binding<std::optional<Error>> error(
            [model] { return model->error.value(); },
            [model](std::optional<Error> value) { model->error = std::move(value); });
        auto loading = AnyView(LoadingView{LoadingViewScheme::solid, nullptr, 0})
                           .onAppear([model, target] { model->load(target); })
                           .accessibilityIdentifier("pdf_sheet_loading");
        // Every failure gets a page with retry: no endless spinner after a time-out, a failed
        // trust evaluation or an error status.
        return networkFallback(loading, error, true, true, true, nullptr,
                               [model, target] { model->load(target); });
    }

    // Filling `shareSheetData` is what opens the share sheet; `pdfData` stays, so the document
    // remains visible beneath it.
    auto share = Button([model] { model->shareSheetData = model->pdfData.value(); },
                        Image::system("square.and.arrow.up")
                            .font(Typography::bodyRegularL())
                            .foregroundColor(ColorAssets::graphicsIconStandard()))
                     .accessibilityIdentifier("pdf_sheet_share");
    auto header = HStack({.alignment = VAlign::center},
                         {
                             Button(L10n::menu_done_button_text(), [dismiss] { dismiss(); })
                                 .foregroundColor(ColorAssets::standardMain500())
                                 .accessibilityIdentifier("pdf_sheet_done"),
                             Spacer(),
                             share,
                         })
                      .frame(FrameSpec{.height = 52, .maxWidth = infinity})
                      .padding(Edges::horizontal, 16);
    Binding<std::optional<SheetBytes>> shared(
        [model]() -> std::optional<SheetBytes> {
            auto bytes = model->shareSheetData.value();
            if (!bytes)
                return std::nullopt;
            return SheetBytes{std::move(*bytes)};
        },
        [model](std::optional<SheetBytes> value) {
            // Closing the share sheet writes an absent value, which drops this copy of the bytes
            // and lets the button open the sheet again.
            model->shareSheetData = value ? std::optional<Data>(std::move(value->value)) : std::nullopt;
        });
    return VStack({.alignment = HAlign::center, .spacing = 0},
                  {
                      header,
                      Divider(),
                      AnyView(PDFKitRepresentedView{model->document()}),
                  })
        .sheet(shared, [](const SheetBytes& bytes) {
            return ActivityView{{bytes.value}, std::nullopt};
        });
}

AnyView PDFSheetOverlayModifier::body(const AnyView& content) const {
    // Local copies for the lambdas below, which may run after this modifier is gone; using the
    // members would capture `this`.
    auto binding = url;
    Binding<std::optional<SheetURL>> item(
        [binding]() -> std::optional<SheetURL> {
            auto value = binding.get();
            if (!value)
                return std::nullopt;
            return SheetURL{*value};
        },
        [binding](std::optional<SheetURL> value) {
            // Closing the sheet passes the absent value on to the caller's binding.
            binding.set(value ? std::optional<URL>(value->value) : std::nullopt);
        });
    const bool separate = separateSession;
    return content.sheet(item, [separate](const SheetURL& shown) {
        return PDFKitView{shown.value, separate};
    });
}

AnyView pdfSheetOverlay(const AnyView& view, Binding<std::optional<URL>> url, bool separateSession) {
    return view.modifier(PDFSheetOverlayModifier{std::move(url), separateSession});
}

AnyView pdfSheet(const AnyView& view, Binding<std::optional<URL>> url, bool separateSession) {
    return pdfSheetOverlay(view, std::move(url), separateSession);
}

AnyView pdfSheet(const AnyView& view, Binding<bool> isPresented, URL url, bool separateSession) {
    // Stores nothing itself: the flag decides whether the fixed `url` is seen. Only the presence
    // of a written value counts, so closing writes an absent URL and sets the flag to false.
    Binding<std::optional<URL>> derived(
        [isPresented, url]() -> std::optional<URL> {
            if (!isPresented.get())
                return std::nullopt;
            return url;
        },
        [isPresented](std::optional<URL> value) { isPresented.set(value.has_value()); });
    return pdfSheet(view, std::move(derived), separateSession);
}

} // namespace hvk
