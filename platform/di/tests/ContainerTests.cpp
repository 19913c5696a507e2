/*
 * Drives the dependency container through registration, resolution and failure, checking which
 * object comes back and how often a factory ran. The fixture's fatal handler only records
 * messages, so a failed resolution reaches the test as an exception it can catch. Factories number
 * or label what they make, and the expectations read those marks to tell which registration or
 * factory run served a request. Where a table of cases registers services, each pass registers
 * anew or starts from a fresh container, so no kept instance carries over.
 */
#include "di/Container.h"
#include "di/Injected.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace hvk {
namespace {

// Counts factory runs for the fixture; one test also registers it as a product that its factory
// returns by value.
struct Counter {
    int made = 0;
};

// The serial records which factory run made the object, so two instances can be told apart even
// after one of them is gone.
struct Service {
    explicit Service(int serial)
        : serial(serial) {}
    int serial;
};

struct ServerConfig {
    virtual ~ServerConfig() = default;
    virtual std::string host() const = 0;
};
struct DefaultConfig : ServerConfig {
    std::string host() const override { return "default"; }
};

// Several protocols of one concrete type: resolving each must hand out the right part of it.
struct BaseApi {
    virtual ~BaseApi() = default;
    virtual std::string base() const = 0;
};
struct DevicesApi {
    virtual ~DevicesApi() = default;
    virtual std::string devices() const = 0;
};
struct ProfileApi {
    virtual ~ProfileApi() = default;
    virtual std::string profile() const = 0;
};
struct AccountsApi {
    virtual ~AccountsApi() = default;
    virtual std::string accounts() const = 0;
};
// The kind labels the registration that made the object. The four polymorphic bases are separate
// parts at different addresses, so a pointer handed out without adjustment would call into the
// wrong interface.
struct Client : BaseApi, DevicesApi, ProfileApi, AccountsApi {
    explicit Client(std::string kind)
        : kind(std::move(kind)) {}
    std::string base() const override { return kind + ":base"; }
    std::string devices() const override { return kind + ":devices"; }
    std::string profile() const override { return kind + ":profile"; }
    std::string accounts() const override { return kind + ":accounts"; }
    std::string kind;
};
// Shares BaseApi and AccountsApi with Client but has no DevicesApi or ProfileApi part, so it can
// replace a Client for some declared types and not for others.
struct OtherClient : BaseApi, AccountsApi {
    std::string base() const override { return "other:base"; }
    std::string accounts() const override { return "other:accounts"; }
};

// Stays unregistered in these tests, so looking it up exercises the not-found path.
struct Unknown {};

class ContainerTest : public ::testing::Test {
protected:
    ContainerTest() {
        // Tests observe the error instead of stopping the process.
        container.setFatalHandler(
            [this](const ResolutionError& error) { fatalMessages.push_back(error.what()); });
    }

    // Serials start at 1 and follow the fixture's counter, so the newest serial equals the number
    // of factory runs since the counter was last zero. The scope is set on the registration after
    // it has been added.
    auto registerCounted(Scope scope, ServiceName name = std::nullopt) {
        return container
            .register_<Service>([this] { return std::make_shared<Service>(++counter.made); }, name)
            .scope(scope);
    }

    Container container;
    Counter counter;
    std::vector<std::string> fatalMessages;
};

TEST_F(ContainerTest, LifetimesAcrossTopLevelResolutions) {
    struct Case {
        Scope scope;
        bool sameInstance;
    };
    const Case cases[] = {
        {Scope::application, true}, {Scope::cached, true},  {Scope::graph, false},
        {Scope::shared, true},      {Scope::unique, false},
    };
    // Registering Service again replaces the previous case's registration together with its kept
    // instance, so each case starts from nothing. The counter then shows 1 run if the instance was
    // reused and 2 if not.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.scope));
        counter.made = 0;
        registerCounted(c.scope);
        // This pointer stays alive while the second one is resolved, which is why the shared scope
        // counts as reuse here.
        auto first = container.resolve<Service>();
        auto second = container.resolve<Service>();
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first == second, c.sameInstance);
        EXPECT_EQ(counter.made, c.sameInstance ? 1 : 2);
    }
}

TEST_F(ContainerTest, SharedScopeKeepsInstanceOnlyWhileHeld) {
    registerCounted(Scope::shared);
    auto held = container.resolve<Service>();
    EXPECT_EQ(container.resolve<Service>(), held);
    // The serial is compared instead of the address, because once the object is released a new one
    // may be allocated at the same place.
    const int firstSerial = held->serial;
    // Drops the last owner: the temporary from the expectation above is already gone. The next
    // resolution therefore has to run the factory a second time.
    held.reset();
    auto after = container.resolve<Service>();
    EXPECT_NE(after->serial, firstSerial);
    EXPECT_EQ(counter.made, 2);
}

