/*
 * Turns each documents call into a `URLRequest` without sending anything. Every builder extends
 * the given base with path parts through one private helper, which also sets the HTTP method, and
 * then adds a query or a JSON body where the call has one. Nothing is kept between calls, so a
 * request depends only on its arguments. Several calls share a path and differ only in the method
 * or the body, so the method is part of what selects the operation.
 */
#include "Api/DocumentsRequests.h"

#include "VestrelCore/Networking/PathSegments.h"
#include "VestrelCore/Networking/RequestBuilding.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"

namespace hvk::DocumentsRequests {

namespace {

// Bare literals in `parts` are fixed segments, while a value that comes from the caller is wrapped
// in `PathPart::id`. A new builder has to keep that split, since the wrapper is what marks the
// value as a single id.
URLRequest documentsRequest(const URL& base, std::initializer_list<PathPart> parts, URLRequestMethod method) {
    return makeRequest(appendingPathParts(base, parts), method, "");
}

} // namespace

URLRequest documents(const URL& base, const std::optional<DocumentsParameters>& parameters) {
    // Without parameters the path has no period segment and the request no query; with them the
    // period becomes a segment and the rest goes into the query.
    if (!parameters)
        return documentsRequest(base, {"documents"}, URLRequestMethod::get);
    return addingQueryParameters(
        documentsRequest(base, {"documents", PathPart::id(parameters->timePeriod)}, URLRequestMethod::get),
        parameters->queryItems());
}

URLRequest accountDocuments(const URL& base, std::string_view accountId) {
    // The account travels as a query item on the plain list path, so it is not a path part as a
    // document id is.
    return addingQueryParameters(documentsRequest(base, {"documents"}, URLRequestMethod::get),
                                 {{"accountId", std::string(accountId)}});
}

URLRequest documentDetails(const URL& base, std::string_view documentId) {
    return documentsRequest(base, {"documents", PathPart::id(documentId), "details"}, URLRequestMethod::get);
}

// POST on a document's own path starts the preparation. The id of the download comes back in the
// answer and is a different value from `documentId`.
URLRequest prepareDocumentDownload(const URL& base, std::string_view documentId) {
    return documentsRequest(base, {"documents", PathPart::id(documentId)}, URLRequestMethod::post);
}

URLRequest downloadState(const URL& base, std::string_view downloadId) {
    return documentsRequest(base, {"download", PathPart::id(downloadId), "state"}, URLRequestMethod::get);
}

URLRequest searchIndexState(const URL& base) {
    return documentsRequest(base, {"documents", "search", "index"}, URLRequestMethod::get);
}

URLRequest searchDocuments(const URL& base, const std::optional<DocumentsSearchRequestBody>& body) {
    auto request = documentsRequest(base, {"documents", "search"}, URLRequestMethod::post);
    // An absent body is still sent as the JSON literal `null` with the JSON content type, so the
    // POST never goes out with an empty payload.
    if (!body)
        return withBody(withJSONContentType(request), "null");
    return withJSONBody(request, *body);
}

URLRequest prepareMultipleDocumentsDownload(const URL& base,
                                            const DownloadMultipleDocumentsRequestBody& body) {
    return withJSONBody(documentsRequest(base, {"documents", "download"}, URLRequestMethod::post), body);
}

URLRequest downloadZip(const URL& base, std::string_view downloadId) {
    return documentsRequest(base, {"download", PathPart::id(downloadId)}, URLRequestMethod::get);
}

// PUT on the same path that GET lists and POST filters; changing the method here would turn the
// call into one of those.
URLRequest markDocumentsRead(const URL& base, const MarkReadMultipleDocumentsBody& body) {
    return withJSONBody(documentsRequest(base, {"documents"}, URLRequestMethod::put), body);
}

URLRequest filteredDocuments(const URL& base, const DocumentFilterParameters& parameters) {
    return withJSONBody(documentsRequest(base, {"documents"}, URLRequestMethod::post), parameters);
}

URLRequest defaultDeliverySetting(const URL& base) {
    return documentsRequest(base, {"documents", "settings", "default-delivery"}, URLRequestMethod::get);
}

URLRequest updateDefaultDeliverySetting(const URL& base, const DefaultDeliverySetting& setting) {
    return withJSONBody(
        documentsRequest(base, {"documents", "settings", "default-delivery"}, URLRequestMethod::put),
        setting);
}

URLRequest deliverySettings(const URL& base) {
    return documentsRequest(base, {"documents", "settings", "delivery"}, URLRequestMethod::get);
}

URLRequest updateDeliverySettings(const URL& base, const UpdateDocumentDeliverySettingsRequestBody& body) {
    return withJSONBody(
        documentsRequest(base, {"documents", "settings", "delivery"}, URLRequestMethod::patch), body);
}

} // namespace hvk::DocumentsRequests
