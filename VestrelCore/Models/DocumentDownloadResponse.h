#pragma once
// The answer to preparing a document for download and to each state request; the file is ready
// once the progress is 100 and the link with its address is there.
#include "json/CodingKeys.h"

#include <cstdint>
#include <optional>
#include <string>

namespace hvk {

struct Link {
    std::optional<std::string> href;

    static constexpr auto codingKeys = json::keys(json::key("href", &Link::href));
};

struct DocumentDownloadResponseLinks {
    Link downloadUrl;

    static constexpr auto codingKeys =
        json::keys(json::key("downloadUrl", &DocumentDownloadResponseLinks::downloadUrl));
};

struct DocumentDownloadResponse {
    std::int64_t progress = 0; // 100 when done
    std::string downloadId;
    std::optional<DocumentDownloadResponseLinks> links;

    static constexpr auto codingKeys =
        json::keys(json::key("progress", &DocumentDownloadResponse::progress),
                   json::key("downloadId", &DocumentDownloadResponse::downloadId),
                   json::key("links", &DocumentDownloadResponse::links));
};

} // namespace hvk
