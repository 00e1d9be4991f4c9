/*
 * Runs the application. Forms become owned components, and the first one becomes the main form.
 * Run enters the GTK loop. Each event handler goes through Dispatch, so an escaping error reaches
 * the error box.
 */
#include "platform/widgets/TApplication.h"

#include <cstdio>
#include <cstdlib>

#include "platform/widgets/ErrorBox.h"
#include "platform/widgets/ExceptionReport.h"
#include "platform/widgets/TLResourceList.h"

TApplication* Application = nullptr;

void TApplication::Initialize()
{
    if (const TLResource* icon = Resources.Find("MAINICON")) {
        Icon.LoadFromBytes(icon->Value);
        GList* images = nullptr;
        for (std::size_t i = 0; i < Icon.Count(); ++i)
            images = g_list_append(images, Icon.Image(i));
        gtk_window_set_default_icon_list(images);
        // g_list_free releases only the list cells, not the images they point to.
        g_list_free(images);
    }
}

void TApplication::AdoptForm(std::unique_ptr<TForm> form)
{
    // Taken before the move empties form. The form is inserted before its widgets are made, so it
    // stays owned if that throws.
    TForm* raw = form.get();
    InsertComponent(std::move(form));
    if (!mainForm_)
        mainForm_ = raw;
    raw->CreateWindowHandle();
}

void TApplication::Run()
{
    if (mainForm_)
        mainForm_->Show();
    // A Terminate before Run leaves no loop to enter.
    if (!terminated_)
        gtk_main();
}

void TApplication::Terminate()
{
    if (terminated_)
        return;
    terminated_ = true;
    // Quits only a running loop; otherwise Run sees terminated_ and never starts one.
    if (gtk_main_level() > 0)
        gtk_main_quit();
}

GtkWindow* TApplication::ModalParent() const noexcept
{
    if (noTransient_ || !mainForm_)
        return nullptr;
    return mainForm_->Window();
}

void TApplication::Dispatch(TObject* sender, const TNotifyEvent& handler) noexcept
{
    // The outer catch is needed because the function is noexcept: a throw from the error box would
    // otherwise end the process.
    try {
        try {
            handler(sender);
        } catch (const std::exception& error) {
            ShowException(error);
        } catch (...) {
            ShowException(std::runtime_error("Unknown error"));
        }
    } catch (...) {
        // The box itself failed (memory ran out): say it where we still can.
        std::fputs("An event handler failed and the error could not be shown\n", stderr);
    }
}

void TApplication::ShowException(const std::exception& error)
{
    if (!RunErrorBox(ModalParent(), Title, error.what()))
        Halt(0);
}

void TApplication::Halt(int status)
{
    std::fflush(nullptr);
    std::exit(status); // runs the modules' finalisation; the forms are not torn down mid-handler
}
