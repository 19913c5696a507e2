// The composer model: what it loads in which order, the attachment rules from the contract, the
// message limit, when sending is allowed, what a new mail and a reply send, and what happens
// after sending or failing. Files that could not go with a mail keep it from being sent.
#include "Composer/ComposerTestSupport.h"
#include "SecureMailTestSupport.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "foundation/TemporaryDirectory.h"
#include "pickers/PickedFileStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using composertest::composerFile;
using composertest::ComposerFixture;

// Drives the composer's model through ComposerFixture, whose fake back-end holds each request open
// until the test lets it succeed or fail. A typical test calls load() to answer the contract and
// the subjects, sets a subject, a message and files on the model, then reads what it derives or
// calls send() and inspects the recorded request. Answers arrive through the scheduler, so
// settle() has to run before their effect is checked. Attachments are real files in temporary
// folders, because the model looks at their contents.
const Subject composerCardSubject{"Karte verloren", securemail::Recipient{"OFFICE-CARDS", "Kartenservice"}};

TEST(NewMailViewModelTest, ANewMailLoadsItsRulesThenSubjectsOrElseRecipients) {
    ComposerFixture withSubjects;
    // Both requests are already out although neither has been answered, so the subjects do not
    // wait for the contract.
    EXPECT_EQ(withSubjects.backend->contract.count(), 1u);
    EXPECT_EQ(withSubjects.backend->subjects.count(), 1u);
    EXPECT_TRUE(withSubjects.model->isLoading.value());
    // The list is split at its commas, and spaces and a leading dot are dropped while the case
    // stays: " .PDF" becomes "PDF" and " jpg " becomes "jpg".
    withSubjects.load({composerCardSubject}, " .PDF, jpg , png");
    EXPECT_EQ(withSubjects.model->allowedAttachmentExtensions.value(),
              (std::vector<std::string>{"PDF", "jpg", "png"}));
    // PDF is no picture type, and jpg is chosen although png is allowed too.
    EXPECT_EQ(withSubjects.model->imageExportType(), ImageType::jpg);
    EXPECT_EQ(withSubjects.model->allowedAttachmentTypes().size(), 3u);
    EXPECT_EQ(withSubjects.model->subjects.value(), std::vector<Subject>{composerCardSubject});
    EXPECT_EQ(withSubjects.backend->recipients.count(), 0u) << "with subjects the recipients play no role";
    EXPECT_FALSE(withSubjects.model->isLoading.value());
    EXPECT_TRUE(withSubjects.model->isSubjectSelectionMissing());

    ComposerFixture withoutSubjects;
    // The empty list of subjects is what makes the model ask for recipients.
    withoutSubjects.load({}, "PDF, JPG");
    EXPECT_FALSE(withoutSubjects.model->imageExportType()) << "only lower-case image types export pictures";
    // This has to stop the test when it fails, because succeed() answers the latest request and
    // there would be none.
    ASSERT_EQ(withoutSubjects.backend->recipients.count(), 1u);
    withoutSubjects.backend->recipients.succeed(
        securemail::RecipientsResponse{{securemail::Recipient{"O-1", "Beratung"}}});
    withoutSubjects.settle();
    EXPECT_EQ(withoutSubjects.model->recipients->size(), 1u);
    EXPECT_FALSE(withoutSubjects.model->error.value());

    ComposerFixture nobody;
    nobody.load({});
    // With neither subjects nor recipients there is nobody to write to, so an empty but successful
    // answer ends in an error.
    nobody.backend->recipients.succeed(securemail::RecipientsResponse{});
    nobody.settle();
    ASSERT_TRUE(nobody.model->error.value());
    EXPECT_EQ(nobody.model->error.value()->as<APIError>()->title, APIError::general().title);

    ComposerFixture failing;
    failing.backend->contract.fail(Error(APIError::general()));
    // A failed subjects call is not treated like an empty list: the recipients are not requested
    // and the error is shown instead.
    failing.backend->subjects.fail(Error(APIError::timeout()));
    failing.settle();
    EXPECT_TRUE(failing.model->error.value());
    EXPECT_EQ(failing.backend->recipients.count(), 0u);
    EXPECT_EQ(failing.model->allowedAttachmentsSize.value(), 0) << "a failed profile keeps the initial rules";

    ComposerFixture reply(securemailtest::receivedMail());
    EXPECT_EQ(reply.backend->contract.count(), 1u);
    EXPECT_EQ(reply.backend->subjects.count(), 0u) << "a reply loads neither subjects nor recipients";
}

