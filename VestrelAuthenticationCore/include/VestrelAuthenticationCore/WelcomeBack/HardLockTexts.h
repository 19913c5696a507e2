#pragma once
// The title and body of the hard-lock screen. The authentication variant registers the one that
// fits it: the two-app texts name the device's biometry, the one-app texts speak of PIN attempts.
#include <string>

namespace hvk {

class HardLockTextsProtocol {
public:
    virtual ~HardLockTextsProtocol() = default;
    virtual const std::string& title() const = 0;
    virtual void setTitle(std::string title) = 0;
    virtual const std::string& description() const = 0;
    virtual void setDescription(std::string description) = 0;
};

/// Texts held as plain values, for the variants' defaults.
class StoredHardLockTexts : public HardLockTextsProtocol {
public:
    const std::string& title() const override { return title_; }
    void setTitle(std::string title) override { title_ = std::move(title); }
    const std::string& description() const override { return description_; }
    void setDescription(std::string description) override { description_ = std::move(description); }

protected:
    StoredHardLockTexts(std::string title, std::string description)
        : title_(std::move(title))
        , description_(std::move(description)) {}

private:
    std::string title_;
    std::string description_;
};

class TwoAppHardLockTexts final : public StoredHardLockTexts {
public:
    /// The body names the biometry of the device, read through the `LAContextClient` that is
    /// resolved the first time these defaults are built and kept for the process.
    TwoAppHardLockTexts();
};

class OneAppHardLockTexts final : public StoredHardLockTexts {
public:
    OneAppHardLockTexts();
};

} // namespace hvk
