#pragma once
// The documents calls: live on the REST client, offline from the answer files of the documents
// bundle "VestrelSDK_VestrelDocuments.bundle", decoded like a live answer, without delay. A missing
// bundle, file or unreadable document fails that call only; the app goes on.
//
// Offline, beyond one file per call:
//   - a paged list carries the documents of its first `groupsWithDetails` groups, the later
//     groups without their document list, as the back-end sends them;
//   - preparing a document answers "prepare_document_for_download_<id>_response" when the demo
//     has that document's own answer, else "prepare_document_for_download_response";
//   - a download state answers "download_state_<download id>_response" when the demo has it, else
//     the shared preparation answer (polling then sees the same state each time);
//   - a download answers "download_document_<last path component>_response.txt" when the demo has
//     it, else "download_document_response.txt" (Base64 of the file, white space ignored);
//   - a document's details are the document of that id in the list answers when the demo lists
//     it, else "document_response";
//   - the filtered list keeps the documents of "filtered_documents_response" whose id was asked
//     for, in their month groups;
//   - marking documents as read is remembered for the process, so lists answered later show them
//     read;
//   - a saved default delivery and each account's saved channels are remembered for the process
//     and answered by the later loads; an update answers, per account, the flags of the file's
//     entry for that account (a delayed or refused saving the demo shows) with the channels asked
//     for, and success for accounts the file does not name. A refused saving changes nothing.
#include "VestrelCore/Networking/VeslOfflineMocks.h"
#include "VestrelDocuments/Api/VeslApiDocumentsProtocol.h"
#include "foundation/Bundle.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

struct VeslApiDocuments : virtual VeslApi, VeslApiDocumentsProtocol {
    explicit VeslApiDocuments(const VeslApi& api = VeslApi::shared());

    AnyPublisher<DocumentsResponse, Error>
    getDocuments(std::optional<DocumentsParameters> parameters) const override;
    AnyPublisher<DocumentsResponse, Error> getAccountDocuments(std::string accountId) const override;
    AnyPublisher<DocumentsResponse::Document, Error>
    getDocumentDetails(std::string documentId) const override;
    AnyPublisher<DocumentDownloadResponse, Error>
    prepareDocumentDownload(std::string documentId) const override;
    AnyPublisher<Data, Error> downloadDocument(std::string downloadPath) const override;
    AnyPublisher<DocumentDownloadResponse, Error> getDownloadState(std::string downloadId) const override;
    AnyPublisher<DocumentsSearchIndexStateResponse, Error> getSearchIndexState() const override;
    AnyPublisher<DocumentsSearchResponse, Error>
    searchDocuments(std::optional<DocumentsSearchRequestBody> body) const override;
    AnyPublisher<DocumentDownloadResponse, Error>
    prepareMultipleDocumentsDownload(DownloadMultipleDocumentsRequestBody body) const override;
    AnyPublisher<Data, Error> downloadZip(std::string downloadId) const override;
    AnyPublisher<Data, Error> markDocumentsRead(MarkReadMultipleDocumentsBody body) const override;
    AnyPublisher<DocumentsResponse, Error>
    getFilteredDocuments(DocumentFilterParameters parameters) const override;
    AnyPublisher<DefaultDeliverySetting, Error> getDefaultDeliverySetting() const override;
    AnyPublisher<Void, Error> updateDefaultDeliverySetting(DefaultDeliverySetting setting) const override;
    AnyPublisher<DocumentDeliverySettingsResponseBody, Error> getDeliverySettings() const override;
    AnyPublisher<UpdateDocumentDeliverySettingsResponseBody, Error>
    updateDeliverySettings(UpdateDocumentDeliverySettingsRequestBody body) const override;

    /// The address a download link names: the documents base's text with the link appended as it
    /// stands. None when that is no URL, or when it leaves the documents host (another scheme,
    /// host or port, or user information in front of the host): the request would carry the
    /// session's headers to a peer nobody checked.
    static std::optional<URL> documentFileURL(const URL& documentsBase, std::string_view downloadPath);
};

/// An offline answer the app does not ship (its file, or the whole documents bundle).
struct DocumentsOfflineAnswerMissingError {
    std::string resource;
    std::string description() const { return "The offline answer " + resource + " is missing"; }
    friend bool operator==(const DocumentsOfflineAnswerMissingError&,
                           const DocumentsOfflineAnswerMissingError&) = default;
};

/// An offline file whose text is not Base64.
struct DocumentsOfflineAnswerUnreadableError {
    std::string resource;
    std::string description() const { return "The offline answer " + resource + " cannot be read"; }
    friend bool operator==(const DocumentsOfflineAnswerUnreadableError&,
                           const DocumentsOfflineAnswerUnreadableError&) = default;
};

