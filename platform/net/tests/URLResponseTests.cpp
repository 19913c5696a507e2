/*
 * Checks how an HTTP answer is turned into a file name, a MIME type and header lookups. Name tests
 * feed raw Content-Disposition text to the parser through tables of input and expected result,
 * where an empty optional means that no usable name was found. Others build a whole response, so
 * the choice between the header and the URL's last path component is covered too. Header tests
 * work on the container itself, whose names match in any case.
 */
#include "net/URLResponse.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

// The extended filename* wins over filename wherever it stands, but one that cannot be decoded
// gives way to the plain name. Decoding comes before the path is cut: "..%2F..%2Fetc%2Fpasswd"
// first becomes "../../etc/passwd" and then "passwd". Backslashes count as separators as well, and
// a result of "", "." or ".." is no name.
TEST(SuggestedFilename, ContentDispositionIsReducedToASafeBaseName) {
    struct Row {
        const char* disposition;
        std::optional<std::string> expected;
    } rows[] = {
        {"attachment; filename=\"statement.pdf\"", "statement.pdf"},
        {"attachment; filename=statement.pdf", "statement.pdf"},
        {"attachment; filename=\"../../x\"", "x"},
        {"attachment; filename=\"..\\\\..\\\\boot.ini\"", "boot.ini"},
        {"attachment; filename=\"a/b\"", "b"},
        {"attachment; filename=\"..\"", std::nullopt},
        {"attachment; filename=\".\"", std::nullopt},
        {"attachment; filename=\"dir/\"", std::nullopt},
        {"attachment; filename=\"\"", std::nullopt},
        {"attachment; filename=\"say \\\"hi\\\".txt\"", "say \"hi\".txt"},
        {"attachment; filename=\"semi;colon.txt\"", "semi;colon.txt"},
        {"attachment; filename*=UTF-8''K%C3%BCndigung%20M%C3%A4rz.pdf", "K\xC3\xBCndigung M\xC3\xA4rz.pdf"},
        {"attachment; filename=\"fallback.pdf\"; filename*=UTF-8''%E2%82%AC%20rates.pdf",
         "\xE2\x82\xAC rates.pdf"},
        {"attachment; filename*=iso-8859-1'en'%A3%20rates.txt", "\xC2\xA3 rates.txt"},
        {"attachment; filename*=UTF-8''..%2F..%2Fetc%2Fpasswd", "passwd"},
        {"attachment; filename*=UTF-8''bad%zz; filename=\"plain.txt\"", "plain.txt"},
        {"attachment; filename=\"line\r\nbreak.txt\"", "linebreak.txt"},
        {"inline", std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(fileNameFromContentDisposition(row.disposition), row.expected) << row.disposition;
}

// A name the server suggests gets the same cleaning as a picked file's: no mark that turns the
// text around to disguise the type, no invalid UTF-8, a long name cut between characters.
TEST(SuggestedFilename, AServersNameIsCleanedLikeAPickedFilesName) {
    const std::string umlauts = [] {
        std::string text;
        for (int i = 0; i < 200; ++i)
            text += "%C3%A4";
        return text;
    }();
    // The expected cut, in bytes: 125 letters of two bytes and the four of ".pdf" make 254. One
    // more letter would give 256 and pass the limit of 255, and half a letter would be invalid
    // UTF-8.
    const std::string keptUmlauts = [] {
        std::string text;
        for (int i = 0; i < 125; ++i)
            text += "\xC3\xA4";
        return text + ".pdf";
    }();
    struct Row {
        std::string disposition;
        std::optional<std::string> expected;
    } rows[] = {
        // "invoice<RLO>fdp.exe" shows as "invoiceexe.pdf".
        {"attachment; filename*=UTF-8''invoice%E2%80%AEfdp.exe", "invoicefdp.exe"},
        {"attachment; filename=\"invoice\xE2\x80\xAE" "fdp.exe\"", "invoicefdp.exe"},
        {"attachment; filename*=UTF-8''%E2%81%A6x%E2%81%A9%E2%80%8F%D8%9C.pdf", "x.pdf"},
        // Letters of a right-to-left script stay.
        {"attachment; filename*=UTF-8''%D7%A9%D7%9C%D7%95%D7%9D.pdf", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D.pdf"},
        // Invalid UTF-8 is no name: the plain name, else none.
        {"attachment; filename*=UTF-8''bad%C3.pdf; filename=\"plain.pdf\"", "plain.pdf"},
        {"attachment; filename*=UTF-8''%FF%FE.pdf", std::nullopt},
        {"attachment; filename=\"bad\xC3.pdf\"", std::nullopt},
        // Beyond what a file system holds: cut between characters, the extension kept.
        {"attachment; filename*=UTF-8''" + umlauts + ".pdf", keptUmlauts},
        // No hidden file, and an extension alone keeps its type.
        {"attachment; filename=\".hidden.txt\"", "hidden.txt"},
        {"attachment; filename=\" .pdf\"", "file.pdf"},
    };
    for (const auto& row : rows) {
        const auto name = fileNameFromContentDisposition(row.disposition);
        EXPECT_EQ(name, row.expected) << row.disposition;
        // The size counts bytes, not characters, as the limit does.
        if (name)
            EXPECT_LE(name->size(), 255u);
    }
    // The URL's last component too.
    HTTPURLResponse marked(*URL::parse("https://bank.example/files/receipt%E2%80%AEfdp.exe"), 200, {});
    EXPECT_EQ(marked.suggestedFilename(), "receiptfdp.exe");
}

TEST(SuggestedFilename, FallsBackToTheLastPathComponent) {
    HTTPURLResponse withHeader(*URL::parse("https://bank.example/download/42"), 200,
                               {{"Content-Disposition", "attachment; filename=\"report.csv\""}});
    EXPECT_EQ(withHeader.suggestedFilename(), "report.csv");
    HTTPURLResponse withoutHeader(*URL::parse("https://bank.example/files/receipt.pdf"), 200, {});
    EXPECT_EQ(withoutHeader.suggestedFilename(), "receipt.pdf");
    HTTPURLResponse root(*URL::parse("https://bank.example/"), 200, {});
    // The path "/" has no last component, so there is no name at all rather than an empty one.
    EXPECT_EQ(root.suggestedFilename(), std::nullopt);
}

TEST(HTTPURLResponse, HeadersAreCaseInsensitiveAndTheMimeTypeIsRead) {
    HTTPHeaders headers;
    headers.append("content-type", "Application/JSON; charset=utf-8");
    headers.append("Set-Cookie", "a=1");
    headers.append("set-cookie", "b=2");
    HTTPURLResponse response(*URL::parse("https://bank.example/"), 201, headers);
    // The MIME type is lowercased and loses its parameters, while the header keeps the text as it
    // was sent.
    EXPECT_EQ(response.mimeType, "application/json");
    EXPECT_EQ(response.value("CONTENT-TYPE"), "Application/JSON; charset=utf-8");
    EXPECT_EQ(response.headers.values("Set-Cookie"), (std::vector<std::string>{"a=1", "b=2"}));
    // Fields added with append stay separate entries in their order; only value() joins them, with
    // a comma and a space.
    EXPECT_EQ(response.value("Set-Cookie"), "a=1, b=2");
}

TEST(HTTPHeaders, SetAddAndRemove) {
    HTTPHeaders headers{{"Accept", "*/*"}, {"X-Same-Domain", "1"}};
    // Setting replaces the entry despite the different case, so the size stays 2.
    headers.set("accept", "application/json");
    EXPECT_EQ(headers.value("Accept"), "application/json");
    EXPECT_EQ(headers.size(), 2u);
    headers.add("x-tenant", "a");
    // Unlike append, add extends the existing entry, joining with a comma and no space.
    headers.add("X-Tenant", "b");
    EXPECT_EQ(headers.value("X-TENANT"), "a,b");
    headers.remove("x-same-domain");
    EXPECT_FALSE(headers.contains("X-Same-Domain"));
}

} // namespace
} // namespace hvk
