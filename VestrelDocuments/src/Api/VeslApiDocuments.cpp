/*
 * Implements the documents calls twice, against the back-end and from answer files in a bundle.
 * The live client only pairs a request builder with the type to decode and leaves the sending to
 * the inherited request methods. The offline client decodes a named file and then shapes it to the
 * request by filtering, trimming or searching it. Changes made offline are held in memory behind a
 * mutex, in one state for read marks and one for delivery choices, and are laid over the files
 * whenever those are read again. The pipelines capture that shared state instead of the client
 * itself, so a change saved through one call shows in the next answer.
 */
#include "VestrelDocuments/Api/VeslApiDocuments.h"

#include "Api/DocumentsRequests.h"
#include "Api/OfflineDocumentsSearch.h"
#include "VestrelCore/Networking/DocumentsHostAddress.h"
#include "VestrelCore/Networking/RequestBuilding.h"
#include "foundation/Base64.h"
#include "reactive/Sources.h"
#include "json/JSONDecoder.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

namespace hvk {

// Live calls.

VeslApiDocuments::VeslApiDocuments(const VeslApi& api)
    : VeslApi(api) {}

// The parameters are moved into the builder, which receives the base as an argument, so the
// request does not depend on the caller's objects. The other calls made through
// `currentVersionRequest` follow the same pattern.
AnyPublisher<DocumentsResponse, Error>
VeslApiDocuments::getDocuments(std::optional<DocumentsParameters> parameters) const {
    return currentVersionRequest<DocumentsResponse>([parameters = std::move(parameters)](const URL& base) {
        return DocumentsRequests::documents(base, parameters);
    });
}

AnyPublisher<DocumentsResponse, Error> VeslApiDocuments::getAccountDocuments(std::string accountId) const {
    return currentVersionRequest<DocumentsResponse>([accountId = std::move(accountId)](const URL& base) {
        return DocumentsRequests::accountDocuments(base, accountId);
    });
}

AnyPublisher<DocumentsResponse::Document, Error>
VeslApiDocuments::getDocumentDetails(std::string documentId) const {
    return currentVersionRequest<DocumentsResponse::Document>(
        [documentId = std::move(documentId)](const URL& base) {
            return DocumentsRequests::documentDetails(base, documentId);
        });
}

// The answer describes a download and not the file: the download has its own id, which
// `getDownloadState` takes, while `downloadDocument` works with a path.
AnyPublisher<DocumentDownloadResponse, Error>
VeslApiDocuments::prepareDocumentDownload(std::string documentId) const {
    return currentVersionRequest<DocumentDownloadResponse>(
        [documentId = std::move(documentId)](const URL& base) {
            return DocumentsRequests::prepareDocumentDownload(base, documentId);
        });
}

// No value means that the path gives no address on the documents host, and `downloadDocument`
// turns that into a failure.
std::optional<URL> VeslApiDocuments::documentFileURL(const URL& documentsBase,
                                                     std::string_view downloadPath) {
    return addressOnDocumentsHost(documentsBase, downloadPath);
}

AnyPublisher<Data, Error> VeslApiDocuments::downloadDocument(std::string downloadPath) const {
    // The address is worked out when the method is called and not on subscription, so a later
    // change of the server configuration does not affect a publisher already handed out.
    const auto url = documentFileURL(serverConfig()->eDocumentsBase(), downloadPath);
    // The failure carries the rejected path, and no request is made for it.
    if (!url)
        return Fail<Data>(Error(DocumentFileAddressError{std::move(downloadPath)}));
    // Session and address are copied into the closure so that it does not hold `this`. `Deferred`
    // starts the fetch on subscription, and a second subscriber causes a second fetch.
    auto session = this->session();
    const URL address = *url;
    return Deferred([session, address] { return dataPublisher(session, address); });
}

AnyPublisher<DocumentDownloadResponse, Error>
VeslApiDocuments::getDownloadState(std::string downloadId) const {
    return currentVersionRequest<DocumentDownloadResponse>(
        [downloadId = std::move(downloadId)](const URL& base) {
            return DocumentsRequests::downloadState(base, downloadId);
        });
}

AnyPublisher<DocumentsSearchIndexStateResponse, Error> VeslApiDocuments::getSearchIndexState() const {
    return currentVersionRequest<DocumentsSearchIndexStateResponse>(
        [](const URL& base) { return DocumentsRequests::searchIndexState(base); });
}

AnyPublisher<DocumentsSearchResponse, Error>
VeslApiDocuments::searchDocuments(std::optional<DocumentsSearchRequestBody> body) const {
    return currentVersionRequest<DocumentsSearchResponse>(
        [body = std::move(body)](const URL& base) { return DocumentsRequests::searchDocuments(base, body); });
}

AnyPublisher<DocumentDownloadResponse, Error>
VeslApiDocuments::prepareMultipleDocumentsDownload(DownloadMultipleDocumentsRequestBody body) const {
    return currentVersionRequest<DocumentDownloadResponse>([body = std::move(body)](const URL& base) {
        return DocumentsRequests::prepareMultipleDocumentsDownload(base, body);
    });
}

AnyPublisher<Data, Error> VeslApiDocuments::downloadZip(std::string downloadId) const {
    // Bytes, never shared with a request in flight: each archive is fetched on its own.
    return requestPublisher(
        [base = serverConfig()->integrationLayerApiCurrentVersionBase(), downloadId = std::move(downloadId)] {
            return DocumentsRequests::downloadZip(base, downloadId);
        },
        [session = session()](const URLRequest& request) { return dataPublisher(request, session); });
}

// The answer is passed on as raw bytes, with no decoding. Base and session are captured by value
// here, so neither closure refers to the client.
AnyPublisher<Data, Error> VeslApiDocuments::markDocumentsRead(MarkReadMultipleDocumentsBody body) const {
    return requestPublisher(
        [base = serverConfig()->integrationLayerApiCurrentVersionBase(), body = std::move(body)] {
            return DocumentsRequests::markDocumentsRead(base, body);
        },
        [session = session()](const URLRequest& request) { return dataPublisher(request, session); });
}

AnyPublisher<DocumentsResponse, Error>
VeslApiDocuments::getFilteredDocuments(DocumentFilterParameters parameters) const {
    return currentVersionRequest<DocumentsResponse>([parameters = std::move(parameters)](const URL& base) {
        return DocumentsRequests::filteredDocuments(base, parameters);
    });
}

AnyPublisher<DefaultDeliverySetting, Error> VeslApiDocuments::getDefaultDeliverySetting() const {
    return currentVersionRequest<DefaultDeliverySetting>(
        [](const URL& base) { return DocumentsRequests::defaultDeliverySetting(base); });
}

// Uses the void variant because the caller learns only whether the update succeeded; no answer
// body is decoded.
AnyPublisher<Void, Error>
VeslApiDocuments::updateDefaultDeliverySetting(DefaultDeliverySetting setting) const {
    return currentVersionVoidRequest([setting](const URL& base) {
        return DocumentsRequests::updateDefaultDeliverySetting(base, setting);
    });
}

AnyPublisher<DocumentDeliverySettingsResponseBody, Error> VeslApiDocuments::getDeliverySettings() const {
    return currentVersionRequest<DocumentDeliverySettingsResponseBody>(
        [](const URL& base) { return DocumentsRequests::deliverySettings(base); });
}

AnyPublisher<UpdateDocumentDeliverySettingsResponseBody, Error>
VeslApiDocuments::updateDeliverySettings(UpdateDocumentDeliverySettingsRequestBody body) const {
    return currentVersionRequest<UpdateDocumentDeliverySettingsResponseBody>(
        [body = std::move(body)](const URL& base) {
            return DocumentsRequests::updateDeliverySettings(base, body);
        });
}

// Offline answers.

namespace {

// Only ids of letters, digits, "-" and "_" can name a file of their own.
bool documentsOfflineNamesAFile(std::string_view id) {
    // The id becomes part of a file name, so "doc-12_a" passes while "a.b", "../x" and the empty
    // id do not. The cast is needed because `std::isalnum` is undefined for negative `char`
    // values.
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    });
}

