#pragma once
// How each cards call is put on the wire under the given base: method, path, query, cache policy
// and body. Each function builds one request and sends nothing. Ids go into the path as one
// segment each; an empty id or "." or ".." throws `InvalidPathSegmentError`, a body that does
// not encode its `EncodingError`.
#include "VestrelCards/Models/Card.h"
#include "foundation/URL.h"
#include "net/URLRequest.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace hvk {

struct CardLimitChangeBody;
struct ReplaceRequestBody;
struct UpdateRegionBlockingStateRequestBody;

struct CardsRequests {
    CardsRequests() = delete;

    /// The issuer as its path segment: "VISECA", "SIX", "SWISSBANKERS", "UNKNOWN".
    static std::string_view issuerSegment(Card::Issuer issuer);

    static URLRequest cards(const URL& base, std::string_view cardState, bool reload);
    static URLRequest cardFaces(const URL& base, bool reload);
    static URLRequest card(const URL& base, std::string_view id);
    static URLRequest blockReasons(const URL& base, std::string_view id, Card::Issuer issuer);
    static URLRequest block(const URL& base, std::string_view id, Card::Issuer issuer,
                            std::optional<std::int64_t> blockingCode);
    static URLRequest unblockReasons(const URL& base, std::string_view id, Card::Issuer issuer);
    static URLRequest unblock(const URL& base, std::string_view id, Card::Issuer issuer,
                              std::optional<std::int64_t> unblockingCode);
    static URLRequest replacementInfo(const URL& base, std::string_view id, Card::Issuer issuer);
    static URLRequest replacement(const URL& base, std::string_view id, Card::Issuer issuer,
                                  const ReplaceRequestBody& body);
    static URLRequest limits(const URL& base, const CardLimitChangeBody& body, std::string_view id,
                             Card::Issuer issuer);
    static URLRequest activateContactless(const URL& base, std::string_view id, Card::Issuer issuer);
    static URLRequest deactivateContactless(const URL& base, std::string_view id, Card::Issuer issuer);
    static URLRequest pinLetter(const URL& base, std::string_view id, Card::Issuer issuer);
    static URLRequest multiAccounts(const URL& base, std::string_view id, Card::Issuer issuer);
    static URLRequest associateAccount(const URL& base, std::string_view id, Card::Issuer issuer,
                                       std::string_view accountId);
    static URLRequest regions(const URL& base, std::string_view id, Card::Issuer issuer);
    static URLRequest updateRegion(const URL& base, std::string_view id, Card::Issuer issuer,
                                   std::string_view regionId,
                                   const UpdateRegionBlockingStateRequestBody& body);
    static URLRequest unmaskCardNumber(const URL& base, std::string_view id, Card::Issuer issuer);
};

} // namespace hvk
