#pragma once
// The bodies that carry a selection of documents: the archive of several documents and their
// marking as read. Every key is always written, also for an empty list.
#include "json/CodingKeys.h"

#include <string>
#include <vector>

namespace hvk {

struct DownloadMultipleDocumentsRequestBody {
    std::vector<std::string> documentIds;

    friend bool operator==(const DownloadMultipleDocumentsRequestBody&,
                           const DownloadMultipleDocumentsRequestBody&) = default;

    static constexpr auto codingKeys =
        json::keys(json::key("documentIds", &DownloadMultipleDocumentsRequestBody::documentIds));
};

/// One document and its new read state.
struct DocumentIdRead {
    std::string id;
    bool read = false;

    friend bool operator==(const DocumentIdRead&, const DocumentIdRead&) = default;

    static constexpr auto codingKeys =
        json::keys(json::key("id", &DocumentIdRead::id), json::key("read", &DocumentIdRead::read));
};

struct MarkReadMultipleDocumentsBody {
    std::vector<DocumentIdRead> documents;

    friend bool operator==(const MarkReadMultipleDocumentsBody&,
                           const MarkReadMultipleDocumentsBody&) = default;

    static constexpr auto codingKeys =
        json::keys(json::key("documents", &MarkReadMultipleDocumentsBody::documents));
};

} // namespace hvk
