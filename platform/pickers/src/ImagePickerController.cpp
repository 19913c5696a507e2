/*
 * Runs one picture pick from request to answer. present() asks the presenter for a picture and
 * hands the result to the delegate, or closes the picker when no delegate is left. A cancel, a
 * missing presenter and an unavailable source take the same path, an answer without a picture.
 * After a picture the delegate has to call dismiss(), since present() does nothing while
 * presented_ is set.
 */
#include "pickers/ImagePickerController.h"

namespace hvk {

void ImagePickerControllerDelegate::imagePickerControllerDidCancel(ImagePickerController& picker) {
    picker.dismiss(true);
}

std::shared_ptr<ImagePickerController> ImagePickerController::make() {
    return std::make_shared<ImagePickerController>();
}

bool ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType source) {
    auto presenter = SystemPickers::presenter();
    return presenter && presenter->isSourceTypeAvailable(source);
}

void ImagePickerController::present() {
    if (presented_)
        return;
    presented_ = true;
    dismissed_ = false;
    // The answer may come late, so it holds the picker weakly: one that is gone or dismissed by
    // then ignores it.
    std::weak_ptr<ImagePickerController> weak = weak_from_this();
    auto deliver = [weak](std::optional<DeviceFile> picture) {
        auto self = weak.lock();
        if (!self || !self->presented_ || self->dismissed_)
            return;
        auto held = self->delegate.lock();
        if (!picture) {
            if (held)
                held->imagePickerControllerDidCancel(*self);
            else
                self->dismiss(true);
            return;
        }
        ImagePickerInfo info;
        info[mediaTypeKey] = picture->mimeType;
        info[imageNameKey] = picture->name;
        // The user chose a picture: the delegate learns that it was too large, so it can say so.
        if (picture->tooLarge)
            info[tooLargeKey] = *picture->tooLarge;
        else if (auto image = BitmapImage::decode(picture->contents))
            info[originalImageKey] = image;
        if (held)
            held->imagePickerController(*self, info);
        else
            self->dismiss(true);
    };
    auto presenter = SystemPickers::presenter();
    if (!presenter || !presenter->isSourceTypeAvailable(sourceType))
        return deliver(std::nullopt);
    presenter->pickImage(sourceType, std::move(deliver));
}

void ImagePickerController::dismiss(bool) {
    if (dismissed_)
        return;
    dismissed_ = true;
    presented_ = false;
    // onDismiss may drop the last owner, so this keeps the picker alive until the callback
    // returns.
    auto keepAlive = shared_from_this();
    if (onDismiss)
        onDismiss();
}

} // namespace hvk
