#pragma once

#include "platform/widgets/TControl.h"
#include "platform/widgets/TStrings.h"

class TMemo;

// The lines of a memo, read from and written to its text.
class TMemoLines : public TStrings {
public:
    explicit TMemoLines(TMemo& memo) : memo_(memo) {}
    int Count() const override;
    std::string Strings(int index) const override;
    void Add(std::string_view line) override;
    void Clear() override;
    void LoadFromBytes(std::string_view bytes) override;
    void LoadFromBytes(ByteBuffer&& bytes) override;

private:
    // Shows bytes; owner, when it holds them, is emptied once they are no
    // longer needed, before the toolkit takes its own copy of the text.
    void Load(std::string_view bytes, ByteBuffer& owner);

    TMemo& memo_;
    // A text cannot tell one empty line from none; this remembers which it is.
    bool oneEmptyLine_ = false;
};

// A multi-line text area the user can type in: long lines wrap between
// words, scroll bars come when the text does not fit, Tab moves the focus on.
class TMemo : public TControl {
public:
    explicit TMemo(TComponent* owner) : TControl(owner), lines_(*this) {}
    static constexpr std::string_view kClassName = "TMemo";
    std::string_view ClassName() const noexcept override { return kClassName; }

    TStrings& Lines() noexcept { return lines_; }
    // The whole text, lines joined by "\n".
    std::string Text() const override;
    void SetText(std::string text) override;
    void SetProperty(const LayoutProperty& property) override;
    GtkWidget* FocusWidget() const override { return GTK_WIDGET(view_); }

protected:
    GtkWidget* CreateWidget() override;

private:
    friend class TMemoLines;
    // text must be valid UTF-8 without a NUL.
    void SetValidText(std::string_view text);

    TMemoLines lines_;
    GtkTextView* view_ = nullptr; // owned by the handle
};
