// Multipart bodies: the exact byte layout, escaped names, typed fields, and the POST request.
#include "RestTestSupport.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Networking/MultipartRequest.h"
#include "json/CodingKeys.h"

namespace hvk {
namespace {

using resttest::await;

struct Mail {
    std::string subject;
    std::string body;
    static constexpr auto codingKeys =
        json::keys(json::key("subject", &Mail::subject), json::key("body", &Mail::body));
};
// Covers the field types that become text: a string, an integer, a Boolean, and an optional that
// writes no part when empty.
struct Typed {
    std::string name;
    std::int64_t count = 0;
    bool urgent = false;
    std::optional<std::string> note;
    static constexpr auto codingKeys =
        json::keys(json::key("name", &Typed::name), json::key("count", &Typed::count),
                   json::key("urgent", &Typed::urgent), json::key("note", &Typed::note));
};
// Its list is no single text value, which is what makes `adding` throw.
struct Nested {
    std::string name;
    std::vector<std::string> tags;
    static constexpr auto codingKeys =
        json::keys(json::key("name", &Nested::name), json::key("tags", &Nested::tags));
};

// The fixed boundary "B" keeps the expected bodies short and literal.
MultipartRequest request() {
    return MultipartRequest(*URL::parse("https://bank.example/api/mails"),
                            URLRequestCachePolicy::useProtocolCachePolicy, "B");
}
// Reads the body of the finished request, so the closing delimiter is included, unlike in
// `data()`.
std::string body(const MultipartRequest& r) {
    return stringFromData(*r.urlRequest().body);
}

TEST(MultipartRequestLayout, WritesPartsExactly) {
    struct Case {
        std::string name;
        MultipartRequest value;
        std::string expected;
    };
    // A part is the delimiter line, its headers, a blank line, the value and a line break; "--B--"
    // closes the body even when there are no parts. Values pass unchanged, line breaks included.
    // In names a quote becomes %22 and CR and LF are removed, so the file name with a line break
    // in it stays inside one header line as a%22.pdfX-Evil: 1.
    std::vector<Case> cases = {
        {"no parts", request(), "--B--"},
        {"fields, line break kept", request().adding(Mail{"Hi", "a\r\nb"}),
         "--B\r\nContent-Disposition: form-data; name=\"subject\"\r\n\r\nHi\r\n"
         "--B\r\nContent-Disposition: form-data; name=\"body\"\r\n\r\na\r\nb\r\n--B--"},
        {"file with empty name", request().adding({{"", "text/plain", dataFromString("x")}}, "files"),
         "--B\r\nContent-Disposition: form-data; name=\"files\"; filename=\"\"\r\nContent-Type: "
         "text/plain\r\n\r\nx\r\n--B--"},
        {"names escaped",
         request().adding({{"a\".pdf\r\nX-Evil: 1", "application/pdf", dataFromString("%")}}, "fi\"les"),
         "--B\r\nContent-Disposition: form-data; name=\"fi%22les\"; filename=\"a%22.pdfX-Evil: 1\"\r\n"
         "Content-Type: application/pdf\r\n\r\n%\r\n--B--"},
        {"numbers and Booleans as text", request().adding(Typed{"n", 3, true, std::nullopt}),
         "--B\r\nContent-Disposition: form-data; name=\"name\"\r\n\r\nn\r\n"
         "--B\r\nContent-Disposition: form-data; name=\"count\"\r\n\r\n3\r\n"
         "--B\r\nContent-Disposition: form-data; name=\"urgent\"\r\n\r\ntrue\r\n--B--"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(body(c.value), c.expected) << c.name;
}

TEST(MultipartRequestLayout, AddingIsACopyAndNestedFieldsFail) {
    auto empty = request();
    // `adding` leaves the receiver untouched and returns an extended copy, so a dropped result
    // loses the part.
    auto withMail = empty.adding(Mail{"s", "b"});
    EXPECT_TRUE(empty.data().empty());
    EXPECT_FALSE(withMail.data().empty());
    EXPECT_THROW((void)empty.adding(Nested{"n", {"a"}}), EncodingError);
    EXPECT_THROW(
        MultipartRequest(*URL::parse("https://x.example"), URLRequestCachePolicy::useProtocolCachePolicy, ""),
        std::invalid_argument);
    auto made = makeMultipartRequest(*URL::parse("https://bank.example/api"), "mails");
    EXPECT_EQ(made.url().absoluteString(), "https://bank.example/api/mails");
    // The generated boundary is a UUID in its 36-character text form, and parsing and printing it
    // must give the same spelling back.
    EXPECT_EQ(made.boundary().size(), 36u);
    EXPECT_EQ(made.boundary(), UUID::parse(made.boundary())->uuidString());
}

TEST(MultipartRequestSending, PostsWithTheCommonHeaders) {
    resttest::Backend backend;
    backend.server.route("POST", "/api/v1/mails", TestResponse{201, {}, ""});
    auto api = backend.api();
    // The CSRF token lives in the shared app core, and the request is expected to carry it as
    // `X-CSRF-TOKEN`.
    AppCore::shared().csrfToken = "tok";
    auto mail = makeMultipartRequest(api.serverConfig()->integrationLayerApiCurrentVersionBase(), "mails")
                    .adding(Mail{"Hello", "Text"})
                    .adding({{"scan.pdf", "application/pdf", dataFromString("%PDF")}}, "files");
    auto outcome = await(mail.publisher(api.session()));
    // Cleared before the first fatal assertion, which would leave the function early and let the
    // token reach later tests.
    AppCore::shared().csrfToken.clear();
    ASSERT_TRUE(outcome.finished) << (outcome.error ? outcome.error->description() : "");
    auto sent = backend.server.requests("/api/v1/mails").at(0);
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.header("Content-Type"), "multipart/form-data; boundary=" + mail.boundary());
    EXPECT_EQ(sent.header("X-CSRF-TOKEN"), "tok");
    // `data()` holds the parts without the closing delimiter, so the test adds it.
    EXPECT_EQ(sent.body, stringFromData(mail.data()) + "--" + mail.boundary() + "--");
}

} // namespace
} // namespace hvk
