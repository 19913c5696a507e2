#pragma once
// Where the option lists of the document filter send their search: the documents client of the
// module (resolved once, on the first load) on the main queue unless given; tests give a fake and
// the test scheduler.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelDocuments/Search/DocumentsSearchFormats.h"
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "reactive/AnyPublisher.h"

#include <functional>
#include <memory>
#include <optional>

namespace hvk {

struct DocumentSimpleFilterServices {
    std::function<AnyPublisher<DocumentsSearchResponse, Error>(
        const std::optional<DocumentsSearchRequestBody>&)>
        searchDocuments;
    SchedulerPtr scheduler;
};

using DocumentFilterOptionsProvider =
    Provider<std::optional<DocumentsSearchRequestBody>, DocumentsSearchResponse>;

/// The search provider of an option list: no delay, no debounce, the default time-out, no retries.
std::shared_ptr<DocumentFilterOptionsProvider>
makeDocumentFilterOptionsProvider(DocumentSimpleFilterServices services);

} // namespace hvk
