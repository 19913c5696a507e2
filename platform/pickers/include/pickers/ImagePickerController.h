#pragma once
// The system's image picker: a picture from the photo library or one taken with the camera, handed
// to the delegate as the media info of the platform (the original image under
// `originalImageKey`, decoded; a picture too large for the device under `tooLargeKey` instead). The
// picker does not close itself: the delegate dismisses it. Use on the main queue.
#include "pickers/BitmapImage.h"
#include "pickers/SystemPickers.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace hvk {

/// The media info of a pick. The value under `originalImageKey` is a
/// `std::shared_ptr<const BitmapImage>` when the device's picture could be decoded.
using ImagePickerInfo = std::map<std::string, std::any>;
inline const std::string originalImageKey = "UIImagePickerControllerOriginalImage";
/// The MIME type and name of the picture as the device gave them (texts).
inline const std::string mediaTypeKey = "UIImagePickerControllerMediaType";
inline const std::string imageNameKey = "UIImagePickerControllerImageName";
/// A `DeviceFileTooLarge`: the user chose a picture the device did not hand over for its size.
inline const std::string tooLargeKey = "hvkImagePickerTooLarge";

class ImagePickerController;

class ImagePickerControllerDelegate {
public:
    virtual ~ImagePickerControllerDelegate() = default;
    virtual void imagePickerController(ImagePickerController& picker, const ImagePickerInfo& info) = 0;
    /// Without an override the picker dismisses itself.
    virtual void imagePickerControllerDidCancel(ImagePickerController& picker);
};

class ImagePickerController : public std::enable_shared_from_this<ImagePickerController> {
public:
    static std::shared_ptr<ImagePickerController> make();
    /// Whether the device offers `source` now.
    static bool isSourceTypeAvailable(ImagePickerSourceType source);

    ImagePickerSourceType sourceType = ImagePickerSourceType::photoLibrary;
    /// Held weakly.
    std::weak_ptr<ImagePickerControllerDelegate> delegate;
    /// Runs when the picker is dismissed.
    std::function<void()> onDismiss;

    /// Shows the picker on the device. A second call while it is shown does nothing.
    void present();
    bool isPresented() const { return presented_; }
    /// Closes the picker (the delegate calls it after a pick).
    void dismiss(bool animated);

private:
    bool presented_ = false;
    bool dismissed_ = false;
};

} // namespace hvk