// Looks through the flat list first and then the groups, and returns a copy of the first hit, so
// the result does not depend on `answer` staying alive.
std::optional<DocumentsResponse::Document> documentsOfflineFind(const DocumentsResponse& answer,
                                                                std::string_view id) {
    if (answer.documents)
        for (const auto& document : *answer.documents)
            if (document.id == id)
                return document;
    if (answer.documentGroups)
        for (const auto& group : *answer.documentGroups)
            if (group.documents)
                for (const auto& document : *group.documents)
                    if (document.id == id)
                        return document;
    return std::nullopt;
}

// Filters both lists while keeping their presence: a list absent in `answer` stays absent, and one
// that is present stays present even when nothing is left in it. Groups that end up empty are
// dropped: from [a, b] and [c], keeping only b leaves the single group [b].
template <class Keep> DocumentsResponse documentsOfflineKeeping(const DocumentsResponse& answer, Keep keep) {
    DocumentsResponse kept;
    if (answer.documents) {
        kept.documents.emplace();
        std::copy_if(answer.documents->begin(), answer.documents->end(), std::back_inserter(*kept.documents),
                     keep);
    }
    if (answer.documentGroups) {
        kept.documentGroups.emplace();
        for (const auto& group : *answer.documentGroups) {
            if (!group.documents)
                continue;
            // The group is copied whole to retain its other fields, and `emplace` then swaps the
            // copied documents for an empty list to fill.
            auto narrowed = group;
            narrowed.documents.emplace();
            std::copy_if(group.documents->begin(), group.documents->end(),
                         std::back_inserter(*narrowed.documents), keep);
            if (!narrowed.documents->empty())
                kept.documentGroups->push_back(std::move(narrowed));
        }
    }
    return kept;
}

} // namespace

