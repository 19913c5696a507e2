/*
 * Checks the document and image pickers, the floating button and the attachment preview on a test
 * host, with a fake in place of the device's pickers. A picker test opens a sheet, answers the
 * waiting request through the fake, lets the host run until idle and then reads the bindings.
 * Picked files go to a temporary folder that the fixture sets for each test and unsets afterwards.
 * Both the presenter and that folder are global, so a test that picks or stores files needs the
 * fixture. The preview test skips the pickers and stores its files directly.
 */
#include "Pickers/FakePickerPresenter.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelSecureMail/Pickers/AttachmentPreview.h"
#include "VestrelSecureMail/Pickers/DocumentPicker.h"
#include "VestrelSecureMail/Pickers/FloatingButton.h"
#include "VestrelSecureMail/Pickers/ImagePicker.h"
#include "foundation/TemporaryDirectory.h"
#include "pickers/BitmapImage.h"
#include "pickers/PickedFileStore.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <fstream>

namespace hvk {
namespace {

using testing_securemail::FakePickerPresenter;

// Makes a real PNG of one even, opaque grey. Every byte starts as 0x7F, then each fourth byte from
// index 3, the alpha, becomes 0xFF: 6 x 4 pixels are 96 bytes, 24 of them alpha. The width of 6 is
// what the image picker test looks for after the export.
Data securemailPickerPicture(int width = 6, int height = 4) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4), 0x7F);
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 0xFF;
    return *BitmapImage::make(width, height, std::move(rgba))->pngData();
}

/// A picture's header alone, declaring `width` x `height` pixels: a PNG's signature and header
/// chunk, or a JPEG's start and frame header.
Data securemailDeclaredPicture(bool png, std::uint32_t width, std::uint32_t height) {
    // Writes the highest byte first: 100000 in four bytes becomes 00 01 86 A0, and 60000 in two
    // becomes EA 60. Higher bits that do not fit are dropped.
    const auto put = [](Data& into, std::uint32_t value, int bytes) {
        for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
            into.push_back(static_cast<std::uint8_t>(value >> shift));
    };
    Data out;
    if (png) {
        out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
        put(out, width, 4);
        put(out, height, 4);
        out.insert(out.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    } else {
        out = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 0x08};
        // Here the height comes before the width, the reverse of the PNG branch, and each has two
        // bytes. A side above 65535 would be cut, which is why the JPEG case uses 60000 and not
        // 100000.
        put(out, height, 2);
        put(out, width, 2);
        out.insert(out.end(), {0x01, 0x01, 0x11, 0x00, 0xFF, 0xD9});
    }
    return out;
}

// A file that cannot be opened gives empty data and no error, so check for empty before reading
// the first byte.
Data securemailPickedBytes(const URL& url) {
    std::ifstream in(url.path(), std::ios::binary);
    return Data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class SecureMailPickersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before any picker runs, so that the files it stores land in this test's own folder.
        PickedFileStore::setFolder(folder.path() / "picked");
        device = FakePickerPresenter::install();
    }
    // Runs before the fixture's members are destroyed, so the store has let go of the folder by
    // the time the folder is deleted.
    void TearDown() override {
        SystemPickers::setPresenter(nullptr);
        PickedFileStore::setFolder({});
    }

    /// A screen that shows `picker` in a sheet, at first and again after "Attach".
    struct PickerScreen {
        std::function<AnyView()> picker;
        std::shared_ptr<bool> shownNow;
        // Each build copies the sheet's state out to the test. `shownNow` is therefore as old as
        // the last build, and a test has to run the host until idle before it reads it.
        AnyView body(ViewContext& cx) const {
            // The state starts as true, so the picker opens as soon as a host is made, without a
            // tap.
            auto& shown = cx.state<bool>(true);
            *shownNow = shown.get();
            return Button("Attach", [shown] { shown.set(true); }).sheet(shown.binding(), picker);
        }
    };
    // All screens of one test report into the same `isShown`, so with two hosts the one built last
    // has written it.
    AnyView sheetWith(std::function<AnyView()> picker) {
        return AnyView(PickerScreen{std::move(picker), isShown});
    }
    void reopen(TestHost& host) { host.find(byText("Attach")).tap(); }

    ScopedTemporaryDirectory folder{"securemail-pickers"};
    std::shared_ptr<FakePickerPresenter> device;
    std::shared_ptr<bool> isShown = std::make_shared<bool>(false);
};

