// The live secure-mail calls against a loopback back-end: each request's method, path, query and
// body, ids kept to one path segment (and "." or ".." never sent), the download into the
// session's folder under a safe name, a back-end error as `APIError`, and the multipart body of
// a new mail as busboy, a parser written elsewhere, reads it.
#include "Api/SecureMailRequests.h"
#include "SecureMailTestSupport.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/PathSegments.h"
#include "VestrelSecureMail/Api/SecureMailFiles.h"
#include "VestrelSecureMail/Api/VeslApiSecureMail.h"
#include "foundation/TemporaryDirectory.h"
#include "json/CodingKeys.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace hvk {
namespace {

using securemailtest::jsonAnswer;

// Reads in binary mode, so line breaks and zero bytes arrive unchanged. A file that cannot be
// opened gives an empty string, which then fails the caller's comparison.
std::string secureMailFileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Routes are registered by path alone, so a wrong query would still be answered; it is the
// comparison of the recorded target that pins it down.
TEST(SecureMailLiveCallsTest, EachCallSendsItsMethodPathQueryAndBody) {
    resttest::Backend backend;
    backend.server.route("GET", "/api/v1/contract/counters", jsonAnswer(R"({"counter": 3})"));
    backend.server.route("GET", "/api/v1/mails", jsonAnswer(R"({"mailboxItems": []})"));
    backend.server.route("PUT", "/api/v1/mails", TestResponse{204, {}, ""});
    backend.server.route(
        "GET", "/api/v1/mails/subjects",
        jsonAnswer(R"({"subjects": [{"subject": "S", "recipientId": "R", "recipientName": "N"}]})"));
    backend.server.route("GET", "/api/v1/mails/recipients",
                         jsonAnswer(R"({"recipients": [{"id": "R", "name": "N"}]})"));
    const VeslApiSecureMail api(backend.api());

    // Creating the call must not send anything. The request goes out when await subscribes, which
    // is why the list of requests is checked between the two.
    const auto counter = api.getUnreadMailsCounter();
    EXPECT_TRUE(backend.server.requests().empty()) << "nothing is sent before a subscription";
    EXPECT_EQ(resttest::await(counter).values.at(0).counter, 3);

    // One call with the request it should cause: run performs it and tells whether it succeeded,
    // and the other fields are the expected method, target and body.
    struct Case {
        const char* what;
        std::function<bool()> run;
        const char* method;
        const char* target;
        const char* body;
    };
    // Success means no error and exactly one value. This holds for the status changes too,
    // although their 204 answer has no body.
    const auto ok = [](auto outcome) { return !outcome.error && outcome.values.size() == 1; };
    const std::vector<Case> cases{
        {"archive box", [&] { return ok(resttest::await(api.getMailboxItems(MailboxType::archive))); }, "GET",
         "/api/v1/mails?mailbox=ARCHIVE", ""},
        {"both directions", [&] { return ok(resttest::await(api.getMailboxItems(MailboxType::inOut))); },
         "GET", "/api/v1/mails?mailbox=IN_OUT", ""},
        {"mark as read", [&] { return ok(resttest::await(api.markAsRead("M-1"))); }, "PUT", "/api/v1/mails",
         R"({"newStatus":"READ","ids":["M-1"]})"},
        {"archive two",
         [&] {
             return ok(resttest::await(api.archive({"M-1", "M-2"})));
         },
         "PUT", "/api/v1/mails", R"({"newStatus":"ARCHIVED","ids":["M-1","M-2"]})"},
        {"subjects", [&] { return ok(resttest::await(api.getSubjects())); }, "GET", "/api/v1/mails/subjects",
         ""},
        {"recipients", [&] { return ok(resttest::await(api.getRecipients())); }, "GET",
         "/api/v1/mails/recipients", ""},
    };
    for (const auto& c : cases) {
        // Cleared per case, so that the count of one below speaks for this call alone and index 0
        // is its request.
        backend.server.clearRequests();
        EXPECT_TRUE(c.run()) << c.what;
        const auto requests = backend.server.requests();
        ASSERT_EQ(requests.size(), 1u) << c.what;
        EXPECT_EQ(requests[0].method, c.method) << c.what;
        EXPECT_EQ(requests[0].target, c.target) << c.what;
        EXPECT_EQ(requests[0].body, c.body) << c.what;
        // An empty expected body marks a GET, for which no content type is checked.
        if (*c.body)
            EXPECT_EQ(requests[0].header("Content-Type"), "application/json; charset=utf-8") << c.what;
    }
}

// The id "A 1/2" has to travel as "A%201%2F2": with a bare slash it would become two path segments
// and miss the route registered here.
TEST(SecureMailLiveCallsTest, DownloadsLandInTheSessionFolderUnderASafeName) {
    resttest::Backend backend;
    backend.server.route(
        "GET", "/api/v1/mails/attachment/A%201%2F2",
        TestResponse{200, {{"Content-Disposition", R"(attachment; filename="../../Auszug.pdf")"}}, "%PDF-1"});
    backend.server.route(
        "GET", "/api/v1/mails/attachment/A-2",
        TestResponse{200, {{"Content-Disposition", R"(attachment; filename="Auszug.pdf")"}}, "%PDF-2"});
    backend.server.route(
        "GET", "/api/v1/mails/attachment/A-404",
        jsonAnswer(R"({"status": 404, "title": "Nicht gefunden", "detail": "Kein Anhang"})", 404));
    const VeslApiSecureMail api(backend.api());

    const auto first = resttest::await(api.downloadAttachment("A 1/2"));
    // An assertion and not an expectation, because the next line reads the first value.
    ASSERT_EQ(first.values.size(), 1u) << (first.error ? first.error->description() : "");
    const auto& url = first.values[0];
    EXPECT_TRUE(SecureMailFiles::contains(url));
    EXPECT_EQ(url.lastPathComponent(), "Auszug.pdf") << "the server's path parts are dropped";
    EXPECT_EQ(secureMailFileText(url.path()), "%PDF-1");
    // The second attachment has another id but suggests the same file name once the path parts are
    // gone, so it lands on the same URL with new content.
    const auto second = resttest::await(api.downloadAttachment("A-2"));
    ASSERT_EQ(second.values.size(), 1u);
    EXPECT_EQ(second.values[0], url) << "the same name replaces the file";
    EXPECT_EQ(secureMailFileText(url.path()), "%PDF-2");
    // owner_all is mode 0700, so group and others have no access to the folder. The mask keeps
    // bits outside the nine access bits out of the comparison.
    EXPECT_EQ(std::filesystem::status(SecureMailFiles::directory()).permissions() &
                  std::filesystem::perms::all,
              std::filesystem::perms::owner_all);

    // The server's error must arrive as an APIError that keeps both the status and the detail text
    // of the JSON answer.
    const auto missing = resttest::await(api.downloadAttachment("A-404"));
    ASSERT_TRUE(missing.error);
    const auto* apiError = missing.error->as<APIError>();
    ASSERT_TRUE(apiError);
    EXPECT_EQ(apiError->status, 404);
    EXPECT_EQ(apiError->detail, "Kein Anhang");

    backend.server.clearRequests();
    // Percent-encoding leaves dots as they are, so these two ids would reach the path as dot
    // segments, which URL handling may resolve to a different path. They have to fail before any
    // request is made.
    for (const auto* dots : {".", ".."}) {
        const auto refused = resttest::await(api.downloadAttachment(dots));
        ASSERT_TRUE(refused.error) << dots;
        EXPECT_TRUE(refused.error->as<InvalidPathSegmentError>()) << dots;
    }
    EXPECT_TRUE(backend.server.requests().empty()) << "a refused id sends nothing";
    // Removes the downloads, so that this test leaves no files behind for the others, and checks
    // the removal on a file known to have existed.
    SecureMailFiles::removeAll();
    EXPECT_FALSE(std::filesystem::exists(url.path()));
}

// A name is taken from the suggestion if anything usable is left of it, else from the fallback id,
// which is cleaned in the same manner ("A/2" gives "2"), and at last it is the word "attachment".
TEST(SecureMailFilesTest, NamesFromOutsideBecomeOneSafeFileName) {
    struct Case {
        const char* suggested;
        const char* fallback;
        const char* name;
    };
    // Some suggestions are repaired and others dropped whole. Control and direction characters are
    // taken out and the rest is kept, whereas in the last case 0xC3 announces a second byte that
    // does not follow, so the name is not valid UTF-8 and the fallback "A-1" is used.
    const std::vector<Case> cases{
        {"Auszug.pdf", "A-1", "Auszug.pdf"},
        {"../../etc/passwd", "A-1", "passwd"},
        {"C:\\Users\\x\\Brief.pdf", "A-1", "Brief.pdf"},
        {"a\r\nb\x01.pdf", "A-1", "ab.pdf"},
        {"..", "A-1", "A-1"},
        {"dir/", "A-1", "A-1"},
        {"", "A/2", "2"},
        {"", "..", "attachment"},
        {"  Übersicht 2026.pdf ", "A-1", "Übersicht 2026.pdf"},
        // A right-to-left override shows "Rechnungexe.pdf" for a program.
        {"Rechnung\u202Efdp.exe", "A-1", "Rechnungfdp.exe"},
        {"\u200FBrief\u200E.pdf", "A-1", "Brief.pdf"},
        {"Brief\xC3.pdf", "A-1", "A-1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SecureMailFiles::safeFileName(c.suggested, c.fallback), c.name) << c.suggested;
    // A name beyond 255 bytes is cut between characters, keeping its type.
    std::string umlauts;
    // With two bytes per "ä" the name has 400 bytes and 404 with ".pdf". The type leaves 251 bytes
    // for the stem, an odd number, so a cut by bytes alone would split a character; 125 of them
    // fit, which makes 254 bytes in all.
    for (int i = 0; i < 200; ++i)
        umlauts += "ä";
    const auto cut = SecureMailFiles::safeFileName(umlauts + ".pdf", "A-1");
    EXPECT_LE(cut.size(), 255U);
    EXPECT_TRUE(cut.ends_with(".pdf")) << cut;
    EXPECT_TRUE(isValidUtf8(cut)) << cut;

    ScopedTemporaryDirectory elsewhere("securemail-outside");
    const auto outside = elsewhere.path() / "keep.txt";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // remove is tried on it.
    std::ofstream(outside) << "keep";
    SecureMailFiles::remove(URL::fileURL(outside.string()));
    EXPECT_TRUE(std::filesystem::exists(outside)) << "only files of the folder are removed";
    // The counterpart to the file outside: one written through SecureMailFiles lies in the folder,
    // so the same remove call must delete it.
    const auto inside = SecureMailFiles::write("x", "gone.txt", "A-1");
    SecureMailFiles::remove(inside);
    EXPECT_FALSE(std::filesystem::exists(inside.path()));
}

// What busboy made of a body.
struct BusboyPart {
    // Tells the two shapes of a part apart. A "field" carries its text in value; a "file" carries
    // filename, mimeType and index instead, which is why those members are optional.
    std::string kind;
    std::string name;
    std::optional<std::string> value;
    std::optional<std::string> filename;
    std::optional<std::string> mimeType;
    // The name of the file in the output folder that holds this part's bytes.
    std::optional<int> index;
    static constexpr auto codingKeys =
        json::keys(json::key("kind", &BusboyPart::kind), json::key("name", &BusboyPart::name),
                   json::key("value", &BusboyPart::value), json::key("filename", &BusboyPart::filename),
                   json::key("mimeType", &BusboyPart::mimeType), json::key("index", &BusboyPart::index));
};
struct BusboyOutput {
    // Both members are optional, as an answer may bring the parts or an error; the caller checks
    // error before it reads parts.
    std::optional<std::vector<BusboyPart>> parts;
    std::optional<std::string> error;
    static constexpr auto codingKeys =
        json::keys(json::key("parts", &BusboyOutput::parts), json::key("error", &BusboyOutput::error));
};

// Both ways take the folder above the resources. That folder is expected to hold VestrelSecureMail
// and e2e, which the paths built from it rely on.
std::filesystem::path secureMailSourceRoot() {
    if (const char* resources = std::getenv("HVK_RESOURCES"))
        return std::filesystem::path(resources).parent_path();
    return Bundle::main().resourcePath().parent_path();
}

/// Runs busboy over the body; the file parts' bytes land in `out`.
std::optional<BusboyOutput> busboyParts(const std::string& contentType, const std::string& body,
                                        const std::filesystem::path& out) {
    const auto root = secureMailSourceRoot();
    const auto bodyFile = out / "body";
    // The body goes through a file because it may hold any bytes and run to megabytes. The
    // temporary stream is flushed and closed at the end of the statement, before node opens the
    // file.
    std::ofstream(bodyFile, std::ios::binary) << body;
    // The content type contains "; boundary=", and without quotes the shell would end the command
    // at the semicolon.
    const auto quoted = [](const std::string& text) { return "'" + text + "'"; };
    const auto command = "node " +
                         quoted((root / "VestrelSecureMail/tests/Api/multipart_parts.mjs").string()) + " " +
                         quoted((root / "e2e").string()) + " " + quoted(contentType) + " " +
                         quoted(bodyFile.string()) + " " + quoted(out.string());
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return std::nullopt;
    std::string output;
    char buffer[4096];
    // Reads until the end of the output before pclose, so the child process cannot stall on a full
    // pipe while it is being waited for. A count of 0 ends the loop.
    while (const auto n = fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    // A status other than 0 means that the script failed or that the shell did not find node; in
    // both cases there is no output to rely on.
    if (pclose(pipe) != 0)
        return std::nullopt;
    return JSONDecoder::shared().decode<BusboyOutput>(output);
}

// Lets the tests that need busboy skip themselves where it is not installed, instead of failing.
bool secureMailBusboyMissing() {
    return !std::filesystem::exists(secureMailSourceRoot() / "e2e/node_modules/busboy/package.json");
}

/// Checks that busboy reads exactly the mail's fields and files from the body.
void expectBusboyReadsTheMail(const std::string& contentType, const std::string& body,
                              const NewMailRequestBody& mail, const std::vector<std::string>& fileNames) {
    // The assertions in this helper leave just the helper, not the test that calls it, so a caller
    // should have nothing after it that relies on success.
    ScopedTemporaryDirectory out("securemail-busboy");
    const auto parsed = busboyParts(contentType, body, out.path());
    ASSERT_TRUE(parsed) << "node could not run busboy";
    ASSERT_FALSE(parsed->error) << *parsed->error;
    const auto& parts = parsed->parts.value();
    // A file name or text that managed to start a part of its own would raise this count. The
    // check also has to come before the loops, which index up to this size.
    ASSERT_EQ(parts.size(), 3 + mail.files.size()) << "three fields and the files, nothing injected";
    // A map, so the three fields may come in any order among themselves, but they must come before
    // the files.
    std::map<std::string, std::string> fields;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(parts[i].kind, "field");
        fields[parts[i].name] = parts[i].value.value_or("");
    }
    EXPECT_EQ(fields, (std::map<std::string, std::string>{{"recipient", mail.body.recipient},
                                                          {"subject", mail.body.subject},
                                                          {"body", mail.body.body}}));
    for (std::size_t i = 0; i < mail.files.size(); ++i) {
        const auto& part = parts[3 + i];
        EXPECT_EQ(part.kind, "file") << i;
        EXPECT_EQ(part.name, "files") << i;
        EXPECT_EQ(part.filename, fileNames[i]) << i;
        EXPECT_EQ(part.mimeType, mail.files[i].mimeType) << i;
        // A part without an index looks for a file named "-1", finds none and so compares as
        // empty, which fails the check without throwing.
        const auto received = secureMailFileText(out.path() / std::to_string(part.index.value_or(-1)));
        // Compared inside EXPECT_TRUE so that a failure prints just the byte count; EXPECT_EQ
        // would print both contents, which can be ten megabytes.
        EXPECT_TRUE(received == std::string(mail.files[i].data.begin(), mail.files[i].data.end()))
            << "file " << i << " arrived with " << received.size() << " bytes";
    }
}

Data secureMailBytes(const std::string& text) {
    return Data(text.begin(), text.end());
}

// Sends a mail whose texts and file names contain what gives multipart bodies their structure:
// quotes, line breaks, leading dashes and a header line. The parser must return the texts and file
// bytes unchanged and find no extra part.
TEST(SecureMailLiveCallsTest, ANewMailIsAMultipartFormThatBusboyReadsBack) {
    if (secureMailBusboyMissing())
        GTEST_SKIP() << "busboy is missing (bash scripts/setup.sh installs it)";
    resttest::Backend backend;
    backend.server.route("POST", "/api/v1/mails", TestResponse{201, {}, ""});
    const VeslApiSecureMail api(backend.api());

    NewMailRequestBody mail;
    // The second line starts with two dashes, as a delimiter does, but the boundary does not
    // follow, so it has to stay part of the text. The PNG data below ends in the same way, right
    // in front of the closing delimiter.
    mail.body = {"OFFICE-1", "Frage zu \"Konto\"", "Zeile 1\r\n--Zeile 2 mit Ümlaut"};
    mail.files = {
        {"Brief \"final\".pdf", "application/pdf", secureMailBytes("%PDF-1.4 a")},
        {"a\r\nContent-Type: text/html.pdf", "application/pdf", secureMailBytes("%PDF-1.4 b")},
        {"Übersicht – März.png", "image/png", secureMailBytes("\x89PNG\r\n--")},
    };
    const auto sent = resttest::await(api.sendMail(mail));
    EXPECT_FALSE(sent.error) << (sent.error ? sent.error->description() : "");
    const auto requests = backend.server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& request = requests[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/api/v1/mails");
    const auto contentType = request.header("Content-Type").value_or("");
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test.
    // The boundary is whatever follows the prefix.
    ASSERT_EQ(contentType.rfind("multipart/form-data; boundary=", 0), 0u) << contentType;
    const auto boundary = contentType.substr(std::string("multipart/form-data; boundary=").size());
    EXPECT_TRUE(UUID::parse(boundary)) << boundary;
    // The 4 stands for the two dashes on either side of the boundary: a UUID has 36 characters, so
    // the last 40 bytes are compared.
    EXPECT_EQ(request.body.substr(request.body.size() - boundary.size() - 4), "--" + boundary + "--")
        << "the body ends with the closing delimiter and no line break";
    // Quotes are percent-escaped and line breaks dropped, so a name cannot end its parameter or
    // start a header; other characters travel as UTF-8.
    expectBusboyReadsTheMail(
        contentType, request.body, mail,
        {"Brief %22final%22.pdf", "aContent-Type: text/html.pdf", "Übersicht – März.png"});
}

// Builds the request without a server and hands its body straight to the parser, so what is tested
// is the encoding of a large file and not its transfer.
TEST(SecureMailLiveCallsTest, ATenMegabyteFileTravelsWhole) {
    if (secureMailBusboyMissing())
        GTEST_SKIP() << "busboy is missing (bash scripts/setup.sh installs it)";
    std::string large(10'000'000, '\0');
    // Fills the file with varied bytes, zero included: i = 0, 1 and 2 give 0x00, 0xDD and 0xBB. An
    // encoder that stopped at a zero byte or altered some values would be noticed.
    for (std::size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>((i * 7919) >> 3);
    NewMailRequestBody mail;
    mail.body = {"OFFICE-1", "Scan", "Im Anhang"};
    // The small file behind the large one shows that the parser finds the next part after ten
    // million bytes.
    mail.files = {{"scan.pdf", "application/pdf", secureMailBytes(large)},
                  {"klein.txt", "text/plain", secureMailBytes("ok")}};
    const auto request =
        SecureMailRequests::newMail(*URL::parse("https://bank.example/api/v1"), mail).urlRequest();
    EXPECT_EQ(request.url->absoluteString(), "https://bank.example/api/v1/mails");
    EXPECT_EQ(request.httpMethod, "POST");
    // The body is optional and is dereferenced below, so the test has to stop here if there is
    // none.
    ASSERT_TRUE(request.body);
    expectBusboyReadsTheMail(request.value("Content-Type").value_or(""),
                             std::string(request.body->begin(), request.body->end()), mail,
                             {"scan.pdf", "klein.txt"});
}

// Needs no busboy and therefore runs everywhere: it counts the part headers in the raw body. The
// one-letter values cannot contain the words searched for, so what is found comes from the
// headers.
TEST(SecureMailLiveCallsTest, AMailWithoutFilesHasOnlyItsThreeFields) {
    resttest::Backend backend;
    backend.server.route("POST", "/api/v1/mails", TestResponse{200, {}, ""});
    const VeslApiSecureMail api(backend.api());
    NewMailRequestBody mail;
    mail.body = {"R", "S", "B"};
    EXPECT_FALSE(resttest::await(api.sendMail(mail)).error);
    const auto body = backend.server.requests().at(0).body;
    std::size_t parts = 0;
    // Each part has one Content-Disposition header, so the hits equal the parts. The search goes
    // on one character after the last hit, as it would otherwise find the same one for ever.
    for (auto at = body.find("Content-Disposition"); at != std::string::npos;
         at = body.find("Content-Disposition", at + 1))
        ++parts;
    EXPECT_EQ(parts, 3u);
    // The filename parameter belongs to file parts, so its absence shows that no empty file part
    // was added.
    EXPECT_EQ(body.find("filename"), std::string::npos);
}

} // namespace
} // namespace hvk