// Two names keep two registrations of one type side by side, so a single reset can be seen to
// affect one scope and spare the other. The old cached pointer is still held, so the renewed
// instance cannot reuse its address and compare equal.
TEST_F(ContainerTest, ResetCachedScopeRenewsCachedButNotApplication) {
    registerCounted(Scope::cached, "cached");
    registerCounted(Scope::application, "application");
    auto cached = container.resolve<Service>("cached");
    auto application = container.resolve<Service>("application");
    container.resetCachedScope();
    EXPECT_NE(container.resolve<Service>("cached"), cached);
    EXPECT_EQ(container.resolve<Service>("application"), application);
}

// A parent whose construction resolves the same child twice.
struct Pair {
    std::shared_ptr<Service> left, right;
};

// The parent's factory makes two nested lookups inside one outer resolution. With a graph-scoped
// child, the first parent gets serial 1 on both sides and the second parent gets serial 2 on both.
// A unique child differs on every lookup, and an application child is the same in all four places.
TEST_F(ContainerTest, GraphInstancesAreSharedWithinOneResolutionOnly) {
    struct Case {
        Scope childScope;
        bool sharedWithinResolution;
        bool sharedAcrossResolutions;
    };
    const Case cases[] = {
        {Scope::graph, true, false},
        {Scope::unique, false, false},
        {Scope::application, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.childScope));
        registerCounted(c.childScope);
        // Takes the container as a parameter so that the nested lookups belong to the resolution
        // already in progress.
        container.register_<Pair>([](Container& r) {
            return Pair{r.resolve<Service>(), r.resolve<Service>()};
        });
        auto one = container.resolve<Pair>();
        auto two = container.resolve<Pair>();
        EXPECT_NE(one, two); // the parent itself is graph-scoped
        EXPECT_EQ(one->left == one->right, c.sharedWithinResolution);
        EXPECT_EQ(one->left == two->left, c.sharedAcrossResolutions);
    }
}

TEST_F(ContainerTest, NamedRegistrationsAreSeparate) {
    registerCounted(Scope::application);
    registerCounted(Scope::application, "primary");
    registerCounted(Scope::application, "secondary");
    auto unnamed = container.resolve<Service>();
    auto primary = container.resolve<Service>("primary");
    auto secondary = container.resolve<Service>("secondary");
    EXPECT_NE(unnamed, primary);
    EXPECT_NE(primary, secondary);
    EXPECT_NE(unnamed, secondary);
    EXPECT_EQ(container.resolve<Service>("primary"), primary);
    // An unknown name yields null even though an unnamed registration exists: there is no fallback
    // from a name to the unnamed service.
    EXPECT_EQ(container.optional<Service>("tertiary"), nullptr);
}

TEST_F(ContainerTest, ImplementsServesEachTypeFromTheSameCachedInstance) {
    container
        .register_<BaseApi>([this] {
            ++counter.made;
            return std::make_shared<Client>("mock");
        })
        .implements<DevicesApi>()
        .implements<ProfileApi>()
        .scope(Scope::cached);

    auto base = container.resolve<BaseApi>();
    auto devices = container.resolve<DevicesApi>();
    auto profile = container.resolve<ProfileApi>();
    // Each pointer must be the right part of the one object, not a reinterpretation of another.
    EXPECT_EQ(base->base(), "mock:base");
    EXPECT_EQ(devices->devices(), "mock:devices");
    EXPECT_EQ(profile->profile(), "mock:profile");
    // Casting each interface back to Client gives the address of the whole object, so equal
    // results prove that all three pointers share one instance. Comparing the interface pointers
    // directly could not show this, as they are of unrelated types.
    EXPECT_EQ(dynamic_cast<Client*>(devices.get()), dynamic_cast<Client*>(base.get()));
    EXPECT_EQ(dynamic_cast<Client*>(profile.get()), dynamic_cast<Client*>(base.get()));
    EXPECT_EQ(counter.made, 1);
    EXPECT_EQ(container.optional<AccountsApi>(), nullptr); // never declared
}

TEST_F(ContainerTest, ImplementsBaseClassOfConcreteType) {
    // Scope comes before implements here, while the previous test has them the other way round;
    // both orders must work.
    container.register_<DefaultConfig>([] { return std::make_shared<DefaultConfig>(); })
        .scope(Scope::application)
        .implements<ServerConfig>();
    auto config = container.resolve<ServerConfig>();
    EXPECT_EQ(config->host(), "default");
    // Both sides are converted to the same base type first, so this compares the identity of the
    // one application instance.
    EXPECT_EQ(config.get(), static_cast<ServerConfig*>(container.resolve<DefaultConfig>().get()));
}