TEST_F(SecureMailPickersTest, documentPickerAddsEveryChosenFileInOneWriteAndClosesItsSheet) {
    auto urls = std::make_shared<URLSet>();
    int writes = 0;
    // A hand-made binding counts the writes. Both closures share one set through the pointer, so
    // copies of the binding still see the same files.
    Binding<URLSet> bound([urls] { return *urls; },
                          [urls, &writes](URLSet next) {
                              *urls = std::move(next);
                              ++writes;
                          });
    TestHost host(sheetWith([bound] {
        return AnyView(DocumentPicker{.allowedDocumentTypes = {UTType::pdf(), UTType::png()},
                                      .allowMultipleSelection = true,
                                      .documentURLs = bound});
    }));
    ASSERT_EQ(device->documentRequests.size(), 1u);
    EXPECT_TRUE(device->documentRequests[0].allowsMultipleSelection);
    EXPECT_EQ(device->documentRequests[0].contentTypes, (std::vector<UTType>{UTType::pdf(), UTType::png()}));
    device->answerDocuments({{"a.pdf", "application/pdf", dataFromString("%PDF-1 a")},
                             {"b.pdf", "application/pdf", dataFromString("%PDF-1 b")},
                             {"c.png", "image/png", securemailPickerPicture()}});
    host.runUntilIdle();
    // Three files but one write: adding them one at a time would count 3 and update observers with
    // half a selection.
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(urls->size(), 3u);
    EXPECT_FALSE(*isShown);

    // The same document again leaves one entry.
    reopen(host);
    // Needed because the fake ignores an answer when no picker is open; without this check the
    // size of 3 below would also hold if the sheet had never reopened.
    ASSERT_TRUE(device->isDocumentPickerOpen());
    // The same name and the same bytes have to lead to the same URL, since the set drops only
    // equal ones.
    device->answerDocuments({{"a.pdf", "application/pdf", dataFromString("%PDF-1 a")}});
    host.runUntilIdle();
    EXPECT_EQ(urls->size(), 3u);
    // Cancelling adds nothing and closes the sheet too.
    reopen(host);
    device->answerDocuments({});
    host.runUntilIdle();
    EXPECT_EQ(urls->size(), 3u);
    EXPECT_FALSE(*isShown);
}

