#pragma once
// The documents calls of the e-banking back-end: lists, one document's details, the prepared
// download of one document or of an archive of several, marking as read, the search with its
// index state and the paper or electronic delivery. Every call returns a publisher that has not
// started; each subscription sends one request. Ids go into the path as one escaped segment, and an
// id "." or ".." fails the call before anything is sent.
#include "VestrelCore/Models/DocumentDownloadResponse.h"
#include "VestrelCore/Networking/VeslApi.h"
#include "VestrelDocuments/Delivery/DocumentDeliveryFormats.h"
#include "VestrelDocuments/Models/DocumentFilterParameters.h"
#include "VestrelDocuments/Models/DocumentsBulkBodies.h"
#include "VestrelDocuments/Models/DocumentsParameters.h"
#include "VestrelDocuments/Models/DocumentsResponse.h"
#include "VestrelDocuments/Search/DocumentsSearchFormats.h"
#include "foundation/Data.h"
#include "foundation/Error.h"
#include "reactive/AnyPublisher.h"
#include "reactive/Completion.h"

#include <optional>
#include <string>

namespace hvk {

struct VeslApiDocumentsProtocol : virtual VeslApiBaseProtocol {
    /// GET "documents" without parameters, else "documents/<timePeriod>" with the parameters'
    /// query items.
    virtual AnyPublisher<DocumentsResponse, Error>
    getDocuments(std::optional<DocumentsParameters> parameters) const = 0;
    /// GET "documents?accountId=<id>".
    virtual AnyPublisher<DocumentsResponse, Error> getAccountDocuments(std::string accountId) const = 0;
    /// GET "documents/<id>/details".
    virtual AnyPublisher<DocumentsResponse::Document, Error>
    getDocumentDetails(std::string documentId) const = 0;
    /// POST "documents/<id>", no body: asks the back-end to prepare the file.
    virtual AnyPublisher<DocumentDownloadResponse, Error>
    prepareDocumentDownload(std::string documentId) const = 0;
    /// GET of the download link on the documents host: the file's bytes unchanged. A link that
    /// leads off that host fails before anything is sent.
    virtual AnyPublisher<Data, Error> downloadDocument(std::string downloadPath) const = 0;
    /// GET "download/<id>/state".
    virtual AnyPublisher<DocumentDownloadResponse, Error> getDownloadState(std::string downloadId) const = 0;
    /// GET "documents/search/index".
    virtual AnyPublisher<DocumentsSearchIndexStateResponse, Error> getSearchIndexState() const = 0;
    /// POST "documents/search"; no body is sent as the JSON literal null.
    virtual AnyPublisher<DocumentsSearchResponse, Error>
    searchDocuments(std::optional<DocumentsSearchRequestBody> body) const = 0;
    /// POST "documents/download": one archive of the given documents.
    virtual AnyPublisher<DocumentDownloadResponse, Error>
    prepareMultipleDocumentsDownload(DownloadMultipleDocumentsRequestBody body) const = 0;
    /// GET "download/<id>": the archive's bytes.
    virtual AnyPublisher<Data, Error> downloadZip(std::string downloadId) const = 0;
    /// PUT "documents": the answer's bytes.
    virtual AnyPublisher<Data, Error> markDocumentsRead(MarkReadMultipleDocumentsBody body) const = 0;
    /// POST "documents": the documents of the given ids, grouped by the given period.
    virtual AnyPublisher<DocumentsResponse, Error>
    getFilteredDocuments(DocumentFilterParameters parameters) const = 0;
    /// GET "documents/settings/default-delivery".
    virtual AnyPublisher<DefaultDeliverySetting, Error> getDefaultDeliverySetting() const = 0;
    /// PUT "documents/settings/default-delivery"; any 2xx answer is success.
    virtual AnyPublisher<Void, Error> updateDefaultDeliverySetting(DefaultDeliverySetting setting) const = 0;
    /// GET "documents/settings/delivery".
    virtual AnyPublisher<DocumentDeliverySettingsResponseBody, Error> getDeliverySettings() const = 0;
    /// PATCH "documents/settings/delivery".
    virtual AnyPublisher<UpdateDocumentDeliverySettingsResponseBody, Error>
    updateDeliverySettings(UpdateDocumentDeliverySettingsRequestBody body) const = 0;
};

} // namespace hvk
