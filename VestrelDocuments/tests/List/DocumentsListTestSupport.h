/*
 * The JSON builders assemble payload text and run it through the shared decoder, so tests work
 * with decoded responses and not hand-filled structs. `ListHarness` gives the model service
 * closures that log the request, put a new subject in the matching member and return it; the test
 * then completes that member with `answer` or `fail`. The usual order is act, settle, answer,
 * settle, as in `load`. The harness also switches the session state in the shared `AppCore`, so
 * harnesses alive at the same time affect each other.
 */
#pragma once
// The documents list view model over answers the test sends when it likes (recording every
// request), on a test scheduler, with documents and month groups as the back-end sends them.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/UI/tests/FakeAccount.h"
#include "VestrelDocuments/List/DocumentsListViewModel.h"
#include "VestrelDocuments/Search/DocumentsFilterViewModel.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Subjects.h"
#include "json/JSONDecoder.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hvk::documentslisttest {

/// One document's JSON; `extra` members are spliced in.
inline std::string documentJSON(const std::string& id, const std::string& created = "2026-11-03T09:00:00Z",
                                const std::string& extra = "") {
    // `extra` goes in right after the last member and must bring its own leading comma, as in `,
    // "name": 1`. Nothing is escaped, so an id containing a quote would break the JSON. The id
    // also ends the name: "d1" becomes "Statement d1".
    return R"({"id": ")" + id + R"(", "creationDate": ")" + created +
           R"(", "accountInfo": "Privatkonto CH93 0076 2011 6238 5295 7", "documentOwner": "Anna Muster",
              "documentName": "Statement )" +
           id + R"(", "read": false)" + extra + "}";
}

inline DocumentsResponse::Document document(const std::string& id,
                                            const std::string& created = "2026-11-03T09:00:00Z",
                                            const std::string& extra = "") {
    // Malformed `extra` makes the decoder throw here, in the test's setup, before any model sees
    // the document.
    return JSONDecoder::shared().decode<DocumentsResponse::Document>(documentJSON(id, created, extra));
}

/// A month group; `documents` is the JSON of its "documents" member, left out when empty.
inline std::string groupJSON(const std::string& month, const std::string& documents) {
    // An empty string leaves the member out, while "[]" writes it as an empty array, so a test can
    // build both a group without documents and one whose list is empty.
    return R"({"hasMore": false, "timePeriod": "MONTH", "numberOfDays": 30, "timeGroupId": ")" + month +
           "\"" + (documents.empty() ? std::string() : ", \"documents\": " + documents) + "}";
}

inline DocumentsResponse groups(const std::vector<std::string>& groupJSONs) {
    std::string list;
    // The comma is written only once the list has text: two groups give "a,b", and no groups give
    // an empty "documentGroups" array.
    for (const auto& group : groupJSONs)
        list += (list.empty() ? "" : ",") + group;
    return JSONDecoder::shared().decode<DocumentsResponse>(R"({"documentGroups": [)" + list + "]}");
}

// The flat shape: the documents sit directly under "documents", with no month groups around them.
inline DocumentsResponse accountDocuments(const std::vector<std::string>& documentJSONs) {
    std::string list;
    for (const auto& document : documentJSONs)
        list += (list.empty() ? "" : ",") + document;
    return JSONDecoder::shared().decode<DocumentsResponse>(R"({"documents": [)" + list + "]}");
}

inline DocumentDownloadResponse downloadAnswer(std::int64_t progress, const std::string& downloadId) {
    DocumentDownloadResponse answer;
    answer.progress = progress;
    answer.downloadId = downloadId;
    return answer;
}

/// A private folder for the test's share archives, removed afterwards.
struct ScratchFolder {
    std::filesystem::path path;
    ScratchFolder() {
        // `mkdtemp` overwrites the six X in place with a unique suffix, so the pattern has to be a
        // writable string.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "documents-list-test-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~ScratchFolder() {
        // The overload with an error code doesn't throw for file system errors, which matters in a
        // destructor; a folder that can't be removed is left behind silently.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    // Counts direct children only: a subfolder with three files in it counts as 1.
    std::size_t entries() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(path), {}));
    }
};

// The service closures capture `this`, so a harness must stay where it was built and outlive
// whatever still calls them. Each request is logged before its subject is replaced, so the size of
// a request list tells how many calls were made.
struct ListHarness {
    using Model = DocumentsListViewModel;
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    PassthroughSubject<DocumentsResponse, Error> documents;
    PassthroughSubject<DocumentsResponse, Error> accountDocuments;
    PassthroughSubject<DocumentsResponse, Error> filteredDocuments;
    PassthroughSubject<Model::AccountList, Error> accounts;
    PassthroughSubject<DocumentDownloadResponse, Error> prepareArchive;
    PassthroughSubject<Data, Error> markRead;
    PassthroughSubject<Data, Error> archive;
    std::vector<DocumentsParameters> documentsRequests;
    std::vector<std::string> accountRequests;
    std::vector<DocumentFilterParameters> filteredRequests;
    std::vector<DownloadMultipleDocumentsRequestBody> archiveRequests;
    std::vector<MarkReadMultipleDocumentsBody> markReadRequests;
    std::vector<std::string> zipRequests;
    int accountsRequests = 0;
    ScratchFolder shareFolder;
    std::shared_ptr<Model> model;

