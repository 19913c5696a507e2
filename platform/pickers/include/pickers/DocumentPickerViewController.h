#pragma once
// The system's document picker: it offers files of the given content types, one or several, and
// hands the chosen files to its delegate as file URLs. The device hands over copies of the
// user's files; they are kept in the picked-files folder (`PickedFileStore`), so the same file
// chosen twice has the same URL. The files it does not hand on (of another type, too large for
// the device, or not to be kept) it names to the delegate. Use on the main queue.
#include "filetypes/UTType.h"
#include "foundation/URL.h"
#include "pickers/SystemPickers.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hvk {

class DocumentPickerViewController;

/// A file the user chose that the picker did not hand on, and why.
struct RefusedDocument {
    enum class Reason {
        /// Not of one of the picker's content types (a name without extension included).
        typeNotAllowed,
        /// Larger than the device hands over (`byteCount` and `limit` say by how much).
        tooLarge,
        /// Its copy could not be kept.
        unreadable,
    };
    /// The name as it may be shown: the rule of `PickedFileStore::safeFileName`, so without
    /// direction marks or control characters ("file" when nothing of it is usable).
    std::string name;
    Reason reason = Reason::unreadable;
    std::uint64_t byteCount = 0;
    std::uint64_t limit = 0;
    friend bool operator==(const RefusedDocument&, const RefusedDocument&) = default;
};

class DocumentPickerDelegate {
public:
    virtual ~DocumentPickerDelegate() = default;
    /// The chosen files, in the order the device gave them (at least one).
    virtual void documentPicker(DocumentPickerViewController& controller, const std::vector<URL>& urls) = 0;
    virtual void documentPickerWasCancelled(DocumentPickerViewController&) {}
    /// Once for every pick in which the user chose files (not for a cancel), before they are
    /// handed on: the chosen files that are not, in the device's order; empty when none.
    virtual void documentPickerRefused(DocumentPickerViewController&, const std::vector<RefusedDocument>&) {}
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