TEST_F(ContainerTest, NewestRegistrationWins) {
    container.register_<ServerConfig>([] { return std::make_shared<DefaultConfig>(); })
        .scope(Scope::application);
    auto old = container.resolve<ServerConfig>();

    struct Replacement : ServerConfig {
        std::string host() const override { return "replacement"; }
    };
    container.register_<ServerConfig>([] { return std::make_shared<Replacement>(); })
        .scope(Scope::application);
    auto newer = container.resolve<ServerConfig>();
    EXPECT_EQ(newer->host(), "replacement");
    EXPECT_NE(newer, old);             // the replaced registration's kept instance is not handed out
    EXPECT_EQ(old->host(), "default"); // still alive for whoever held it
}

// The first registration declares AccountsApi and the later one does not repeat it. The
// declaration must survive and lead to whatever the newer factory makes, so the answer changes
// from first:accounts to second:accounts or other:accounts.
TEST_F(ContainerTest, DeclaredTypesFollowTheNewestPrimaryRegistration) {
    // Each feature declares its own protocol on a fresh base registration; older declarations
    // must then be served by the newest base registration, whatever it makes.
    struct Case {
        const char* what;
        std::function<void(Container&)> reRegister;
        std::string expectedAccounts;
    };
    const Case cases[] = {
        {"same concrete type",
         [](Container& c) {
             c.register_<BaseApi>([] { return std::make_shared<Client>("second"); }).implements<ProfileApi>();
         },
         "second:accounts"},
        {"other concrete type",
         [](Container& c) { c.register_<BaseApi>([] { return std::make_shared<OtherClient>(); }); },
         "other:accounts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Declarations outlive a newer registration of the primary type, so a container shared
        // between cases would mix them.
        Container local;
        local.register_<BaseApi>([] { return std::make_shared<Client>("first"); }).implements<AccountsApi>();
        EXPECT_EQ(local.resolve<AccountsApi>()->accounts(), "first:accounts");
        c.reRegister(local);
        EXPECT_EQ(local.resolve<AccountsApi>()->accounts(), c.expectedAccounts);
    }
}

// Second lies behind First inside Both. A pointer passed on without adjustment would read the
// value 1 of First, so getting 2 shows the conversion went through Both.
TEST_F(ContainerTest, DeclaredPlainTypeFollowsANewerRegistrationOfTheSameProduct) {
    // No virtual functions: the only way from the newer registration to `Second` is its concrete type.
    struct First {
        int first = 1;
    };
    struct Second {
        int second = 2;
    };
    struct Both : First, Second {
        explicit Both(int serial)
            : serial(serial) {}
        int serial;
    };
    container.register_<First>([] { return std::make_shared<Both>(1); }).implements<Second>();
    container.register_<First>([] { return std::make_shared<Both>(2); });
    auto second = container.resolve<Second>();
    EXPECT_EQ(second->second, 2);
    // The cast down is valid because both factories make a Both; serial 2 shows that the newer
    // registration was used.
    EXPECT_EQ(static_cast<Both*>(second.get())->serial, 2);
}

// A declaration made by an older registration does not bring that registration back when the
// newest product lacks the type.
TEST_F(ContainerTest, DeclaredTypeThatTheNewestRegistrationCannotServeIsNotResolved) {
    container.register_<BaseApi>([] { return std::make_shared<Client>("first"); }).implements<DevicesApi>();
    container.register_<BaseApi>([] { return std::make_shared<OtherClient>(); }); // not a DevicesApi
    EXPECT_EQ(container.optional<DevicesApi>(), nullptr);
    EXPECT_THROW(container.resolve<DevicesApi>(), ResolutionError);
    // One message after two failed lookups: the optional one returned null without reporting, and
    // only resolve called the handler before throwing.
    ASSERT_EQ(fatalMessages.size(), 1u);
    EXPECT_NE(fatalMessages[0].find("DevicesApi' not resolved"), std::string::npos) << fatalMessages[0];
}

// Lookups through the container start at its root registry, which is the main one until setRoot
// changes it. A child answers first for what it has registered and passes other types on to its
// parent.
TEST_F(ContainerTest, ChildRegistryFallsBackAndRootSwitchRedirectsResolution) {
    container.register_<ServerConfig>([] { return std::make_shared<DefaultConfig>(); })
        .scope(Scope::application);
    container.register_<BaseApi>([] { return std::make_shared<Client>("live"); }).implements<AccountsApi>();

    Registry& offline = container.makeChildRegistry(container.main());
    offline.register_<BaseApi>([] { return std::make_shared<Client>("offline"); })
        .implements<DevicesApi>()
        .scope(Scope::cached);

    // Creating and filling a child changes nothing for the container until the child becomes the
    // root.
    EXPECT_EQ(container.resolve<BaseApi>()->base(), "live:base");
    EXPECT_EQ(container.optional<DevicesApi>(), nullptr); // only the child knows it
    EXPECT_EQ(offline.resolve<BaseApi>()->base(), "offline:base");

    container.setRoot(offline);
    EXPECT_EQ(&container.root(), &offline);
    EXPECT_EQ(container.resolve<BaseApi>()->base(), "offline:base");
    EXPECT_EQ(container.resolve<DevicesApi>()->devices(), "offline:devices");
    EXPECT_EQ(container.resolve<ServerConfig>(), container.main().resolve<ServerConfig>()); // fell back
    // Declared in the main registry: keeps resolving through the main registry's base registration.
    EXPECT_EQ(container.resolve<AccountsApi>()->accounts(), "live:accounts");
}

// The main registry offers serial 1 and the child made by the hook offers serial 7. Getting 7
// proves that the root is read after the hook has run, and the later lookups, including one that
// finds nothing, must not run it again.
TEST_F(ContainerTest, HookRunsOnceBeforeTheFirstLookupAndMayRegisterTheService) {
    int hookRuns = 0;
    container.setRegistrationHook([&](Container& c) {
        ++hookRuns;
        c.register_<ServerConfig>([] { return std::make_shared<DefaultConfig>(); }).scope(Scope::application);
        // The hook may switch the root before the lookup happens.
        Registry& child = c.makeChildRegistry(c.main());
        child.register_<Service>([] { return std::make_shared<Service>(7); });
        c.setRoot(child);
    });
    container.register_<Service>([] { return std::make_shared<Service>(1); }); // registering does not run it
    EXPECT_EQ(hookRuns, 0);

    EXPECT_EQ(container.resolve<ServerConfig>()->host(), "default");
    EXPECT_EQ(container.resolve<Service>()->serial, 7);
    EXPECT_EQ(container.optional<Unknown>(), nullptr);
    EXPECT_EQ(hookRuns, 1);
}

// The lookup inside the hook is itself a lookup that could trigger the hook. It has to count as
// already started, or the two would call each other without end.
TEST_F(ContainerTest, HookMayResolveWhileItRuns) {
    int hookRuns = 0;
    container.setRegistrationHook([&](Container& c) {
        ++hookRuns;
        c.register_<ServerConfig>([] { return std::make_shared<DefaultConfig>(); });
        EXPECT_EQ(c.resolve<ServerConfig>()->host(), "default"); // must not run the hook again
    });
    EXPECT_EQ(container.optional<Unknown>(), nullptr);
    EXPECT_EQ(hookRuns, 1);
}

// Factories call back into the container on the thread that is already resolving, so a lock held
// around them must allow that thread to enter again, or this test would hang. Registering from
// inside a factory must not disturb the resolution in progress either.
TEST_F(ContainerTest, FactoriesReenterTheLockAndMayRegister) {
    container.register_<ServerConfig>([] { return std::make_shared<DefaultConfig>(); })
        .scope(Scope::application);
    container.register_<Service>([](Container& c) {
        // A factory that resolves another service and registers a third one, all on this thread.
        c.register_<Counter>([] { return Counter{41}; });
        // The host is "default", seven characters long, so serial 7 shows that the nested lookup
        // returned the real service.
        return std::make_shared<Service>(static_cast<int>(c.resolve<ServerConfig>()->host().size()));
    });
    EXPECT_EQ(container.resolve<Service>()->serial, 7);
    EXPECT_EQ(container.resolve<Counter>()->made, 41);
}

TEST_F(ContainerTest, ConcurrentResolutionMakesOneApplicationInstance) {
    // Atomic because a container that failed to serialise the factory would run it on several
    // threads at once.
    std::atomic<int> made = 0;
    container
        .register_<Service>([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20)); // widen the window for a race
            return std::make_shared<Service>(++made);
        })
        .scope(Scope::application);

    constexpr int threadCount = 8;
    // Sized up front so that each thread writes only its own element and the vector never
    // reallocates; the elements are read after all threads have been joined.
    std::vector<std::shared_ptr<Service>> seen(threadCount);
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; ++i)
        threads.emplace_back([&, i] { seen[i] = container.resolve<Service>(); });
    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ(made.load(), 1);
    for (const auto& service : seen)
        EXPECT_EQ(service, seen.front());
}

