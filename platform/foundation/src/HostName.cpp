/*
 * Decides from the text alone, without any lookup, whether a host is well formed and whether it
 * means the local machine. Validation accepts IPv4 and IPv6 literals first and otherwise checks
 * the name label by label, with ICU judging the encoded international ones. The loopback test
 * works on its own and does not validate names.
 */
#include "foundation/HostName.h"

#include <arpa/inet.h>
#include <unicode/uidna.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <string>

namespace hvk {

namespace {

bool isLDH(char c) {
    // The cast matters because isalnum is undefined for negative char values.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
}

bool isIPv4(const std::string& host) {
    in_addr address{};
    return inet_pton(AF_INET, host.c_str(), &address) == 1;
}

bool isIPv6(const std::string& host) {
    in6_addr address{};
    return inet_pton(AF_INET6, host.c_str(), &address) == 1;
}

struct IdnaCloser {
    void operator()(UIDNA* idna) const { uidna_close(idna); }
};

// An "xn--" label is only a name when it decodes to one that encodes back the same way.
bool isValidEncodedLabel(std::string_view label) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UIDNA, IdnaCloser> idna(
        uidna_openUTS46(UIDNA_CHECK_BIDI | UIDNA_CHECK_CONTEXTJ | UIDNA_NONTRANSITIONAL_TO_UNICODE, &status));
    if (U_FAILURE(status))
        return false;
    std::array<char, 256> decoded{};
    UIDNAInfo info = UIDNA_INFO_INITIALIZER;
    const auto length =
        uidna_labelToUnicodeUTF8(idna.get(), label.data(), static_cast<int32_t>(label.size()), decoded.data(),
                                 static_cast<int32_t>(decoded.size()), &info, &status);
    // ICU reports faults in the label through info.errors while status can still be a success, so
    // both are checked.
    return U_SUCCESS(status) && info.errors == 0 && length > 0;
}

} // namespace

bool isValidHostName(std::string_view host) {
    if (host.empty() || host.size() > 253)
        return false;
    const std::string text(host);
    if (isIPv4(text) || isIPv6(text))
        return true;
    std::string_view rest = host;
    // One trailing dot is removed, so "example.com." passes, while "." leaves an empty label and
    // fails.
    if (rest.back() == '.') // the root's dot of a fully qualified name
        rest.remove_suffix(1);
    while (true) {
        const auto dot = rest.find('.');
        const std::string_view label = rest.substr(0, dot);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-' ||
            !std::all_of(label.begin(), label.end(), isLDH))
            return false;
        // Setting bit 0x20 folds ASCII capitals to lower case, so "XN--" is recognised too.
        if (label.size() >= 4 && (label[0] | 0x20) == 'x' && (label[1] | 0x20) == 'n' && label[2] == '-' &&
            label[3] == '-' && !isValidEncodedLabel(label))
            return false;
        if (dot == std::string_view::npos)
            break;
        rest.remove_prefix(dot + 1);
    }
    // A name of digits and dots only is an IPv4 address, and this one was none.
    return !std::all_of(host.begin(), host.end(),
                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.'; });
}

bool isLoopbackHost(std::string_view host) {
    std::string lower(host);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "localhost" || lower == "localhost.")
        return true;
    in_addr v4{};
    if (inet_pton(AF_INET, lower.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return inet_pton(AF_INET6, lower.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

} // namespace hvk
