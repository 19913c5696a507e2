// `registerLiveOnlyApiClient`: always the live client, offline over the settings registered for
// live-only calls, and the redirected settings that move only the integration layer's bases.
#include "RestTestSupport.h"

#include "VestrelCore/Networking/LiveOnlyApiClient.h"

namespace hvk {
namespace {

// Adds one call to the common client protocol. The virtual base matters: `serverConfig()` called
// through this protocol has to reach the implementation that `VeslApiLedger` inherits from
// `VeslApi`.
struct VeslApiLedgerProtocol : virtual VeslApiBaseProtocol {
    virtual std::string ledger() const = 0;
};
// The concrete client that the registration has to build: a copy of an existing `VeslApi` plus the
// ledger call. Constructing it from a `VeslApi` is what lets the shared client's session carry
// over.
struct VeslApiLedger final : VeslApi, VeslApiLedgerProtocol {
    explicit VeslApiLedger(const VeslApi& api)
        : VeslApi(api) {}
    std::string ledger() const override { return "live"; }
};

TEST(RegisterLiveOnlyApiClient, IsLiveInBothModesAndOfflineTakesTheLiveOnlySettings) {
    auto bank = std::make_shared<resttest::TestServerConfig>("https://bank.example");
    auto demo = std::make_shared<resttest::TestServerConfig>("https://localhost:4711");
    // `VeslApi::shared()` takes its configuration from the shared container.
    if (!Container::shared().optional<ServerConfig>())
        Container::shared().register_<ServerConfig>([bank] { return bank; });
    struct Case {
        bool offline;
        bool withDemoSettings;
        bool expectsDemo;
    };
    // Offline with demo settings the client takes `demo`; online it leaves them alone; offline
    // without them it falls back to the shared client's configuration. The ledger answer is "live"
    // in all three.
    for (const auto& c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        // A new container per case keeps the named demo registration of one case out of the next.
        Container container;
        container.register_<ServerConfig>([bank] { return bank; });
        if (c.withDemoSettings)
            container.register_<ServerConfig>([demo] { return demo; }, liveOnlyServerConfigName);
        registerLiveOnlyApiClient<VeslApiLedgerProtocol, VeslApiLedger>(container, c.offline);
        auto client = container.resolve<VeslApiLedgerProtocol>();
        EXPECT_EQ(client->ledger(), "live") << "offline " << c.offline;
        auto* live = dynamic_cast<const VeslApi*>(client.get());
        ASSERT_NE(live, nullptr);
        EXPECT_EQ(live->session(), VeslApi::shared().session()) << "a copy of the shared client";
        // Pointers are compared, so the very same object is expected. The fallback is read from
        // `VeslApi::shared()` and not from `bank`, since the shared container may already have
        // held another configuration. The cast gives both arms of the conditional one type.
        EXPECT_EQ(client->serverConfig(),
                  c.expectsDemo ? std::shared_ptr<ServerConfig>(demo) : VeslApi::shared().serverConfig())
            << "offline " << c.offline << ", demo settings " << c.withDemoSettings;
        EXPECT_FALSE(container.optional<VeslApiBaseProtocol>())
            << "the base protocol stays with the core client";
    }
}

TEST(RedirectedServerConfig, MovesTheIntegrationLayerAndKeepsEverythingElse) {
    auto inner = std::make_shared<resttest::TestServerConfig>("https://bank.example");
    const RedirectedServerConfig versioned(inner, *URL::parse("https://localhost:4711/ebanking/"), "v1");
    EXPECT_EQ(versioned.integrationLayerApiBase().absoluteString(), "https://localhost:4711/ebanking/");
    EXPECT_EQ(versioned.integrationLayerApiCurrentVersionBase().absoluteString(),
              "https://localhost:4711/ebanking/v1");
    EXPECT_EQ(versioned.integrationLayerApiVersion2Base().absoluteString(),
              "https://localhost:4711/ebanking/v2");
    EXPECT_EQ(versioned.eDocumentsBase(), inner->eDocumentsBase());
    EXPECT_EQ(versioned.contovistaBaseUrl(), inner->contovistaBaseUrl());
    EXPECT_EQ(versioned.timeout(), inner->timeout());
    EXPECT_EQ(versioned.urlWhiteList(), inner->urlWhiteList());
    // A missing version and an empty one mean the same: the current-version base is the plain
    // base, with no slash or segment added.
    for (const auto& none : {std::optional<std::string>(), std::optional<std::string>("")}) {
        const RedirectedServerConfig unversioned(inner, *URL::parse("https://localhost:4711/ebanking"), none);
        EXPECT_EQ(unversioned.integrationLayerApiCurrentVersionBase().absoluteString(),
                  "https://localhost:4711/ebanking");
    }
}

} // namespace
} // namespace hvk
