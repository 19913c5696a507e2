// The QR wizard's routes: the invalid-file screen whatever the query, the file scanner only for a
// PDF or picture in the app's inbox or temporary folder, nothing for any other file or none; and
// no search entry in any context.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/NavigationModifier.h"
#include "VestrelCore/Scanner/CodeScanner.h"
#include "VestrelQRWizard/QRWizardModule.h"
#include "di/Container.h"
#include "foundation/TemporaryDirectory.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Reactive.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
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
        // `std::isalnum` is undefined for a negative value, which a plain `char` may hold for a
        // non-ASCII byte; hence the cast.
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' || c == '~')
            encoded += c;
        else {
            // Room for "%", two hex digits and the terminating zero: a space gives "%20".
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            encoded += hex;
        }
    }
    return "//qrwizard?fileURL=" + encoded;
}

// False for a route that does not parse as well as for one that gets no answer or an answer other
// than a view.
bool answersAView(const std::string& route) {
    const auto url = URL::parse(route);
    if (!url)
        return false;
    const auto answer = QRWizardModule::response(*url, {});
    return answer && answer->is<ModularResponse::view>();
}

// Makes the missing parent folders first, as an `ofstream` creates only the file. Each file gets
// the same PDF header, the ".jpeg" and ".txt" ones too, so the cases below differ in name and
// place, not in content.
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
    // Stays empty; it exists because `fileURL()` returns a reference and needs an object that
    // outlives the call.
    std::optional<URL> file_;
};

// Gives each test an inbox of its own. The inbox setting and the container are shared by the whole
// process, so `SetUp` sets both again before each test.
class QRWizardModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        QRWizardModule::setInboxFolder(inbox);
        Container::shared().register_<CodeScannerProtocol>([] { return std::make_shared<IdleScanner>(); });
    }

    // Must stay declared before `inbox`, whose initialiser reads its path: members are initialised
    // in the order of declaration.
    ScopedTemporaryDirectory data{"qrwizard"};
    // Only a path at this point; `touch` creates the folder with the first file put in it.
    fs::path inbox = data.path() / "Inbox";
    // Beside the temporary folder of this process, as another process's or the user's files are.
    fs::path outside = fs::path(testing::TempDir()) / ("qrwizard-outside-" + std::to_string(::getpid()));
    // `outside` is not part of `data`, so it is removed by hand; `remove_all` accepts a folder
    // that a test never created.
    void TearDown() override { fs::remove_all(outside); }
};

// The host alone decides: "//payments/qrFile" has the host "payments", while "/qrwizard" has one
// slash, so the word is a path and there is no host.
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

// `response` compares the last path component before it looks at the query, so "nonsense" is never
// parsed as a file URL and a folder such as "some" in front makes no difference.
TEST_F(QRWizardModuleTest, InvalidFileScreenWhateverTheQuery) {
    for (const auto* route : {"//qrwizard/invalidFile", "//qrwizard/invalidFile?fileURL=nonsense",
                              "//qrwizard/some/invalidFile?x=1"})
        EXPECT_TRUE(answersAView(route)) << route;
}

// Covers the tests a file must pass: file URL, supported type, and a resolved place below the
// inbox or the temporary folder.
TEST_F(QRWizardModuleTest, TheFileScannerOnlyForASupportedFileOfTheApp) {
    const auto inInbox = inbox / "bill.pdf";
    const auto inTemporary = temporaryDirectory() / "qrwizard-bill.PNG";
    const auto picture = inbox / "bill.jpeg";
    const auto text = inbox / "bill.txt";
    const auto elsewhere = outside / "bill.pdf";
    const auto linkOut = inbox / "link.pdf";
    // `linkOut` is left out on purpose: `touch` would put a regular file there and
    // `create_symlink` fails on an existing path.
    for (const auto& file : {inInbox, inTemporary, picture, text, elsewhere})
        touch(file);
    // The target exists by now, so resolving the link leads to `outside` and the file counts as
    // lying there, not in the inbox.
    fs::create_symlink(elsewhere, linkOut);
    struct Case {
        std::string route;
        bool scans;
        const char* why;
    };
    // The route with ".." is put together without `wizardRoute`. Its text begins with the inbox's
    // path and goes on with something like "../../qrwizard-outside-1/bill.pdf", so a comparison of
    // the unresolved text would accept it; only the resolved path shows that it leaves the inbox.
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
    // This file lies directly in the process's temporary folder, which `TearDown` does not clear.
    fs::remove(inTemporary);
}