TEST(NewMailViewModelTest, ALongerMessageIsKeptWholeAndCannotBeSentUntilShortened) {
    ComposerFixture composer;
    composer.load({composerCardSubject});
    // With the subject chosen, the length of the message is the only thing that can hold the mail
    // back below.
    composer.model->selectedSubject = std::optional<Subject>(composerCardSubject);
    composer.model->message = std::string(4500, 'a');
    EXPECT_EQ(composer.model->message.value(), std::string(4500, 'a')) << "nothing pasted is lost";
    // The limit is 4000 characters, so 4500 are 500 too many. The model reports the excess and
    // leaves the text alone.
    EXPECT_EQ(composer.model->messageExcessCharacters(), 500);
    EXPECT_FALSE(composer.model->isSendEnabled());
    composer.model->message = std::string(4000, 'b');
    EXPECT_EQ(composer.model->messageExcessCharacters(), 0);
    EXPECT_TRUE(composer.model->isSendEnabled()) << "4000 characters may be sent";
    std::string flags;
    // 4001 flags are 32,008 bytes and 8,002 code points but 4001 characters, which is 1 over the
    // limit. Counting in either of the other units would give a far larger excess.
    for (int i = 0; i < 4001; ++i)
        flags += "\xF0\x9F\x87\xA8\xF0\x9F\x87\xAD"; // one flag: two code points, one character
    composer.model->message = flags;
    EXPECT_EQ(composer.model->message.value(), flags);
    EXPECT_EQ(composer.model->messageExcessCharacters(), 1) << "characters, not bytes, are counted";
}

