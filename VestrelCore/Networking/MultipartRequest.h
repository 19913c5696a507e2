#pragma once
// `MultipartRequest`: text fields and files collected into a "multipart/form-data" body, sent as
// a POST with the same token, CSRF and cookie headers as every request. Adding parts returns a
// new value. Field and file names are escaped ('"' as %22, line breaks dropped) so a name can
// never start a header or a part of its own.
#include "VestrelCore/Networking/RequestBuilding.h"
#include "net/MultipartFormData.h"
#include "json/JSONEncoder.h"
#include "json/JSONValue.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

class MultipartRequest {
public:
    struct File {
        std::string name;
        std::string mimeType;
        Data data;
    };

    /// Throws std::invalid_argument for a boundary of other than 1 to 70 boundary characters.
    MultipartRequest(URL url, URLRequestCachePolicy cachePolicy, std::string boundary);

    const URL& url() const { return url_; }
    URLRequestCachePolicy cachePolicy() const { return cachePolicy_; }
    const std::string& boundary() const { return form_.boundary(); }
    static constexpr std::string_view separator = "\r\n";
    /// The parts so far, without the closing delimiter.
    const Data& data() const { return form_.parts(); }

    /// One text part per field of `value`, in declaration order. Texts go as they are; numbers
    /// and Booleans as their JSON text; a nested object or list throws `EncodingError`, so a
    /// field is never left out silently.
    template <class T> MultipartRequest adding(const T& fields) const {
        return addingFields(JSONEncoder().encode(fields));
    }
    /// One file part per file, in list order, all under `fieldName`.
    MultipartRequest adding(const std::vector<File>& files, std::string_view fieldName) const;

    /// POST to `url` with the multipart content type, the common request headers and the body.
    URLRequest urlRequest() const;
    /// Sends `urlRequest()` with a plain task; one empty value on a 2xx answer.
    AnyPublisher<Void, Error> publisher(const std::shared_ptr<URLSession>& session) const;

private:
    MultipartRequest addingFields(const std::string& json) const;

    URL url_;
    URLRequestCachePolicy cachePolicy_;
    MultipartFormData form_;
};

/// A request for `path` under `base` (appended as `makeRequest` appends it), with a new random
/// upper-case UUID as boundary.
MultipartRequest
makeMultipartRequest(const URL& base, std::string_view path,
                     URLRequestCachePolicy cachePolicy = URLRequestCachePolicy::useProtocolCachePolicy);

} // namespace hvk
