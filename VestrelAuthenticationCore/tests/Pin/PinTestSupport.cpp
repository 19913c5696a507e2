/*
 * Puts a child registry in place of the container's root for the lifetime of one object and fills
 * it with fakes, then offers searches of the rendered tree limited to what is in front. The fakes
 * capture shared pointers, not values, so a test can change the biometry type or the count after
 * construction and the next read sees it. The root is swapped before anything is registered and
 * put back on destruction, so nested objects have to end in reverse order.
 */
#include "PinTestSupport.h"

#include "VestrelCore/App/tests/AppTestSupport.h"
#include "VestrelCore/UI/MainQueueScheduler.h"

namespace hvk::fixtures {

PinScreenServices::PinScreenServices()
    : registry(Container::shared().makeChildRegistry(Container::shared().root()))
    , previousRoot_(&Container::shared().root()) {
    app_test::ensureFontProvider();
    Container::shared().setRoot(registry);
    registry.register_<Scheduler>([queue = mainQueue] { return std::static_pointer_cast<Scheduler>(queue); },
                                  "mainQueue");
    // The type is read through the pointer at each call. Every policy can be evaluated and the
    // error argument is never written, even when the type is set to none.
    registry.register_<LAContextClient>([type = biometryType] {
        LAContextClient client;
        client.biometryType = [type] { return *type; };
        client.canEvaluatePolicy = [](LAPolicy, std::optional<LAError>*) { return true; };
        return client;
    });
    registry.register_<UserDefaultsClient>([count = appPinTryCount] {
        UserDefaultsClient client = UserDefaultsClient::mock();
        client.appPinTryCount = [count] { return *count; };
        client.appPinTryCountSet = [count](std::int64_t value) { *count = value; };
        client.appPinTryCountReset = [count] { *count = 0; };
        return client;
    });
}

PinScreenServices::~PinScreenServices() {
    Container::shared().setRoot(*previousRoot_);
}

AnyView PinScreenServices::onMain(AnyView view) const {
    return view.environment<MainQueueSchedulerKey>(mainQueue);
}

// The queue moves first, so work that falls due has changed the state before the host renders it.
void PinScreenServices::advance(TestHost& host, std::chrono::nanoseconds by) const {
    mainQueue->advance(by);
    host.runUntilIdle();
}

namespace {

// Walks in pre-order and goes on below a match, so a matching element inside another matching one
// is counted too.
void collectVisible(const Element& e, const ElementQuery& query, std::vector<const Element*>& out) {
    if (query.matches(e))
        out.push_back(&e);
    if (e.kind == ElementKind::navigationStack) {
        // Only the last screen of a stack is in front.
        const Element* top = nullptr;
        // With children screen A, a bar and screen B, `top` ends as B: the bar and B are searched
        // and A is skipped.
        for (const auto& child : e.children)
            if (child.kind == ElementKind::navigationScreen)
                top = &child;
        for (const auto& child : e.children)
            if (child.kind != ElementKind::navigationScreen || &child == top)
                collectVisible(child, query, out);
        return;
    }
    for (const auto* list : {&e.backgrounds, &e.children, &e.overlays})
        for (const auto& child : *list)
            collectVisible(child, query, out);
}

} // namespace

std::vector<ElementRef> onTopScreen(TestHost& host, const ElementQuery& query) {
    std::vector<const Element*> found;
    collectVisible(host.tree(), query, found);
    std::vector<ElementRef> refs;
    for (const auto* e : found)
        refs.emplace_back(host, e->id);
    return refs;
}

bool existsOnTop(TestHost& host, const ElementQuery& query) {
    return !onTopScreen(host, query).empty();
}

ElementRef findOnTop(TestHost& host, const ElementQuery& query) {
    auto found = onTopScreen(host, query);
    if (found.size() != 1)
        host.fail(std::to_string(found.size()) + " elements on the top screen with " + query.description);
    return found.front();
}

} // namespace hvk::fixtures
