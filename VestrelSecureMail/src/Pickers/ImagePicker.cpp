/*
 * Presents an image picker, writes the chosen picture to a file and adds that file's URL to a
 * binding. The view's body keeps one controller and coordinator in view state and presents the
 * controller when the view appears. The coordinator's callback then goes one of two ways: a
 * picture withheld for its size becomes a refusal, otherwise the bitmap is encoded as exportType
 * and stored through PickedFileStore. Both ways end by dismissing the picker.
 */
#include "VestrelSecureMail/Pickers/ImagePicker.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "foundation/UUID.h"
#include "pickers/PickedFileStore.h"
#include "ui/Views.h"

namespace hvk {

namespace {
struct ImagePickerParts {
    std::shared_ptr<ImagePicker::Coordinator> coordinator;
    std::shared_ptr<ImagePickerController> controller;
};

// The types jpeg and jpg give the same JPEG encoding at full quality and differ in the file
// extension alone.
std::optional<Data> encodedPickedImage(const BitmapImage& image, ImageType type) {
    switch (type) {
    case ImageType::jpeg:
    case ImageType::jpg:
        return image.jpegData(1.0);
    case ImageType::png:
        return image.pngData();
    }
    return std::nullopt;
}
} // namespace

std::string_view ImagePicker::fileExtension(ImageType type) {
    switch (type) {
    case ImageType::jpeg:
        return "jpeg";
    case ImageType::jpg:
        return "jpg";
    case ImageType::png:
        return "png";
    }
    return "jpeg";
}

std::filesystem::path ImagePicker::directory() {
    return PickedFileStore::folder();
}

void ImagePicker::Coordinator::imagePickerController(ImagePickerController& picker,
                                                     const ImagePickerInfo& info) {
    // Each return path below ends with this call, so a new early return needs it too. It refers to
    // the picker by reference and must not be kept beyond the callback.
    auto dismissAtEnd = [&picker] { picker.dismiss(true); };
    // The device withheld the chosen picture for its size: the composer says so, where the
    // customer picked it, instead of the picker closing as if nothing had been chosen.
    if (auto tooLarge = info.find(tooLargeKey); tooLarge != info.end()) {
        // The pointer form of any_cast gives null on a type mismatch instead of throwing, so an
        // entry of another type still yields a refusal, with 0 for both sizes.
        const auto* size = std::any_cast<DeviceFileTooLarge>(&tooLarge->second);
        const auto named = info.find(imageNameKey);
        const auto* name = named == info.end() ? nullptr : std::any_cast<std::string>(&named->second);
        refusedImages.set({RefusedDocument{PickedFileStore::safeFileName(name ? *name : "").value_or("file"),
                                           RefusedDocument::Reason::tooLarge, size ? size->byteCount : 0,
                                           size ? size->limit : 0}});
        return dismissAtEnd();
    }
    // This pick was not refused, so a refusal left from an earlier one is cleared, even if no
    // picture follows.
    refusedImages.set({});
    auto found = info.find(originalImageKey);
    const auto* image =
        found == info.end() ? nullptr : std::any_cast<std::shared_ptr<const BitmapImage>>(&found->second);
    if (!image || !*image)
        return dismissAtEnd();
    auto data = encodedPickedImage(**image, exportType);
    if (!data)
        return dismissAtEnd();
    // A random name keeps a new pick from replacing an earlier file. The extension follows the
    // encoding: exportType png gives PNG bytes and a name ending in ".png".
    const auto fileName = UUID::random().uuidString() + "." + std::string(fileExtension(exportType));
    // A failed write adds nothing and says nothing, as the picker's contract is.
    if (auto url = PickedFileStore::store(fileName, *data)) {
        auto next = imageURLs.get();
        next.insert(*url);
        imageURLs.set(std::move(next));
    }
    dismissAtEnd();
}

std::shared_ptr<ImagePicker::Coordinator> ImagePicker::makeCoordinator() const {
    return std::make_shared<Coordinator>(imageURLs, exportType, refusedImages);
}

std::shared_ptr<ImagePickerController>
ImagePicker::makeController(const std::shared_ptr<Coordinator>& coordinator) const {
    auto controller = ImagePickerController::make();
    controller->sourceType = sourceType;
    controller->delegate = coordinator;
    return controller;
}

AnyView ImagePicker::body(ViewContext& cx) const {
    auto parts = cx.state<std::shared_ptr<ImagePickerParts>>(std::make_shared<ImagePickerParts>()).get();
    if (!parts->controller) {
        parts->coordinator = makeCoordinator();
        parts->controller = makeController(parts->coordinator);
    }
    // Set again on each run, because the dismiss action belongs to the current context while the
    // controller is reused.
    parts->controller->onDismiss = [dismiss = cx.dismiss()] { dismiss(); };
    return AnyView(ColorAssets::backgroundDefault())
        .accessibilityIdentifier(std::string(identifier))
        .onAppear([controller = parts->controller] { controller->present(); });
}

} // namespace hvk
