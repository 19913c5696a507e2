/*
 * Checks two small models: a session answer decoded from JSON, and the route data through which a
 * signing flow reports back to whoever requested it. Local flags play the requester's state, each
 * wrapped in a binding whose getter and setter capture it by reference. Writes through the data
 * must therefore show in the flags, and a changed flag must be readable through the data.
 */
#include "VestrelCore/Models/SessionValidationResponse.h"
#include "VestrelCore/Models/TransactionSigningUseCase.h"

#include "ModelsTestSupport.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>

namespace hvk {
namespace {

using fixtures::decoded;

TEST(SessionValidationResponse, SecretIsOptionalButMustBeText) {
    EXPECT_FALSE(decoded<SessionValidationResponse>("{}").secret.has_value());
    EXPECT_FALSE(decoded<SessionValidationResponse>(R"({"secret": null})").secret.has_value());
    EXPECT_EQ(decoded<SessionValidationResponse>(R"({"secret": "s3cr3t", "other": [1]})").secret,
              std::optional<std::string>("s3cr3t"));
    for (const char* json : {R"({"secret": 42})", R"({"secret": true})", R"({"secret": {}})", "[]"})
        EXPECT_THROW(decoded<SessionValidationResponse>(json), DecodingError) << json;
}

TEST(TransactionSigningUseCase, RouteDataReportsBackIntoTheRequestersState) {
    EXPECT_NE(TransactionSigningUseCase::standard, TransactionSigningUseCase::mdm);
    EXPECT_NE(std::hash<TransactionSigningUseCase>{}(TransactionSigningUseCase::standard),
              std::hash<TransactionSigningUseCase>{}(TransactionSigningUseCase::mdm));

    bool validated = false, started = false, confirmed = false;
    const auto bind = [](bool& flag) {
        return Binding<bool>([&flag] { return flag; }, [&flag](bool v) { flag = v; });
    };
    // std::any_cast to a pointer yields null unless the stored type matches exactly, so the
    // assertion below has to come before the first dereference.
    const std::any routeData = TransactionSigningRouteData{bind(validated), bind(started), bind(confirmed),
                                                           TransactionSigningUseCase::mdm};

    // The signing side reads the data as exactly this type and writes through the bindings.
    const auto* data = std::any_cast<TransactionSigningRouteData>(&routeData);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->signingUseCase, TransactionSigningUseCase::mdm);
    // The data is reached through a pointer to const, yet set works because it changes the
    // captured flag and not the binding. The validated flag staying false shows that the bindings
    // are not mixed up.
    data->signingStarted.set(true);
    EXPECT_TRUE(started);
    EXPECT_FALSE(validated);
    data->signingValidated.set(true);
    EXPECT_TRUE(validated);
    confirmed = true;
    EXPECT_TRUE(data->showPaymentConfirmedView.get());
}

} // namespace
} // namespace hvk