// A pick sorts its files into two bindings: the URLs grow from pick to pick, while the list of
// refused documents is replaced each time.
TEST_F(SecureMailPickersTest, documentPickerWritesWhatItDidNotAddAtEveryPick) {
    using Reason = RefusedDocument::Reason;
    auto urls = std::make_shared<URLSet>();
    auto refused = std::make_shared<std::vector<RefusedDocument>>();
    int refusalWrites = 0;
    Binding<URLSet> boundURLs([urls] { return *urls; }, [urls](URLSet next) { *urls = std::move(next); });
    Binding<std::vector<RefusedDocument>> boundRefused(
        [refused] { return *refused; },
        [refused, &refusalWrites](std::vector<RefusedDocument> next) {
            *refused = std::move(next);
            ++refusalWrites;
        });
    TestHost host(sheetWith([boundURLs, boundRefused] {
        return AnyView(DocumentPicker{.allowedDocumentTypes = {UTType::pdf()},
                                      .allowMultipleSelection = true,
                                      .documentURLs = boundURLs,
                                      .refusedDocuments = boundRefused});
    }));
    // One file of each kind in a single pick: a type that is not allowed, a PDF the device held
    // back with 31,457,280 bytes against a limit of 25,165,824, and a good one. The two refusals
    // must not stop the third file from being added.
    device->answerDocuments({{"setup.exe", "", dataFromString("MZ")},
                             {"Scan.pdf", "application/pdf", {}, DeviceFileTooLarge{31'457'280, 25'165'824}},
                             {"a.pdf", "application/pdf", dataFromString("%PDF-1 a")}});
    host.runUntilIdle();
    // Refusals keep the order of the pick, and only the one for size carries the two numbers.
    EXPECT_EQ(*refused,
              (std::vector<RefusedDocument>{{"setup.exe", Reason::typeNotAllowed},
                                            {"Scan.pdf", Reason::tooLarge, 31'457'280, 25'165'824}}));
    EXPECT_EQ(urls->size(), 1u);

    // A cancel leaves the list as it was; the next pick replaces it, also with none.
    reopen(host);
    device->answerDocuments({});
    host.runUntilIdle();
    EXPECT_EQ(refused->size(), 2u);
    // The count shows that a cancel writes nothing at all, not even the same list again.
    EXPECT_EQ(refusalWrites, 1);
    reopen(host);
    device->answerDocuments({{"b.pdf", "application/pdf", dataFromString("%PDF-1 b")}});
    host.runUntilIdle();
    EXPECT_TRUE(refused->empty());
    // a.pdf from the first pick and b.pdf from this one.
    EXPECT_EQ(urls->size(), 2u);
}

TEST_F(SecureMailPickersTest, imagePickerWritesThePictureInTheExportFormatUnderANewName) {
    struct Case {
        ImageType type;
        const char* extension;
        std::uint8_t firstByte;
    };
    // The device hands over a PNG in every case, so a first byte of 0xFF shows that the picture
    // was encoded anew and not just renamed. The jpg and jpeg types give the same kind of bytes
    // and differ in the extension.
    for (const Case& c : {Case{ImageType::png, ".png", 0x89}, Case{ImageType::jpg, ".jpg", 0xFF},
                          Case{ImageType::jpeg, ".jpeg", 0xFF}}) {
        auto urls = Binding<URLSet>::variable({});
        TestHost host(sheetWith([urls, c] {
            return AnyView(ImagePicker{.sourceType = ImagePickerSourceType::camera, .exportType = c.type, .imageURLs = urls});
        }));
        ASSERT_EQ(device->imageRequests.back(), ImagePickerSourceType::camera);
        device->answerImage(DeviceFile{"IMG_0001.HEIC.png", "image/png", securemailPickerPicture()});
        host.runUntilIdle();
        ASSERT_EQ(urls.get().size(), 1u);
        const auto url = *urls.get().begin();
        EXPECT_TRUE(url.lastPathComponent().ends_with(c.extension)) << url.absoluteString();
        // A UUID written out has 36 characters, 32 digits and 4 hyphens. Parsing them shows that
        // nothing of the device's own file name is left in front.
        EXPECT_TRUE(UUID::parse(url.lastPathComponent().substr(0, 36))) << url.lastPathComponent();
        auto bytes = securemailPickedBytes(url);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(bytes[0], c.firstByte);
        // The first byte alone could belong to a damaged file, so the export is decoded again and
        // its width compared with the original 6.
        ASSERT_TRUE(BitmapImage::decode(bytes));
        EXPECT_EQ(BitmapImage::decode(bytes)->width(), 6);
        EXPECT_FALSE(*isShown);

        // The same photo again is another file.
        reopen(host);
        // Here the content is the same as before, yet a second entry appears: each picture gets a
        // new name, unlike a document, which is stored once.
        device->answerImage(DeviceFile{"IMG_0001.png", "image/png", securemailPickerPicture()});
        host.runUntilIdle();
        EXPECT_EQ(urls.get().size(), 2u);
    }
}

