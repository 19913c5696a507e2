#include "foundation/TemporaryDirectory.h"
#include "pickers/BitmapImage.h"
#include "pickers/DocumentPickerViewController.h"
#include "pickers/ImagePickerController.h"
#include "pickers/PickedFileStore.h"
#include "pickers/SystemPickers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

namespace hvk {
namespace {

std::shared_ptr<const BitmapImage> checkerboard(int width, int height, std::uint8_t alpha = 0xFF) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t v = ((x / 4 + y / 4) % 2) ? 0xFF : 0x00;
            rgba.insert(rgba.end(), {v, static_cast<std::uint8_t>(255 - v), 0x80, alpha});
        }
    return BitmapImage::make(width, height, std::move(rgba));
}

TEST(BitmapImageTests, pngKeepsEveryPixelAndTransparency) {
    for (std::uint8_t alpha : {std::uint8_t(0xFF), std::uint8_t(0x40)}) {
        auto image = checkerboard(13, 7, alpha);
        auto png = image->pngData();
        ASSERT_TRUE(png);
        ASSERT_GE(png->size(), 8u);
        EXPECT_EQ((*png)[1], 'P');
        auto back = BitmapImage::decode(*png);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->width(), 13);
        EXPECT_EQ(back->height(), 7);
        EXPECT_EQ(back->rgba(), image->rgba());
    }
}

TEST(BitmapImageTests, jpegAtHighestQualityIsCloseAndOpaque) {
    auto image = checkerboard(32, 16);
    auto jpeg = image->jpegData(1.0);
    ASSERT_TRUE(jpeg);
    EXPECT_EQ((*jpeg)[0], 0xFF);
    EXPECT_EQ((*jpeg)[1], 0xD8);
    auto back = BitmapImage::decode(*jpeg);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->width(), 32);
    int worst = 0;
    for (std::size_t i = 0; i < back->rgba().size(); ++i)
        worst = std::max(worst, std::abs(int(back->rgba()[i]) - int(image->rgba()[i])));
    EXPECT_LT(worst, 40);
    // A lower quality gives fewer bytes.
    EXPECT_LT(image->jpegData(0.1)->size(), jpeg->size());
}

TEST(BitmapImageTests, bytesThatAreNoPictureGiveNone) {
    auto png = *checkerboard(8, 8)->pngData();
    auto jpeg = *checkerboard(8, 8)->jpegData(1);
    const std::vector<Data> broken = {
        {},
        dataFromString("GIF89a"),
        Data(png.begin(), png.begin() + png.size() / 2),
        Data(jpeg.begin(), jpeg.begin() + 20),
        Data{0xFF, 0xD8, 0xFF},
    };
    for (const auto& bytes : broken)
        EXPECT_FALSE(BitmapImage::decode(bytes)) << bytes.size();
    EXPECT_FALSE(BitmapImage::make(2, 2, std::vector<std::uint8_t>(15)));
}

class PickedFilesTest : public ::testing::Test {
protected:
    void SetUp() override { PickedFileStore::setFolder(folder.path() / "picked"); }
    void TearDown() override {
        PickedFileStore::setFolder({});
        SystemPickers::setPresenter(nullptr);
    }
    ScopedTemporaryDirectory folder{"picked-tests"};
};

