#pragma once
// What the runtime, the primitives and the modifiers share inside the layer.
#include "ui/ViewHost.h"
#include "ui/Views.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace hvk::detail {

/// What modifiers inside one screen of a navigation stack (or one presentation) set on it.
struct ScreenInfo {
    std::optional<std::string> title;
    TitleDisplayMode titleDisplayMode = TitleDisplayMode::automatic;
    bool backButtonHidden = false;
    std::vector<std::pair<ToolbarPlacement, std::vector<Element>>> toolbar;
    std::shared_ptr<const NavigationBarLooks> barLooks;
};

/// Active navigation links found while building one screen of a stack.
struct NavigationLevel {
    struct Link {
        std::string key;
        std::function<AnyView()> destination;
        std::function<void()> back;
    };
    std::vector<Link> links;
};

struct PendingRequest {
    std::string key;
    EnvironmentValues env;
    PresentationRequest request;
};

class Runtime;
struct PreferenceValues; // Preferences.h

class RenderPass {
public:
    RenderPass(Runtime& runtime, unsigned number)
        : runtime(runtime)
        , number(number) {}
    Runtime& runtime;
    unsigned number;
    std::unordered_map<std::string, unsigned> effectCounters;
    std::size_t effectOrder = 0;
    std::vector<std::function<void()>> after;
    std::vector<std::string> retainedPrefixes;
    std::vector<PendingRequest>* requests = nullptr;
    NavigationLevel* navigation = nullptr;
    ScreenInfo* screen = nullptr;
    PreferenceValues* preferences = nullptr; // what the views built now hand up
};

class PrimitiveNode final : public ViewNode {
public:
    using Finish = std::function<void(Element&, const Scope&)>;
    PrimitiveNode(Element&& proto, std::vector<AnyView> children, Finish finish = nullptr)
        : proto_(std::move(proto))
        , children_(std::move(children))
        , finish_(std::move(finish)) {}
    void build(const Scope& scope, std::vector<Element>& out) const override;

private:
    Element proto_;
    std::vector<AnyView> children_;
    Finish finish_;
};

AnyView primitive(ElementKind kind, std::vector<AnyView> children = {},
                  PrimitiveNode::Finish finish = nullptr);
AnyView primitive(Element&& proto, std::vector<AnyView> children = {},
                  PrimitiveNode::Finish finish = nullptr);

/// Builds `view` and hands the elements it made to `transform` where they already stand in the
/// parent's list (to change or replace each in place, not to add or remove any).
AnyView transformFragment(const AnyView& view,
                          std::function<void(std::span<Element>, const Scope&)> transform);

std::string childPath(const std::string& parent, std::size_t index);
/// The same into `path`, reusing its buffer.
void setChildPath(std::string& path, const std::string& parent, std::size_t index);
/// The mask shown for a secure field's text: one dot per UTF-16 unit, so ranges line up.
std::string maskedText(const std::string& text);

} // namespace hvk::detail
