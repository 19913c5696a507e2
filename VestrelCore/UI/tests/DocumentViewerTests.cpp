// The document viewer: the title it reports, the clear page for what it cannot show, the
// sharing viewer's title and share button, and the modal sheet bound to a source.
#include "FakeActivitySheet.h"
#include "VestrelCore/Design/tests/DesignTestSupport.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/DocumentViewer.h"

#include "dispatch/ImmediateScheduler.h"
#include "dispatch/TestScheduler.h"
#include "pdf/PDFView.h"
#include "pdf/testing/SamplePDF.h"
#include "shell/ServedResources.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace hvk {
namespace document_viewer_tests {

using fixtures::ActivitySheetScope;
using fixtures::samplePDF;

// The five fixtures here differ in name alone, which groups the test results by the part they
// cover. Each one ensures a font provider before its test body runs.
struct DocumentSourceBindingTest : ::testing::Test {
    void SetUp() override { design_test::ensureFontProvider(); }
};
struct DocumentViewerTest : ::testing::Test {
    void SetUp() override { design_test::ensureFontProvider(); }
};
struct DocumentViewerSourceTest : ::testing::Test {
    void SetUp() override { design_test::ensureFontProvider(); }
};
struct ModalSharingDocumentTest : ::testing::Test {
    void SetUp() override { design_test::ensureFontProvider(); }
};
struct SharingDocumentViewerTest : ::testing::Test {
    void SetUp() override { design_test::ensureFontProvider(); }
};

/// Reads documents at once and delivers when the test says.
struct DocumentServices {
    // services() hands out the address of this member, so a DocumentServices object has to outlive
    // the hosts that use it. The tests declare it ahead of the host for that reason.
    ServedResources resources{64 * 1024 * 1024};
    std::shared_ptr<TestScheduler> delivery = std::make_shared<TestScheduler>();
    // Reading uses a scheduler that runs work at once, while results wait on `delivery`. That
    // split lets a test look at the screen after the reading but before the result has arrived.
    PDFServices services() { return {ImmediateScheduler::shared(), delivery, &resources}; }
    void deliver(TestHost& host) {
        // The order matters: advancing hands the waiting results to the view, and running the host
        // until idle then brings its tree up to date with them.
        delivery->advance();
        host.runUntilIdle();
    }
};

// A minimal screen around the viewer that records the title it reports and supplies the PDF
// services through the environment.
struct TitleScreen {
    DocumentViewer::Source source;
    // Shared with the test, which keeps reading it after the screen has been handed to the host.
    // An empty optional means that the title binding has not been written yet.
    std::shared_ptr<std::optional<std::string>> reported;
    PDFServices services;
    AnyView body() const {
        // The lambdas capture this copy of the pointer and not the screen itself, so the binding
        // stays valid even if the screen value is gone.
        auto out = reported;
        // An absent title is recorded as "<absent>", apart from "never written".
        Binding<std::optional<std::string>> title(
            [out] { return *out; }, [out](std::optional<std::string> v) { *out = v.value_or("<absent>"); });
        return AnyView(DocumentViewer(source, title)).environment<PDFServicesKey>(services);
    }
};

TEST_F(DocumentViewerTest, WritesTheDocumentsTitleOnceItHasReadIt) {
    struct Case {
        const char* what;
        Data bytes;
        std::string reported;
    };
    const std::vector<Case> cases = {
        {"a title", samplePDF({.title = "Account statement"}), "Account statement"},
        {"no title entry", samplePDF(), "<absent>"},
        {"not a PDF", dataFromString("<html>404</html>"), "<absent>"},
    };
    for (const auto& c : cases) {
        DocumentServices io;
        auto reported = std::make_shared<std::optional<std::string>>();
        TestHost host(TitleScreen{DocumentViewer::Source::fromData(c.bytes), reported, io.services()});
        // Nothing may be reported before delivery, although the bytes can already have been read.
        EXPECT_FALSE(reported->has_value()) << c.what;
        io.deliver(host);
        // The fallback differs from "<absent>", so a binding that was left unwritten fails here
        // and is not mistaken for a document without a title.
        EXPECT_EQ(reported->value_or("<not written>"), c.reported) << c.what;
    }
}

TEST_F(DocumentViewerTest, PagesShowOneBelowTheOtherServedAsImages) {
    DocumentServices io;
    auto reported = std::make_shared<std::optional<std::string>>();
    // The document has three pages, which gives three labels, three image elements and three
    // served resources.
    TestHost host(
        TitleScreen{DocumentViewer::Source::fromData(samplePDF({.pages = 3})), reported, io.services()});
    io.deliver(host);
    for (int page = 1; page <= 3; ++page) {
        auto shown = host.find(byIdentifier("pdf_page_" + std::to_string(page)));
        EXPECT_EQ(shown.accessibilityLabel(), "Page " + std::to_string(page) + " of 3");
        auto images = host.findAll(byKind(ElementKind::asyncImage));
        ASSERT_EQ(images.size(), 3u);
        // The image element's value is the key under which the page's picture is served. Pages
        // count from 1 and the list from 0, so page 3 looks up the image at index 2.
        auto served = io.resources.find(images[static_cast<std::size_t>(page - 1)].value());
        ASSERT_NE(served, nullptr);
        EXPECT_EQ(served->contentType, "image/png");
    }
    EXPECT_EQ(io.resources.count(), 3u);
}

TEST_F(DocumentViewerTest, WhatCannotBeShownGetsAClearPageAndItsImagesGoWithTheView) {
    struct Case {
        const char* what;
        DocumentViewer::Source source;
    };
    // Each source fails for a different reason, yet the visible result must be the same: the
    // unavailable page, no first page and an absent title. The protected document does have a
    // title, which must not be reported while the document is locked.
    const std::vector<Case> cases = {
        {"not a PDF", DocumentViewer::Source::fromData(dataFromString("garbage"))},
        {"empty bytes", DocumentViewer::Source::fromData({})},
        {"a missing file", DocumentViewer::Source::fromURL(URL::fileURL("/nonexistent/hvk/doc.pdf"))},
        {"a remote URL, which the viewer does not download",
         DocumentViewer::Source::fromURL(*URL::parse("https://bank.example/doc.pdf"))},
        {"a password the app does not have",
         DocumentViewer::Source::fromData(samplePDF({.title = "Statement", .passwordProtected = true}))},
    };
    for (const auto& c : cases) {
        DocumentServices io;
        auto reported = std::make_shared<std::optional<std::string>>();
        TestHost host(TitleScreen{c.source, reported, io.services()});
        io.deliver(host);
        EXPECT_TRUE(host.exists(byIdentifier("document_unavailable"))) << c.what;
        EXPECT_FALSE(host.exists(byIdentifier("pdf_page_1"))) << c.what;
        // Comparing the optional directly also fails when nothing was written, so the viewer must
        // write an absent title on failure and not just stay silent.
        EXPECT_EQ(*reported, "<absent>") << c.what << ": no document, no title";
    }
    // The page gives the reason in the app's words, not in the PDF layer's English for the log.
    struct Reason {
        const char* what;
        Data bytes;
        std::string text;
        PDFReadFailure failure;
    };
    // The two limit cases go one step past the limit: maxBytes + 1 bytes and maxPages + 1 pages.
    // They are different failures in the PDF layer but share one message for the user.
    const std::vector<Reason> reasons = {
        {"a password the app does not have", samplePDF({.passwordProtected = true}),
         L10n::documents_viewer_document_locked_message(), PDFReadFailure::locked},
        {"beyond the bytes a document may have", Data(PDFLimits{}.maxBytes + 1, '%'),
         L10n::documents_viewer_document_too_large_message(), PDFReadFailure::tooLarge},
        {"beyond the pages a document may have", samplePDF({.pages = PDFLimits{}.maxPages + 1}),
         L10n::documents_viewer_document_too_large_message(), PDFReadFailure::tooManyPages},
        {"random bytes", Data{0x8E, 0x00, 0xFF, 0x13, 0x37},
         L10n::documents_viewer_document_unreadable_message(), PDFReadFailure::unreadable},
    };
    for (const auto& c : reasons) {
        DocumentServices io;
        auto reported = std::make_shared<std::optional<std::string>>();
        TestHost host(TitleScreen{DocumentViewer::Source::fromData(c.bytes), reported, io.services()});
        io.deliver(host);
        EXPECT_TRUE(host.exists(byText(c.text))) << c.what;
        // describe() gives the PDF layer's wording for the same failure, and that wording must not
        // reach the screen.
        EXPECT_FALSE(host.exists(byText(describe(c.failure)))) << c.what;
    }
    // Declared outside the block so that the resources can still be counted after the host is
    // gone. The count goes from 2, one for each page, to 0 once the view is destroyed.
    DocumentServices io;
    {
        auto reported = std::make_shared<std::optional<std::string>>();
        TestHost host(
            TitleScreen{DocumentViewer::Source::fromData(samplePDF({.pages = 2})), reported, io.services()});
        io.deliver(host);
        EXPECT_EQ(io.resources.count(), 2u);
    }
    EXPECT_EQ(io.resources.count(), 0u);
}

TEST_F(DocumentViewerTest, AFileURLIsReadFromTheFile) {
    // The process id in the name keeps test processes that run at the same time from writing to
    // the same file.
    const auto file =
        std::filesystem::temp_directory_path() / ("hvk-viewer-test-" + std::to_string(::getpid()) + ".pdf");
    {
        // The stream is closed at the end of this block, so the bytes are written out before the
        // viewer opens the file.
        const auto bytes = samplePDF({.pages = 2, .title = "From a file"});
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    DocumentServices io;
    auto reported = std::make_shared<std::optional<std::string>>();
    TestHost host(
        TitleScreen{DocumentViewer::Source::fromURL(URL::fileURL(file.string())), reported, io.services()});
    io.deliver(host);
    EXPECT_EQ(reported->value_or(""), "From a file");
    // The second page shows that the content was read from the file along with the title.
    EXPECT_TRUE(host.exists(byIdentifier("pdf_page_2")));
    std::filesystem::remove(file);
}

TEST_F(DocumentViewerSourceTest, IsIdentifiedByItsBytesOrItsURL) {
    using Source = DocumentViewer::Source;
    // The sources compared with this one are built from separate buffers, so equality has to come
    // from the bytes and not from a shared object.
    const auto a = Source::fromData(dataFromString("%PDF-1.4 a"));
    EXPECT_EQ(a.id(), Source::fromData(dataFromString("%PDF-1.4 a")).id());
    EXPECT_TRUE(a == Source::fromData(dataFromString("%PDF-1.4 a")));
    EXPECT_FALSE(a == Source::fromData(dataFromString("%PDF-1.4 b")));
    const auto u = Source::fromURL(*URL::parse("https://bank.example/a.pdf"));
    EXPECT_EQ(u.id(), Source::fromURL(*URL::parse("https://bank.example/a.pdf")).id());
    EXPECT_FALSE(u == Source::fromURL(*URL::parse("https://bank.example/b.pdf")));
    // A source from a URL and a source from data are different even before their contents are
    // compared.
    EXPECT_FALSE(u == a);
}

TEST_F(DocumentSourceBindingTest, ReadsThePresentValueAndWritesOnlyItsOwnCase) {
    // The values live in shared pointers that the getter and setter lambdas copy, so the test can
    // change or inspect them from outside the binding.
    auto url = std::make_shared<std::optional<URL>>(*URL::parse("https://bank.example/a.pdf"));
    auto data = std::make_shared<std::optional<Data>>(dataFromString("%PDF"));
    auto fromURL =
        documentSource(Binding<std::optional<URL>>([url] { return *url; }, [url](auto v) { *url = v; }));
    auto fromData =
        documentSource(Binding<std::optional<Data>>([data] { return *data; }, [data](auto v) { *data = v; }));

    ASSERT_TRUE(fromURL.get());
    EXPECT_EQ(fromURL.get()->as<DocumentViewer::Source::url>()->value.absoluteString(),
              "https://bank.example/a.pdf");
    ASSERT_TRUE(fromData.get());
    EXPECT_EQ(*fromData.get()->as<DocumentViewer::Source::data>()->value, dataFromString("%PDF"));

    // Writing a source of the matching case unwraps it into the caller's value: the URL goes from
    // a.pdf to b.pdf here.
    fromURL.set(DocumentViewer::Source::fromURL(*URL::parse("https://bank.example/b.pdf")));
    EXPECT_EQ(url->value().absoluteString(), "https://bank.example/b.pdf");
    fromData.set(DocumentViewer::Source::fromData(dataFromString("%PDF-2")));
    EXPECT_EQ(*data, dataFromString("%PDF-2"));

    // The other case writes absent, as does absent.
    fromURL.set(DocumentViewer::Source::fromData(dataFromString("%PDF")));
    // A source of the wrong case is not ignored. It clears the value, so b.pdf is gone and the
    // binding reads as absent as well.
    EXPECT_FALSE(url->has_value());
    fromData.set(DocumentViewer::Source::fromURL(*URL::parse("https://bank.example/c.pdf")));
    EXPECT_FALSE(data->has_value());
    EXPECT_FALSE(fromURL.get());
    *data = dataFromString("%PDF");
    // The data is filled again just before this, because the previous step left it absent and the
    // check would otherwise pass without any write.
    fromData.set(std::nullopt);
    EXPECT_FALSE(data->has_value());
}

// The navigation stack provides the bar in which the title is looked up. The services are set
// outside the stack so that they reach the viewer within it.
struct SharingScreen {
    DocumentViewer::Source source;
    PDFServices services;
    AnyView body() const {
        return NavigationStack(AnyView(SharingDocumentViewer(source))).environment<PDFServicesKey>(services);
    }
};

TEST_F(SharingDocumentViewerTest, TheTitleBecomesTheNavigationTitleOnlyWhenItIsNotEmpty) {
    struct Case {
        const char* what;
        Data bytes;
        std::string navigationTitle;
    };
    // Four of the five rows end with an empty bar text. In the third, the title entry holds the
    // number 42 and not a text string, so it counts as no title.
    const std::vector<Case> cases = {
        {"a title", samplePDF({.title = "Key information"}), "Key information"},
        {"an empty title", samplePDF({.title = ""}), ""},
        {"a title that is no text", samplePDF({.rawTitleValue = "42"}), ""},
        {"no title", samplePDF(), ""},
        {"not a PDF", dataFromString("nope"), ""},
    };
    for (const auto& c : cases) {
        DocumentServices io;
        TestHost host(SharingScreen{DocumentViewer::Source::fromData(c.bytes), io.services()});
        io.deliver(host);
        EXPECT_EQ(host.find(byKind(ElementKind::navigationBar)).text(), c.navigationTitle) << c.what;
    }
}

TEST_F(SharingDocumentViewerTest, TheShareButtonSharesTheBytesEvenOfADocumentThatCannotBeShown) {
    // One scope serves both passes of the loop, so its list of sheets keeps growing and the latest
    // is taken with back().
    ActivitySheetScope device;
    for (const auto& bytes : {samplePDF({.title = "Shared"}), dataFromString("not a pdf")}) {
        DocumentServices io;
        TestHost host(SharingScreen{DocumentViewer::Source::fromData(bytes), io.services()});
        io.deliver(host);
        host.find(byIdentifier("share_button")).tap();
        ASSERT_FALSE(device.sheet->sheets.empty());
        const auto& items = device.sheet->sheets.back()->items;
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].kind, ActivityItem::Kind::data);
        // The shared bytes must equal the input exactly. The second pass uses bytes that are no
        // PDF, which shows that sharing does not depend on the document being readable.
        EXPECT_EQ(items[0].bytes, bytes);
        // Finishing the sheet stands for the user closing it. The host then runs until idle, after
        // which nothing may be left presented.
        device.sheet->finish();
        host.runUntilIdle();
        EXPECT_TRUE(host.presented().empty());
    }
}