TEST_F(SecureMailPickersTest, imagePickerAddsNothingForNoPictureButCloses) {
    auto urls = Binding<URLSet>::variable({});
    TestHost host(sheetWith([urls] {
        return AnyView(ImagePicker{.sourceType = ImagePickerSourceType::photoLibrary, .exportType = ImageType::jpg,
                                   .imageURLs = urls});
    }));
    // The name and the type both claim a JPEG, but the bytes do not decode, and that is what
    // decides.
    device->answerImage(DeviceFile{"broken.jpg", "image/jpeg", dataFromString("no picture")});
    host.runUntilIdle();
    EXPECT_TRUE(urls.get().empty());
    EXPECT_FALSE(*isShown);
    // A device without a camera: the camera picker closes at once.
    device->hasCamera = false;
    TestHost camera(sheetWith([urls] {
        return AnyView(ImagePicker{.sourceType = ImagePickerSourceType::camera, .exportType = ImageType::png,
                                   .imageURLs = urls});
    }));
    // `isShown` is already false from the first screen. Building this one sets it to true, so the
    // false below comes from the camera picker closing its own sheet.
    camera.runUntilIdle();
    EXPECT_FALSE(*isShown);
    EXPECT_TRUE(urls.get().empty());
}

// A picture the device did not hand over for its size is named with its size and the device's
// limit; nothing is added and the picker closes. A cancel leaves the refusal, the next pick
// replaces it.
TEST_F(SecureMailPickersTest, imagePickerWritesAPictureTooLargeForTheDeviceAsRefused) {
    using Reason = RefusedDocument::Reason;
    for (const auto source : {ImagePickerSourceType::photoLibrary, ImagePickerSourceType::camera}) {
        SCOPED_TRACE(source == ImagePickerSourceType::camera ? "camera" : "photo library");
        auto urls = Binding<URLSet>::variable({});
        auto refused = Binding<std::vector<RefusedDocument>>::variable({});
        TestHost host(sheetWith([urls, refused, source] {
            return AnyView(ImagePicker{
                .sourceType = source, .exportType = ImageType::jpg, .imageURLs = urls, .refusedImages = refused});
        }));
        // The name carries an invisible direction mark, U+200E, which must be gone from the
        // refusal: the expected name is plain "Ferien.jpg".
        device->answerImage(
            DeviceFile{"Ferien\u200E.jpg", "image/jpeg", {}, DeviceFileTooLarge{31'457'280, 25'165'824}});
        host.runUntilIdle();
        EXPECT_EQ(refused.get(),
                  (std::vector<RefusedDocument>{{"Ferien.jpg", Reason::tooLarge, 31'457'280, 25'165'824}}));
        EXPECT_TRUE(urls.get().empty());
        EXPECT_FALSE(*isShown);

        reopen(host);
        device->answerImage(std::nullopt);
        host.runUntilIdle();
        EXPECT_EQ(refused.get().size(), 1u) << "a cancel leaves the refusal";
        reopen(host);
        device->answerImage(DeviceFile{"IMG_0001.png", "image/png", securemailPickerPicture()});
        host.runUntilIdle();
        // A pick that succeeds writes an empty list, so an old refusal does not stay beside a
        // picture that was added.
        EXPECT_TRUE(refused.get().empty());
        EXPECT_EQ(urls.get().size(), 1u);
    }
}

TEST(SecureMailFloatingButtonTests, sitsAtTheBottomTrailingCornerAt54PointsWithA30PointIcon) {
    int taps = 0;
    TestHost host(AnyView(FloatingButton("Icons/Contact/Reply/Outlined-20", [&taps] { ++taps; })));
    auto button = host.find(byIdentifier("securemail_floating_button"));
    button.tap();
    EXPECT_EQ(taps, 1);
    const auto& e = button.element();
    EXPECT_EQ(e.padding.trailing, 25);
    EXPECT_EQ(e.padding.bottom, 25);
    bool found54 = false, found30 = false;
    // A std::function, because the walk calls itself through its own name. The two frames may sit
    // on different elements at any depth, so the whole tree is searched and not just the button.
    std::function<void(const Element&)> walk = [&](const Element& el) {
        if (el.frame && el.frame->width == 54 && el.frame->height == 54)
            found54 = true;
        if (el.frame && el.frame->width == 30 && el.frame->height == 30)
            found30 = true;
        for (const auto& c : el.children)
            walk(c);
    };
    walk(host.tree());
    EXPECT_TRUE(found54);
    EXPECT_TRUE(found30);
    // Spacers before it push it to the corner.
    EXPECT_GE(host.findAll(byKind(ElementKind::spacer)).size(), 2u);
}

