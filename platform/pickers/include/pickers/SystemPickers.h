#pragma once
// What the device shows when an app asks for files or a picture: the system's document picker
// (files, one or several), the photo library and the camera. The device (the shell, or a test)
// sets the presenter; without one nothing can be picked and every request ends as cancelled.
// Call on the main queue; presenters answer there.
#include "filetypes/UTType.h"
#include "foundation/Data.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

/// A chosen file the device did not hand over because it is larger than the device can.
struct DeviceFileTooLarge {
    std::uint64_t byteCount = 0;
    /// The most the device hands over, in bytes.
    std::uint64_t limit = 0;
    friend bool operator==(const DeviceFileTooLarge&, const DeviceFileTooLarge&) = default;
};

/// One file as the device hands it over: the name the user's file had, its MIME type as the
/// device knows it (may be empty) and its bytes, or, for a file too large to hand over, no bytes
/// and its size.
struct DeviceFile {
    std::string name;
    std::string mimeType;
    Data contents;
    std::optional<DeviceFileTooLarge> tooLarge = std::nullopt;
};

enum class ImagePickerSourceType { photoLibrary, camera };

struct DocumentPickRequest {
    /// The content types the user may choose; empty: nothing can be chosen.
    std::vector<UTType> contentTypes;
    bool allowsMultipleSelection = false;
};

/// The files chosen (empty when the user cancelled).
using DocumentPickCompletion = std::function<void(std::vector<DeviceFile> files)>;
/// The picture chosen or taken (none when the user cancelled).
using ImagePickCompletion = std::function<void(std::optional<DeviceFile> picture)>;

class SystemPickerPresenter {
public:
    virtual ~SystemPickerPresenter() = default;
    /// Shows the document picker; `completion` runs once.
    virtual void pickDocuments(const DocumentPickRequest& request, DocumentPickCompletion completion) = 0;
    /// Shows the photo library or the camera; `completion` runs once.
    virtual void pickImage(ImagePickerSourceType source, ImagePickCompletion completion) = 0;
    /// Whether the device offers the source now (a device without a camera has no camera source).
    virtual bool isSourceTypeAvailable(ImagePickerSourceType) const { return true; }
};

namespace SystemPickers {
/// The device's presenter; none until the device sets one.
std::shared_ptr<SystemPickerPresenter> presenter();
void setPresenter(std::shared_ptr<SystemPickerPresenter> presenter);
} // namespace SystemPickers

} // namespace hvk
