/*
 * Assembles a multipart POST step by step: makeMultipartRequest fixes the URL and a random
 * boundary, the adding methods put parts into a copy and return it, and urlRequest turns the form
 * into headers and body. The receiver is not changed, so a caller must keep the returned object.
 */
#include "VestrelCore/Networking/MultipartRequest.h"

#include "VestrelCore/Networking/RequestBuildingContext.h"
#include "foundation/UUID.h"
#include "json/DecodingError.h"
#include "json/JSONDecoder.h"

namespace hvk {

MultipartRequest::MultipartRequest(URL url, URLRequestCachePolicy cachePolicy, std::string boundary)
    : url_(std::move(url))
    , cachePolicy_(cachePolicy)
    , form_(std::move(boundary)) {}

// Works on a copy, so an error halfway leaves the caller's request as it was.
// {"a":1,"b":true,"c":null} yields two parts, a with 1 and b with true; an array or object as a
// value throws.
MultipartRequest MultipartRequest::addingFields(const std::string& json) const {
    auto parsed = JSONDecoder().decode<JSONValue>(json);
    const auto* object = parsed.objectValue();
    if (!object)
        throw EncodingError("", "multipart fields must come from a JSON object");
    auto copy = *this;
    for (const auto& member : *object) {
        const auto& value = member.value;
        switch (value.kind()) {
        case JSONValue::Kind::string:
            copy.form_.appendField(member.key, *value.stringValue());
            break;
        case JSONValue::Kind::number:
            copy.form_.appendField(member.key, *value.numberText());
            break;
        case JSONValue::Kind::boolean:
            copy.form_.appendField(member.key, *value.boolValue() ? "true" : "false");
            break;
        case JSONValue::Kind::null:
            break; // an absent value has no part
        default:
            throw EncodingError(member.key, "a multipart field must be a text, number or Boolean");
        }
    }
    return copy;
}

MultipartRequest MultipartRequest::adding(const std::vector<File>& files, std::string_view fieldName) const {
    auto copy = *this;
    for (const auto& file : files)
        copy.form_.appendFile(fieldName, file.name, file.mimeType, file.data);
    return copy;
}

URLRequest MultipartRequest::urlRequest() const {
    URLRequest request(url_, cachePolicy_, 60);
    request.httpMethod = "POST";
    // Header and body come from the same form, so the boundary announced here is the one that
    // separates the parts.
    request.setValue(form_.contentType(), "Content-Type");
    request = addingAuthorizationHeader(request);
    // The CSRF token is asked for at this moment, not when the MultipartRequest was made.
    request = addingCSRFTokenHeader(request, currentCSRFToken());
    request = addingCookieHeaders(request);
    request.body = form_.body();
    return request;
}

AnyPublisher<Void, Error> MultipartRequest::publisher(const std::shared_ptr<URLSession>& session) const {
    // The request is built when this method is called, not on subscription, so its headers date
    // from that call.
    return voidPublisher(urlRequest(), session);
}

MultipartRequest makeMultipartRequest(const URL& base, std::string_view path,
                                      URLRequestCachePolicy cachePolicy) {
    URL url = path.empty() ? base : base.appendingPathComponent(path);
    return MultipartRequest(std::move(url), cachePolicy, UUID::random().uuidString());
}

} // namespace hvk
