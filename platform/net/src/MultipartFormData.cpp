/*
 * Builds a multipart/form-data body piece by piece in one byte buffer. Each appended part writes
 * its boundary line, its headers, a blank line and the content with a closing line break. The
 * final boundary is added to a copy when the body is asked for, so parts can still be appended
 * afterwards. The content type must come from the same object, since it names the boundary used.
 */
#include "net/MultipartFormData.h"

#include "foundation/UUID.h"

#include <algorithm>
#include <stdexcept>

namespace hvk {
namespace {

bool isBoundaryCharacter(char c) {
    static constexpr std::string_view others = "'()+_,-./:=? ";
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           others.find(c) != std::string_view::npos;
}

/// Header values cannot hold line breaks: a CR or LF would start a new header line.
std::string withoutLineBreaks(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != '\r' && c != '\n')
            out += c;
    return out;
}

void append(Data& data, std::string_view text) {
    data.insert(data.end(), text.begin(), text.end());
}

} // namespace

MultipartFormData::MultipartFormData()
    : boundary_(UUID::random().uuidString()) {}

MultipartFormData::MultipartFormData(std::string boundary)
    : boundary_(std::move(boundary)) {
    // The limits are those of the multipart syntax: 1 to 70 characters from a fixed set, with no
    // space at the end. Other text throws before a part can be written with it.
    if (boundary_.empty() || boundary_.size() > 70 || boundary_.back() == ' ' ||
        !std::all_of(boundary_.begin(), boundary_.end(), isBoundaryCharacter))
        throw std::invalid_argument("multipart boundary must be 1 to 70 boundary characters");
}

std::string MultipartFormData::contentType() const {
    return "multipart/form-data; boundary=" + boundary_;
}

// Keeps a name inside its quoted parameter: a double quote would end it early and becomes %22, and
// CR and LF are dropped because they would start a new header line.
std::string MultipartFormData::escapedParameter(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '"')
            out += "%22";
        else if (c != '\r' && c != '\n')
            out += c;
    }
    return out;
}

MultipartFormData& MultipartFormData::appendField(std::string_view name, std::string_view value) {
    append(data_, "--" + boundary_ + "\r\n");
    append(data_, "Content-Disposition: form-data; name=\"" + escapedParameter(name) + "\"\r\n");
    append(data_, "\r\n");
    append(data_, value);
    append(data_, "\r\n");
    return *this;
}

MultipartFormData& MultipartFormData::appendFile(std::string_view name, std::string_view fileName,
                                                 std::string_view mimeType, ByteView content) {
    append(data_, "--" + boundary_ + "\r\n");
    append(data_, "Content-Disposition: form-data; name=\"" + escapedParameter(name) + "\"; filename=\"" +
                      escapedParameter(fileName) + "\"\r\n");
    append(data_, "Content-Type: " + withoutLineBreaks(mimeType) + "\r\n");
    append(data_, "\r\n");
    // The bytes go in unchanged, with no transfer encoding. The line break after them belongs to
    // the next boundary, not to the content.
    data_.insert(data_.end(), content.begin(), content.end());
    append(data_, "\r\n");
    return *this;
}

Data MultipartFormData::body() const {
    Data body = data_;
    append(body, "--" + boundary_ + "--");
    return body;
}

} // namespace hvk
