#pragma once
// The device's pickers for tests: each request waits until the test answers it.
#include "pickers/SystemPickers.h"

#include <memory>
#include <optional>
#include <vector>

namespace hvk::testing_securemail {

class FakePickerPresenter final : public SystemPickerPresenter {
public:
    std::vector<DocumentPickRequest> documentRequests;
    std::vector<ImagePickerSourceType> imageRequests;
    bool hasCamera = true;

    void pickDocuments(const DocumentPickRequest& request, DocumentPickCompletion completion) override {
        documentRequests.push_back(request);
        documents_ = std::move(completion);
    }
    void pickImage(ImagePickerSourceType source, ImagePickCompletion completion) override {
        imageRequests.push_back(source);
        image_ = std::move(completion);
    }
    bool isSourceTypeAvailable(ImagePickerSourceType source) const override {
        return source != ImagePickerSourceType::camera || hasCamera;
    }

    /// The user chose `files` (none: cancelled) in the open document picker.
    void answerDocuments(std::vector<DeviceFile> files) {
        auto completion = std::move(documents_);
        documents_ = nullptr;
        if (completion)
            completion(std::move(files));
    }
    void answerImage(std::optional<DeviceFile> picture) {
        auto completion = std::move(image_);
        image_ = nullptr;
        if (completion)
            completion(std::move(picture));
    }
    bool isDocumentPickerOpen() const { return static_cast<bool>(documents_); }
    bool isImagePickerOpen() const { return static_cast<bool>(image_); }

    /// Installs a new fake as the device's presenter for the scope of a test.
    static std::shared_ptr<FakePickerPresenter> install() {
        auto fake = std::make_shared<FakePickerPresenter>();
        SystemPickers::setPresenter(fake);
        return fake;
    }

private:
    DocumentPickCompletion documents_;
    ImagePickCompletion image_;
};

} // namespace hvk::testing_securemail