/// The caller's values, announced when they change.
class DocumentsModel final : public ObservableObject {
public:
    // Each Published value is given the model as its owner, so that assigning to it notifies the
    // views observing the model.
    Published<std::optional<Data>> data{this, std::nullopt};
    Published<std::optional<URL>> url{this, std::nullopt};
};

struct ModalScreen {
    std::shared_ptr<DocumentsModel> model;
    bool byURL = false;
    PDFServices services;
    AnyView body(ViewContext& cx) const {
        // Observing the model makes the body run again when a value changes. Without it, assigning
        // new data in a test would not reach the sheet.
        auto& m = cx.observedObject(model);
        auto shared = model;
        AnyView screen = Text("Documents");
        // The type of the binding selects the overload of modalSharingDocument, so the two
        // branches cover the data form and the URL form with the same screen.
        if (!byURL)
            screen = modalSharingDocument(
                screen, Binding<std::optional<Data>>([shared] { return shared->data.value(); },
                                                     [shared](auto v) { shared->data = v; }));
        else
            screen = modalSharingDocument(
                screen, Binding<std::optional<URL>>([shared] { return shared->url.value(); },
                                                    [shared](auto v) { shared->url = v; }));
        (void)m;
        return screen.environment<PDFServicesKey>(services);
    }
};

