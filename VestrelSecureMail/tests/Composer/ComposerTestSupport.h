#pragma once
// The composer tests' back-end: the profile and secure-mail calls the composer makes, each
// answering when the test says so, and a composer over them in virtual time.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "VestrelCore/Profile/tests/UnusedProfileApi.h"
#include "VestrelSecureMail/Api/VeslApiSecureMailProtocol.h"
#include "VestrelSecureMail/Composer/NewMailViewModel.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Sources.h"
#include "reactive/Subjects.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk::composertest {

/// Calls of one kind: every request is kept, the latest one answers when told.
template <class Output> struct ComposerCall {
    std::vector<PassthroughSubject<Output, Error>> answers;
    AnyPublisher<Output, Error> next() {
        answers.emplace_back();
        return answers.back();
    }
    std::size_t count() const { return answers.size(); }
    void succeed(const Output& value) {
        answers.back().send(value);
        answers.back().send(Completion<Error>::finished());
    }
    void fail(const Error& error) { answers.back().send(Completion<Error>::failure(error)); }
};

struct ComposerBackend {
    ComposerCall<ContractResponse> contract;
    ComposerCall<SubjectsResponse> subjects;
    ComposerCall<securemail::RecipientsResponse> recipients;
    ComposerCall<Void> send;
    std::vector<NewMailRequestBody> sent;
};

struct FakeComposerMailApi final : VeslApiSecureMailProtocol {
    std::shared_ptr<ComposerBackend> backend;
    explicit FakeComposerMailApi(std::shared_ptr<ComposerBackend> b)
        : backend(std::move(b)) {}
    std::shared_ptr<ServerConfig> serverConfig() const override { return nullptr; }
    AnyPublisher<CountersResponse, Error> getUnreadMailsCounter() const override {
        return unused<CountersResponse>();
    }
    AnyPublisher<MailboxResponse, Error> getMailboxItems(MailboxType) const override {
        return unused<MailboxResponse>();
    }
    AnyPublisher<Void, Error> updateMailStatus(UpdateStatusRequestBody) const override {
        return unused<Void>();
    }
    AnyPublisher<URL, Error> downloadAttachment(std::string) const override { return unused<URL>(); }
    AnyPublisher<SubjectsResponse, Error> getSubjects() const override { return backend->subjects.next(); }
    AnyPublisher<securemail::RecipientsResponse, Error> getRecipients() const override {
        return backend->recipients.next();
    }
    AnyPublisher<Void, Error> sendMail(NewMailRequestBody body) const override {
        backend->sent.push_back(std::move(body));
        return backend->send.next();
    }

private:
    template <class T> static AnyPublisher<T, Error> unused() { return Fail<T>(Error(APIError::general())); }
};

struct FakeComposerProfileApi final : profiletest::UnusedProfileApi {
    std::shared_ptr<ComposerBackend> backend;
    explicit FakeComposerProfileApi(std::shared_ptr<ComposerBackend> b)
        : backend(std::move(b)) {}
    AnyPublisher<ContractResponse, Error> getContract() const override { return backend->contract.next(); }
};

inline ContractResponse composerContract(std::optional<std::string> extensions, std::int64_t kilobytes) {
    ContractResponse contract;
    contract.profileParameters.allowedMailAttachmentExtensions = std::move(extensions);
    contract.profileParameters.allowedMailAttachmentsSize = kilobytes;
    return contract;
}

/// A composer over the fake back-end, its answers delivered when the scheduler advances.
struct ComposerFixture {
    std::shared_ptr<ComposerBackend> backend = std::make_shared<ComposerBackend>();
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<bool> bannerFlag = std::make_shared<bool>(false);
    std::vector<std::string> events;
    std::unique_ptr<NewMailViewModel> model;

