#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ByteBuffer.h"
#include "platform/Exception.h"

class EStringListError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EStringListError"; }
};

// A list of text lines: the items of a list box or radio group, the lines of
// a memo. BeginUpdate/EndUpdate bracket a batch of changes; the count always
// returns to where it was, and the owner hears of the batch once, at the end.
class TStrings {
public:
    virtual ~TStrings() = default;

    virtual int Count() const = 0;
    virtual std::string Strings(int index) const = 0;
    virtual void Add(std::string_view line) = 0;
    virtual void Clear() = 0;
    // Replaces every line with the lines of bytes (CR LF, CR and LF end a line).
    virtual void LoadFromBytes(std::string_view bytes);
    // The same, taking the bytes over: a list may let them go as soon as it
    // has what it needs of them, so a large output is not held twice.
    virtual void LoadFromBytes(ByteBuffer&& bytes);
    // Replaces every line with these, as one batch.
    void Assign(const std::vector<std::string>& lines);

    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();
    int UpdateCount() const noexcept { return updateCount_; }

protected:
    void CheckIndex(int index) const;
    // Called after a change, or after the outermost EndUpdate of a batch.
    void Changed();
    virtual void OnChanged() {}

private:
    int updateCount_ = 0;
    bool pending_ = false;
};

// One batch of changes to a list, for a scope: BeginUpdate now, EndUpdate on
// the way out, also when an exception passes (which then goes on unchanged).
class TStringsUpdate {
public:
    explicit TStringsUpdate(TStrings& strings) : strings_(strings) { strings_.BeginUpdate(); }
    TStringsUpdate(const TStringsUpdate&) = delete;
    TStringsUpdate& operator=(const TStringsUpdate&) = delete;
    ~TStringsUpdate() noexcept(false)
    {
        if (std::uncaught_exceptions() == unwinding_) {
            strings_.EndUpdate();
            return;
        }
        // Already on the way out with an error: that one is the one to report.
        try {
            strings_.EndUpdate();
        } catch (...) {
        }
    }

private:
    TStrings& strings_;
    const int unwinding_ = std::uncaught_exceptions();
};

// Lines held in memory.
class TStringList : public TStrings {
public:
    int Count() const override { return static_cast<int>(lines_.size()); }
    std::string Strings(int index) const override;
    void Add(std::string_view line) override;
    void Clear() override;

    std::function<void()> OnChange;

protected:
    void OnChanged() override
    {
        if (OnChange)
            OnChange();
    }

private:
    std::vector<std::string> lines_;
};
