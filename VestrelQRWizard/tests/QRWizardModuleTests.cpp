// The QR wizard's routes: the invalid-file screen whatever the query, the file scanner only for a
// PDF or picture in the app's inbox or temporary folder, nothing for any other file or none; and
// no search entry in any context.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Scanner/CodeScanner.h"
#include "VestrelQRWizard/QRWizardModule.h"
#include "di/Container.h"
#include "foundation/TemporaryDirectory.h"
#include "reactive/Reactive.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace hvk {
namespace {

namespace fs = std::filesystem;

std::string wizardRoute(const fs::path& file) {
    std::string encoded;
    const std::string text = URL::fileURL(file.string()).absoluteString();
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' || c == '~')
            encoded += c;
        else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            encoded += hex;
        }
    }
    return "//qrwizard?fileURL=" + encoded;
}

bool answersAView(const std::string& route) {
    const auto url = URL::parse(route);
    if (!url)
        return false;
    const auto answer = QRWizardModule::response(*url, {});
    return answer && answer->is<ModularResponse::view>();
}

void touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "%PDF-1.7\n";
}

/// The file scanner's screen takes a scanner when it is made; these tests never start it.
class IdleScanner final : public CodeScannerProtocol {
public:
    std::shared_ptr<UIView> view() const override { return nullptr; }
    void setView(std::shared_ptr<UIView>) override {}
    std::shared_ptr<CodeScannerDelegate> delegate() const override { return nullptr; }
    void setDelegate(std::weak_ptr<CodeScannerDelegate>) override {}
    const std::optional<URL>& fileURL() const override { return file_; }
    void setFileURL(std::optional<URL>) override {}
    void startScanning() override {}
    void stopScanning() override {}
    void updateOrientation() override {}

private:
    std::optional<URL> file_;
};

class QRWizardModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        QRWizardModule::setInboxFolder(inbox);
        Container::shared().register_<CodeScannerProtocol>([] { return std::make_shared<IdleScanner>(); });
    }

    ScopedTemporaryDirectory data{"qrwizard"};
    fs::path inbox = data.path() / "Inbox";
    // Beside the temporary folder of this process, as another process's or the user's files are.
    fs::path outside = fs::path(testing::TempDir()) / ("qrwizard-outside-" + std::to_string(::getpid()));
    void TearDown() override { fs::remove_all(outside); }
};

TEST_F(QRWizardModuleTest, OnlyItsHostIsHandled) {
    for (const auto& [route, handled] :
         std::vector<std::pair<std::string, bool>>{{"//qrwizard", true},
                                                   {"//qrwizard/invalidFile", true},
                                                   {"//payments/qrFile", false},
                                                   {"/qrwizard", false}}) {
        const auto url = URL::parse(route);
        ASSERT_TRUE(url) << route;
        EXPECT_EQ(QRWizardModule::canHandle(*url, {}), handled) << route;
        if (!handled)
            EXPECT_FALSE(QRWizardModule::response(*url, {})) << route;
    }
}

TEST_F(QRWizardModuleTest, InvalidFileScreenWhateverTheQuery) {
    for (const auto* route : {"//qrwizard/invalidFile", "//qrwizard/invalidFile?fileURL=nonsense",
                              "//qrwizard/some/invalidFile?x=1"})
        EXPECT_TRUE(answersAView(route)) << route;
}

TEST_F(QRWizardModuleTest, TheFileScannerOnlyForASupportedFileOfTheApp) {
    const auto inInbox = inbox / "bill.pdf";
    const auto inTemporary = temporaryDirectory() / "qrwizard-bill.PNG";
    const auto picture = inbox / "bill.jpeg";
    const auto text = inbox / "bill.txt";
    const auto elsewhere = outside / "bill.pdf";
    const auto linkOut = inbox / "link.pdf";
    for (const auto& file : {inInbox, inTemporary, picture, text, elsewhere})
        touch(file);
    fs::create_symlink(elsewhere, linkOut);
    struct Case {
        std::string route;
        bool scans;
        const char* why;
    };
    const std::vector<Case> cases{
        {wizardRoute(inInbox), true, "a PDF in the inbox"},
        {wizardRoute(picture), true, "a JPEG in the inbox"},
        {wizardRoute(inTemporary), true, "a PNG in the temporary folder, any case of extension"},
        {"//qrwizard/anything?fileURL=" + URL::fileURL(inInbox.string()).absoluteString(), true,
         "any other last path component"},
        {wizardRoute(text), false, "a text file"},
        {wizardRoute(elsewhere), false, "a PDF outside the app's folders"},
        {"//qrwizard?fileURL=file://" + (inbox / fs::relative(elsewhere, inbox)).string(), false,
         "out of the inbox with '..'"},
        {wizardRoute(linkOut), false, "a link in the inbox to a file outside"},
        {wizardRoute(inbox), false, "the inbox itself"},
        {"//qrwizard?fileURL=https%3A%2F%2Fbills.example%2Fbill.pdf", false, "a web address"},
        {"//qrwizard?fileURL=", false, "an empty value"},
        {"//qrwizard", false, "no query"},
        {"//qrwizard?other=1", false, "no fileURL"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(answersAView(c.route), c.scans) << c.why << ": " << c.route;
    fs::remove(inTemporary);
}

TEST_F(QRWizardModuleTest, NoSearchEntryInAnyContext) {
    using Context = SearchModel::Result::Context;
    for (const auto& context : std::vector<std::optional<Context>>{
             std::nullopt, Context::tab(), Context::shortcut(), Context::todoItem(),
             Context::globalMenu(SearchModel::Result::GlobalMenuContext::drillDown)}) {
        std::optional<SearchResults> delivered;
        auto cancellable =
            QRWizardModule::search("", context).sink([&](const SearchResults& r) { delivered = r; });
        ASSERT_TRUE(delivered);
        EXPECT_TRUE(delivered->empty());
    }
}

} // namespace
} // namespace hvk