    /// Each request gets a subject of its own, which the test answers through the member.
    template <class T> static AnyPublisher<T, Error> fresh(PassthroughSubject<T, Error>& subject) {
        // From here on the member reaches only the newest request. A test that wants to answer an
        // earlier one after a second call has to copy the member before that call.
        subject = PassthroughSubject<T, Error>();
        return subject;
    }

    Model::Services services() {
        return Model::Services{
            .accountDocuments =
                [this](const std::string& id) {
                    accountRequests.push_back(id);
                    return fresh(accountDocuments);
                },
            .accounts =
                [this] {
                    ++accountsRequests;
                    return fresh(accounts);
                },
            .documents =
                [this](const DocumentsParameters& parameters) {
                    documentsRequests.push_back(parameters);
                    return fresh(documents);
                },
            .filteredDocuments =
                [this](const DocumentFilterParameters& parameters) {
                    filteredRequests.push_back(parameters);
                    return fresh(filteredDocuments);
                },
            .prepareMultipleDocumentsDownload =
                [this](const DownloadMultipleDocumentsRequestBody& body) {
                    archiveRequests.push_back(body);
                    return fresh(prepareArchive);
                },
            .markDocumentsRead =
                [this](const MarkReadMultipleDocumentsBody& body) {
                    markReadRequests.push_back(body);
                    return fresh(markRead);
                },
            .downloadZip =
                [this](const std::string& id) {
                    zipRequests.push_back(id);
                    return fresh(archive);
                },
            .shareFolderParent = shareFolder.path,
            .makeFilterViewModel = nullptr,
            .scheduler = scheduler,
        };
    }

    ListHarness() {
        // The server configuration and the logged-in state are in place before the model is built,
        // so a model that reads either while it is constructed finds them. The other two
        // constructors keep the same order.
        loadingtest::ensureServerConfig();
        AppCore::shared().authenticationState = AuthState::loggedIn{true};
        model = std::make_shared<Model>(services());
    }
    explicit ListHarness(std::shared_ptr<const AccountProtocol> account) {
        loadingtest::ensureServerConfig();
        AppCore::shared().authenticationState = AuthState::loggedIn{true};
        model = std::make_shared<Model>(std::move(account), services());
    }
    explicit ListHarness(DocumentsSearchResponse::SearchAggregation aggregation) {
        loadingtest::ensureServerConfig();
        AppCore::shared().authenticationState = AuthState::loggedIn{true};
        model = std::make_shared<Model>(std::move(aggregation), services());
    }
    ~ListHarness() {
        // The model goes first, while the session is still logged in, so it doesn't live to see
        // the logout. The state is then put back for the next test, since `AppCore` is shared by
        // the whole process.
        model.reset();
        AppCore::shared().authenticationState = AuthState::notAuthenticated{};
    }

    // Several rounds, because work run in one can schedule more for the next.
    void settle() {
        for (int i = 0; i < 4; ++i)
            scheduler->advance();
    }
    // Sends one value and then completes, as a network call does. To look at the state between the
    // two, a test sends the value on the subject itself.
    template <class T> static void answer(const PassthroughSubject<T, Error>& subject, const T& value) {
        subject.send(value);
        subject.send(Completion<Error>::finished());
    }
    // Ends the request without a value; a subject takes nothing more after its completion, so the
    // next answer needs a new request.
    template <class T> static void fail(const PassthroughSubject<T, Error>& subject, Error error) {
        subject.send(Completion<Error>::failure(std::move(error)));
    }
    /// Loaded as on the first appearance, with `answer` as the list's answer.
    void load(const DocumentsResponse& answer) {
        model->loadDocuments();
        // The request has to be made before the answer is sent. Only then does `documents` hold
        // the subject the model listens to; a value sent earlier would go to the old subject and
        // be lost.
        settle();
        // The class name is needed because the parameter `answer` hides the static function of the
        // same name.
        ListHarness::answer(documents, answer);
        settle();
    }
    // Works by toggling, so an id listed twice is toggled twice, and one that is already selected
    // is toggled as well.
    void select(const std::vector<std::string>& ids) {
        for (const auto& id : ids)
            model->toggleDocumentSelection(id);
    }
};

} // namespace hvk::documentslisttest
