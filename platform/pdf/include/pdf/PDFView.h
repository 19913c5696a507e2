#pragma once
// `PDFView`: a PDF document shown as the display's own images, one page below the other
// (single page, continuous), each drawn to the screen's width at the device's scale. The bytes
// are read and drawn off the main queue once, when the view first appears; pages show as they
// are drawn. A document that cannot be read, or is beyond the limits, shows a clear page
// instead of an empty view.
#include "dispatch/Scheduler.h"
#include "foundation/Data.h"
#include "pdf/PDFDocument.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace hvk {

class ServedResources;

/// Where the view reads and draws (`work`), where its results arrive (`delivery`, the main
/// queue) and where its page images are served from. Tests put their own schedulers in.
struct PDFServices {
    SchedulerPtr work;
    SchedulerPtr delivery;
    ServedResources* resources = nullptr;
};
struct PDFServicesKey {
    using Value = PDFServices;
    /// A serial queue of its own, the main queue, `ServedResources::shared()`.
    static Value defaultValue();
};

enum class PDFDisplayMode { singlePage, singlePageContinuous };

struct PDFViewOptions {
    Color backgroundColor = Color::named("background");
    bool autoScales = true;
    PDFDisplayMode displayMode = PDFDisplayMode::singlePageContinuous;
    /// The width a page fills, in points, and the device's pixels per point.
    double pointWidth = 390;
    double displayScale = 3;
    PDFLimits limits{};
};

struct PDFDocumentInfo {
    std::optional<std::string> title;
    int pageCount = 0;
};
using PDFReadOutcome = std::variant<PDFDocumentInfo, PDFReadFailure>;

struct PDFView {
    /// The document's bytes; none (and no `filePath`) shows an empty view.
    std::shared_ptr<const Data> bytes;
    /// Read from this file instead when there are no bytes (off the main queue, within the
    /// byte limit).
    std::string filePath{};
    PDFViewOptions options{};
    /// Once, on the main queue, when the document has been read (or could not be).
    std::function<void(const PDFReadOutcome&)> onRead = nullptr;
    /// The page shown for a document that cannot be shown; none: the layer's own.
    std::function<AnyView(PDFReadFailure)> failure = nullptr;

    AnyView body(ViewContext& cx) const;
};

/// The layer's own page for a document that cannot be shown: a symbol and the reason.
AnyView PDFFailurePage(PDFReadFailure failure);

} // namespace hvk