    explicit ComposerFixture(std::optional<MailboxItem> reply = std::nullopt, bool withBanner = true) {
        // Loaders drop their input while nobody is logged in.
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        NewMailViewModel::Services services;
        services.profileApi = [b = backend] { return std::make_shared<FakeComposerProfileApi>(b); };
        services.mailApi = [b = backend] { return std::make_shared<FakeComposerMailApi>(b); };
        services.scheduler = scheduler;
        std::optional<Binding<bool>> banner;
        if (withBanner)
            banner = Binding<bool>([flag = bannerFlag] { return *flag; },
                                   [this](bool value) {
                                       *bannerFlag = value;
                                       events.push_back(value ? "banner" : "no banner");
                                   });
        model = std::make_unique<NewMailViewModel>(banner, std::move(reply), services);
        model->shouldDismiss.setDidSet([this](const bool&) {
            if (model->shouldDismiss.value())
                events.push_back("dismiss");
        });
        settle();
    }
    void settle() { scheduler->advance(); }

    /// The contract's rules arrive, then the subjects.
    void load(std::vector<Subject> subjects, std::optional<std::string> extensions = "pdf, jpg, png",
              std::int64_t kilobytes = 100) {
        backend->contract.succeed(composerContract(std::move(extensions), kilobytes));
        settle();
        backend->subjects.succeed(SubjectsResponse{std::move(subjects)});
        settle();
    }
};

/// A sound one-page PDF of exactly `size` bytes (a comment fills it up), or none when `size` is
/// too small to hold one.
inline std::optional<std::string> composerPDF(std::size_t size) {
    const auto build = [](std::size_t filler) {
        std::string out = "%PDF-1.4\n%" + std::string(filler, 'x') + "\n";
        const char* objects[] = {"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[3 0 R]/Count 1>>",
                                 "<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 200]>>"};
        std::string table = "xref\n0 4\n0000000000 65535 f \n";
        for (int i = 0; i < 3; ++i) {
            char line[32];
            std::snprintf(line, sizeof line, "%010zu 00000 n \n", out.size());
            table += line;
            out += std::to_string(i + 1) + " 0 obj" + objects[i] + "endobj\n";
        }
        const auto at = out.size();
        return out + table + "trailer<</Size 4/Root 1 0 R>>\nstartxref\n" + std::to_string(at) + "\n%%EOF\n";
    };
    // The filler's length moves the offsets, whose text may grow a digit: a few tries settle it.
    const auto shortest = build(0).size();
    for (std::size_t fewer = 0; fewer < 4 && size >= shortest + fewer; ++fewer)
        if (auto pdf = build(size - shortest - fewer); pdf.size() == size)
            return pdf;
    return std::nullopt;
}

/// A one-page PDF locked by a user password that is not empty (the standard handler, revision 2,
/// whose entries the empty password matches neither of).
inline std::string composerLockedPDF() {
    return "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
           "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
           "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >> endobj\n"
           "4 0 obj << /Filter /Standard /V 1 /R 2 /Length 40 /P -44 /O <" +
           std::string(64, 'a') + "> /U <" + std::string(64, '5') + "> >> endobj\ntrailer << /Size 5 /Root 1 0 R /Encrypt 4 0 R /ID [<" +
           std::string(32, '1') + "> <" + std::string(32, '1') + ">] >>\n%%EOF\n";
}

/// A file of `size` bytes under `folder`, as a file URL, that begins as its type does (a PDF
/// with "%PDF-", a PNG or JPEG with their signatures), so that the composer takes it for what its
/// name says. A PDF is a sound one when `size` holds one, else only its first bytes.
inline URL composerFile(const std::filesystem::path& folder, const std::string& name, std::size_t size) {
    const auto path = folder / name;
    std::string contents(size, 'x');
    std::string lower = name;
    for (auto& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string_view head;
    if (lower.ends_with(".pdf"))
        head = "%PDF-";
    else if (lower.ends_with(".png"))
        head = "\x89PNG\r\n\x1a\n";
    else if (lower.ends_with(".jpg") || lower.ends_with(".jpeg"))
        head = "\xFF\xD8\xFF";
    contents.replace(0, std::min(head.size(), size), head.substr(0, std::min(head.size(), size)));
    if (const auto pdf = lower.ends_with(".pdf") ? composerPDF(size) : std::nullopt)
        contents = *pdf;
    std::ofstream(path, std::ios::binary) << contents;
    return URL::fileURL(path.string());
}

} // namespace hvk::composertest
