#pragma once
// The services the migration, CrontoSign and terms screens resolve, in a registry that is the
// root while the fixture lives, and the screens' test host helpers.
#include "VestrelCore/App/tests/AppTestSupport.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/MainQueueScheduler.h"
#include "VestrelOneApp/Migration/ActivationFlowClientMock.h"
#include "VestrelOneApp/Migration/ActivationStepScreens.h"
#include "di/Container.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Reactive.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace hvk::fixtures {

/// Shows its screen only once opened: the screens' view models take the host's queue, so they
/// must not be made while the host is still being built.
struct HostGate : ObservableObject {
    Published<bool> isOpen{this, false};
    /// The host's queue, for the views' own delayed steps.
    SchedulerPtr queue;
};

struct GatedScreen {
    std::shared_ptr<HostGate> gate;
    AnyView screen;

    AnyView body(ViewContext& cx) const {
        return cx.observedObject(gate).isOpen.value() ? screen.environment<MainQueueSchedulerKey>(gate->queue)
                                                      : EmptyView();
    }
};

class ActivationFlowTest : public ::testing::Test {
protected:
    ActivationFlowTest()
        : previousRoot_(container_.root())
        , registry(container_.makeChildRegistry(container_.root())) {
        app_test::ensureFontProvider();
        container_.setRoot(registry);
        registry.register_<OneAppAuthenticationProtocol>([c = client] { return c; });
        registry.register_<AuthenticationProtocol>([c = client] { return c; });
        registry.register_<ActivationStepScreens>(
            [] { return std::const_pointer_cast<ActivationStepScreens>(ActivationStepScreens::standIns()); });
        // The screens' own view models run on the host's queue.
        registry.register_<Scheduler>(
            [this]() -> std::shared_ptr<Scheduler> {
                return host ? host->scheduler() : std::make_shared<TestScheduler>();
            },
            "mainQueue");
    }
    ~ActivationFlowTest() override { container_.setRoot(previousRoot_); }

    /// Shows `screen` in a navigation stack; the screen's view models take `host->scheduler()`.
    void show(AnyView screen) {
        auto gate = std::make_shared<HostGate>();
        host = std::make_unique<TestHost>(NavigationStack(AnyView(GatedScreen{gate, std::move(screen)})));
        gate->queue = host->scheduler();
        gate->isOpen = true;
        host->runUntilIdle();
    }
    void tapText(const std::string& text) {
        host->find(byText(text)).interactiveAncestor().tap();
        host->runUntilIdle();
    }
    void tapKeys(const std::string& keys) {
        for (char key : keys)
            host->find(byIdentifier(std::string("pin_key_") + key)).tap();
        host->runUntilIdle();
    }
    std::optional<std::string> alertTitle() {
        auto alert = host->findIfAny(byKind(ElementKind::alert));
        if (!alert)
            return std::nullopt;
        return alert->element().text;
    }
    SchedulerPtr mainQueue() { return host->scheduler(); }

private:
    Container& container_ = Container::shared();
    Registry& previousRoot_;

protected:
    Registry& registry;
    std::shared_ptr<ActivationFlowClientMock> client = std::make_shared<ActivationFlowClientMock>();
    std::unique_ptr<TestHost> host;
};

/// A publisher the test answers later.
template <class O, class F> struct Pending {
    PassthroughSubject<O, F> subject;
    void succeed(O value) const {
        subject.send(value);
        subject.send(Completion<F>::finished());
    }
    void fail(F error) const { subject.send(Completion<F>::failure(std::move(error))); }
};

} // namespace hvk::fixtures
