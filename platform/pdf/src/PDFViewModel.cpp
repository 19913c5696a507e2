/*
 * Reads and draws a document in one job on the work queue and posts each result to the delivery
 * queue, where the model's state is changed. The job first publishes a failure or the page count
 * and sizes, then adds pages one at a time; this relies on the delivery queue running changes in
 * the order they were posted. The job holds the model weakly and shares a stop flag with it, so it
 * doesn't keep the model alive.
 */
#include "PDFViewModel.h"

#include "dispatch/DispatchQueue.h"
#include "dispatch/MainQueue.h"
#include "shell/DebugLog.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace hvk {

PDFServices PDFServicesKey::defaultValue() {
    // Static, so every model that falls back on the defaults shares this one queue.
    static const auto work = DispatchQueue::make("pdf.rendering");
    return PDFServices{work, MainQueue::scheduler(), &ServedResources::shared()};
}

namespace pdf_detail {

namespace {

PDFDocument::ReadResult readFile(const std::string& path, const PDFLimits& limits) {
    std::error_code error;
    // The overload with an error code reports a missing file as a value instead of throwing. The
    // size is checked before the buffer is allocated, so an oversized file costs no memory.
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        return PDFReadFailure::unreadable;
    if (size > limits.maxBytes)
        return PDFReadFailure::tooLarge;
    std::ifstream file(path, std::ios::binary);
    Data bytes(static_cast<std::size_t>(size));
    // Also fails when the file could not be opened or has become shorter since its size was taken.
    if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return PDFReadFailure::unreadable;
    return PDFDocument::read(bytes, limits);
}

} // namespace

PDFViewModel::~PDFViewModel() {
    // The flag is a shared object of its own because the job may still test it after the model is
    // gone.
    wanted_->store(false);
}

void PDFViewModel::start(std::shared_ptr<const Data> bytes, std::string filePath,
                         const PDFViewOptions& options, const PDFServices& services,
                         std::function<void(const PDFReadOutcome&)> onRead) {
    // A call with neither bytes nor a path does not count as the start, so a later call with
    // content still works.
    if (started_ || (!bytes && filePath.empty()))
        return;
    started_ = true;
    // Started while the view builds: the state changes only when results arrive.
    onRead_ = std::move(onRead);

    auto work = services.work ? services.work : PDFServicesKey::defaultValue().work;
    auto delivery = services.delivery ? services.delivery : PDFServicesKey::defaultValue().delivery;
    auto* resources = services.resources ? services.resources : &ServedResources::shared();
    // 400 points at a scale of 1.5 give 600 pixels. The minimum is 1 because the renderer draws
    // nothing for a width of 0.
    const int pixelWidth =
        std::max(1, static_cast<int>(std::lround(options.pointWidth * options.displayScale)));
    // The model must be owned by a shared_ptr: otherwise the weak pointer is empty and every
    // result is dropped. The resources are held by plain pointer and must outlive the job.
    work->schedule([weak = weak_from_this(), wanted = wanted_, bytes, filePath, limits = options.limits,
                    pixelWidth, delivery, resources] {
        // Every result hops to the delivery queue and applies only while the model lives.
        auto deliver = [&](std::function<void(PDFViewModel&)> change) {
            delivery->schedule([weak, change = std::move(change)] {
                if (auto model = weak.lock())
                    change(*model);
            });
        };
        // Bytes win over the path when both are given.
        auto read = bytes ? PDFDocument::read(*bytes, limits) : readFile(filePath, limits);
        if (auto* failure = std::get_if<PDFReadFailure>(&read)) {
            debugLog("pdf: " + describe(*failure));
            return deliver([failure = *failure](PDFViewModel& model) {
                // The state is copied, changed and assigned back whole, so the phase and its
                // details appear together.
                auto next = model.state.value();
                next.phase = PDFViewState::Phase::failed;
                next.failure = failure;
                model.state = next;
                if (model.onRead_)
                    model.onRead_(failure);
            });
        }
        auto document = std::get<std::shared_ptr<PDFDocument>>(read);
        const int count = document->pageCount();
        std::vector<PDFPageSize> sizes;
        for (int index = 0; index < count; ++index)
            sizes.push_back(document->pageSize(index));
        deliver([info = PDFDocumentInfo{document->title(), count}, sizes](PDFViewModel& model) {
            auto next = model.state.value();
            next.phase = PDFViewState::Phase::shown;
            next.pageCount = info.pageCount;
            next.sizes = sizes;
            model.state = next;
            if (model.onRead_)
                model.onRead_(info);
        });
        for (int index = 0; index < count && wanted->load(); ++index) {
            ShownPage page;
            // std::function needs a callable that can be copied; behind a shared_ptr, the copies
            // refer to one registration, which the delivered change moves into the model.
            auto registration = std::make_shared<ServedResources::Registration>();
            if (auto image = document->renderPNG(index, pixelWidth)) {
                page.pixelWidth = image->pixelWidth;
                page.pixelHeight = image->pixelHeight;
                *registration = resources->add(ServedResource{std::move(image->png), "image/png"});
                // The path, not the full address: the page may be open as localhost or 127.0.0.1.
                page.url = registration->path();
            }
            if (page.url.empty())
                debugLog("pdf: page " + std::to_string(index + 1) + " could not be drawn");
            // A page that failed is delivered too, which keeps positions in the list equal to page
            // indexes.
            deliver([page, registration](PDFViewModel& model) {
                model.registrations_.push_back(std::move(*registration));
                auto next = model.state.value();
                next.pages.push_back(page);
                model.state = next;
            });
        }
    });
}

} // namespace pdf_detail
} // namespace hvk