VeslOfflineMocksDocuments::VeslOfflineMocksDocuments(std::shared_ptr<ServerConfig> serverConfig)
    : VeslOfflineMocks(std::move(serverConfig)) {}

// The flag is set even when `bundle` is empty, which keeps "given no bundle" distinct from a
// client built without that argument.
VeslOfflineMocksDocuments::VeslOfflineMocksDocuments(std::shared_ptr<ServerConfig> serverConfig,
                                                     std::optional<Bundle> bundle)
    : VeslOfflineMocks(std::move(serverConfig))
    , usesOwnBundle_(true)
    , bundle_(std::move(bundle)) {}

// The lookup runs once, on first use, and its outcome is kept for the life of the process,
// including a failed one.
const std::optional<Bundle>& VeslOfflineMocksDocuments::documentsBundle() {
    static const std::optional<Bundle> bundle = Bundle::main().bundle(bundleName);
    return bundle;
}

DocumentsResponse VeslOfflineMocksDocuments::keepingDocuments(const DocumentsResponse& answer,
                                                              const std::set<std::string>& ids) {
    return documentsOfflineKeeping(
        answer, [&ids](const DocumentsResponse::Document& document) { return ids.contains(document.id); });
}

// Works on its own copy of the answer. It only ever sets `read` to true; a document whose id is
// not in `readIds` keeps the value it came with.
DocumentsResponse VeslOfflineMocksDocuments::markingRead(DocumentsResponse answer,
                                                         const std::set<std::string>& readIds) {
    const auto mark = [&readIds](std::vector<DocumentsResponse::Document>& documents) {
        for (auto& document : documents)
            if (readIds.contains(document.id))
                document.read = true;
    };
    if (answer.documents)
        mark(*answer.documents);
    if (answer.documentGroups)
        for (auto& group : *answer.documentGroups)
            if (group.documents)
                mark(*group.documents);
    return answer;
}

// Common path of the JSON answers. A missing bundle and a missing file both arrive as a failure of
// the publisher, not as an exception, and the error names which of the two was absent. The file is
// loaded through a URL session and decoded like a response from the network.
template <class T> AnyPublisher<T, Error> VeslOfflineMocksDocuments::answer(std::string_view name) const {
    const auto& answers = bundle();
    if (!answers)
        return Fail<T>(Error(DocumentsOfflineAnswerMissingError{std::string(bundleName)}));
    auto url = detail::mockFileURL(*answers, name);
    if (!url)
        return Fail<T>(Error(DocumentsOfflineAnswerMissingError{std::string(name) + ".json"}));
    return decodedPublisher<T>(detail::mockFileRequest(*url), URLSession::shared());
}

// The read marks are looked up when the list arrives, not when the call is made, so a document
// marked in between already shows as read.
AnyPublisher<DocumentsResponse, Error> VeslOfflineMocksDocuments::listAnswer(std::string_view name) const {
    return answer<DocumentsResponse>(name).map([read = read_](const DocumentsResponse& list) {
        std::set<std::string> readIds;
        {
            // The lock covers only the copying of the ids; the list is marked afterwards without
            // holding up other calls.
            std::lock_guard lock(read->mutex);
            readIds = read->ids;
        }
        return markingRead(list, readIds);
    });
}

