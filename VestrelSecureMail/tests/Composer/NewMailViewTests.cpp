// The composer screen as a user meets it: which rows a new mail, a mail without predefined
// subjects and a reply show; the send button follows the model's rule; cancel asks only about a
// written message; files that cannot go with the mail, and files the picker did not attach, are
// named.
#include "Composer/ComposerTestSupport.h"
#include "Pickers/FakePickerPresenter.h"
#include "SecureMailTestSupport.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "VestrelSecureMail/Composer/NewMailView.h"
#include "foundation/TemporaryDirectory.h"
#include "pickers/PickedFileStore.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace hvk {
namespace {

using composertest::ComposerFixture;

const Subject composerScreenSubject{"Adressänderung", securemail::Recipient{"OFFICE-ZH", "Kundenberatung"}};

struct ComposerScreen {
    ComposerFixture fixture;
    std::shared_ptr<NewMailViewModel> model;
    std::unique_ptr<TestHost> host;

    explicit ComposerScreen(std::optional<MailboxItem> reply = std::nullopt)
        : fixture(std::move(reply)) {
        fixtures::useDesignFonts();
        model = std::shared_ptr<NewMailViewModel>(std::move(fixture.model));
        auto made = model;
        host = std::make_unique<TestHost>(
            AnyView(NavigationStack(AnyView(
                        NewMailView(NewMailRouteData{}, [made](const NewMailRouteData&) { return made; }))))
                .environmentObject(AppCore::sharedPointer())
                .environmentObject(std::make_shared<NavigationModel>()));
        settle();
    }
    void settle() {
        for (int i = 0; i < 4; ++i) {
            fixture.scheduler->advance();
            host->runUntilIdle();
        }
    }
    void load(std::vector<Subject> subjects) {
        fixture.backend->contract.succeed(composertest::composerContract("pdf, jpg", 50));
        settle();
        if (!model->mailboxItem->has_value()) {
            fixture.backend->subjects.succeed(SubjectsResponse{std::move(subjects)});
            settle();
        }
    }
    bool shows(const std::string& id) { return host->exists(byIdentifier(id)); }
    bool sendEnabled() { return host->find(byIdentifier("securemail_new_mail_send")).isEnabled(); }
};

TEST(NewMailView, ANewMailWithSubjectsShowsTheRecipientOnlyAfterTheChoice) {
    ComposerScreen screen;
    EXPECT_FALSE(screen.shows("securemail_new_mail_subject")) << "the form waits for its loads";
    screen.load({composerScreenSubject});
    EXPECT_TRUE(screen.shows("securemail_new_mail_subject"));
    EXPECT_FALSE(screen.shows("securemail_new_mail_recipient"));
    EXPECT_FALSE(screen.shows("securemail_new_mail_free_subject"));
    EXPECT_TRUE(screen.host->exists(byText(L10n::securemail_module_new_mail_title())));
    EXPECT_FALSE(screen.sendEnabled());

    screen.host->find(byIdentifier("securemail_new_mail_subject")).interactiveAncestor().tap();
    screen.settle();
    screen.host->find(byText("Adressänderung")).interactiveAncestor().tap();
    screen.settle();
    EXPECT_EQ(screen.model->selectedSubject.value(), composerScreenSubject);
    ASSERT_TRUE(screen.shows("securemail_new_mail_recipient"));
    EXPECT_NE(screen.host->find(byIdentifier("securemail_new_mail_recipient")).text().find("Kundenberatung"),
              std::string::npos);
    screen.model->message = "Neue Adresse";
    screen.settle();
    EXPECT_TRUE(screen.sendEnabled());
}

TEST(NewMailView, ASubjectTappedAsTheComposerBelowDrawsAgainIsChosen) {
    // The composer under the pushed list draws again when the page measures its message field
    // late; the subject row the customer sees must still be the one the tap names.
    const Subject card{"Card lost or damaged", securemail::Recipient{"CARDS", "Kartenservice"}};
    ComposerScreen screen;
    screen.load({composerScreenSubject, card});
    screen.host->find(byIdentifier("securemail_new_mail_subject")).interactiveAncestor().tap();
    screen.settle();
    const auto row = screen.host->find(byText(card.subject)).interactiveAncestor();
    for (const double height : {0.0, 44.0}) {
        const auto rendersBefore = screen.host->renderCount();
        screen.host->find(byKind(ElementKind::geometryReader)).reportGeometry(320, height);
        screen.settle();
        ASSERT_GT(screen.host->renderCount(), rendersBefore) << "the measurement draws the composer again";
        EXPECT_EQ(screen.host->find(byText(card.subject)).interactiveAncestor().id(), row.id())
            << "the row keeps its name at height " << height;
    }
    row.tap();
    screen.settle();
    EXPECT_EQ(screen.model->selectedSubject.value(), card);
    EXPECT_FALSE(screen.host->exists(byText(composerScreenSubject.subject))) << "the list closed";
    ASSERT_TRUE(screen.shows("securemail_new_mail_recipient"));
    EXPECT_NE(screen.host->find(byIdentifier("securemail_new_mail_recipient")).text().find("Kartenservice"),
              std::string::npos);
}

TEST(NewMailView, WithoutSubjectsTheRecipientIsChosenAndTheSubjectTyped) {
    ComposerScreen screen;
    screen.load({});
    screen.fixture.backend->recipients.succeed(
        securemail::RecipientsResponse{{securemail::Recipient{"O-1", "Beratung"}}});
    screen.settle();
    EXPECT_FALSE(screen.shows("securemail_new_mail_subject"));
    EXPECT_TRUE(screen.shows("securemail_new_mail_recipient"));
    EXPECT_TRUE(screen.shows("securemail_new_mail_free_subject"));
    EXPECT_FALSE(screen.host->exists(byText(L10n::securemail_module_empty_subject_banner_title())));
    screen.model->showSubjectEmptyBanner = true;
    screen.settle();
    EXPECT_TRUE(screen.host->exists(byText(L10n::securemail_module_empty_subject_banner_title())));
    EXPECT_TRUE(screen.shows("securemail_new_mail_free_subject")) << "the field stays inside the warning";
}

TEST(NewMailView, AReplyShowsTheAnsweredMailAndItsQuote) {
    ComposerScreen screen(securemailtest::receivedMail());
    screen.load({});
    EXPECT_TRUE(screen.host->exists(byText(L10n::securemail_module_reply_title())));
    EXPECT_TRUE(screen.shows("securemail_new_mail_replied"));
    EXPECT_TRUE(screen.shows("securemail_new_mail_quote"));
    EXPECT_FALSE(screen.shows("securemail_new_mail_subject"));
    EXPECT_FALSE(screen.shows("securemail_new_mail_recipient"));
    EXPECT_NE(screen.host->find(byIdentifier("securemail_new_mail_quote")).text().find("Guten Tag"),
              std::string::npos);
}

TEST(NewMailView, CancelAsksOnlyAboutAWrittenMessage) {
    ComposerScreen screen;
    screen.load({composerScreenSubject});
    screen.model->message = "  \n ";
    screen.settle();
    screen.host->find(byIdentifier("securemail_new_mail_cancel")).interactiveAncestor().tap();
    screen.settle();
    EXPECT_TRUE(screen.host->presented().empty()) << "a blank message is no draft";

    screen.model->message = "Entwurf";
    screen.settle();
    screen.host->find(byIdentifier("securemail_new_mail_cancel")).interactiveAncestor().tap();
    screen.settle();
    EXPECT_TRUE(screen.host->exists(byText(L10n::securemail_module_delete_draft_dialog_button_title())));
}

TEST(NewMailView, APDFTheBankCouldNotOpenSaysWhyAtItsRow) {
    ScopedTemporaryDirectory folder("composer-screen-damaged");
    const auto write = [&](const std::string& name, const std::string& contents) {
        std::ofstream(folder.path() / name, std::ios::binary) << contents;
        return URL::fileURL((folder.path() / name).string());
    };
    const auto sound = *composertest::composerPDF(2'000);
    ComposerScreen screen;
    screen.load({composerScreenSubject});
    screen.model->selectedSubject = std::optional<Subject>(composerScreenSubject);
    screen.model->message = "Text";
    screen.model->attachmentURLs = URLSet{write("Halb.pdf", sound.substr(0, sound.size() / 2)),
                                          write("Geschützt.pdf", composertest::composerLockedPDF()),
                                          write("Ganz.pdf", sound)};
    screen.settle();
    const auto said = [&](const std::string& id) {
        return screen.shows(id) ? screen.host->find(byIdentifier(id)).text() : std::string("(not shown)");
    };
    EXPECT_NE(said("securemail_new_mail_damaged_Halb.pdf").find(L10n::documents_viewer_document_unreadable_message()),
              std::string::npos);
    EXPECT_NE(said("securemail_new_mail_damaged_Geschützt.pdf").find(L10n::documents_viewer_document_locked_message()),
              std::string::npos);
    EXPECT_FALSE(screen.shows("securemail_new_mail_damaged_Ganz.pdf"));
    EXPECT_NE(said("securemail_new_mail_unsendable").find("Halb.pdf"), std::string::npos);
    EXPECT_FALSE(screen.sendEnabled());
    for (const auto* name : {"Halb.pdf", "Geschützt.pdf"}) {
        screen.host->find(byIdentifier(std::string("securemail_new_mail_remove_") + name)).interactiveAncestor().tap();
        screen.settle();
    }
    EXPECT_FALSE(screen.shows("securemail_new_mail_unsendable"));
    EXPECT_TRUE(screen.shows("securemail_new_mail_attachment_Ganz.pdf"));
    EXPECT_TRUE(screen.sendEnabled());
}

TEST(NewMailView, FilesThatCannotGoAreNamedAndTheSizeIsShown) {
    ScopedTemporaryDirectory folder("composer-screen");
    ComposerScreen screen;
    screen.load({composerScreenSubject});
    screen.model->selectedSubject = std::optional<Subject>(composerScreenSubject);
    screen.model->message = "Text";
    screen.model->attachmentURLs = URLSet{composertest::composerFile(folder.path(), "Brief.pdf", 2'000),
                                          composertest::composerFile(folder.path(), "daten.qqq", 10)};
    screen.settle();
    ASSERT_TRUE(screen.shows("securemail_new_mail_unsendable"));
    EXPECT_NE(screen.host->find(byIdentifier("securemail_new_mail_unsendable")).text().find("daten.qqq"),
              std::string::npos);
    EXPECT_TRUE(screen.shows("securemail_new_mail_size"));
    EXPECT_FALSE(screen.sendEnabled());
    screen.host->find(byIdentifier("securemail_new_mail_remove_daten.qqq")).interactiveAncestor().tap();
    screen.settle();
    EXPECT_FALSE(screen.shows("securemail_new_mail_unsendable"));
    EXPECT_TRUE(screen.sendEnabled());
}

TEST(NewMailView, FilesThePickerDidNotAttachAreNamedWithWhyAndTheMessageStays) {
    ScopedTemporaryDirectory folder("composer-screen-refused");
    PickedFileStore::setFolder(folder.path());
    auto device = testing_securemail::FakePickerPresenter::install();
    ComposerScreen screen;
    screen.load({composerScreenSubject});
    screen.model->selectedSubject = std::optional<Subject>(composerScreenSubject);
    screen.model->message = "Beilagen folgen";
    screen.settle();
    const auto pick = [&](std::vector<DeviceFile> files) {
        screen.host->find(byIdentifier("keyboard_accessory_Icons/Docs/Document/Outlined-30")).tap();
        screen.settle();
        ASSERT_TRUE(device->isDocumentPickerOpen());
        device->answerDocuments(std::move(files));
        screen.settle();
    };
    pick({{"setup.exe", "application/x-msdownload", dataFromString("MZ")},
          {"Rechnung\u202Efdp.exe", "", dataFromString("MZ")},
          {"Scan.pdf", "application/pdf", {}, DeviceFileTooLarge{31'457'280, 25'165'824}},
          {"Brief.pdf", "application/pdf", dataFromString(*composertest::composerPDF(1'000))}});
    ASSERT_TRUE(screen.shows("securemail_new_mail_refused"));
    for (const auto& text :
         {L10n::securemail_module_new_mail_attachment_type_refused_text("setup.exe", "PDF, JPG"),
          L10n::securemail_module_new_mail_attachment_type_refused_text("Rechnungfdp.exe", "PDF, JPG"),
          L10n::securemail_module_new_mail_attachment_too_large_refused_text("Scan.pdf", "31.5 MB", "50 KB")})
        EXPECT_TRUE(screen.host->exists(byText(text))) << text;
    EXPECT_TRUE(screen.shows("securemail_new_mail_attachment_Brief.pdf"));
    EXPECT_EQ(screen.model->message.value(), "Beilagen folgen");
    EXPECT_TRUE(screen.sendEnabled()) << "the attached file may go";

    // One refused file is said in the banner's title; a pick without refusals clears it.
    pick({{"notiz.txt", "text/plain", dataFromString("Notiz")}});
    EXPECT_TRUE(screen.host->exists(
        byText(L10n::securemail_module_new_mail_attachment_type_refused_text("notiz.txt", "PDF, JPG"))));
    pick({{"Antrag.pdf", "application/pdf", dataFromString("%PDF-1.7")}});
    EXPECT_FALSE(screen.shows("securemail_new_mail_refused"));
    EXPECT_TRUE(screen.shows("securemail_new_mail_attachment_Antrag.pdf"));
    SystemPickers::setPresenter(nullptr);
    PickedFileStore::setFolder({});
}

// A picture from the library or the camera that the device withheld for its size is said inside
// the composer, with its size and the limit; the message and the attached files stay.
TEST(NewMailView, APictureTooLargeForTheDeviceIsNamedWithItsSizeAndTheMessageStays) {
    struct Case {
        const char* name;
        const char* button;
    };
    for (const auto& c : {Case{"photo library", "keyboard_accessory_Icons/Docs/Image/Outlined-30"},
                          Case{"camera", "keyboard_accessory_Icons/Contact/Camera/Outlined-30"}}) {
        SCOPED_TRACE(c.name);
        ScopedTemporaryDirectory folder("composer-screen-picture");
        PickedFileStore::setFolder(folder.path());
        auto device = testing_securemail::FakePickerPresenter::install();
        ComposerScreen screen;
        screen.load({composerScreenSubject});
        screen.model->selectedSubject = std::optional<Subject>(composerScreenSubject);
        screen.model->message = "Foto folgt";
        screen.model->attachmentURLs = URLSet{composertest::composerFile(folder.path(), "Brief.pdf", 2'000)};
        screen.settle();
        screen.host->find(byIdentifier(c.button)).tap();
        screen.settle();
        ASSERT_TRUE(device->isImagePickerOpen());
        device->answerImage(DeviceFile{"IMG_0042.jpg", "image/jpeg", {}, DeviceFileTooLarge{31'457'280, 25'165'824}});
        screen.settle();
        ASSERT_TRUE(screen.shows("securemail_new_mail_refused")) << screen.host->dump();
        EXPECT_TRUE(screen.host->exists(byText(L10n::securemail_module_new_mail_attachment_too_large_refused_text(
            "IMG_0042.jpg", "31.5 MB", "50 KB"))));
        EXPECT_EQ(screen.model->message.value(), "Foto folgt");
        EXPECT_EQ(screen.model->attachmentURLs.value().size(), 1u);
        EXPECT_FALSE(device->isImagePickerOpen());
        SystemPickers::setPresenter(nullptr);
        PickedFileStore::setFolder({});
    }
}

TEST(NewMailView, AMessageTooLongStaysWholeAndSaysByHowMuch) {
    ComposerScreen screen;
    screen.load({composerScreenSubject});
    screen.model->selectedSubject = std::optional<Subject>(composerScreenSubject);
    screen.model->message = std::string(4003, 'a');
    screen.settle();
    ASSERT_TRUE(screen.shows("securemail_new_mail_message_too_long"));
    EXPECT_EQ(screen.host->find(byIdentifier("securemail_new_mail_message_too_long")).text(),
              L10n::securemail_module_new_mail_message_too_long_text("3", "4000"));
    EXPECT_FALSE(screen.sendEnabled());
    EXPECT_EQ(screen.model->message->size(), 4003u);
    screen.model->message = std::string(4000, 'a');
    screen.settle();
    EXPECT_FALSE(screen.shows("securemail_new_mail_message_too_long"));
    EXPECT_TRUE(screen.sendEnabled());
}

} // namespace
} // namespace hvk
