#pragma once
// The live documents requests, one builder per call, each on the current-version base. Builders
// throw what the request helpers throw (an id that cannot be a path segment, a body that does not
// encode); the client turns that into the failure of the call before anything is sent.
#include "VestrelDocuments/Delivery/DocumentDeliveryFormats.h"
#include "VestrelDocuments/Models/DocumentFilterParameters.h"
#include "VestrelDocuments/Models/DocumentsBulkBodies.h"
#include "VestrelDocuments/Models/DocumentsParameters.h"
#include "VestrelDocuments/Search/DocumentsSearchFormats.h"
#include "foundation/URL.h"
#include "net/URLRequest.h"

#include <optional>
#include <string_view>

namespace hvk::DocumentsRequests {

URLRequest documents(const URL& base, const std::optional<DocumentsParameters>& parameters);
URLRequest accountDocuments(const URL& base, std::string_view accountId);
URLRequest documentDetails(const URL& base, std::string_view documentId);
URLRequest prepareDocumentDownload(const URL& base, std::string_view documentId);
URLRequest downloadState(const URL& base, std::string_view downloadId);
URLRequest searchIndexState(const URL& base);
URLRequest searchDocuments(const URL& base, const std::optional<DocumentsSearchRequestBody>& body);
URLRequest prepareMultipleDocumentsDownload(const URL& base,
                                            const DownloadMultipleDocumentsRequestBody& body);
URLRequest downloadZip(const URL& base, std::string_view downloadId);
URLRequest markDocumentsRead(const URL& base, const MarkReadMultipleDocumentsBody& body);
URLRequest filteredDocuments(const URL& base, const DocumentFilterParameters& parameters);
URLRequest defaultDeliverySetting(const URL& base);
URLRequest updateDefaultDeliverySetting(const URL& base, const DefaultDeliverySetting& setting);
URLRequest deliverySettings(const URL& base);
URLRequest updateDeliverySettings(const URL& base, const UpdateDocumentDeliverySettingsRequestBody& body);

} // namespace hvk::DocumentsRequests
