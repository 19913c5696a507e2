/*
 * Builds multipart/form-data bodies in memory and compares them byte for byte with hand-written
 * CRLF text. Fields and files are appended to a form in order, and the text is then read back with
 * or without the closing delimiter. Other cases pass quotes and line breaks through the name
 * escaping and try boundaries at the constructor, which throws std::invalid_argument for a bad
 * one.
 */
#include "net/MultipartFormData.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace hvk {
namespace {

std::string text(const Data& data) {
    return stringFromData(data);
}

TEST(MultipartFormData, EmptyBodyIsOnlyTheClosingDelimiter) {
    MultipartFormData form("B");
    EXPECT_EQ(text(form.body()), "--B--");
    EXPECT_EQ(form.contentType(), "multipart/form-data; boundary=B");
}

TEST(MultipartFormData, FieldsAndFilesAreFramedWithCRLF) {
    MultipartFormData form("XyZ");
    form.appendField("subject", "line one\r\nline two");
    // The zero byte and the bare line feed show that content is copied raw: it doesn't end at a
    // NUL, and 0x0A isn't widened to CRLF.
    Data png{0x89, 'P', 'N', 'G', 0x00, 0x0A};
    form.appendFile("files", "scan.png", "image/png", png);
    form.appendFile("files", "", "text/plain", Data{});
    std::string expected = "--XyZ\r\n"
                           "Content-Disposition: form-data; name=\"subject\"\r\n"
                           "\r\n"
                           "line one\r\nline two\r\n"
                           "--XyZ\r\n"
                           "Content-Disposition: form-data; name=\"files\"; filename=\"scan.png\"\r\n"
                           "Content-Type: image/png\r\n"
                           "\r\n" +
                           std::string("\x89PNG\0\n", 6) +
                           "\r\n"
                           "--XyZ\r\n"
                           "Content-Disposition: form-data; name=\"files\"; filename=\"\"\r\n"
                           "Content-Type: text/plain\r\n"
                           "\r\n"
                           "\r\n"
                           "--XyZ--";
    EXPECT_EQ(text(form.body()), expected);
    // parts() lacks just the closing delimiter, here the 7 bytes of "--XyZ--"; the CRLF that ends
    // the last part stays.
    EXPECT_EQ(text(form.parts()), expected.substr(0, expected.size() - std::string("--XyZ--").size()));
}

TEST(MultipartFormData, NamesCannotBreakOutOfTheirQuotesOrHeaderLine) {
    // A quote becomes %22, CR and LF are dropped, and UTF-8 bytes pass unchanged.
    struct Row {
        const char* name;
        const char* escaped;
    } rows[] = {
        {"plain", "plain"},
        {"say \"hi\"", "say %22hi%22"},
        {"evil\"; filename=\"x.exe", "evil%22; filename=%22x.exe"},
        {"two\r\nContent-Type: text/html", "twoContent-Type: text/html"},
        {"K\xC3\xBCndigung.pdf", "K\xC3\xBCndigung.pdf"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(MultipartFormData::escapedParameter(row.name), row.escaped) << row.name;
        MultipartFormData form("b");
        // The media type is cleaned too: without its CRLF, the second header's text stays on the
        // Content-Type line.
        form.appendFile(row.name, row.name, "text/plain\r\nX-Injected: 1", Data{});
        std::string body = text(form.body());
        EXPECT_EQ(body.find("\r\nX-Injected"), std::string::npos);
        EXPECT_NE(body.find("Content-Type: text/plainX-Injected: 1\r\n"), std::string::npos);
        EXPECT_NE(
            body.find(std::string("name=\"") + row.escaped + "\"; filename=\"" + row.escaped + "\"\r\n"),
            std::string::npos)
            << body;
    }
}

TEST(MultipartFormData, BoundariesAreChecked) {
    for (const char* bad : {"", "has\"quote", "ends with space ", "new\r\nline"})
        EXPECT_THROW(MultipartFormData{bad}, std::invalid_argument) << bad;
    // 70 characters is the longest boundary accepted, so 71 must throw.
    EXPECT_THROW(MultipartFormData{std::string(71, 'a')}, std::invalid_argument);
    EXPECT_NO_THROW(MultipartFormData{std::string(70, 'a')});
    MultipartFormData random, other;
    EXPECT_EQ(random.boundary().size(), 36u);
    EXPECT_NE(random.boundary(), other.boundary());
    for (char c : random.boundary())
        EXPECT_FALSE(c >= 'a' && c <= 'z') << random.boundary();
}

} // namespace
} // namespace hvk
