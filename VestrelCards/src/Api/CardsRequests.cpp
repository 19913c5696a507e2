/*
 * Turns each card operation into a URLRequest that is ready to send: a path below the given base,
 * a method and, for some changes, a query or JSON body. Most builders go through
 * cardFunctionRequest, which lays out card, issuer and function and hands the parts to
 * cardsRequest; the card list, the faces and the single card call cardsRequest directly. Nothing
 * is sent or remembered here. An id that is empty makes the builder throw instead of returning, so
 * callers have to catch.
 */
#include "VestrelCards/Api/CardsRequests.h"

#include "VestrelCards/Models/CardRequestBodies.h"
#include "VestrelCards/Models/Region.h"
#include "VestrelCore/Networking/PathSegments.h"
#include "VestrelCore/Networking/RequestBuilding.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"

#include <map>
#include <string>

namespace hvk {

namespace {

// An empty id would address another resource ("cards//SIX/block"); it is never sent.
PathPart idPart(std::string_view id) {
    // Card, account and region ids all pass through here. The throw leaves the caller with no
    // request at all, so a shortened path cannot be sent by mistake.
    if (id.empty())
        throw Error(InvalidPathSegmentError{std::string(id)});
    return PathPart::id(id);
}

URLRequest cardsRequest(const URL& base, std::initializer_list<PathPart> parts, URLRequestMethod method,
                        bool reload = false) {
    return makeRequest(appendingPathParts(base, parts), method, "", reload);
}

// "cards/<id>/<ISSUER>/<function>", and the id of an account or region after it where one is given.
URLRequest cardFunctionRequest(const URL& base, std::string_view id, Card::Issuer issuer, PathPart function,
                               URLRequestMethod method,
                               std::optional<std::string_view> lastId = std::nullopt) {
    // The issuer is escaped like an id but skips the empty check, because it comes from the enum
    // and not from the caller's text.
    const auto issuerPart = PathPart::id(CardsRequests::issuerSegment(issuer));
    // Only nullopt gives the four-part path; a lastId that is present but empty reaches idPart and
    // throws. With id "7", function "regions" and lastId "12" the path ends in
    // cards/7/<ISSUER>/regions/12.
    if (lastId)
        return cardsRequest(base, {"cards", idPart(id), issuerPart, function, idPart(*lastId)}, method);
    return cardsRequest(base, {"cards", idPart(id), issuerPart, function}, method);
}

// A missing code is sent as null, never as an empty object.
using CodeBody = std::map<std::string, std::optional<std::int64_t>>;

} // namespace

// The path uses the enum's raw JSON value, so changing how an issuer is spelled in JSON changes
// these URLs too.
std::string_view CardsRequests::issuerSegment(Card::Issuer issuer) {
    return json::rawValue(issuer);
}

URLRequest CardsRequests::cards(const URL& base, std::string_view cardState, bool reload) {
    // cardState travels as a query parameter and so bypasses idPart: an empty state is passed on,
    // not refused.
    return addingQueryParameters(cardsRequest(base, {"cards"}, URLRequestMethod::get, reload),
                                 {{"cardState", std::string(cardState)}});
}

URLRequest CardsRequests::cardFaces(const URL& base, bool reload) {
    return cardsRequest(base, {"cards", "faces"}, URLRequestMethod::get, reload);
}

URLRequest CardsRequests::card(const URL& base, std::string_view id) {
    return cardsRequest(base, {"cards", idPart(id)}, URLRequestMethod::get);
}

URLRequest CardsRequests::blockReasons(const URL& base, std::string_view id, Card::Issuer issuer) {
    // Shares its path with block(); the method alone separates reading the reasons (GET) from
    // blocking the card (PATCH).
    return cardFunctionRequest(base, id, issuer, "block", URLRequestMethod::get);
}

URLRequest CardsRequests::block(const URL& base, std::string_view id, Card::Issuer issuer,
                                std::optional<std::int64_t> blockingCode) {
    // The key is present with or without a code: 5 gives {"blockingCode": 5}, nullopt gives
    // {"blockingCode": null}.
    return withJSONBody(cardFunctionRequest(base, id, issuer, "block", URLRequestMethod::patch),
                        CodeBody{{"blockingCode", blockingCode}});
}

URLRequest CardsRequests::unblockReasons(const URL& base, std::string_view id, Card::Issuer issuer) {
    return cardFunctionRequest(base, id, issuer, "unblock", URLRequestMethod::get);
}

URLRequest CardsRequests::unblock(const URL& base, std::string_view id, Card::Issuer issuer,
                                  std::optional<std::int64_t> unblockingCode) {
    return withJSONBody(cardFunctionRequest(base, id, issuer, "unblock", URLRequestMethod::patch),
                        CodeBody{{"unblockingCode", unblockingCode}});
}

URLRequest CardsRequests::replacementInfo(const URL& base, std::string_view id, Card::Issuer issuer) {
    return cardFunctionRequest(base, id, issuer, "replace", URLRequestMethod::get);
}

URLRequest CardsRequests::replacement(const URL& base, std::string_view id, Card::Issuer issuer,
                                      const ReplaceRequestBody& body) {
    return withJSONBody(cardFunctionRequest(base, id, issuer, "replace", URLRequestMethod::patch), body);
}

URLRequest CardsRequests::limits(const URL& base, const CardLimitChangeBody& body, std::string_view id,
                                 Card::Issuer issuer) {
    return withJSONBody(cardFunctionRequest(base, id, issuer, "limit", URLRequestMethod::patch), body);
}

URLRequest CardsRequests::activateContactless(const URL& base, std::string_view id, Card::Issuer issuer) {
    return cardFunctionRequest(base, id, issuer, "activate-contactless", URLRequestMethod::patch);
}

URLRequest CardsRequests::deactivateContactless(const URL& base, std::string_view id, Card::Issuer issuer) {
    return cardFunctionRequest(base, id, issuer, "deactivate-contactless", URLRequestMethod::patch);
}

URLRequest CardsRequests::pinLetter(const URL& base, std::string_view id, Card::Issuer issuer) {
    return cardFunctionRequest(base, id, issuer, "pinletter", URLRequestMethod::patch);
}

URLRequest CardsRequests::multiAccounts(const URL& base, std::string_view id, Card::Issuer issuer) {
    return cardFunctionRequest(base, id, issuer, "multiaccount", URLRequestMethod::get);
}

URLRequest CardsRequests::associateAccount(const URL& base, std::string_view id, Card::Issuer issuer,
                                           std::string_view accountId) {
    // The account id is the last path segment and there is no body, so the request cannot say
    // whether to link or unlink.
    return cardFunctionRequest(base, id, issuer, "multiaccount", URLRequestMethod::put, accountId);
}

URLRequest CardsRequests::regions(const URL& base, std::string_view id, Card::Issuer issuer) {
    return cardFunctionRequest(base, id, issuer, "regions", URLRequestMethod::get);
}

URLRequest CardsRequests::updateRegion(const URL& base, std::string_view id, Card::Issuer issuer,
                                       std::string_view regionId,
                                       const UpdateRegionBlockingStateRequestBody& body) {
    // The region is named in the path and its new state in the body; an empty regionId throws
    // before the body is attached.
    return withJSONBody(cardFunctionRequest(base, id, issuer, "regions", URLRequestMethod::patch, regionId),
                        body);
}

URLRequest CardsRequests::unmaskCardNumber(const URL& base, std::string_view id, Card::Issuer issuer) {
    // This function spans two segments, so it is given as a literal part and not through
    // PathPart::id, which is used for ids and the issuer.
    return cardFunctionRequest(base, id, issuer, "card-number/unmask", URLRequestMethod::get);
}

} // namespace hvk