TEST(NewMailViewModelTest, SendingIsAllowedOnlyWhenTheMailIsComplete) {
    ScopedTemporaryDirectory folder("composer-files");
    const auto& dir = folder.path();
    // Each case prepares a freshly loaded composer and names the answer expected from
    // isSendEnabled().
    struct Case {
        const char* what;
        std::function<void(NewMailViewModel&)> arrange;
        bool enabled;
    };
    // A mail that may be sent as it stands. The cases below that start from it change one thing,
    // so a refusal can be put down to that change.
    const auto predefined = [](NewMailViewModel& m) {
        m.selectedSubject = std::optional<Subject>(composerCardSubject);
        m.message = "Bitte eine neue Karte.";
    };
    const std::vector<Case> cases{
        {"a subject and a message", predefined, true},
        {"no subject chosen", [](NewMailViewModel& m) { m.message = "Text"; }, false},
        {"a blank message",
         [&](NewMailViewModel& m) {
             predefined(m);
             // Set after predefined(), which writes a message of its own and would otherwise
             // replace the blank one.
             m.message = " \n\t ";
         },
         false},
        {"files of exactly the allowance",
         [&](NewMailViewModel& m) {
             predefined(m);
             // load() allows 100 kilobytes unless told otherwise: 60,000 and 40,000 bytes make 60
             // + 40 = 100, which is just allowed.
             m.attachmentURLs =
                 URLSet{composerFile(dir, "a.pdf", 60'000), composerFile(dir, "b.pdf", 40'000)};
         },
         true},
        {"one kilobyte more",
         [&](NewMailViewModel& m) {
             predefined(m);
             // A single byte past the allowance is enough, as 100,001 bytes round up to 101
             // kilobytes.
             m.attachmentURLs = URLSet{composerFile(dir, "c.pdf", 100'001)};
         },
         false},
        {"a name of 120 characters",
         [&](NewMailViewModel& m) {
             predefined(m);
             // The extension counts towards the name: 116 letters and ".pdf" make 120 characters,
             // the longest name accepted.
             m.attachmentURLs = URLSet{composerFile(dir, std::string(116, 'n') + ".pdf", 1'000)};
         },
         true},
        {"a name of 121 characters",
         [&](NewMailViewModel& m) {
             predefined(m);
             // 117 letters and ".pdf" make 121 characters, one too many.
             m.attachmentURLs = URLSet{composerFile(dir, std::string(117, 'n') + ".pdf", 1'000)};
         },
         false},
        {"a file of no known type",
         [&](NewMailViewModel& m) {
             predefined(m);
             m.attachmentURLs = URLSet{composerFile(dir, "daten.qqq", 10)};
         },
         false},
        {"a file that is gone",
         [&](NewMailViewModel& m) {
             predefined(m);
             // This file is never written, so the model has to notice that nothing lies at the
             // path.
             m.attachmentURLs = URLSet{URL::fileURL((dir / "weg.pdf").string())};
         },
         false},
    };
    for (const auto& c : cases) {
        // A new composer for each case keeps the subject, message and files of one case out of the
        // next.
        ComposerFixture composer;
        composer.load({composerCardSubject});
        c.arrange(*composer.model);
        EXPECT_EQ(composer.model->isSendEnabled(), c.enabled) << c.what;
    }

    ComposerFixture sizes;
    sizes.load({composerCardSubject});
    sizes.model->attachmentURLs = URLSet{composerFile(dir, "d.pdf", 1'001), composerFile(dir, "e.txt", 0)};
    EXPECT_EQ(sizes.model->totalAttachmentsSize(), 2) << "1,001 bytes count 2 kilobytes, an empty file 0";
    // ok.pdf is there to show that a good file next to two bad ones is not named with them.
    sizes.model->attachmentURLs =
        URLSet{composerFile(dir, "daten.qqq", 1), URL::fileURL((dir / "weg.pdf").string()),
               composerFile(dir, "ok.pdf", 1'000)};
    EXPECT_EQ(sizes.model->unsendableAttachmentNames(), (std::vector<std::string>{"daten.qqq", "weg.pdf"}));
    // A file goes only as what it is: a text named .pdf is no PDF, and an image the same.
    const auto textNamedPdf = dir / "fake.pdf";
    std::ofstream(textNamedPdf, std::ios::binary) << "just some text";
    const auto pdfNamedPng = dir / "bild.PNG";
    // The upper-case extension still marks the file as a PNG, so its PDF contents do not fit the
    // name.
    std::ofstream(pdfNamedPng, std::ios::binary) << "%PDF-1.7";
    const auto almostPdf = dir / "beinahe.pdf";
    // The header a PDF needs is "%PDF-" with the hyphen; here a space follows, so the file is not
    // taken for a PDF.
    std::ofstream(almostPdf, std::ios::binary) << "%PDF without its version";
    // Three mismatched files stand beside three that match their names, and only the first three
    // may be listed. notiz.txt is not listed although the contract here allows pdf, jpg and png:
    // this list is about the file itself, not about the contract's extensions.
    sizes.model->attachmentURLs =
        URLSet{URL::fileURL(textNamedPdf.string()), URL::fileURL(pdfNamedPng.string()),
               URL::fileURL(almostPdf.string()),    composerFile(dir, "echt.pdf", 1'000),
               composerFile(dir, "foto.jpeg", 100), composerFile(dir, "notiz.txt", 100)};
    auto mismatched = sizes.model->unsendableAttachmentNames();
    // Sorted first, so that the check does not depend on the order in which the set hands out its
    // files.
    std::ranges::sort(mismatched);
    EXPECT_EQ(mismatched, (std::vector<std::string>{"beinahe.pdf", "bild.PNG", "fake.pdf"}));
    const auto chosen = composerFile(dir, "f.pdf", 5);
    sizes.model->attachmentURLs = URLSet{chosen, chosen};
    EXPECT_EQ(sizes.model->attachments().size(), 1u) << "the same file twice is one attachment";
}

TEST(NewMailViewModelTest, AFileThatWasNotAttachedIsNamedWithWhyAndNothingWrittenIsLost) {
    using Reason = RefusedDocument::Reason;
    struct Case {
        const char* what;
        std::int64_t allowance; // kilobytes
        RefusedDocument refused;
        std::string text;
    };
    // A text about size names the smaller of two limits. The device's 25,165,824 bytes read as
    // 25.2 MB: an allowance of 10,000 kilobytes is lower, so "10 MB" is named, while 50,000
    // kilobytes lie above it, so "25.2 MB" is. The file's 31,457,280 bytes read as 31.5 MB, since
    // a megabyte is a million bytes here.
    const Case cases[] = {
        {"a type the contract does not allow names the allowed ones",
         10'000,
         {"setup.exe", Reason::typeNotAllowed},
         L10n::securemail_module_new_mail_attachment_type_refused_text("setup.exe", "PDF, JPG, PNG")},
        {"a file too large for the device names the allowance",
         10'000,
         {"Scan.pdf", Reason::tooLarge, 31'457'280, 25'165'824},
         L10n::securemail_module_new_mail_attachment_too_large_refused_text("Scan.pdf", "31.5 MB", "10 MB")},
        {"an allowance beyond what the device hands over names the device's limit",
         50'000,
         {"Scan.pdf", Reason::tooLarge, 31'457'280, 25'165'824},
         L10n::securemail_module_new_mail_attachment_too_large_refused_text("Scan.pdf", "31.5 MB",
                                                                            "25.2 MB")},
        {"a copy that could not be kept",
         10'000,
         {"Brief.pdf", Reason::unreadable},
         L10n::securemail_module_new_mail_attachment_unreadable_refused_text("Brief.pdf")},
    };
    ScopedTemporaryDirectory folder("composer-refused");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ComposerFixture composer;
        // The refusal text is expected to say "PDF, JPG, PNG": pdf and PDF are named once, and
        // qqq, which stands for no known type, is left out.
        composer.load({composerCardSubject}, "pdf, jpg, png, PDF, qqq", c.allowance);
        auto& model = *composer.model;
        model.selectedSubject = std::optional<Subject>(composerCardSubject);
        model.message = "Bitte prüfen Sie die Beilage.";
        const auto kept = composerFile(folder.path(), "Antrag.pdf", 1'000);
        model.attachmentURLs = URLSet{kept};
        // The refusal is set after the good file was attached, so the checks below show that it
        // replaces neither the file nor the message.
        model.refusedAttachments = std::vector<RefusedDocument>{c.refused};
        EXPECT_EQ(model.refusedAttachmentTexts(), std::vector<std::string>{c.text});
        EXPECT_EQ(model.message.value(), "Bitte prüfen Sie die Beilage.");
        EXPECT_EQ(model.attachmentURLs.value(), URLSet{kept});
        EXPECT_TRUE(model.isSendEnabled()) << "a refused file keeps nothing else from going";
    }
}

TEST(NewMailViewModelTest, APDFTheBankCouldNotOpenIsNamedWithWhyAndKeepsTheMailFromGoing) {
    ScopedTemporaryDirectory folder("composer-damaged");
    // Writing under a name already used replaces the contents, which lets the end of the test
    // repair a file in place.
    const auto write = [&](const std::string& name, const std::string& contents) {
        std::ofstream(folder.path() / name, std::ios::binary) << contents;
        return URL::fileURL((folder.path() / name).string());
    };
    const auto sound = *composertest::composerPDF(2'000);
    const auto unreadable = L10n::documents_viewer_document_unreadable_message();
    const auto locked = L10n::documents_viewer_document_locked_message();
    // A case without a reason is a PDF that may go; otherwise the reason is the text shown for the
    // file.
    struct Case {
        const char* what;
        std::string contents;
        std::optional<std::string> reason;
    };
    // Half of the 2,000 bytes holds only the header and part of the filling comment, with no
    // object at all. Four bytes less at the end leave just "%%" of the closing "%%EOF" line. Both
    // count as unreadable, while the locked file has a message of its own.
    const std::vector<Case> cases = {
        {"a sound PDF", sound, std::nullopt},
        {"cut in the middle", sound.substr(0, sound.size() / 2), unreadable},
        {"cut before its last line", sound.substr(0, sound.size() - 4), unreadable},
        {"locked by a password", composertest::composerLockedPDF(), locked},
        {"a sound PDF without pages goes as it is",
         [] {
             auto empty = *composertest::composerPDF(2'000);
             // The replacement is exactly as long as the 20 characters it covers, the blanks
             // standing in for "3 0 R". A different length would shift what follows and make the
             // offsets in the file's table wrong, so the case would test a damaged file instead of
             // an empty one.
             empty.replace(empty.find("/Kids[3 0 R]/Count 1"), 20, "/Kids[     ]/Count 0");
             return empty;
         }(),
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ComposerFixture composer;
        // The allowance of 1,000 kilobytes is far above the few used here, so size cannot be what
        // keeps a mail back.
        composer.load({composerCardSubject}, "pdf, jpg, png", 1'000);
        auto& model = *composer.model;
        model.selectedSubject = std::optional<Subject>(composerCardSubject);
        model.message = "Anbei der Antrag.";
        const auto pdf = write("Antrag.pdf", c.contents);
        const auto photo = composerFile(folder.path(), "Foto.png", 500);
        model.attachmentURLs = URLSet{pdf, photo};
        EXPECT_EQ(model.damagedPDFText(pdf), c.reason);
        // The check concerns PDFs, so a picture gets no text from it, whatever state the PDF
        // beside it is in.
        EXPECT_EQ(model.damagedPDFText(photo), std::nullopt);
        EXPECT_EQ(model.isSendEnabled(), !c.reason);
        EXPECT_EQ(model.unsendableAttachmentNames(),
                  c.reason ? std::vector<std::string>{"Antrag.pdf"} : std::vector<std::string>{});
        // send() is called even where sending is not enabled: the model itself has to hold the
        // mail back, not only the button.
        model.send();
        composer.settle();
        EXPECT_EQ(composer.backend->sent.size(), c.reason ? 0u : 1u);
        // Nothing the customer wrote or chose is lost.
        EXPECT_EQ(model.message.value(), "Anbei der Antrag.");
        EXPECT_EQ(model.attachmentURLs.value(), (URLSet{pdf, photo}));
        if (!c.reason)
            continue;
        // The file put right under the same name is taken for what it is now.
        write("Antrag.pdf", sound + std::string(c.contents.size() % 7, ' '));
        // The time is moved on by two seconds so that the repaired file differs from the damaged
        // one in its modification time, even where the file system keeps coarse times or the two
        // writes fall close together.
        std::filesystem::last_write_time(folder.path() / "Antrag.pdf",
                                         std::filesystem::last_write_time(folder.path() / "Antrag.pdf") +
                                             std::chrono::seconds(2));
        // The same URL is asked about again without being attached anew, so an earlier verdict
        // must not stick to the path.
        EXPECT_EQ(model.damagedPDFText(pdf), std::nullopt);
        EXPECT_TRUE(model.isSendEnabled());
    }
}

TEST(NewMailViewModelTest, AFreeSubjectNeedsARecipientAndVisibleText) {
    ComposerFixture composer;
    composer.load({});
    composer.backend->recipients.succeed(
        securemail::RecipientsResponse{{securemail::Recipient{"O-1", "Beratung"}}});
    composer.settle();
    auto& model = *composer.model;
    EXPECT_EQ(model.recipientTitle(), L10n::securemail_module_new_mail_to_label());
    model.selectedRecipient = std::optional<securemail::Recipient>(securemail::Recipient{"O-1", "Beratung"});
    model.message = "Frage";
    // The warning is switched on by hand to see which text clears it: three spaces do not,
    // "Termin" does.
    model.showSubjectEmptyBanner = true;
    model.subjectText = "   ";
    // Recipient and message are already set, so the blank subject alone is what forbids sending.
    EXPECT_FALSE(model.isSendEnabled());
    EXPECT_TRUE(model.showSubjectEmptyBanner.value()) << "a blank subject leaves the warning";
    model.subjectText = "Termin";
    EXPECT_FALSE(model.showSubjectEmptyBanner.value());
    EXPECT_TRUE(model.isSendEnabled());
    EXPECT_EQ(model.recipientTitle(), "Beratung");

    model.send();
    composer.settle();
    ASSERT_EQ(composer.backend->sent.size(), 1u);
    // The recipient goes out as its id, "O-1", while the title above shows the name.
    EXPECT_EQ(composer.backend->sent[0].body, (NewMailRequestBody::Body{"O-1", "Termin", "Frage"}));
}

TEST(NewMailViewModelTest, ASentMailSetsTheBannerThenClosesAndTakesItsFiles) {
    ScopedTemporaryDirectory folder("composer-send");
    ComposerFixture composer;
    composer.load({composerCardSubject}, "pdf, png", 1000);
    auto& model = *composer.model;
    model.selectedSubject = std::optional<Subject>(composerCardSubject);
    // The recipient that comes with a subject is shown behind the label, whereas one chosen by
    // hand is shown by name alone.
    EXPECT_EQ(model.recipientTitle(), L10n::securemail_module_new_mail_to_label() + ": Kartenservice");
    EXPECT_EQ(model.subjectTitle(), "Karte verloren");
    model.message = "Foto anbei";
    model.attachmentURLs =
        URLSet{composerFile(folder.path(), "Foto.PNG", 30), composerFile(folder.path(), "a.pdf", 1'000)};
    ASSERT_TRUE(model.isSendEnabled());
    model.send();
    composer.settle();
    ASSERT_EQ(composer.backend->sent.size(), 1u);
    // This refers into the back-end's vector, so it stays valid only while no further mail is
    // sent.
    const auto& sent = composer.backend->sent[0];
    EXPECT_EQ(sent.body, (NewMailRequestBody::Body{"OFFICE-CARDS", "Karte verloren", "Foto anbei"}));
    ASSERT_EQ(sent.files.size(), 2u);
    // Keyed by name, because the files come from a set and their order in the request is not what
    // is tested.
    std::map<std::string, std::string> types;
    for (const auto& file : sent.files)
        types[file.name] = file.mimeType;
    // The type is found whatever the case of the extension, and the file keeps its name as
    // written: "Foto.PNG" goes as image/png.
    EXPECT_EQ(types,
              (std::map<std::string, std::string>{{"Foto.PNG", "image/png"}, {"a.pdf", "application/pdf"}}));
    EXPECT_TRUE(model.isLoading.value());
    EXPECT_FALSE(model.isSendEnabled()) << "no second send while one runs";

    composer.backend->send.succeed(Void{});
    composer.settle();
    // The order matters: the banner is set while the composer still exists, and only then does it
    // ask to be closed.
    EXPECT_EQ(composer.events, (std::vector<std::string>{"banner", "dismiss"}));
}

TEST(NewMailViewModelTest, AFailedSendKeepsTheDraftAndTheBannerUntouched) {
    ComposerFixture composer;
    composer.load({composerCardSubject});
    composer.model->selectedSubject = std::optional<Subject>(composerCardSubject);
    composer.model->message = "Text";
    composer.model->send();
    composer.settle();
    composer.backend->send.fail(Error(APIError::timeout()));
    composer.settle();
    EXPECT_TRUE(composer.model->sendProvider->error.value());
    EXPECT_FALSE(composer.model->error.value()) << "the send's error stays on its provider";
    EXPECT_FALSE(composer.model->isLoading.value());
    // Neither the banner nor the closing may happen after a failure, so the customer stays in the
    // composer with the draft.
    EXPECT_TRUE(composer.events.empty());
    EXPECT_EQ(composer.model->message.value(), "Text");
    EXPECT_TRUE(composer.model->isSendEnabled()) << "it may be sent again";

    // The second argument leaves out the banner binding, which the model has to accept as absent.
    ComposerFixture unbound(std::nullopt, false);
    unbound.load({composerCardSubject});
    unbound.model->selectedSubject = std::optional<Subject>(composerCardSubject);
    unbound.model->message = "Text";
    unbound.model->send();
    unbound.settle();
    unbound.backend->send.succeed(Void{});
    unbound.settle();
    EXPECT_EQ(unbound.events, std::vector<std::string>{"dismiss"})
        << "without a banner only the composer closes";
}

TEST(NewMailViewModelTest, AReplyGoesToTheSenderWithTheQuotedMail) {
    auto mail = securemailtest::receivedMail();
    ComposerFixture composer(mail);
    // The contract is answered by hand instead of through load(), which would also answer a
    // subjects request, and a reply never makes one.
    composer.backend->contract.succeed(composertest::composerContract("pdf", 100));
    composer.settle();
    auto& model = *composer.model;
    const auto row = model.repliedMailItem();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->participant, "Kundenberatung");
    EXPECT_EQ(row->subject, mail.subject);
    // The row for the answered mail is a plain heading: it shows no text of the mail and no unread
    // mark.
    EXPECT_FALSE(row->body);
    EXPECT_FALSE(row->isUnread);
    EXPECT_FALSE(model.isSendEnabled()) << "nothing written yet";
    model.message = "Danke";
    EXPECT_TRUE(model.isSendEnabled()) << "a reply needs no choice";
    model.send();
    composer.settle();
    ASSERT_EQ(composer.backend->sent.size(), 1u);
    const auto& body = composer.backend->sent[0].body;
    EXPECT_EQ(body.recipient, "OFFICE-1");
    EXPECT_EQ(body.subject, mail.subject) << "the subject is not changed";
    // The reply starts with the new text, then come the separator, the sender, the day of receipt
    // and the old text, with blank lines between the parts.
    EXPECT_EQ(body.body,
              "Danke\n\n" + L10n::securemail_module_reply_previous_mail_separator() + "\n\n" +
                  L10n::securemail_module_reply_previous_mail_from("Kundenberatung") + "\n" +
                  L10n::securemail_module_reply_previous_mail_on(dayMonthYearText(*mail.received)) + "\n\n" +
                  mail.body);

    // Without a date of receipt nothing is quoted at all: the text sent is just what was written.
    mail.received.reset();
    ComposerFixture undated(mail);
    undated.model->message = "Danke";
    EXPECT_EQ(undated.model->replyMessageText(), "Danke");

    // The row falls back to the receiver's name when there is no sender, but that name is only for
    // display. The receiver is not taken as the one to answer, so the reply cannot be sent.
    mail.sender.reset();
    mail.receiver = MailboxItem::Participant{"C-1", "Anna"};
    ComposerFixture senderless(mail);
    senderless.model->message = "Danke";
    EXPECT_EQ(senderless.model->repliedMailItem()->participant, "Anna");
    EXPECT_FALSE(senderless.model->isSendEnabled()) << "nobody to answer: sending is not offered";
    senderless.model->send();
    senderless.settle();
    EXPECT_TRUE(senderless.backend->sent.empty());
}

TEST(NewMailViewModelTest, FilesHandedOverForTheMailGoWhenTheComposerEnds) {
    ScopedTemporaryDirectory picked("composer-picked");
    ScopedTemporaryDirectory elsewhere("composer-elsewhere");
    // The store's folder is shared by the whole process, so the test points it at its own
    // directory and resets it at the end. Otherwise later tests would go on using a directory that
    // is gone.
    PickedFileStore::setFolder(picked.path());
    const auto handedOver = PickedFileStore::store("Scan.pdf", Data{'%', 'P', 'D', 'F', '-'});
    ASSERT_TRUE(handedOver);
    const auto own = composerFile(elsewhere.path(), "Eigene.pdf", 3);
    {
        // The block ends the composer's life before the checks, since its end is what removes the
        // handed-over files.
        ComposerFixture composer;
        composer.model->attachmentURLs = URLSet{*handedOver, own};
    }
    EXPECT_FALSE(std::filesystem::exists(handedOver->path()));
    EXPECT_TRUE(std::filesystem::exists(own.path())) << "a file the app did not copy stays";
    PickedFileStore::setFolder({});
}

TEST(NewMailViewModelTest, PickedFilesKeepTheirNamesAndTheComposerCountsTheirCharacters) {
    ScopedTemporaryDirectory picked("composer-picked-names");
    PickedFileStore::setFolder(picked.path());
    const auto umlauts = [](int count) {
        std::string text;
        // Each round adds one character of two bytes, so 116 of them and ".pdf" are 236 bytes but
        // 120 characters.
        for (int i = 0; i < count; ++i)
            text += "\xC3\xA4";
        return text;
    };
    // The names with umlauts and the one with plain letters fail at the same count of 121, which
    // shows that the limit goes by characters and not by bytes.
    const struct {
        const char* what;
        std::string name;
        bool enabled;
    } cases[] = {
        {"70 characters with umlauts", umlauts(66) + ".pdf", true},
        {"120 characters with umlauts", umlauts(116) + ".pdf", true},
        {"121 characters with umlauts", umlauts(117) + ".pdf", false},
        {"121 letters", std::string(117, 'n') + ".pdf", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A sound PDF of 1,000 bytes is stored, so neither contents nor size can refuse it and
        // only the name decides.
        const auto handedOver = PickedFileStore::store(c.name, dataFromString(*composertest::composerPDF(1'000)));
        ASSERT_TRUE(handedOver);
        ComposerFixture composer;
        composer.load({composerCardSubject});
        composer.model->selectedSubject = std::optional<Subject>(composerCardSubject);
        composer.model->message = "Beilage";
        composer.model->attachmentURLs = URLSet{*handedOver};
        ASSERT_EQ(composer.model->attachments().size(), 1u);
        // The stored file must give back the picked name unchanged, as this is the name whose
        // characters are counted.
        EXPECT_EQ(composer.model->attachments().front().fileName, c.name) << "the name as picked";
        EXPECT_EQ(composer.model->isSendEnabled(), c.enabled);
    }
    PickedFileStore::setFolder({});
}

} // namespace
} // namespace hvk
