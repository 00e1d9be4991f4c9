#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/widgets/TControl.h"
#include "platform/widgets/TIcon.h"

class TForm;

// What a form class publishes to its layout: its component fields by name
// and class, and its handlers by name. The layout reader fills the fields and
// binds the handlers through these; an unknown name fails the start.
struct TFieldBinding {
    std::string_view Name;
    std::string_view ClassName;
    void (*Store)(TForm& form, TComponent* component);
};

struct THandlerBinding {
    std::string_view Name;
    void (*Call)(TForm& form, TObject* sender);
};

namespace form_detail {
template <class Member>
struct FieldOf;
template <class Form, class Component>
struct FieldOf<Component * Form::*> {
    using FormType = Form;
    using ComponentType = Component;
};
template <class Method>
struct HandlerOf;
template <class Form>
struct HandlerOf<void (Form::*)(TObject*)> {
    using FormType = Form;
};
} // namespace form_detail

// PublishField<&TFormMain::Title>("Title")
template <auto Member>
constexpr TFieldBinding PublishField(std::string_view name)
{
    using Field = form_detail::FieldOf<decltype(Member)>;
    return {name, Field::ComponentType::kClassName, [](TForm& form, TComponent* component) {
                static_cast<typename Field::FormType&>(form).*Member =
                    static_cast<typename Field::ComponentType*>(component);
            }};
}

// PublishHandler<&TFormMain::ConvertClick>("ConvertClick")
template <auto Method>
constexpr THandlerBinding PublishHandler(std::string_view name)
{
    using Handler = form_detail::HandlerOf<decltype(Method)>;
    return {name,
            [](TForm& form, TObject* sender) { (static_cast<typename Handler::FormType&>(form).*Method)(sender); }};
}

enum TFormBorderStyle { bsSizeable, bsSingle };

// A top-level window built from the layout resource named after its class.
// Its client area is a fixed surface on which each control sits at its
// stored place; the Tab order follows the controls' TabOrder.
class TForm : public TControl {
public:
    explicit TForm(TComponent* owner) : TControl(owner) {}
    ~TForm() override;
    std::string_view ClassName() const noexcept override { return "TForm"; }

    TNotifyEvent OnCreate;
    TNotifyEvent* EventSlot(std::string_view event) override { return event == "OnCreate" ? &OnCreate : nullptr; }
    void SetProperty(const LayoutProperty& property) override;
    void SetText(std::string text) override;

    int ClientWidth() const noexcept { return clientWidth_ >= 0 ? clientWidth_ : Width; }
    int ClientHeight() const noexcept { return clientHeight_ >= 0 ? clientHeight_ : Height; }
    TFormBorderStyle BorderStyle() const noexcept { return borderStyle_; }
    TControl* ActiveControl() const noexcept { return activeControl_; }
    const TIcon& Icon() const noexcept { return icon_; }
    GtkWindow* Window() const noexcept { return HandleAllocated() ? GTK_WINDOW(Handle()) : nullptr; }
    const std::vector<TControl*>& Controls() const noexcept { return controls_; }

    // Builds the form from its layout and runs OnCreate; no widget exists yet.
    void LoadFromLayout();
    // Creates the window and every control's widget from the recorded state.
    void CreateWindowHandle();
    void Show();

protected:
    virtual std::span<const TFieldBinding> PublishedFields() const { return {}; }
    virtual std::span<const THandlerBinding> PublishedHandlers() const { return {}; }
    GtkWidget* CreateWidget() override;

private:
    void Apply(TComponent& component, const LayoutProperty& property);
    void ApplyDecorations();
    static gboolean DeleteEvent(GtkWidget*, GdkEvent*, gpointer self);
    static void Realized(GtkWidget*, gpointer self);
    static gboolean Mapped(GtkWidget*, GdkEvent*, gpointer self);

    std::vector<TControl*> controls_; // in creation order; owned as components
    int clientWidth_ = -1;
    int clientHeight_ = -1;
    TFormBorderStyle borderStyle_ = bsSizeable;
    bool systemMenu_ = true;
    bool minimize_ = true;
    bool maximize_ = true;
    std::string activeControlName_;
    TControl* activeControl_ = nullptr;
    TIcon icon_;
    bool presented_ = false;
};
