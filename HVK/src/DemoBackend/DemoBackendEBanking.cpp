/*
 * Routes e-banking requests by path and answers the contract call itself from a file. A path loses
 * its prefix, is offered to the test login, must then carry the served version, and goes on to the
 * contract, address and TWINT calls in turn. An area that returns no answer passes the request on,
 * and the first answer ends the search. Errors found here go out as a small JSON object with
 * status and title.
 */
#include "DemoBackend/DemoBackendEBanking.h"

#include "DemoBackend/DemoBackendAddresses.h"
#include "DemoBackend/DemoBackendTestLogin.h"
#include "DemoBackend/DemoBackendTwint.h"

#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"
#include "json/JSONValue.h"

#include <fstream>
#include <sstream>
#include <string>
#include <utility>

namespace hvk {

namespace {

DemoHTTPResponse eBankingProblem(int status, std::string_view title) {
    const auto body = JSONEncoder().encode(JSONValue::object({
        {"status", JSONValue::number(std::to_string(status))},
        {"title", JSONValue::string(std::string(title))},
    }));
    return DemoHTTPResponse{status, body, {{"Content-Type", "application/json"}}};
}

// None means an empty path or a file that does not open. A file that opens but is empty gives
// empty text, which the caller still tries to decode.
std::optional<std::string> eBankingFileText(const std::filesystem::path& path) {
    if (path.empty())
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// `object` with member `key` set to `value` (added at the end when it had none).
JSONValue withMember(const JSONValue& object, std::string_view key, JSONValue value) {
    // Works on a copy, so the caller's object stays as it was. A value that is no object counts as
    // an empty one and its content is lost.
    JSONValue::Object members = object.objectValue() ? *object.objectValue() : JSONValue::Object{};
    bool found = false;
    for (auto& member : members)
        if (member.key == key) {
            // Copied, not moved, because the loop runs on and a repeated key needs the value
            // again.
            member.value = value;
            found = true;
        }
    if (!found)
        members.push_back({std::string(key), std::move(value)});
    return JSONValue::object(std::move(members));
}

} // namespace

DemoHTTPResponse demoContractAnswer(const DemoBackendCalls& calls, const DemoHTTPRequest& request) {
    if (request.method != "GET")
        return eBankingProblem(405, "the contract is only read");
    const auto text = eBankingFileText(calls.options.contractAnswerFile);
    if (!text)
        return eBankingProblem(503, "the demo has no contract answer");
    JSONValue contract;
    try {
        contract = JSONDecoder::shared().decode<JSONValue>(*text);
    } catch (const std::exception&) {
        return eBankingProblem(500, "the demo's contract answer is damaged");
    }
    // Without this check a valid answer such as a list would become an object holding nothing but
    // the feature flags.
    if (!contract.objectValue())
        return eBankingProblem(500, "the demo's contract answer is no object");
    const auto* flags = contract["featureFlags"];
    // The inner call sets the flag among the existing ones, the outer puts the result back. Both
    // finish before the assignment replaces the contract that the flags were read from.
    contract = withMember(contract, "featureFlags",
                          withMember(flags ? *flags : JSONValue::object({}), "inAppRating",
                                     JSONValue::boolean(calls.contractInAppRating)));
    return DemoHTTPResponse{200, JSONEncoder().encode(contract), {{"Content-Type", "application/json"}}};
}

std::optional<DemoHTTPResponse> answerEBankingCall(DemoBackendCalls& calls, const DemoHTTPRequest& request,
                                                   std::string_view path) {
    if (!path.starts_with(demoEBankingPrefix))
        return std::nullopt;
    path.remove_prefix(demoEBankingPrefix.size());
    // The test-login program's test back-end (its login on v1, its mock signing on v2).
    if (auto answer = answerTestLoginCall(calls, request, path))
        return *answer;
    // Stands after the test login, whose v2 paths would end here. The slash test refuses
    // "v10/contract", and a bare "v1" yields an empty piece and is refused too, so the cut below
    // stays within the path.
    if (!path.starts_with(demoEBankingVersion) || path.substr(demoEBankingVersion.size(), 1) != "/")
        return eBankingProblem(404, "no such interface version");
    const auto call = path.substr(demoEBankingVersion.size() + 1);
    // One line per area of calls.
    if (call == "contract")
        return demoContractAnswer(calls, request);
    if (auto answer = answerAddressCall(calls, request, call))
        return *answer;
    if (auto answer = answerTwintCall(calls, request, call))
        return *answer;
    return eBankingProblem(404, "no such call");
}

} // namespace hvk