TEST_F(SecureMailPickersTest, previewShowsPicturesTextsAndPdfsAndNamesWhatItCannotShow) {
    // Storing must succeed here, since the result is read without a check. The name's extension is
    // kept because the preview test relies on names such as "note.txt".
    auto store = [](const char* name, const Data& bytes) { return *PickedFileStore::store(name, bytes); };
    struct Case {
        URL url;
        const char* shows;
    };
    // The declared size is judged before any pixels are decoded. wide.png declares 1,000,000 x 65,
    // or 65,000,000 pixels, and is refused; large.png declares 8000 x 8000, or 64,000,000, and
    // gets the image view although it is a header alone. An extension is no promise either:
    // binary.txt and damaged.png end as unavailable.
    const Case cases[] = {
        {store("photo.png", securemailPickerPicture()), "securemail_preview_image"},
        {store("note.txt", dataFromString("Dear bank,\nthank you.")), "securemail_preview_text"},
        {store("binary.txt", Data{0xFF, 0x00, 0x41}), "securemail_preview_unavailable"},
        {store("archive.zip", dataFromString("PK")), "securemail_preview_unavailable"},
        // Pictures declaring more pixels than anything may decode: a few bytes each.
        {store("bomb.png", securemailDeclaredPicture(true, 100000, 100000)), "securemail_preview_too_large"},
        {store("bomb.jpg", securemailDeclaredPicture(false, 60000, 60000)), "securemail_preview_too_large"},
        {store("wide.png", securemailDeclaredPicture(true, 1'000'000, 65)), "securemail_preview_too_large"},
        {store("large.png", securemailDeclaredPicture(true, 8000, 8000)), "securemail_preview_image"},
        // A GIF of one pixel whose frame declares 60000 x 60000: the frame is what gets decoded.
        {store("bomb.gif",
               Data{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x2C, 0, 0, 0, 0, 0x60, 0xEA, 0x60, 0xEA, 0,
                    2, 2, 0x44, 0x01, 0, 0x3B}),
         "securemail_preview_too_large"},
        {store("dot.gif", Data{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2,
                               2, 0x44, 0x01, 0, 0x3B}),
         "securemail_preview_image"},
        {store("damaged.png", Data{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}), "securemail_preview_unavailable"},
    };
    for (const auto& c : cases) {
        auto url = Binding<std::optional<URL>>::variable(c.url);
        TestHost host(attachmentPreview(Text("Details"), url));
        EXPECT_TRUE(host.exists(byIdentifier(c.shows))) << c.url.absoluteString();
        // Compared as string views because two `const char*` would compare addresses and not the
        // text.
        if (std::string_view(c.shows) == "securemail_preview_too_large")
            EXPECT_NE(host.tree().allText().find(L10n::documents_viewer_document_too_large_message()), std::string::npos)
                << c.url.absoluteString();
        // The file name has to show in every case, also when the content cannot. It may be a text
        // of its own or part of a longer one, and either is accepted.
        EXPECT_TRUE(host.exists(byText(c.url.lastPathComponent())) ||
                    host.tree().allText().find(c.url.lastPathComponent()) != std::string::npos);
    }
    auto url = Binding<std::optional<URL>>::variable(store("letter.txt", dataFromString("Hello")));
    TestHost host(attachmentPreview(Text("Details"), url));
    EXPECT_TRUE(host.exists(byText("Hello")));
    // The preview is open as long as the binding holds a URL, so the done button closes it by
    // emptying the binding.
    host.find(byIdentifier("done_button")).tap();
    EXPECT_FALSE(url.get());
}

} // namespace
} // namespace hvk
