/*
 * Turns the app's requests for documents or an image into file-picking requests on the browser
 * host, and the files that come back into DeviceFile values for the app. connectPickers installs
 * one presenter; each pick passes its options to the host together with a callback that owns the
 * completion, and the answer travels back through that callback. The presenter holds the host by
 * reference and the camera weakly, so it keeps neither alive.
 */
#include "PickerBridge.h"

#include "camera/SimulatedCamera.h"
#include "pickers/SystemPickers.h"
#include "shell/BrowserHost.h"

namespace hvk {

namespace {

class PagePickerPresenter final : public SystemPickerPresenter {
public:
    PagePickerPresenter(BrowserHost& host, std::weak_ptr<SimulatedCamera> camera)
        : host_(host)
        , camera_(std::move(camera)) {}

    void pickDocuments(const DocumentPickRequest& request, DocumentPickCompletion completion) override {
        // Offering no type at all offers nothing: the picker closes as if cancelled.
        if (request.contentTypes.empty()) {
            if (completion)
                completion({});
            return;
        }
        host_.pickFiles({.accept = fileInputAccept(request.contentTypes),
                         .multiple = request.allowsMultipleSelection,
                         .source = "files"},
                        [completion = std::move(completion)](FilesPickResult result) {
                            // The completion may be empty; the picked files are then dropped
                            // unconverted.
                            if (completion)
                                completion(pickedFromPage(std::move(result.files)));
                        });
    }

    void pickImage(ImagePickerSourceType source, ImagePickCompletion completion) override {
        host_.pickFiles({.accept = "image/*",
                         .multiple = false,
                         .source = source == ImagePickerSourceType::camera ? "camera" : "photoLibrary"},
                        [completion = std::move(completion)](FilesPickResult result) {
                            if (!completion)
                                return;
                            // With multiple set to false the first file is the whole answer. An
                            // empty list becomes nullopt, which tells the app that no image was
                            // chosen.
                            auto files = pickedFromPage(std::move(result.files));
                            // A picture too large to hand over still comes, with its size: the
                            // app says why it is missing.
                            if (files.empty())
                                return completion(std::nullopt);
                            completion(std::move(files.front()));
                        });
    }

    bool isSourceTypeAvailable(ImagePickerSourceType source) const override {
        if (source != ImagePickerSourceType::camera)
            return true;
        // Once the camera object is gone, lock gives null and the camera source counts as
        // unavailable.
        auto camera = camera_.lock();
        return camera && camera->hasCamera();
    }

private:
    static std::vector<DeviceFile> pickedFromPage(std::vector<PickedFile> files) {
        std::vector<DeviceFile> out;
        out.reserve(files.size());
        for (auto& file : files) {
            // Stays nullopt for a file that is not marked too large. Each input file gives one
            // output entry in the same order, so an oversized file is passed on with its byte
            // count and the limit.
            std::optional<DeviceFileTooLarge> tooLarge;
            if (file.tooLarge)
                tooLarge = DeviceFileTooLarge{file.tooLarge->byteCount, file.tooLarge->limit};
            out.push_back(DeviceFile{std::move(file.name), std::move(file.mimeType), std::move(file.contents),
                                     tooLarge});
        }
        return out;
    }

    BrowserHost& host_;
    std::weak_ptr<SimulatedCamera> camera_;
};

} // namespace

void connectPickers(BrowserHost& host, const std::shared_ptr<SimulatedCamera>& camera) {
    SystemPickers::setPresenter(std::make_shared<PagePickerPresenter>(host, camera));
}

} // namespace hvk