// Comparing the end of the message checks the optional name and also that no reason follows it,
// since an unregistered type has none to report.
TEST_F(ContainerTest, NotResolvedNamesTheType) {
    struct Case {
        ServiceName name;
        std::string expectedEnd;
    };
    const Case cases[] = {{std::nullopt, "Unknown' not resolved"},
                          {"special", "Unknown:special' not resolved"}};
    for (const auto& c : cases) {
        // The handler adds one message per failed lookup, so the list must be emptied for the
        // count of 1 to hold in each case.
        fatalMessages.clear();
        try {
            container.resolve<Unknown>(c.name);
            ADD_FAILURE() << "resolved an unregistered type";
        } catch (const ResolutionError& error) {
            EXPECT_EQ(error.typeName(), "hvk::(anonymous namespace)::Unknown");
        }
        ASSERT_EQ(fatalMessages.size(), 1u);
        const auto& message = fatalMessages.front();
        ASSERT_GE(message.size(), c.expectedEnd.size());
        EXPECT_EQ(message.substr(message.size() - c.expectedEnd.size()), c.expectedEnd);
    }
}

// An optional lookup turns its own failure into null, but it does not swallow a ResolutionError
// thrown by a resolve inside the factory. So the factory that needs itself still throws from
// optional, while the one returning an empty pointer gives null.
TEST_F(ContainerTest, FaultyFactoriesAreReportedNotFollowed) {
    struct Case {
        const char* what;
        std::function<void(Container&)> registerFaulty;
        std::string reason;
        bool failsInsideTheFactory; // then even an optional resolution reports the inner failure
    };
    const Case cases[] = {
        {"factory needs itself",
         [](Container& c) {
             c.register_<Service>(
                 [](Container& r) { return std::make_shared<Service>(r.resolve<Service>()->serial); });
         },
         "its factory needs itself", true},
        {"factory makes nothing",
         [](Container& c) { c.register_<Service>([] { return std::shared_ptr<Service>(); }); },
         "its factory made nothing", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Container local;
        // Replaces the default handler, which would end the process; once this one returns,
        // resolve goes on to throw.
        local.setFatalHandler([](const ResolutionError&) {});
        c.registerFaulty(local);
        try {
            local.resolve<Service>();
            ADD_FAILURE() << "resolved a faulty registration";
        } catch (const ResolutionError& error) {
            EXPECT_EQ(error.reason(), c.reason);
        }
        if (c.failsInsideTheFactory)
            EXPECT_THROW(local.optional<Service>(), ResolutionError);
        else
            EXPECT_EQ(local.optional<Service>(), nullptr);
    }
}

// Uses no fixture, because the fixture replaces the very handler under test.
TEST(ContainerDeathTest, DefaultFatalHandlerStopsTheProcessNamingTheType) {
    // This style runs the test binary afresh for the child process instead of continuing from a
    // plain fork, which matters when other threads may exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Container container;
    EXPECT_DEATH(container.resolve<Unknown>(),
                 "fatal error: 'hvk::\\(anonymous namespace\\)::Unknown' not resolved");
}

// Unique scope makes each lookup visible in the counter. The eager wrapper raises it to 1 before
// any use, and the lazy one leaves it at 1 until the first access makes serial 2. If the lazy
// wrapper looked up again on each access, the next read would give 3.
TEST_F(ContainerTest, InjectedResolvesAtConstructionLazyAtFirstUse) {
    registerCounted(Scope::unique);
    Injected<Service> injected(container);
    EXPECT_EQ(counter.made, 1);
    EXPECT_EQ(injected->serial, 1);
    EXPECT_EQ((*injected).serial, 1);

    LazyInjected<Service> lazy(container);
    EXPECT_EQ(counter.made, 1);
    EXPECT_FALSE(lazy.isResolved());
    EXPECT_EQ(lazy->serial, 2);
    EXPECT_EQ(lazy->serial, 2); // resolved once, kept
    EXPECT_EQ(counter.made, 2);

    registerCounted(Scope::application, "named");
    LazyInjected<Service> named(container, "named");
    EXPECT_EQ(named.get(), container.resolve<Service>("named"));
}

// The root equals the main registry as long as nobody switches the root of the shared container,
// so tests that call setRoot use their own container.
TEST(SharedContainer, IsOneInstance) {
    EXPECT_EQ(&Container::shared(), &Container::shared());
    EXPECT_EQ(&Container::shared().root(), &Container::shared().main());
}

} // namespace
} // namespace hvk
