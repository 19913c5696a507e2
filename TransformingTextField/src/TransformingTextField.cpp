/*
 * Puts a transforming delegate in front of the text field inside a view. The public functions
 * differ only in the transformer they pass; all end in the one modifier, whose body keeps the
 * delegate in view state and installs it on the field's element when the elements are transformed.
 */
#include "TransformingTextField/TransformingTextField.h"

#include "dispatch/MainQueue.h"

namespace hvk {

namespace {

// Depth first, the element itself before its children: with several fields in one element tree,
// only the first is served.
Element* transformedFieldElement(Element& element) {
    if (element.kind == ElementKind::textField || element.kind == ElementKind::secureField)
        return &element;
    for (auto& child : element.children)
        if (auto* field = transformedFieldElement(child))
            return field;
    return nullptr;
}

} // namespace

TransformingTextFieldClockKey::Value TransformingTextFieldClockKey::defaultValue() {
    return MainQueue::scheduler();
}

AnyView TransformingTextFieldModifier::body(AnyView content, ViewContext& cx) const {
    // The state keeps the first delegate, and with it what it remembers between edits; one made by
    // a later run of body is dropped.
    auto& delegate = cx.state<std::shared_ptr<TransformingTextFieldDelegate>>(
        std::make_shared<TransformingTextFieldDelegate>(transformer, cx.environment(TransformingTextFieldClockKey{})));
    return content.transformElements([delegate = delegate.get(), text = text](Element& element) {
        if (auto* field = transformedFieldElement(element)) {
            delegate->install(*field);
            // Set anew on each pass, unlike the transformer, so the kept delegate writes to the
            // binding of the latest modifier.
            delegate->text = text;
        }
    });
}

AnyView transformingTextField(const AnyView& view, std::optional<Binding<std::string>> text,
                              TextTransformer transformer) {
    return view.modifier(TransformingTextFieldModifier{std::move(transformer), std::move(text)});
}

AnyView transformingTextField(const AnyView& view, std::optional<Binding<std::string>> text, int maximumLength) {
    return transformingTextField(view, std::move(text), maximumLengthTransformer(maximumLength));
}

AnyView uppercasingTextField(const AnyView& view, std::optional<Binding<std::string>> text) {
    return transformingTextField(view, std::move(text), uppercasingTransformer());
}

AnyView diacriticsStrippingTextField(const AnyView& view, std::optional<Binding<std::string>> text) {
    return transformingTextField(view, std::move(text), diacriticsStrippingTransformer());
}

AnyView characterFilteringTextField(const AnyView& view, std::optional<Binding<std::string>> text,
                                    ScalarSet allowed) {
    return transformingTextField(view, std::move(text), characterFilteringTransformer(std::move(allowed)));
}

} // namespace hvk
