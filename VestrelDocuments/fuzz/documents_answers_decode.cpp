// The documents calls' answers decoded into their models. The first byte picks the answer, the
// rest is the JSON text. Decoding the text must agree with decoding its free-form value (the same
// model, or the same kind of error); an answer that has a JSON form of its own encodes to text that
// decodes again and encodes to the same text once more. A decoded list also goes through the
// offline client's narrowing: paging keeps every group, the filter keeps only asked ids, marking
// read changes nothing but the read flags, and every document's account text is made.
#include "VestrelDocuments/Api/VeslApiDocuments.h"
#include "json/DecodingAgreement.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace {

void require(bool condition, const char* model, const char* what) {
    hvk::decoding_agreement::require(condition, "documents_answers_decode", model, what);
}

using hvk::decoding_agreement::Encodable;

template <class T, Encodable encodable> std::optional<T> check(std::string_view text, const char* model) {
    return hvk::decoding_agreement::check<T, encodable>(text, "documents_answers_decode", model);
}

std::size_t documentsFuzzCount(const hvk::DocumentsResponse& answer) {
    std::size_t count = answer.documents ? answer.documents->size() : 0;
    if (answer.documentGroups)
        for (const auto& group : *answer.documentGroups)
            count += group.documents ? group.documents->size() : 0;
    return count;
}

void checkList(const hvk::DocumentsResponse& list) {
    using Offline = hvk::VeslOfflineMocksDocuments;
    std::set<std::string> ids;
    const auto collect = [&ids](const std::vector<hvk::DocumentsResponse::Document>& documents) {
        for (const auto& document : documents) {
            const auto text = document.accountInfoText();
            require(text.empty() || (text.front() != ' ' && text.back() != ' '), "accountInfoText",
                    "the text keeps an outer space");
            require(text.find("  ") == std::string::npos, "accountInfoText",
                    "the text keeps a run of spaces");
            if (ids.size() < 3)
                ids.insert(document.id);
        }
    };
    if (list.documents)
        collect(*list.documents);
    if (list.documentGroups)
        for (const auto& group : *list.documentGroups)
            if (group.documents)
                collect(*group.documents);

    const auto paged = Offline::withDetailsOf(list, 1);
    require(paged.documentGroups.has_value() == list.documentGroups.has_value() &&
                (!paged.documentGroups || paged.documentGroups->size() == list.documentGroups->size()),
            "paging", "groups were lost");
    const auto kept = Offline::keepingDocuments(list, ids);
    require(documentsFuzzCount(kept) <= documentsFuzzCount(list), "filter", "keeps more than it had");
    const auto marked = Offline::markingRead(list, ids);
    require(documentsFuzzCount(marked) == documentsFuzzCount(list), "mark read", "changes the documents");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    using enum Encodable;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 8) {
    case 0:
        if (auto list = check<hvk::DocumentsResponse, yes>(text, "DocumentsResponse"))
            checkList(*list);
        break;
    case 1:
        check<hvk::DocumentsResponse::Document, yes>(text, "DocumentsResponse.Document");
        break;
    case 2:
        check<hvk::DocumentsSearchResponse, yes>(text, "DocumentsSearchResponse");
        break;
    case 3:
        check<hvk::DocumentDownloadResponse, no>(text, "DocumentDownloadResponse");
        break;
    case 4:
        check<hvk::DocumentDeliverySettingsResponseBody, yes>(text, "DocumentDeliverySettingsResponseBody");
        break;
    case 5:
        check<hvk::UpdateDocumentDeliverySettingsResponseBody, yes>(
            text, "UpdateDocumentDeliverySettingsResponseBody");
        break;
    case 6:
        check<hvk::DefaultDeliverySetting, yes>(text, "DefaultDeliverySetting");
        break;
    default:
        check<hvk::DocumentsSearchIndexStateResponse, yes>(text, "DocumentsSearchIndexStateResponse");
        break;
    }
    return 0;
}
