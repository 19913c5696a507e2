/*
 * Sends the device's document picks through a type check and a size check into the picked-file
 * folder, then reports to the delegate. A presented flag opens with the request and closes with
 * its answer, so a request is answered at most once. With no presenter the empty answer is handled
 * at once, before the presenting call returns.
 */
#include "pickers/DocumentPickerViewController.h"

#include "pickers/PickedFileStore.h"

#include <string_view>

namespace hvk {

namespace {

/// The device's file input may let other files through (its filter is a hint to the browser):
/// the picker only hands on files of the allowed types, as the system picker offers no others.
bool isPickableDocument(const DeviceFile& file, const std::vector<UTType>& contentTypes) {
    // Only the text after the last dot counts, so "a.tar.gz" is looked up as "gz"; the device's
    // MIME type is not consulted.
    const std::string_view name = file.name;
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return false;
    auto type = UTType::fromFilenameExtension(name.substr(dot + 1), UTType::item());
    if (!type)
        return false;
    for (const auto& allowed : contentTypes)
        if (type->conforms(allowed))
            return true;
    return false;
}

} // namespace

std::shared_ptr<DocumentPickerViewController>
DocumentPickerViewController::make(std::vector<UTType> forOpeningContentTypes) {
    return std::make_shared<DocumentPickerViewController>(std::move(forOpeningContentTypes));
}

void DocumentPickerViewController::present() {
    if (presented_)
        return;
    presented_ = true;
    auto presenter = SystemPickers::presenter();
    if (!presenter)
        return finish({});
    // The pending request does not keep the picker alive: if it is released first, the answer is
    // dropped and no callback runs.
    std::weak_ptr<DocumentPickerViewController> weak = weak_from_this();
    presenter->pickDocuments(
        {.contentTypes = contentTypes_, .allowsMultipleSelection = allowsMultipleSelection},
        [weak](std::vector<DeviceFile> files) {
            if (auto self = weak.lock())
                self->finish(std::move(files));
        });
}

void DocumentPickerViewController::finish(std::vector<DeviceFile> files) {
    if (!presented_)
        return;
    // Cleared before the callbacks, so the delegate can present again from within them.
    presented_ = false;
    // A callback may release the last outside reference while this method still uses the members.
    auto keepAlive = shared_from_this();
    std::vector<URL> urls;
    std::vector<RefusedDocument> refused;
    for (const auto& file : files) {
        // Single selection stops after the first kept file, so a refused one does not use up the
        // choice.
        if (!allowsMultipleSelection && !urls.empty())
            break;
        // Whoever is told of a refusal shows the name: it gets the same cleaning as a kept one.
        auto refusal = [&](RefusedDocument::Reason reason) {
            RefusedDocument document{PickedFileStore::safeFileName(file.name).value_or("file"), reason};
            if (file.tooLarge) {
                document.byteCount = file.tooLarge->byteCount;
                document.limit = file.tooLarge->limit;
            }
            refused.push_back(std::move(document));
        };
        // Type comes before size: a file failing both is reported as typeNotAllowed, still with
        // its sizes.
        if (!isPickableDocument(file, contentTypes_)) {
            refusal(RefusedDocument::Reason::typeNotAllowed);
            continue;
        }
        if (file.tooLarge) {
            refusal(RefusedDocument::Reason::tooLarge);
            continue;
        }
        if (auto url = PickedFileStore::store(file.name, file.contents))
            urls.push_back(*url);
        else
            refusal(RefusedDocument::Reason::unreadable);
    }
    if (auto held = delegate.lock()) {
        // When every chosen file is refused, the delegate hears the refusals first, then a cancel.
        if (!files.empty())
            held->documentPickerRefused(*this, refused);
        if (urls.empty())
            held->documentPickerWasCancelled(*this);
        else
            held->documentPicker(*this, urls);
    }
    if (onDismiss)
        onDismiss();
}

} // namespace hvk