TEST_F(ModalSharingDocumentTest, TheDoneButtonSetsTheCallersValueToAbsent) {
    DocumentServices io;
    {
        auto model = std::make_shared<DocumentsModel>();
        model->data = samplePDF({.title = "Modal"});
        TestHost host(ModalScreen{model, false, io.services()});
        io.deliver(host);
        ASSERT_EQ(host.presented().size(), 1u);
        EXPECT_EQ(host.find(byKind(ElementKind::navigationBar)).text(), "Modal");
        EXPECT_TRUE(host.exists(byIdentifier("share_button")));
        host.find(byIdentifier("document_done")).tap();
        // The button works through the caller's binding: the value becomes absent first of all,
        // and with it the sheet goes away.
        EXPECT_FALSE(model->data.value().has_value());
        EXPECT_TRUE(host.presented().empty());
    }
    {
        auto model = std::make_shared<DocumentsModel>();
        // The file does not exist, so this sheet has no document to show. It must still be
        // presented and its done button must still clear the URL.
        model->url = URL::fileURL("/nonexistent/hvk/x.pdf");
        TestHost host(ModalScreen{model, true, io.services()});
        io.deliver(host);
        ASSERT_EQ(host.presented().size(), 1u);
        host.find(byIdentifier("document_done")).tap();
        EXPECT_FALSE(model->url.value().has_value());
        EXPECT_TRUE(host.presented().empty());
    }
}

