#pragma once

#include <exception>
#include <memory>
#include <string>

#include "platform/widgets/TComponent.h"
#include "platform/widgets/TForm.h"
#include "platform/widgets/TIcon.h"

// The application object: owns the forms, runs the event loop, and is the one
// place where an error escaping an event handler is caught and shown.
class TApplication : public TComponent {
public:
    explicit TApplication(bool noTransient) : TComponent(nullptr), noTransient_(noTransient) {}
    std::string_view ClassName() const noexcept override { return "TApplication"; }

    std::string Title; // captions the error box
    TIcon Icon;        // shown by windows that have no icon of their own

    // Completes the set-up; loads Icon from the resource "MAINICON" when one
    // is registered.
    void Initialize();

    // Creates a form of class T owned by the application, builds it from its
    // layout and creates its widgets; the first form is the main form. The
    // reference holds the form while it is built and is null again if that fails.
    template <class T>
    void CreateForm(T*& reference);

    // Shows the main form and processes events until Terminate.
    void Run();
    void Terminate();
    TForm* MainForm() const noexcept { return mainForm_; }

    // The window a modal dialog belongs to: the main form's, unless the
    // program was started with --lcl-no-transient.
    GtkWindow* ModalParent() const noexcept;

    // Runs an event handler; what escapes it is shown in the error box.
    void Dispatch(TObject* sender, const TNotifyEvent& handler) noexcept;
    // The error box: OK goes on, Cancel ends the program with status 0.
    void ShowException(const std::exception& error);

    // Ends the process at once, after the modules' finalisation.
    [[noreturn]] static void Halt(int status);

private:
    void AdoptForm(std::unique_ptr<TForm> form);

    bool noTransient_;
    bool terminated_ = false;
    TForm* mainForm_ = nullptr;
};

// The one application object, alive between the widget set's start and end.
extern TApplication* Application;

template <class T>
void TApplication::CreateForm(T*& reference)
{
    auto form = std::make_unique<T>(this);
    reference = form.get();
    try {
        form->LoadFromLayout();
    } catch (...) {
        reference = nullptr;
        throw;
    }
    AdoptForm(std::move(form));
}