AnyPublisher<Data, Error> VeslOfflineMocksDocuments::base64Answer(std::string_view name) const {
    // The file holds one JSON string: the Base64 text of the bytes.
    return answer<std::string>(name).tryMap([resource = std::string(name)](const std::string& text) -> Data {
        // White space is removed before decoding, so Base64 text broken into lines is accepted.
        std::string joined;
        joined.reserve(text.size());
        for (const char c : text)
            if (!std::isspace(static_cast<unsigned char>(c)))
                joined += c;
        auto bytes = base64Decoded(joined);
        // Throwing inside `tryMap` ends the stream with this error, so text that does not decode
        // never reaches the subscriber as empty data.
        if (!bytes)
            throw Error(DocumentsOfflineAnswerUnreadableError{resource + ".json"});
        return std::move(*bytes);
    });
}

// Lets single ids have an answer of their own: prefix "download_state_" and id "abc" select
// "download_state_abc_response" if the bundle has it. In every other case, a missing bundle
// included, the shared name is returned, and `answer` then reports what is absent.
std::string VeslOfflineMocksDocuments::ownOrSharedFile(std::string_view prefix, std::string_view id,
                                                       std::string_view shared) const {
    const auto& answers = bundle();
    if (answers && documentsOfflineNamesAFile(id)) {
        std::string own = std::string(prefix) + std::string(id) + "_response";
        if (detail::mockFileURL(*answers, own))
            return own;
    }
    return std::string(shared);
}

// Keeps all groups but strips the documents from those after the first `groupsWithDetails`. With
// three groups and a value of 2, indexes 0 and 1 keep theirs and index 2 loses them; zero or a
// negative value strips every group.
DocumentsResponse VeslOfflineMocksDocuments::withDetailsOf(DocumentsResponse answer,
                                                           std::int64_t groupsWithDetails) {
    if (!answer.documentGroups)
        return answer;
    std::int64_t index = 0;
    // The counter advances for every group, also for one that had no documents to begin with.
    for (auto& group : *answer.documentGroups)
        if (index++ >= groupsWithDetails)
            group.documents.reset();
    return answer;
}

AnyPublisher<DocumentsResponse, Error>
VeslOfflineMocksDocuments::getDocuments(std::optional<DocumentsParameters> parameters) const {
    auto list = listAnswer("group_documents_response");
    // Without parameters the full list is returned. With them only the number of detailed groups
    // has an effect here; the time period is not applied to the file's documents.
    if (!parameters)
        return list;
    return list.map([count = parameters->groupsWithDetails](const DocumentsResponse& all) {
        return withDetailsOf(all, count);
    });
}

AnyPublisher<DocumentsResponse, Error>
VeslOfflineMocksDocuments::getAccountDocuments(std::string accountId) const {
    // The demo answers one file for every account; each account sees its own documents of it.
    return listAnswer("account_specific_documents_response")
        .map([accountId = std::move(accountId)](const DocumentsResponse& all) {
            // Groups in which the account has no document disappear from the answer, while an
            // unknown account gets empty lists and no error.
            return documentsOfflineKeeping(all, [&accountId](const DocumentsResponse::Document& document) {
                return document.accountId == accountId;
            });
        });
}

// A listed document is preferred because it carries the current read mark from `listAnswer`. An id
// that is not listed gets the one fixed document, whatever id that file contains, and this
// fallback is not marked.
AnyPublisher<DocumentsResponse::Document, Error>
VeslOfflineMocksDocuments::getDocumentDetails(std::string documentId) const {
    auto fallback = answer<DocumentsResponse::Document>("document_response");
    return listAnswer("group_documents_response")
        .flatMap([documentId = std::move(documentId), fallback](
                     const DocumentsResponse& list) -> AnyPublisher<DocumentsResponse::Document, Error> {
            if (auto listed = documentsOfflineFind(list, documentId))
                return Just(std::move(*listed)).setFailureType<Error>();
            return fallback;
        });
}

// An id without a file of its own shares one prepared answer, so the call also succeeds for ids
// unknown to the demo.
AnyPublisher<DocumentDownloadResponse, Error>
VeslOfflineMocksDocuments::prepareDocumentDownload(std::string documentId) const {
    return answer<DocumentDownloadResponse>(ownOrSharedFile("prepare_document_for_download_", documentId,
                                                            "prepare_document_for_download_response"));
}

