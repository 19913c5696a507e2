// The app's sessions reach the demonstration back-end as they reach the bank's: its certificate is
// trusted once added to the default configuration, and only this start's key matches its pin.
#include "AppServices.h"
#include "DemoBackendSupport.h"

#include "VestrelCore/Networking/ServerTrustVerificator.h"
#include "dispatch/DispatchQueue.h"
#include "net/URLSession.h"

#include <gtest/gtest.h>

#include <future>

namespace hvk::testing {
namespace {

// Loads one address with no session delegate, so the session's own trust settings alone decide
// about the server.
DataTaskResult load(URLSessionConfiguration configuration, const std::string& url) {
    auto session = URLSession::make(std::move(configuration), nullptr, DispatchQueue::make("demo-backend.tests"));
    // Shared with the handler, so the promise still exists if the answer comes after the wait has
    // given up.
    auto promise = std::make_shared<std::promise<DataTaskResult>>();
    auto future = promise->get_future();
    auto task = session->dataTask(*URL::parse(url), [promise](DataTaskResult result) { promise->set_value(std::move(result)); });
    task->resume();
    // After 15 seconds the task is cancelled and the failure recorded; the get() below then waits
    // for the handler's report of the cancelled task.
    if (future.wait_for(std::chrono::seconds(15)) != std::future_status::ready) {
        task->cancel();
        ADD_FAILURE() << "no answer from " << url;
    }
    return future.get();
}

using DemoBackendTrustTest = DemoBackendFixture;

TEST_F(DemoBackendTrustTest, TheDefaultSessionsTrustTheCertificateOfThisStartAndItsPinMatchesOnlyIt) {
    const auto certificate = *backend->certificate();
    const auto url = backend->baseURL() + "fut/mapp/versions/check";
    // Has to run before the anchor is added, because the addition is made to the process-wide
    // default.
    auto before = load(URLSessionConfiguration::defaultConfiguration(), url);
    ASSERT_TRUE(before.error) << "a certificate made now is nobody's";

    // The configuration is asked for anew afterwards, so that it includes the anchor.
    URLSessionConfiguration::addDefaultTrustAnchor(certificate.certificatePEM);
    auto after = load(URLSessionConfiguration::defaultConfiguration(), url);
    ASSERT_FALSE(after.error) << after.error->description();
    ASSERT_TRUE(after.httpResponse());
    EXPECT_EQ(after.httpResponse()->statusCode, 200);

    const auto pin = demoBackendPin(certificate);
    const std::vector<PinnedDomain> pinning = {pin};
    EXPECT_EQ(matchingPinnedDomain(pinning, "localhost"), &pinning[0]);
    EXPECT_EQ(matchingPinnedDomain(pinning, "127.0.0.1"), nullptr) << "other loopback servers keep their own checks";
    EXPECT_TRUE(ServerTrustVerificator::matchesPins({certificate.certificateDER}, pin));
    // A certificate made on the spot has a key of its own, so the pin must not match it.
    EXPECT_FALSE(ServerTrustVerificator::matchesPins({DemoCertificate::make().certificateDER}, pin));
}

} // namespace
} // namespace hvk::testing
