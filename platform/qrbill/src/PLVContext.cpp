/*
 * Holds the progress and results of one scan behind a single mutex, so that the scanning thread
 * can fill it in while others read copies of its values.
 */
#include "qrbill/PLVDetector.h"

namespace hvk {

PLVContext::PLVContext(int pageCount)
    : pageCount_(pageCount < 0 ? 0 : pageCount) {}

int PLVContext::pageCount() const {
    std::lock_guard lock(mutex_);
    return pageCount_;
}

int PLVContext::pagesScanned() const {
    std::lock_guard lock(mutex_);
    return pagesScanned_;
}

int PLVContext::state() const {
    std::lock_guard lock(mutex_);
    return state_;
}

// Copies the list under the lock, so a caller can walk it while later pages add more; the objects
// themselves are shared.
std::vector<std::shared_ptr<const PLVScannerObject>> PLVContext::scannerObjects() const {
    std::lock_guard lock(mutex_);
    return objects_;
}

std::optional<std::string> PLVContext::failure() const {
    std::lock_guard lock(mutex_);
    return failure_;
}

void PLVContext::setPageCount(int pageCount) {
    std::lock_guard lock(mutex_);
    pageCount_ = pageCount < 0 ? 0 : pageCount;
}

void PLVContext::setState(int state) {
    std::lock_guard lock(mutex_);
    state_ = state;
}

void PLVContext::addScannerObjects(std::vector<std::shared_ptr<const PLVScannerObject>> objects) {
    std::lock_guard lock(mutex_);
    for (auto& object : objects)
        objects_.push_back(std::move(object));
}

void PLVContext::pageScanned() {
    std::lock_guard lock(mutex_);
    ++pagesScanned_;
}

// Keeps only the latest reason and leaves the state alone; the scan sets that separately.
void PLVContext::fail(std::string reason) {
    std::lock_guard lock(mutex_);
    failure_ = std::move(reason);
}

} // namespace hvk
