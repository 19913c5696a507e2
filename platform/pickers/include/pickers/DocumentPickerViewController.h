#pragma once
// The system's document picker: it offers files of the given content types, one or several, and
// hands the chosen files to its delegate as file URLs. The device hands over copies of the
// user's files; they are kept in the picked-files folder (`PickedFileStore`), so the same file
// chosen twice has the same URL. Use on the main queue.
#include "filetypes/UTType.h"
#include "foundation/URL.h"
#include "pickers/SystemPickers.h"

#include <functional>
#include <memory>
#include <vector>

namespace hvk {

class DocumentPickerViewController;

class DocumentPickerDelegate {
public:
    virtual ~DocumentPickerDelegate() = default;
    /// The chosen files, in the order the device gave them (at least one).
    virtual void documentPicker(DocumentPickerViewController& controller, const std::vector<URL>& urls) = 0;
    virtual void documentPickerWasCancelled(DocumentPickerViewController&) {}
};

class DocumentPickerViewController : public std::enable_shared_from_this<DocumentPickerViewController> {
public:
    /// A picker that opens documents of `contentTypes` where the device keeps them.
    static std::shared_ptr<DocumentPickerViewController> make(std::vector<UTType> forOpeningContentTypes);

    const std::vector<UTType>& contentTypes() const { return contentTypes_; }
    bool allowsMultipleSelection = false;
    /// Held weakly.
    std::weak_ptr<DocumentPickerDelegate> delegate;
    /// Runs when the picker has closed itself: after the delegate heard of the files, or after a
    /// cancel.
    std::function<void()> onDismiss;

    /// Shows the picker on the device. A second call while it is shown does nothing.
    void present();
    bool isPresented() const { return presented_; }

    explicit DocumentPickerViewController(std::vector<UTType> contentTypes)
        : contentTypes_(std::move(contentTypes)) {}

private:
    void finish(std::vector<DeviceFile> files);

    std::vector<UTType> contentTypes_;
    bool presented_ = false;
};

} // namespace hvk
