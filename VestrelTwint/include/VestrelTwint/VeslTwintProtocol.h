#pragma once
// The TWINT authorize call: GET on the configured address, within the e-banking session (its
// cookies and CSRF token), with the request's parameters. The endpoint answers 302; its
// "Location" (the TWINT app's redirect address with the code) is emitted, not followed.
#include "VestrelCore/Networking/VeslApi.h"
#include "foundation/Error.h"
#include "foundation/URL.h"
#include "reactive/AnyPublisher.h"

#include <map>
#include <memory>
#include <string>

namespace hvk {

struct TwintConfigProtocol;

struct VeslTwintProtocol {
    virtual ~VeslTwintProtocol() = default;
    /// Emits the "Location" of a 302 whose scheme is a configured TWINT scheme; fails with
    /// `APIError::general()` for an answer that is not HTTP, `APIError::timeout()` for 408 and
    /// 503, else with the `APIError` of the body (or the decoding error). Sent when subscribed.
    virtual AnyPublisher<URL, Error>
    authorize(const std::map<std::string, std::string>& queryParameters) const = 0;
};

struct VeslApiTwint : virtual VeslApi, VeslTwintProtocol {
    /// `config` none: `TwintConfigProtocol` from the dependency container at the first call.
    explicit VeslApiTwint(const VeslApi& api = VeslApi::shared(),
                          std::shared_ptr<const TwintConfigProtocol> config = nullptr);
    AnyPublisher<URL, Error>
    authorize(const std::map<std::string, std::string>& queryParameters) const override;

private:
    std::shared_ptr<const TwintConfigProtocol> config() const;
    mutable std::shared_ptr<const TwintConfigProtocol> config_;
};

} // namespace hvk
