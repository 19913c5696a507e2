#pragma once
// The one error of the crypto layer: a failed tag, bad padding, a malformed key. The text never holds
// key material or plaintext.
#include <stdexcept>
#include <string>

namespace hvk {

class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    std::string description() const { return what(); }
};

} // namespace hvk
