#pragma once
// The server configuration file "url_config": back-end addresses, timeouts, polling values, the
// sign-later switch, the URL allow list and the pinned public keys. Every key is required.
#include "foundation/URL.h"
#include "json/CodingKeys.h"
#include "json/Containers.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hvk {

struct PinnedDomain {
    struct CertificateData {
        std::string certificate; // kept for reference; the check compares `pkHash`
        std::string pkHash;      // base64 SHA-256 of the server's public-key information
        static constexpr auto codingKeys = json::keys(json::key("certificate", &CertificateData::certificate),
                                                      json::key("pkHash", &CertificateData::pkHash));
        friend bool operator==(const CertificateData&, const CertificateData&) = default;
    };

    std::string domain;
    std::string description;
    bool includeSubdomains = false;
    std::vector<CertificateData> pins;

    static constexpr auto codingKeys = json::keys(
        json::key("domain", &PinnedDomain::domain), json::key("description", &PinnedDomain::description),
        json::key("includeSubdomains", &PinnedDomain::includeSubdomains),
        json::key("pins", &PinnedDomain::pins));
    friend bool operator==(const PinnedDomain&, const PinnedDomain&) = default;
};

struct EnvConfigModel {
    URL baseUrl;
    URL eDocumentsHostName;
    std::vector<URL> urlWhiteList;
    std::string currentVersion;
    URL contovistaBaseUrl;
    std::int64_t timeout; // seconds
    bool signLater;
    std::int64_t eDocumentsDelayTime; // milliseconds
    std::int64_t eDocumentsMaxTries;
    std::vector<PinnedDomain> pinning;

    static EnvConfigModel decode(json::KeyedDecodingContainer& container);
};

} // namespace hvk
