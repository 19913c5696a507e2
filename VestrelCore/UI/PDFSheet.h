#pragma once
// A PDF known only by its URL, in a sheet: `PDFSheetOverlayModifier` presents `PDFKitView` while
// a binding holds a URL; the view downloads the document into memory (a loading view meanwhile,
// an error page with retry when the download fails) and then shows it with a done and a share
// button.
//
// The download goes through a session of its own, never the REST client's request pipeline: none
// of the client's headers or its CSRF token. It does take the REST client's server-trust
// delegate, so the pinned keys hold for it too, and it sends cookies only where they belong: with
// `separateSession` none at all, otherwise those of the shared storage, and only to the app's own
// back-end hosts. Any answer other than 2xx is a failure, not a document.
#include "dispatch/Scheduler.h"
#include "foundation/Data.h"
#include "foundation/Error.h"
#include "foundation/URL.h"
#include "net/URLSession.h"
#include "reactive/Published.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

/// A download answered with a status other than 2xx.
struct PDFDownloadError {
    int statusCode = 0;
    std::string description() const;
};

/// How the PDF sheet downloads: the queue results arrive on and the session for one download.
struct PDFDownloadServices {
    SchedulerPtr mainQueue;
    /// The session for a download of `url`; `separateSession` as the modifier's.
    std::function<std::shared_ptr<URLSession>(const URL& url, bool separateSession)> makeSession;
};
struct PDFDownloadServicesKey {
    using Value = PDFDownloadServices;
    /// The main queue, and sessions with the REST client's trust delegate and trust settings.
    static Value defaultValue();
};

/// The session of the default services: the REST client's delegate and trust anchors; cookies
/// as described above (`backendHosts`: the hosts that may get the shared cookies).
std::shared_ptr<URLSession> makePDFDownloadSession(const URL& url, bool separateSession,
                                                   const std::vector<std::string>& backendHosts,
                                                   std::shared_ptr<URLSessionDelegate> delegate,
                                                   const URLSessionConfiguration& trust, SchedulerPtr queue);

class PDFKitViewModel final : public ObservableObject, public std::enable_shared_from_this<PDFKitViewModel> {
public:
    explicit PDFKitViewModel(bool separateSession,
                             PDFDownloadServices services = PDFDownloadServicesKey::defaultValue());

    Published<std::optional<Data>> pdfData{this, std::nullopt};
    Published<std::optional<Data>> shareSheetData{this, std::nullopt};
    Published<std::optional<Error>> error{this, std::nullopt};
    const bool separateSession;

    /// Starts the download of `url` unless one is running.
    void load(const URL& url);
    bool isLoading() const { return dataTaskSubscription != nullptr; }
    /// The downloaded bytes, shared (none before they arrive).
    const std::shared_ptr<const Data>& document() const { return document_; }

private:
    std::shared_ptr<const Data> document_;
    PDFDownloadServices services_;
    std::shared_ptr<URLSessionDataTask> dataTaskSubscription;
    std::shared_ptr<URLSession> session_;
};

struct PDFKitView {
    URL url;
    bool separateSession = false;

    AnyView body(ViewContext& cx) const;
};

struct PDFSheetOverlayModifier {
    Binding<std::optional<URL>> url;
    bool separateSession = false;

    AnyView body(const AnyView& content) const;
};

/// `View.pdfSheetOverlay(url:separateSession:)`: the caller opens the sheet by setting the URL
/// behind `url` (the same storage is shared); closing the sheet sets it back to absent.
AnyView pdfSheetOverlay(const AnyView& view, Binding<std::optional<URL>> url, bool separateSession);
/// `View.pdfSheet(url:separateSession:)`: the same as `pdfSheetOverlay`.
AnyView pdfSheet(const AnyView& view, Binding<std::optional<URL>> url, bool separateSession);
/// `View.pdfSheet(isPresented:url:separateSession:)`: the URL shows while the flag is set;
/// closing the sheet turns the flag off.
AnyView pdfSheet(const AnyView& view, Binding<bool> isPresented, URL url, bool separateSession);

} // namespace hvk
