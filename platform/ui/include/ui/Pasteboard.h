#pragma once
// The general pasteboard: what "Copy" puts there, the device puts on the browser's clipboard
// (the page lets nothing read that clipboard back; a paste arrives as a text edit). Main queue.
#include <functional>
#include <optional>
#include <string>

namespace hvk {

class Pasteboard {
public:
    static Pasteboard& general();

    /// The text copied last in this app; none before the first copy.
    const std::optional<std::string>& string() const noexcept { return text_; }
    void setString(std::string text);
    /// Hears of every copy (the device shell); one listener, replaced by the next.
    void setObserver(std::function<void(const std::string&)> observer) { observer_ = std::move(observer); }
    /// Forgets the text (tests).
    void clear() { text_.reset(); }

private:
    std::optional<std::string> text_;
    std::function<void(const std::string&)> observer_;
};

} // namespace hvk
