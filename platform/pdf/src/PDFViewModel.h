#pragma once
// The state behind one `PDFView`: reads and draws the document once, off the main queue, and
// publishes the pages as they are drawn. Results that arrive after the view has gone are dropped.
#include "pdf/PDFView.h"
#include "reactive/Published.h"
#include "shell/ServedResources.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace hvk::pdf_detail {

struct ShownPage {
    std::string url;
    int pixelWidth = 0;
    int pixelHeight = 0;
};

struct PDFViewState {
    /// `idle` until the document has been read (the view is empty meanwhile).
    enum class Phase { idle, shown, failed } phase = Phase::idle;
    PDFReadFailure failure = PDFReadFailure::unreadable;
    int pageCount = 0;
    /// Every page's size, known once the document has been read: pages keep their place while
    /// they are drawn.
    std::vector<PDFPageSize> sizes;
    /// Drawn so far, in page order; a page that could not be drawn has an empty url.
    std::vector<ShownPage> pages;
};

class PDFViewModel : public ObservableObject, public std::enable_shared_from_this<PDFViewModel> {
public:
    ~PDFViewModel() override;

    Published<PDFViewState> state{this, PDFViewState{}};

    /// Once; later calls do nothing.
    void start(std::shared_ptr<const Data> bytes, std::string filePath, const PDFViewOptions& options,
               const PDFServices& services, std::function<void(const PDFReadOutcome&)> onRead);

private:
    bool started_ = false;
    /// Cleared when the model goes, so drawing stops after the page in hand.
    std::shared_ptr<std::atomic<bool>> wanted_ = std::make_shared<std::atomic<bool>>(true);
    SchedulerPtr delivery_;
    std::function<void(const PDFReadOutcome&)> onRead_;
    /// Keeps the page images served while the view lives.
    std::vector<ServedResources::Registration> registrations_;
};

} // namespace hvk::pdf_detail
