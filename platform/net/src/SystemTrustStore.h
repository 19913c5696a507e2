#pragma once
// The system's trust anchors, read at the first TLS handshake that needs them instead of when a
// session is made: reading the system's bundle costs tens of milliseconds, and the offline app
// makes no TLS connection at all.
struct x509_store_st;

namespace hvk::detail {

/// Adds the system's anchors to `store`, and its certificate folder, which is looked up per
/// issuer. The bundle is read once per process, by the first caller; concurrent first callers wait
/// for that one read. False when the system's trust store could not be loaded.
bool addSystemTrustAnchors(x509_store_st* store);

/// Adds every certificate and revocation list held by `from` to `to`.
bool addTrustAnchors(x509_store_st* from, x509_store_st* to);

struct SystemTrustStoreCounts {
    int reads = 0;  // of the system's bundle
    int stores = 0; // given its anchors
};
/// What has been loaded so far in this process; for tests.
SystemTrustStoreCounts systemTrustStoreCounts();

} // namespace hvk::detail
