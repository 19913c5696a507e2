#pragma once
// The demonstration back-end's TLS certificate: a P-256 key and a self-signed certificate for the
// loopback names, made at every start, so no key outlives the process.
#include "foundation/Data.h"

#include <string>
#include <vector>

namespace hvk {

struct DemoCertificate {
    std::string certificatePEM;
    std::string privateKeyPEM;
    Data certificateDER;

    /// Valid from an hour ago for two days, for `hosts` (IP literals as IP entries). Throws
    /// `std::runtime_error` when OpenSSL fails. Servers of one process need subjects of their own:
    /// trusted side by side, self-signed certificates of one name would be taken for each other.
    static DemoCertificate make(const std::vector<std::string>& hosts = {"localhost", "127.0.0.1"},
                                const std::string& commonName = "HVK demonstration back-end");
};

} // namespace hvk