TEST_F(PickedFilesTest, safeNamesDropPathsControlsAndLeadingDots) {
    struct Case {
        std::string name;
        std::optional<std::string> safe;
    };
    const Case cases[] = {
        {"report.pdf", "report.pdf"},
        {"../../etc/passwd", "passwd"},
        {"C:\\Users\\me\\scan.png", "scan.png"},
        {"a\r\nContent-Type: x.pdf", "aContent-Type: x.pdf"},
        {".hidden.txt", "hidden.txt"},
        {"..", std::nullopt},
        {"", std::nullopt},
        {"dir/", std::nullopt},
        {"Rechnung \xC3\xBC"
         "ber.pdf",
         "Rechnung \xC3\xBC"
         "ber.pdf"},
        {"bad\xC3.pdf", std::nullopt},
        {"say \"hi\".txt", "say \"hi\".txt"},
        // Marks that turn the text around: "invoice<RLO>fdp.exe" would show as "invoiceexe.pdf".
        {"invoice\xE2\x80\xAE"
         "fdp.exe",
         "invoicefdp.exe"},
        {"\xE2\x81\xA6x\xE2\x81\xA9\xE2\x80\x8F\xD8\x9C.pdf", "x.pdf"},
        // Letters of a right-to-left script stay.
        {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D.pdf", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D.pdf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PickedFileStore::safeFileName(c.name), c.safe) << c.name;
}

TEST_F(PickedFilesTest, namesStayWholeUpToWhatTheFileSystemHolds) {
    const auto repeated = [](std::string_view piece, int times) {
        std::string text;
        for (int i = 0; i < times; ++i)
            text += piece;
        return text;
    };
    struct Case {
        const char* name;
        std::string given;
        std::string kept; // the name as stored
    };
    const Case cases[] = {
        // The mail composer allows 120 characters, however many bytes they take.
        {"70 umlauts", repeated("\xC3\xA4", 66) + ".pdf", repeated("\xC3\xA4", 66) + ".pdf"},
        {"120 umlauts", repeated("\xC3\xBC", 116) + ".pdf", repeated("\xC3\xBC", 116) + ".pdf"},
        // Longer ones stay longer, so that the composer can refuse them rather than send them cut.
        {"121 letters", repeated("x", 117) + ".pdf", repeated("x", 117) + ".pdf"},
        {"255 bytes", repeated("x", 251) + ".pdf", repeated("x", 251) + ".pdf"},
        {"beyond the file system", repeated("x", 300) + ".pdf", repeated("x", 251) + ".pdf"},
        // A cut never splits a character: 127 whole two-byte ones fit in 254 bytes.
        {"umlauts beyond it", repeated("\xC3\xA4", 200), repeated("\xC3\xA4", 127)},
        {"four-byte characters", repeated("\xF0\x9F\x93\x84", 70) + ".pdf",
         repeated("\xF0\x9F\x93\x84", 62) + ".pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto safe = PickedFileStore::safeFileName(c.given);
        ASSERT_TRUE(safe);
        EXPECT_EQ(*safe, c.kept);
        EXPECT_LE(safe->size(), 255u);
        const auto stored = PickedFileStore::store(c.given, dataFromString("contents"));
        ASSERT_TRUE(stored) << "the name can be written";
        EXPECT_EQ(stored->lastPathComponent(), c.kept);
    }
}

TEST_F(PickedFilesTest, theSameFileGetsTheSameUrlAndOtherBytesAnotherOne) {
    auto first = PickedFileStore::store("a.txt", dataFromString("one"));
    auto again = PickedFileStore::store("a.txt", dataFromString("one"));
    auto other = PickedFileStore::store("a.txt", dataFromString("two"));
    ASSERT_TRUE(first && again && other);
    EXPECT_EQ(*first, *again);
    EXPECT_NE(*first, *other);
    EXPECT_EQ(first->lastPathComponent(), "a.txt");
    struct stat info {};
    ASSERT_EQ(::stat((folder.path() / "picked").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(first->path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    PickedFileStore::removeAll();
    EXPECT_FALSE(std::filesystem::exists(first->path()));
}

TEST_F(PickedFilesTest, aNameThatIsOnlyAnExtensionAfterItsLeadingDotsKeepsItsType) {
    struct Case {
        std::string name;
        std::string safe;
    };
    const Case cases[] = {
        {" .pdf", "file.pdf"},       {"..pdf", "file.pdf"},
        {".pdf", "file.pdf"},        {". . .jpg ", "file.jpg"},
        {"/mail/ .PNG", "file.PNG"}, {". bill.pdf", "bill.pdf"},
        {"..bill.pdf", "bill.pdf"},  {"  pdf", "pdf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PickedFileStore::safeFileName(c.name), c.safe) << '"' << c.name << '"';
    auto stored = PickedFileStore::store(" .pdf", dataFromString("%PDF-1.4"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->lastPathComponent(), "file.pdf");
    PickedFileStore::removeAll();
}

struct FakePickerPresenter final : SystemPickerPresenter {
    std::vector<DeviceFile> documents;
    std::optional<DeviceFile> picture;
    bool hasCamera = true;
    std::vector<DocumentPickRequest> requests;
    std::vector<ImagePickerSourceType> sources;
    void pickDocuments(const DocumentPickRequest& request, DocumentPickCompletion completion) override {
        requests.push_back(request);
        completion(documents);
    }
    void pickImage(ImagePickerSourceType source, ImagePickCompletion completion) override {
        sources.push_back(source);
        completion(picture);
    }
    bool isSourceTypeAvailable(ImagePickerSourceType source) const override {
        return source != ImagePickerSourceType::camera || hasCamera;
    }
};

struct RecordingDocumentDelegate final : DocumentPickerDelegate {
    std::vector<std::vector<URL>> picks;
    std::vector<std::vector<RefusedDocument>> refusals;
    int cancels = 0;
    void documentPicker(DocumentPickerViewController&, const std::vector<URL>& urls) override {
        picks.push_back(urls);
    }
    void documentPickerWasCancelled(DocumentPickerViewController&) override { ++cancels; }
    void documentPickerRefused(DocumentPickerViewController&,
                               const std::vector<RefusedDocument>& refused) override {
        refusals.push_back(refused);
    }
};

TEST_F(PickedFilesTest, documentPickerHandsOnOnlyFilesOfItsTypesAndClosesItself) {
    auto presenter = std::make_shared<FakePickerPresenter>();
    presenter->documents = {{"scan.PDF", "application/pdf", dataFromString("%PDF-1.4")},
                            {"photo.png", "image/png", dataFromString("png")},
                            {"tool.exe", "", dataFromString("MZ")},
                            {"noextension", "", dataFromString("x")},
                            {"letter.pdf", "application/pdf", dataFromString("%PDF-1.7")}};
    SystemPickers::setPresenter(presenter);
    auto delegate = std::make_shared<RecordingDocumentDelegate>();
    auto picker = DocumentPickerViewController::make({UTType::pdf()});
    picker->allowsMultipleSelection = true;
    picker->delegate = delegate;
    int dismissed = 0;
    picker->onDismiss = [&] { ++dismissed; };
    picker->present();
    ASSERT_EQ(presenter->requests.size(), 1u);
    EXPECT_TRUE(presenter->requests[0].allowsMultipleSelection);
    ASSERT_EQ(delegate->picks.size(), 1u);
    ASSERT_EQ(delegate->picks[0].size(), 2u);
    EXPECT_EQ(delegate->picks[0][0].lastPathComponent(), "scan.PDF");
    EXPECT_EQ(delegate->picks[0][1].lastPathComponent(), "letter.pdf");
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(picker->isPresented());

    // One file at a time without multiple selection; nothing usable counts as a cancel.
    auto single = DocumentPickerViewController::make({UTType::pdf()});
    single->delegate = delegate;
    single->present();
    ASSERT_EQ(delegate->picks.size(), 2u);
    EXPECT_EQ(delegate->picks[1].size(), 1u);
    auto images = DocumentPickerViewController::make({UTType::image()});
    images->delegate = delegate;
    presenter->documents = {{"tool.exe", "", dataFromString("MZ")}};
    images->present();
    EXPECT_EQ(delegate->cancels, 1);
    EXPECT_EQ(delegate->picks.size(), 2u);
}

TEST_F(PickedFilesTest, documentPickerNamesEveryFileItDoesNotHandOnAndWhy) {
    using Reason = RefusedDocument::Reason;
    auto presenter = std::make_shared<FakePickerPresenter>();
    SystemPickers::setPresenter(presenter);
    auto delegate = std::make_shared<RecordingDocumentDelegate>();
    auto picker = DocumentPickerViewController::make({UTType::pdf()});
    picker->allowsMultipleSelection = true;
    picker->delegate = delegate;

    struct Case {
        const char* what;
        std::vector<DeviceFile> chosen;
        std::vector<RefusedDocument> refused;
        std::size_t handedOn;
    };
    const DeviceFile big{"Scan.pdf", "application/pdf", {}, DeviceFileTooLarge{31'457'280, 25'165'824}};
    const std::vector<Case> cases{
        {"a program, a name without extension and one turned around by a mark",
         {{"setup.exe", "", dataFromString("MZ")},
          {"README", "", dataFromString("x")},
          {"invoice\u202Efdp.exe", "", dataFromString("MZ")},
          {"brief.pdf", "application/pdf", dataFromString("%PDF-1.4")}},
         {{"setup.exe", Reason::typeNotAllowed},
          {"README", Reason::typeNotAllowed},
          {"invoicefdp.exe", Reason::typeNotAllowed}},
         1},
        {"a file too large for the device, with its size and the device's limit",
         {big},
         {{"Scan.pdf", Reason::tooLarge, 31'457'280, 25'165'824}},
         0},
        {"a too large program is refused for its type",
         {{"tool.exe", "", {}, DeviceFileTooLarge{40'000'000, 25'165'824}}},
         {{"tool.exe", Reason::typeNotAllowed, 40'000'000, 25'165'824}},
         0},
        {"nothing refused", {{"a.pdf", "application/pdf", dataFromString("%PDF-1.7")}}, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        delegate->picks.clear();
        delegate->refusals.clear();
        delegate->cancels = 0;
        presenter->documents = c.chosen;
        picker->present();
        ASSERT_EQ(delegate->refusals.size(), 1u) << "told once per pick, also when nothing is refused";
        EXPECT_EQ(delegate->refusals[0], c.refused);
        EXPECT_EQ(delegate->picks.size(), c.handedOn ? 1u : 0u);
        EXPECT_EQ(delegate->cancels, c.handedOn ? 0 : 1);
    }

    // A copy that cannot be kept (the picked folder is a file) is named too.
    std::ofstream(folder.path() / "blocked") << "x";
    PickedFileStore::setFolder(folder.path() / "blocked");
    delegate->refusals.clear();
    presenter->documents = {{"a.pdf", "application/pdf", dataFromString("%PDF-1.7")}};
    picker->present();
    ASSERT_EQ(delegate->refusals.size(), 1u);
    EXPECT_EQ(delegate->refusals[0], (std::vector<RefusedDocument>{{"a.pdf", Reason::unreadable}}));

    // A cancel chose nothing and refuses nothing.
    delegate->refusals.clear();
    presenter->documents = {};
    picker->present();
    EXPECT_TRUE(delegate->refusals.empty());
}

TEST_F(PickedFilesTest, withoutADeviceNothingIsPickedAndThePickersClose) {
    auto delegate = std::make_shared<RecordingDocumentDelegate>();
    auto picker = DocumentPickerViewController::make({UTType::data()});
    picker->delegate = delegate;
    int dismissed = 0;
    picker->onDismiss = [&] { ++dismissed; };
    picker->present();
    EXPECT_EQ(delegate->cancels, 1);
    EXPECT_EQ(dismissed, 1);

    auto image = ImagePickerController::make();
    image->onDismiss = [&] { ++dismissed; };
    EXPECT_FALSE(ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::camera));
    image->present();
    EXPECT_EQ(dismissed, 2);
}

struct RecordingImageDelegate final : ImagePickerControllerDelegate {
    std::vector<ImagePickerInfo> infos;
    void imagePickerController(ImagePickerController& picker, const ImagePickerInfo& info) override {
        infos.push_back(info);
        picker.dismiss(true);
    }
};

TEST_F(PickedFilesTest, imagePickerDecodesThePictureOrLeavesTheOriginalImageOut) {
    auto presenter = std::make_shared<FakePickerPresenter>();
    SystemPickers::setPresenter(presenter);
    auto delegate = std::make_shared<RecordingImageDelegate>();
    auto picker = ImagePickerController::make();
    picker->sourceType = ImagePickerSourceType::camera;
    picker->delegate = delegate;
    presenter->picture = DeviceFile{"camera.jpg", "image/jpeg", *checkerboard(8, 8)->jpegData(1)};
    picker->present();
    ASSERT_EQ(delegate->infos.size(), 1u);
    EXPECT_EQ(presenter->sources, std::vector<ImagePickerSourceType>{ImagePickerSourceType::camera});
    auto* image = std::any_cast<std::shared_ptr<const BitmapImage>>(&delegate->infos[0].at(originalImageKey));
    ASSERT_TRUE(image && *image);
    EXPECT_EQ((*image)->width(), 8);

    presenter->picture = DeviceFile{"broken.jpg", "image/jpeg", dataFromString("not a picture")};
    picker->present();
    ASSERT_EQ(delegate->infos.size(), 2u);
    EXPECT_EQ(delegate->infos[1].count(originalImageKey), 0u);

    // A cancel dismisses without calling the pick.
    int dismissed = 0;
    picker->onDismiss = [&] { ++dismissed; };
    presenter->picture.reset();
    picker->present();
    EXPECT_EQ(delegate->infos.size(), 2u);
    EXPECT_EQ(dismissed, 1);

    // No camera: the camera picker closes at once.
    presenter->hasCamera = false;
    picker->present();
    EXPECT_EQ(dismissed, 2);
    EXPECT_EQ(presenter->sources.size(), 3u);
}

} // namespace
} // namespace hvk
