/*
 * Checks which texts count as a host name or address, and which hosts count as this machine, by
 * running lists of accepted and refused examples.
 */
#include "foundation/HostName.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace hvk {
namespace {

TEST(HostName, AcceptsNamesAndAddressesOnly) {
    // 63 characters is the longest label DNS allows; one more is refused below.
    const std::string longestLabel(63, 'a');
    for (const std::string& host : std::initializer_list<std::string>{
             "bank.example", "e-banking.bank.ch", "localhost", "bank.example.", "127.0.0.1", "::1",
             "2001:db8::8", "xn--bcher-kva.example", longestLabel + ".ch"})
        EXPECT_TRUE(isValidHostName(host)) << host;
    // The explicit length keeps the zero byte inside the string, and "1.2.3" must not pass as a
    // name.
    for (const std::string& host : std::initializer_list<std::string>{
             "", "%00", "bank%2eexample", "xn--", "xn--.example", "-bank.example", "bank-.example",
             "bank..example", ".bank", "bank example", "bank_example", std::string("bank\0x", 6), "999.1.1.1",
             "1.2.3", longestLabel + "a.ch", std::string(254, 'a'), "[::1]", "xn--a.example"})
        EXPECT_FALSE(isValidHostName(host)) << host;
}

TEST(HostName, LoopbackIsThisMachineOnly) {
    for (const std::string host : {"localhost", "LocalHost", "127.0.0.1", "127.8.9.10", "::1"})
        EXPECT_TRUE(isLoopbackHost(host)) << host;
    // The wildcard addresses are not loopback, nor is a name that merely begins with "localhost".
    for (const std::string& host : std::initializer_list<std::string>{
             "bank.example", "128.0.0.1", "0.0.0.0", "::", "localhost.bank.example", "::ffff:10.0.0.1"})
        EXPECT_FALSE(isLoopbackHost(host)) << host;
}

} // namespace
} // namespace hvk