TEST_F(ModalSharingDocumentTest, TheSameBytesKeepTheOpenSheetAndOtherBytesPresentANewOne) {
    DocumentServices io;
    auto model = std::make_shared<DocumentsModel>();
    model->data = samplePDF({.title = "One"});
    TestHost host(ModalScreen{model, false, io.services()});
    io.deliver(host);
    // The layer id identifies the presented sheet, so comparing it later tells a sheet that was
    // kept from one that was closed and opened again.
    const auto first = host.presented().at(0).layerId;
    // The PDF is built anew but has equal bytes. The source is identified by its bytes, so the
    // change announced by the model must leave the sheet alone.
    model->data = samplePDF({.title = "One"});
    host.runUntilIdle();
    ASSERT_EQ(host.presented().size(), 1u);
    EXPECT_EQ(host.presented()[0].layerId, first);
    EXPECT_EQ(io.delivery->pendingCount(), 0u) << "the same document is not read again";
    model->data = samplePDF({.title = "Two"});
    // The order matters: the host first takes in the new data, then the old sheet's dismissal is
    // completed, and after that the new document is delivered. One sheet must remain, with the
    // second title.
    host.runUntilIdle();
    host.completeDismissals();
    io.deliver(host);
    ASSERT_EQ(host.presented().size(), 1u);
    EXPECT_EQ(host.find(byKind(ElementKind::navigationBar)).text(), "Two");
}

} // namespace document_viewer_tests
} // namespace hvk