/// A document link that leads off the documents host, or makes no address at all.
struct DocumentFileAddressError {
    std::string downloadPath;
    std::string description() const { return "The document link \"" + downloadPath + "\" is refused"; }
    friend bool operator==(const DocumentFileAddressError&, const DocumentFileAddressError&) = default;
};

struct VeslOfflineMocksDocuments : virtual VeslOfflineMocks, VeslApiDocumentsProtocol {
    explicit VeslOfflineMocksDocuments(std::shared_ptr<ServerConfig> serverConfig);
    /// Answers from `bundle` instead of the documents bundle; none: as if the bundle were missing.
    VeslOfflineMocksDocuments(std::shared_ptr<ServerConfig> serverConfig, std::optional<Bundle> bundle);

    AnyPublisher<DocumentsResponse, Error>
    getDocuments(std::optional<DocumentsParameters> parameters) const override;
    AnyPublisher<DocumentsResponse, Error> getAccountDocuments(std::string accountId) const override;
    AnyPublisher<DocumentsResponse::Document, Error>
    getDocumentDetails(std::string documentId) const override;
    AnyPublisher<DocumentDownloadResponse, Error>
    prepareDocumentDownload(std::string documentId) const override;
    AnyPublisher<Data, Error> downloadDocument(std::string downloadPath) const override;
    AnyPublisher<DocumentDownloadResponse, Error> getDownloadState(std::string downloadId) const override;
    AnyPublisher<DocumentsSearchIndexStateResponse, Error> getSearchIndexState() const override;
    AnyPublisher<DocumentsSearchResponse, Error>
    searchDocuments(std::optional<DocumentsSearchRequestBody> body) const override;
    AnyPublisher<DocumentDownloadResponse, Error>
    prepareMultipleDocumentsDownload(DownloadMultipleDocumentsRequestBody body) const override;
    AnyPublisher<Data, Error> downloadZip(std::string downloadId) const override;
    AnyPublisher<Data, Error> markDocumentsRead(MarkReadMultipleDocumentsBody body) const override;
    AnyPublisher<DocumentsResponse, Error>
    getFilteredDocuments(DocumentFilterParameters parameters) const override;
    AnyPublisher<DefaultDeliverySetting, Error> getDefaultDeliverySetting() const override;
    AnyPublisher<Void, Error> updateDefaultDeliverySetting(DefaultDeliverySetting setting) const override;
    AnyPublisher<DocumentDeliverySettingsResponseBody, Error> getDeliverySettings() const override;
    AnyPublisher<UpdateDocumentDeliverySettingsResponseBody, Error>
    updateDeliverySettings(UpdateDocumentDeliverySettingsRequestBody body) const override;

    static constexpr std::string_view bundleName = "VestrelSDK_VestrelDocuments.bundle";
    /// The documents bundle among the app's resources, looked up once; none when the app lacks it.
    static const std::optional<Bundle>& documentsBundle();
    /// The documents of `answer` whose id is in `ids`, groups without any left out.
    static DocumentsResponse keepingDocuments(const DocumentsResponse& answer,
                                              const std::set<std::string>& ids);
    /// `answer` with the document lists of the groups after the first `groupsWithDetails` left out.
    static DocumentsResponse withDetailsOf(DocumentsResponse answer, std::int64_t groupsWithDetails);
    /// `answer` with the documents of `readIds` read.
    static DocumentsResponse markingRead(DocumentsResponse answer, const std::set<std::string>& readIds);

private:
    const std::optional<Bundle>& bundle() const { return usesOwnBundle_ ? bundle_ : documentsBundle(); }
    template <class T> AnyPublisher<T, Error> answer(std::string_view name) const;
    AnyPublisher<DocumentsResponse, Error> listAnswer(std::string_view name) const;
    AnyPublisher<Data, Error> base64Answer(std::string_view name) const;
    /// "<prefix><id>_response" when `id` names a file the bundle has, else `shared`.
    std::string ownOrSharedFile(std::string_view prefix, std::string_view id, std::string_view shared) const;

    struct ReadDocuments {
        std::mutex mutex;
        std::set<std::string> ids;
    };

    struct DeliveryChanges {
        std::mutex mutex;
        std::optional<DocumentDeliveryOption> defaultOption;
        std::map<std::string, std::vector<DocumentDeliveryOption>, std::less<>> accounts;
    };

    bool usesOwnBundle_ = false;
    std::optional<Bundle> bundle_;
    std::shared_ptr<ReadDocuments> read_ = std::make_shared<ReadDocuments>();
    std::shared_ptr<DeliveryChanges> delivery_ = std::make_shared<DeliveryChanges>();
};

} // namespace hvk
