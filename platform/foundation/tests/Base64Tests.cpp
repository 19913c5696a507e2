#include "foundation/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace hvk {
namespace {

// RFC 4648 section 10, plus bytes that use the two characters where the alphabets differ.
const struct {
    std::string bytes;
    std::string base64;
    std::string base64url;
} vectors[] = {
    {"", "", ""},
    {"f", "Zg==", "Zg"},
    {"fo", "Zm8=", "Zm8"},
    {"foo", "Zm9v", "Zm9v"},
    {"foob", "Zm9vYg==", "Zm9vYg"},
    {"fooba", "Zm9vYmE=", "Zm9vYmE"},
    {"foobar", "Zm9vYmFy", "Zm9vYmFy"},
    {"\xfb\xff\xbf", "+/+/", "-_-_"},
    {std::string(
         "\x00\x10\x83\x10\x51\x87\x20\x92\x8b\x30\xd3\x8f\x41\x14\x93\x51\x55\x97\x61\x96\x9b\x71\xd7\x9f"
         "\x82\x18\xa3\x92\x59\xa7\xa2\x9a\xab\xb2\xdb\xaf\xc3\x1c\xb3\xd3\x5d\xb7\xe3\x9e\xbb\xf3\xdf\xbf",
         48),
     "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/",
     "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"},
};

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    for (const auto& v : vectors) {
        EXPECT_EQ(base64Encoded(v.bytes), v.base64);
        EXPECT_EQ(base64Encoded(ByteView(dataFromString(v.bytes))), v.base64);
        const auto decoded = base64Decoded(v.base64);
        ASSERT_TRUE(decoded.has_value()) << v.base64;
        EXPECT_EQ(stringFromData(*decoded), v.bytes) << v.base64;
    }
}

TEST(Base64, UrlAlphabetWritesNoPaddingAndReadsEitherForm) {
    for (const auto& v : vectors) {
        EXPECT_EQ(base64urlEncoded(v.bytes), v.base64url);
        for (const std::string& text :
             {v.base64url, v.base64url + std::string((4 - v.base64url.size() % 4) % 4, '=')}) {
            const auto decoded = base64urlDecoded(text);
            ASSERT_TRUE(decoded.has_value()) << text;
            EXPECT_EQ(stringFromData(*decoded), v.bytes) << text;
        }
    }
}

TEST(Base64, EveryByteValueRoundTrips) {
    Data all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<std::uint8_t>(i));
    for (std::size_t length = 0; length <= all.size(); length += 37) {
        const ByteView part(all.data(), length);
        EXPECT_EQ(base64Decoded(base64Encoded(part)), Data(part.begin(), part.end())) << length;
        EXPECT_EQ(base64urlDecoded(base64urlEncoded(part)), Data(part.begin(), part.end())) << length;
    }
}

TEST(Base64, StrictDecodingRefusesMalformedText) {
    const std::string cases[] = {
        "Zg",       // padding required
        "Zg=",      // short padding
        "Zm9",      // length not a multiple of 4
        "Z===",     // too much padding
        "====",     // padding only
        "Zg==Zg==", // padding in the middle
        "Z=g=",     // misplaced padding
        "Zm9v\n",   // white space
        " Zm9v",    // white space
        "Zm 9v",    // white space
        "Zm9v*A==", // foreign character
        "-_-_",     // url alphabet
        "Zh==",     // unused bits set
        "Zm9=",     // unused bits set
        std::string("Zm\0v", 4),
    };
    for (const auto& text : cases)
        EXPECT_FALSE(base64Decoded(text).has_value()) << '"' << text << '"';
}

TEST(Base64, StrictUrlDecodingRefusesMalformedText) {
    const std::string cases[] = {
        "Z",     // a lone character carries no whole byte
        "Zm9vY", // 4n+1 characters
        "Zg=",   // padded, but not to a multiple of 4
        "Zm9v=", // padding after a full group
        "Zg===", // too much padding
        "Z=g",   // misplaced padding
        "+/+/",  // standard alphabet
        "Zh",    // unused bits set
        "Zm9",   // unused bits set
        "Zm9v\r\n",
    };
    for (const auto& text : cases)
        EXPECT_FALSE(base64urlDecoded(text).has_value()) << '"' << text << '"';
}

} // namespace
} // namespace hvk
