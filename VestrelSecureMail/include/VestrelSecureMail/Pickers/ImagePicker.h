#pragma once
// `ImagePicker`: the system's image picker for a sheet (photo library) or a full-screen cover
// (camera) of the composer. When it first appears it shows the device's photo library or camera;
// the picture is encoded as `exportType` says (JPEG at the highest quality, or PNG), written to a
// new file "<UUID>.<extension>" in the picked-files folder, and its URL goes into `imageURLs`.
// The picker closes in every case; nothing is added when there is no picture, it cannot be
// encoded or the file cannot be written. Each pick (not a cancel) replaces `refusedImages`: the
// chosen picture when the device did not hand it over for its size, else none. The picker and
// its coordinator are made once.
#include "VestrelSecureMail/Models/MailboxItem.h"
#include "pickers/DocumentPickerViewController.h"
#include "pickers/ImagePickerController.h"
#include "pickers/URLSet.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace hvk {

struct ImagePicker {
    class Coordinator final : public ImagePickerControllerDelegate {
    public:
        Coordinator(Binding<URLSet> imageURLs, ImageType exportType,
                    Binding<std::vector<RefusedDocument>> refusedImages =
                        Binding<std::vector<RefusedDocument>>::constant({}))
            : imageURLs(std::move(imageURLs))
            , exportType(exportType)
            , refusedImages(std::move(refusedImages)) {}
        Coordinator() = delete;

        void imagePickerController(ImagePickerController& picker, const ImagePickerInfo& info) override;

        Binding<URLSet> imageURLs;
        ImageType exportType;
        Binding<std::vector<RefusedDocument>> refusedImages;
    };

    ImagePickerSourceType sourceType = ImagePickerSourceType::photoLibrary;
    ImageType exportType = ImageType::jpeg;
    Binding<URLSet> imageURLs;
    /// Written once for every pick (not for a cancel): the picture too large to add, or none.
    Binding<std::vector<RefusedDocument>> refusedImages = Binding<std::vector<RefusedDocument>>::constant({});

    static constexpr std::string_view identifier = "securemail_image_picker";

    std::shared_ptr<ImagePickerController>
    makeController(const std::shared_ptr<Coordinator>& coordinator) const;
    std::shared_ptr<Coordinator> makeCoordinator() const;

    AnyView body(ViewContext& cx) const;

    /// "jpeg", "jpg" or "png".
    static std::string_view fileExtension(ImageType type);
    /// Where picked pictures are written (the picked-files folder).
    static std::filesystem::path directory();
};

} // namespace hvk
