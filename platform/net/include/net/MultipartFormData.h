#pragma once
// A "multipart/form-data" body (RFC 7578): text fields and files, framed with CRLF.
#include "foundation/Data.h"

#include <string>
#include <string_view>

namespace hvk {

class MultipartFormData {
public:
    /// A random upper-case UUID as boundary.
    MultipartFormData();
    /// Throws std::invalid_argument unless the boundary is 1 to 70 characters of RFC 2046's set
    /// and does not end with a space.
    explicit MultipartFormData(std::string boundary);

    const std::string& boundary() const { return boundary_; }
    /// "multipart/form-data; boundary=" + boundary.
    std::string contentType() const;

    MultipartFormData& appendField(std::string_view name, std::string_view value);
    MultipartFormData& appendFile(std::string_view name, std::string_view fileName, std::string_view mimeType,
                                  ByteView content);

    /// The parts so far, without the closing delimiter.
    const Data& parts() const { return data_; }
    /// The parts followed by the closing delimiter "--boundary--".
    Data body() const;

    /// A field or file name for a quoted parameter: '"' becomes "%22", CR and LF are dropped.
    static std::string escapedParameter(std::string_view text);

private:
    std::string boundary_;
    Data data_;
};

} // namespace hvk