// Reads and decodes the file during the call itself, so the publisher returned already holds the
// bytes or the failure.
AnyPublisher<Data, Error> VeslOfflineMocksDocuments::downloadDocument(std::string downloadPath) const {
    const auto& answers = bundle();
    if (!answers)
        return Fail<Data>(Error(DocumentsOfflineAnswerMissingError{std::string(bundleName)}));
    std::string name = "download_document_response";
    const auto address = URL::parse(downloadPath);
    // A path that does not parse gives an empty component, which `documentsOfflineNamesAFile`
    // rejects, so the shared file is used. A path ending in "abc" looks for
    // "download_document_abc_response.txt"; one ending in "abc.pdf" takes the shared file because
    // of the dot.
    const auto component = address ? address->lastPathComponent() : std::string();
    if (documentsOfflineNamesAFile(component) &&
        answers->url("download_document_" + component + "_response", "txt"))
        name = "download_document_" + component + "_response";
    // These files are plain text holding Base64 directly, not a JSON string, so they cannot go
    // through `base64Answer`.
    const auto text = answers->contents(name, "txt");
    if (!text)
        return Fail<Data>(Error(DocumentsOfflineAnswerMissingError{name + ".txt"}));
    std::string joined;
    joined.reserve(text->size());
    for (const char c : *text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            joined += c;
    auto bytes = base64Decoded(joined);
    if (!bytes)
        return Fail<Data>(Error(DocumentsOfflineAnswerUnreadableError{name + ".txt"}));
    return Just(std::move(*bytes)).setFailureType<Error>();
}

// Falls back to the same file as the preparation, so preparing and asking for the state agree
// unless the download has a file of its own.
AnyPublisher<DocumentDownloadResponse, Error>
VeslOfflineMocksDocuments::getDownloadState(std::string downloadId) const {
    return answer<DocumentDownloadResponse>(
        ownOrSharedFile("download_state_", downloadId, "prepare_document_for_download_response"));
}

AnyPublisher<DocumentsSearchIndexStateResponse, Error>
VeslOfflineMocksDocuments::getSearchIndexState() const {
    return answer<DocumentsSearchIndexStateResponse>("documents_search_index_state");
}

// Both files are needed before anything is computed, and a failure of either fails the search. The
// documents come from the file that `getFilteredDocuments` reads, so the ids found here can be
// looked up there.
AnyPublisher<DocumentsSearchResponse, Error>
VeslOfflineMocksDocuments::searchDocuments(std::optional<DocumentsSearchRequestBody> body) const {
    // The demo's documents answer the request itself, so a filter's count and list follow it.
    return listAnswer("filtered_documents_response")
        .zip(answer<DocumentsSearchResponse>("documents_search_response"))
        .map([body = std::move(body)](const std::tuple<DocumentsResponse, DocumentsSearchResponse>& files) {
            return offline_documents_search::answer(std::get<0>(files), body, std::get<1>(files));
        });
}

// The requested documents are not looked at: every selection gets the same prepared download.
AnyPublisher<DocumentDownloadResponse, Error>
VeslOfflineMocksDocuments::prepareMultipleDocumentsDownload(DownloadMultipleDocumentsRequestBody) const {
    return answer<DocumentDownloadResponse>("multiple_documents_download_response");
}

AnyPublisher<Data, Error> VeslOfflineMocksDocuments::downloadZip(std::string) const {
    return base64Answer("zip_documents_download_response");
}

// The marks are stored only once the answer file has been decoded, so a call that fails, or that
// nobody subscribes to, changes nothing. Lists requested afterwards pick the marks up through
// `listAnswer`.
AnyPublisher<Data, Error>
VeslOfflineMocksDocuments::markDocumentsRead(MarkReadMultipleDocumentsBody body) const {
    return base64Answer("documents_mark_read_download_response")
        .map([read = read_, body = std::move(body)](const Data& answer) {
            std::lock_guard lock(read->mutex);
            // The `else` belongs to the inner `if`: an entry with `read` false withdraws an
            // earlier mark. If an id occurs twice in the body, its last entry decides.
            for (const auto& document : body.documents)
                if (document.read)
                    read->ids.insert(document.id);
                else
                    read->ids.erase(document.id);
            return answer;
        });
}

// The ids act as a set, so duplicates have no effect and the documents come in the file's order,
// not in that of the request. An empty id list yields no documents, not all of them.
AnyPublisher<DocumentsResponse, Error>
VeslOfflineMocksDocuments::getFilteredDocuments(DocumentFilterParameters parameters) const {
    return listAnswer("filtered_documents_response")
        .map([ids = std::set<std::string>(parameters.documentIds.begin(), parameters.documentIds.end())](
                 const DocumentsResponse& all) { return keepingDocuments(all, ids); });
}

// The file supplies the setting until one has been saved; from then on the saved option replaces
// the file's, and the other fields remain as decoded.
AnyPublisher<DefaultDeliverySetting, Error> VeslOfflineMocksDocuments::getDefaultDeliverySetting() const {
    return answer<DefaultDeliverySetting>("document_default_delivery_settings_response")
        .map([delivery = delivery_](DefaultDeliverySetting setting) {
            std::lock_guard lock(delivery->mutex);
            if (delivery->defaultOption)
                setting.defaultOption = *delivery->defaultOption;
            return setting;
        });
}

AnyPublisher<Void, Error>
VeslOfflineMocksDocuments::updateDefaultDeliverySetting(DefaultDeliverySetting setting) const {
    // `Deferred` delays the saving until somebody subscribes; calling the method and dropping the
    // publisher leaves the setting as it was.
    return Deferred([delivery = delivery_, setting] {
        {
            std::lock_guard lock(delivery->mutex);
            delivery->defaultOption = setting.defaultOption;
        }
        return Just(Void{}).setFailureType<Error>();
    });
}

AnyPublisher<DocumentDeliverySettingsResponseBody, Error>
VeslOfflineMocksDocuments::getDeliverySettings() const {
    return answer<DocumentDeliverySettingsResponseBody>("document_accounts_delivery_settings_response")
        .map([delivery = delivery_](DocumentDeliverySettingsResponseBody body) {
            std::lock_guard lock(delivery->mutex);
            for (auto& setting : body.deliverySettings) {
                // An entry without an account has no key to look up and is returned as the file
                // has it.
                if (!setting.account)
                    continue;
                const auto saved = delivery->accounts.find(setting.account->id);
                if (saved == delivery->accounts.end())
                    continue;
                // The saved choice replaces the file's selection. `newOptions` is cleared with it,
                // so the entry does not show options from the file beside a choice made later.
                setting.selectedOptions = saved->second;
                setting.newOptions.reset();
            }
            return body;
        });
}

// Answers one outcome per requested setting, in the order of the request, and takes only the flags
// from the file. An account for which the file sets `saveError` gets that error back and its
// choice is not stored, so `getDeliverySettings` goes on showing the earlier one.
AnyPublisher<UpdateDocumentDeliverySettingsResponseBody, Error>
VeslOfflineMocksDocuments::updateDeliverySettings(UpdateDocumentDeliverySettingsRequestBody body) const {
    return answer<UpdateDocumentDeliverySettingsResponseBody>(
               "update_document_accounts_delivery_settings_response")
        .map([delivery = delivery_,
              body = std::move(body)](const UpdateDocumentDeliverySettingsResponseBody& file) {
            UpdateDocumentDeliverySettingsResponseBody answered;
            std::lock_guard lock(delivery->mutex);
            for (const auto& request : body.documentDeliverySettings) {
                // Starts as a plain success that echoes the request, which is also the outcome for
                // an account the file does not mention.
                UpdateDocumentDeliverySettingsResponse outcome{request.accountId, false, false,
                                                               request.selectedOptions};
                // The check of `entry.accountId` keeps an entry without an account from matching a
                // request without one. There is no early exit, so the last matching entry sets the
                // flags.
                for (const auto& entry : file.documentDeliverySettings)
                    if (entry.accountId && entry.accountId == request.accountId) {
                        outcome.delayedSaving = entry.delayedSaving;
                        outcome.saveError = entry.saveError;
                    }
                // A delayed saving is stored at once like any other. A request without an account
                // id is answered but not stored, as there is no key to keep it under.
                if (!outcome.saveError && request.accountId)
                    delivery->accounts[*request.accountId] = request.selectedOptions;
                answered.documentDeliverySettings.push_back(std::move(outcome));
            }
            return answered;
        });
}

} // namespace hvk
