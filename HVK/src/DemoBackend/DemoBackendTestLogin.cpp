/*
 * Answers three POST calls of a mock login and signing exchange and returns no value for other
 * calls, so the caller can look elsewhere. The method is checked before the body. Login only
 * validates its body and changes nothing in the shared DemoBackendCalls. The initiate step hands
 * out a fixed token, and the sign step compares the sent token with that constant before it takes
 * the waiting change; no other state links the two steps.
 */
#include "DemoBackend/DemoBackendTestLogin.h"

#include "DemoBackend/DemoBackendAddresses.h"
#include "json/CodingKeys.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"
#include "json/JSONValue.h"

#include <string>

namespace hvk {

namespace {

DemoHTTPResponse testLoginProblem(int status, std::string_view title,
                                  std::optional<std::string> code = std::nullopt) {
    std::vector<JSONValue::Member> members{{"status", JSONValue::number(std::to_string(status))},
                                           {"title", JSONValue::string(std::string(title))}};
    // Without a code the member is left out rather than sent as null: a 405 carries just "status"
    // and "title".
    if (code)
        members.push_back({"code", JSONValue::string(*code)});
    return DemoHTTPResponse{status,
                            JSONEncoder().encode(JSONValue::object(std::move(members))),
                            {{"Content-Type", "application/json"}}};
}

struct TestLoginBody {
    std::string contract;
    std::optional<std::string> tenant;
    static constexpr auto codingKeys = json::keys(json::key("contract", &TestLoginBody::contract),
                                                  json::key("tenant", &TestLoginBody::tenant));
};

struct TestSignBody {
    std::string token;
    bool rememberSignature = false;
    static constexpr auto codingKeys =
        json::keys(json::key("token", &TestSignBody::token),
                   json::key("rememberSignature", &TestSignBody::rememberSignature));
};

/// The only signature the mock signing can give.
constexpr std::string_view testSigningToken = "PUSH_WITH_OPTICAL_CHALLENGE";

} // namespace

std::optional<DemoHTTPResponse> answerTestLoginCall(DemoBackendCalls& calls, const DemoHTTPRequest& request,
                                                    std::string_view call) {
    if (call != "v1/login" && call != "v2/sign/initiate" && call != "v2/sign")
        return std::nullopt;
    if (request.method != "POST")
        return testLoginProblem(405, "only POST");
    if (call == "v1/login") {
        try {
            const auto body = JSONDecoder::shared().decode<TestLoginBody>(request.body);
            if (body.contract.empty())
                return testLoginProblem(400, "no user name");
        } catch (const std::exception&) {
            return testLoginProblem(400, "the body is no login");
        }
        return DemoHTTPResponse{200, "{}", {{"Content-Type", "application/json"}}};
    }
    // The request body is not read here, so every POST gets the same answer. The token is pasted
    // into the JSON text unescaped, which holds only while it contains no quote, backslash or
    // control character.
    if (call == "v2/sign/initiate")
        return DemoHTTPResponse{200,
                                std::string(R"({"transactionVerification":{"tokenType":")") +
                                    std::string(testSigningToken) + R"("},"tokenType":")" +
                                    std::string(testSigningToken) + R"(","canRememberSignature":false})",
                                {{"Content-Type", "application/json"}}};
    TestSignBody body;
    try {
        body = JSONDecoder::shared().decode<TestSignBody>(request.body);
    } catch (const std::exception&) {
        return testLoginProblem(400, "the body is no signature");
    }
    // This test stands before the change is taken, so a refused signature leaves the change
    // waiting for another try.
    if (body.token != testSigningToken)
        return testLoginProblem(412, "the signature was refused", "SIGNATURE_INVALID");
    // Whatever waits for a signature is signed now (a signing without a change signs nothing).
    (void)demoTakeChangeSignedByMock(calls);
    // 204 means there is no content, hence the empty body and no Content-Type.
    return DemoHTTPResponse{204, "", {}};
}

} // namespace hvk