/// Shows the wizard's routes as the app does and every other route as a screen naming it.
class WizardAppCore final : public AppCore {
public:
    using AppCore::AppCore;
    // An answer that is not a view falls through to the text as well, so a test sees a named
    // screen rather than nothing.
    AnyView view(const URL& url, const std::any& data = {}) override {
        if (auto answer = QRWizardModule::response(url, data); answer && answer->is<ModularResponse::view>())
            return answer->as<ModularResponse::view>()->content;
        return Text("screen " + url.absoluteString());
    }
};

// The presentation brings the one navigation stack the scanner pushes the payment entry on (and
// the entry its recipient form); the file's name is no title of it.
TEST_F(QRWizardModuleTest, AnOpenedFileIsScannedInThePresentationsOwnNavigationStack) {
    const auto file = inbox / "bill-from-mail.pdf";
    touch(file);
    // Held by the test: `core` and `root` share it, and their queued work is run by the `advance`
    // calls below.
    const auto scheduler = std::make_shared<TestScheduler>();
    const auto core = std::make_shared<WizardAppCore>(scheduler);
    // The scanner is wrapped in `loginRequired`, so without a finished login the login route would
    // stand in its place.
    core->authenticationState = AuthState(AuthState::loggedIn{true});
    const auto root = std::make_shared<NavigationModel>(scheduler);
    TestHost host{navigationModifier(Text("root"), root).environmentObject(std::static_pointer_cast<AppCore>(core))};
    root->present(*URL::parse(wizardRoute(file)), {}, NavigationModel::NavigationType::fullScreen);
    // Scheduled work can change the views and the views can schedule more work, so the two are run
    // in turn; twenty rounds is a fixed bound that keeps the loop from running forever.
    for (int i = 0; i < 20; ++i) {
        scheduler->advance();
        host.runUntilIdle();
    }
    ASSERT_EQ(host.presented().size(), 1u);
    EXPECT_TRUE(host.exists(byIdentifier("file_scanner_view")));
    // Exactly one: none would leave the scanner nowhere to push, and two would mean that the
    // scanner or the wizard brought a stack besides the presentation's.
    EXPECT_EQ(host.findAll(byKind(ElementKind::navigationStack)).size(), 1u);
    EXPECT_FALSE(host.exists(byText("bill-from-mail.pdf")));
}

// An empty search text is the widest question, so an entry of the wizard could not be missed
// merely because its words did not match.
TEST_F(QRWizardModuleTest, NoSearchEntryInAnyContext) {
    using Context = SearchModel::Result::Context;
    for (const auto& context : std::vector<std::optional<Context>>{
             std::nullopt, Context::tab(), Context::shortcut(), Context::todoItem(),
             Context::globalMenu(SearchModel::Result::GlobalMenuContext::drillDown)}) {
        // Optional, so that a publisher that delivers nothing is told apart from one that delivers
        // an empty list.
        std::optional<SearchResults> delivered;
        auto cancellable =
            QRWizardModule::search("", context).sink([&](const SearchResults& r) { delivered = r; });
        // Nothing is pumped in between, so the publisher has to deliver during `sink` itself.
        ASSERT_TRUE(delivered);
        EXPECT_TRUE(delivered->empty());
    }
}

} // namespace
} // namespace hvk
