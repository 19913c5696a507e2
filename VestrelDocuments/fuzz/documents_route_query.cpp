// A document-search value read from the query of a route ("//e-documents/eDocumentsForSearch?..."):
// the input is the query text. Reading never fails hard, and a value that was read writes a query
// that reads back as the same value.
#include "VestrelCore/App/DataURL.h"
#include "VestrelDocuments/Search/DocumentsGlobalSearchManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string query(reinterpret_cast<const char*>(data), size);
    const auto url = hvk::URL::parse("//e-documents/eDocumentsForSearch?" + query);
    if (!url)
        return 0;
    const auto value = hvk::searchAggregation(*url);
    if (!value)
        return 0;
    const auto written =
        hvk::appendingSearchAggregation(hvk::DataURL::Documents::eDocumentsForSearch(), *value);
    const auto again = hvk::searchAggregation(written);
    if (!again || !(*again == *value)) {
        std::fprintf(stderr, "documents_route_query: the value does not survive its own query\n");
        std::abort();
    }
    return 0;
}
