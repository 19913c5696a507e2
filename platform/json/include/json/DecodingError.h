#pragma once
// Errors of JSON decoding and encoding. A decoding error names the decoded type and the key
// path of the failing value, e.g. "Booking.tags[3].name".
#include <exception>
#include <string>
#include <string_view>

namespace hvk {

class DecodingError : public std::exception {
public:
    enum class Kind { keyNotFound, valueNotFound, typeMismatch, dataCorrupted };

    DecodingError(Kind kind, std::string typeName, std::string codingPath, std::string debugDescription);

    Kind kind() const noexcept { return kind_; }
    /// The type that was being decoded from the document, e.g. "Booking".
    const std::string& typeName() const noexcept { return typeName_; }
    /// The keys and indices from the document's root to the failing value, e.g. "tags[3].name".
    const std::string& codingPath() const noexcept { return codingPath_; }
    /// The type name followed by the coding path, e.g. "Booking.tags[3].name".
    std::string path() const;
    const std::string& debugDescription() const noexcept { return debugDescription_; }

    std::string description() const { return what_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    Kind kind_;
    std::string typeName_;
    std::string codingPath_;
    std::string debugDescription_;
    std::string what_;
};

std::string_view toString(DecodingError::Kind kind);

class EncodingError : public std::exception {
public:
    EncodingError(std::string codingPath, std::string debugDescription);

    const std::string& codingPath() const noexcept { return codingPath_; }
    const std::string& debugDescription() const noexcept { return debugDescription_; }

    std::string description() const { return what_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    std::string codingPath_;
    std::string debugDescription_;
    std::string what_;
};

} // namespace hvk
