/*
 * Builds the provider that runs the searches of the simple filters, filling in the main queue's
 * scheduler and the documents API where the caller's services leave them empty.
 */
#include "VestrelDocuments/Search/DocumentSimpleFilterServices.h"

#include "VestrelDocuments/Api/VeslApiDocumentsProtocol.h"
#include "VestrelDocuments/DocumentsModule.h"
#include "dispatch/MainQueue.h"

#include <utility>

namespace hvk {

std::shared_ptr<DocumentFilterOptionsProvider>
makeDocumentFilterOptionsProvider(DocumentSimpleFilterServices services) {
    DocumentFilterOptionsProvider::Configuration configuration;
    configuration.scheduler = services.scheduler ? services.scheduler : MainQueue::scheduler();
    auto search = std::move(services.searchDocuments);
    // The API object is fetched at each search, not once when the provider is made.
    if (!search)
        search = [](const std::optional<DocumentsSearchRequestBody>& body) {
            return DocumentsModule::api()->searchDocuments(body);
        };
    return std::make_shared<DocumentFilterOptionsProvider>(std::move(configuration), std::move(search));
}

} // namespace hvk
