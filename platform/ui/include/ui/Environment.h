#pragma once
// Environment values handed down the view tree: values by key type (with the key's default
// when no ancestor set one) and shared objects by their type.
#include "foundation/Calendar.h"
#include "ui/Style.h"

#include <array>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <utility>

namespace hvk {

/// A key: `struct ModalContextKey { using Value = ModalContext; static Value defaultValue(); };`
template <class K>
concept EnvironmentKey = requires {
    typename K::Value;
    K::defaultValue();
};

class EnvironmentValues {
public:
    template <EnvironmentKey K> typename K::Value get() const {
        if (auto* value = find(slotIndex<K>()))
            return *static_cast<const typename K::Value*>(value);
        return K::defaultValue();
    }
    template <EnvironmentKey K> EnvironmentValues with(typename K::Value value) const {
        using V = typename K::Value;
        Equal equal = nullptr;
        if constexpr (std::equality_comparable<V>)
            equal = [](const void* a, const void* b) { return *static_cast<const V*>(a) == *static_cast<const V*>(b); };
        return with(slotIndex<K>(), Entry{std::make_shared<const V>(std::move(value)), equal});
    }
    /// The object of type T put in by an ancestor, or null.
    template <class T> std::shared_ptr<T> object() const {
        if (auto* value = find(slotIndex<ObjectSlot<T>>()))
            return *static_cast<const std::shared_ptr<T>*>(value);
        return nullptr;
    }
    template <class T> EnvironmentValues withObject(std::shared_ptr<T> object) const {
        Equal sameObject = [](const void* a, const void* b) {
            return *static_cast<const std::shared_ptr<T>*>(a) == *static_cast<const std::shared_ptr<T>*>(b);
        };
        return with(slotIndex<ObjectSlot<T>>(),
                    Entry{std::make_shared<const std::shared_ptr<T>>(std::move(object)), sameObject});
    }
    /// The very same values (not merely equal ones): what a render may reuse a build under.
    bool sameAs(const EnvironmentValues& other) const noexcept { return table_ == other.table_; }
    /// Equal values: each the same, or equal by its type's `==` (values that cannot be compared,
    /// such as actions, only when they are the same).
    bool equals(const EnvironmentValues& other) const noexcept;

private:
    template <class T> struct ObjectSlot {};
    // Every key has a slot of its own, so a lookup costs the same however many values are set.
    using Equal = bool (*)(const void*, const void*);
    struct Entry {
        std::shared_ptr<const void> value;
        Equal equal = nullptr;
    };
    static std::size_t nextSlot() noexcept;
    template <class K> static std::size_t slotIndex() noexcept {
        static const std::size_t index = nextSlot();
        return index;
    }
    // Slots in chunks that copies share: a changed value copies one chunk and the chunk list,
    // not every slot (views of a long list keep many environments alive).
    static constexpr std::size_t chunkSize = 8;
    using Chunk = std::array<Entry, chunkSize>;
    using Table = std::vector<std::shared_ptr<const Chunk>>;
    const void* find(std::size_t slot) const noexcept {
        const std::size_t c = slot / chunkSize;
        if (!table_ || c >= table_->size() || !(*table_)[c])
            return nullptr;
        return (*(*table_)[c])[slot % chunkSize].value.get();
    }
    /// This environment with `value` in `slot`. A value equal to one just put into the same
    /// environment gives that result again, so that the rows of a list, which set the same looks
    /// on the same environment, share their environments instead of holding a copy each.
    EnvironmentValues with(std::size_t slot, Entry value) const;
    std::shared_ptr<const Table> table_;
};

/// Closes what shows the view: the presentation it is in, or its screen on a navigation stack.
class DismissAction {
public:
    DismissAction() = default;
    explicit DismissAction(std::function<void()> action)
        : action_(std::move(action)) {}
    void operator()() const {
        if (action_)
            action_();
    }
    explicit operator bool() const noexcept { return static_cast<bool>(action_); }

private:
    std::function<void()> action_;
};

/// Opens a URL (links of attributed texts use it); the device's host sets the real one.
class OpenURLAction {
public:
    OpenURLAction() = default;
    explicit OpenURLAction(std::function<void(const std::string&)> action)
        : action_(std::move(action)) {}
    void operator()(const std::string& url) const {
        if (action_)
            action_(url);
    }
    explicit operator bool() const noexcept { return static_cast<bool>(action_); }

private:
    std::function<void(const std::string&)> action_;
};

enum class DynamicTypeSize {
    xSmall,
    small,
    medium,
    large,
    xLarge,
    xxLarge,
    xxxLarge,
    accessibility1,
    accessibility2,
    accessibility3,
    accessibility4,
    accessibility5
};
enum class RedactionReasons : unsigned { none = 0, placeholder = 1, privacy = 2 };
enum class ListStyleKind { automatic, plain, grouped, insetGrouped };
enum class PickerStyle { automatic, menu, segmented, wheel, inline_ };
enum class ToggleStyle { automatic, switch_, button, checkbox };
enum class LabelStyle { automatic, titleAndIcon, titleOnly, iconOnly };
enum class KeyboardType {
    default_,
    numberPad,
    decimalPad,
    phonePad,
    emailAddress,
    URL,
    asciiCapable,
    /// Digits and punctuation first; letters a switch away (house numbers, postcodes).
    numbersAndPunctuation
};
enum class TextContentType {
    none,
    username,
    password,
    newPassword,
    oneTimeCode,
    emailAddress,
    telephoneNumber,
    name
};
enum class SubmitLabel { done, go, next, return_, search, send, continue_ };

/// Named colour tokens resolved for a colour scheme; none leaves the token to the page's CSS.
using ColorPalette = std::function<std::optional<Color::RGBA>(const std::string& token, ColorScheme)>;

/// How text fields below a view behave (keyboard, autofill, return key, submit action).
struct TextInputTraits {
    KeyboardType keyboardType = KeyboardType::default_;
    TextContentType contentType = TextContentType::none;
    bool autocapitalization = true;
    bool autocorrection = true;
    SubmitLabel submitLabel = SubmitLabel::return_;
    std::function<void()> onSubmit;
};

/// The calendar dates are picked in; the device's current one (time zone and locale) unless set.
struct CalendarKey {
    using Value = std::shared_ptr<const Calendar>;
    static Value defaultValue();
};
struct ColorSchemeKey {
    using Value = ColorScheme;
    static Value defaultValue() { return ColorScheme::light; }
};
struct IsEnabledKey {
    using Value = bool;
    static Value defaultValue() { return true; }
};
struct DismissKey {
    using Value = DismissAction;
    static Value defaultValue() { return {}; }
};
struct FontKey {
    using Value = std::optional<Font>;
    static Value defaultValue() { return std::nullopt; }
};
struct ForegroundColorKey {
    using Value = std::optional<Color>;
    static Value defaultValue() { return std::nullopt; }
};
struct TintKey {
    using Value = std::optional<Color>;
    static Value defaultValue() { return std::nullopt; }
};
struct LineLimitKey {
    using Value = std::optional<int>;
    static Value defaultValue() { return std::nullopt; }
};
struct MultilineTextAlignmentKey {
    using Value = TextAlignment;
    static Value defaultValue() { return TextAlignment::leading; }
};
struct RedactionReasonsKey {
    using Value = RedactionReasons;
    static Value defaultValue() { return RedactionReasons::none; }
};
struct DynamicTypeSizeKey {
    using Value = DynamicTypeSize;
    static Value defaultValue() { return DynamicTypeSize::large; }
};
struct DynamicTypeSizeLimitKey {
    using Value = DynamicTypeSize;
    static Value defaultValue() { return DynamicTypeSize::accessibility5; }
};
struct OpenURLKey {
    using Value = OpenURLAction;
    static Value defaultValue() { return {}; }
};
struct ListStyleKey {
    using Value = ListStyleKind;
    static Value defaultValue() { return ListStyleKind::automatic; }
};
/// The lists below leave out their own background, so that what lies behind them shows.
struct ScrollContentBackgroundHiddenKey {
    using Value = bool;
    static Value defaultValue() { return false; }
};
/// Pickers below show no title of their own; it stays their accessible name.
struct LabelsHiddenKey {
    using Value = bool;
    static Value defaultValue() { return false; }
};
/// Menu pickers below draw no indicator of their own.
struct MenuIndicatorHiddenKey {
    using Value = bool;
    static Value defaultValue() { return false; }
};
struct PickerStyleKey {
    using Value = PickerStyle;
    static Value defaultValue() { return PickerStyle::automatic; }
};
struct ToggleStyleKey {
    using Value = ToggleStyle;
    static Value defaultValue() { return ToggleStyle::automatic; }
};
struct LabelStyleKey {
    using Value = LabelStyle;
    static Value defaultValue() { return LabelStyle::automatic; }
};
struct TextInputTraitsKey {
    using Value = TextInputTraits;
    static Value defaultValue() { return {}; }
};
/// How much room the screen has across: a phone is always compact; a screen may force either.
enum class UserInterfaceSizeClass { compact, regular };
struct HorizontalSizeClassKey {
    using Value = std::optional<UserInterfaceSizeClass>;
    static Value defaultValue() { return UserInterfaceSizeClass::compact; }
};
struct ListRowSpacingKey {
    using Value = std::optional<double>;
    static Value defaultValue() { return std::nullopt; }
};
struct ColorPaletteKey {
    using Value = ColorPalette;
    static Value defaultValue() { return nullptr; }
};

} // namespace hvk
