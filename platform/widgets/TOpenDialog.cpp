#include "platform/widgets/TOpenDialog.h"

#include <gtk/gtk.h>
#include <unistd.h>

#include <memory>

#include "platform/widgets/CurrentDirectoryKeeper.h"
#include "platform/widgets/GObjectRef.h"
#include "platform/widgets/LinkResolve.h"
#include "platform/widgets/TApplication.h"

namespace {

struct WidgetDestroyer {
    void operator()(GtkWidget* widget) const { gtk_widget_destroy(widget); }
};

} // namespace

bool TOpenDialog::Execute()
{
    // The converter is looked up in the current directory first, so the one
    // we return in must be the one we started in. When it cannot be kept we
    // stay where we are; the chooser is still told its folder below.
    const CurrentDirectoryKeeper keepDirectory;
    if (!InitialDir.empty() && keepDirectory.Kept()) {
        // A folder that has gone away is no error: the chooser opens elsewhere.
        [[maybe_unused]] const int ignored = chdir(InitialDir.c_str());
    }

    std::unique_ptr<GtkWidget, WidgetDestroyer> dialog(gtk_file_chooser_dialog_new(
        Title.c_str(), Application->ModalParent(), GTK_FILE_CHOOSER_ACTION_OPEN, GTK_STOCK_CANCEL, GTK_RESPONSE_CANCEL,
        GTK_STOCK_OPEN, GTK_RESPONSE_ACCEPT, nullptr));
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog.get());
    gtk_dialog_set_default_response(GTK_DIALOG(dialog.get()), GTK_RESPONSE_ACCEPT);
    gtk_window_set_position(GTK_WINDOW(dialog.get()), GTK_WIN_POS_CENTER);
    gtk_window_set_modal(GTK_WINDOW(dialog.get()), TRUE);
    gtk_file_chooser_set_select_multiple(chooser, FALSE);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    if (!InitialDir.empty())
        gtk_file_chooser_set_current_folder(chooser, InitialDir.c_str());
    if (!FileName.empty())
        gtk_file_chooser_set_filename(chooser, FileName.c_str());

    if (gtk_dialog_run(GTK_DIALOG(dialog.get())) != GTK_RESPONSE_ACCEPT)
        return false;
    const GMemory<gchar> chosen(gtk_file_chooser_get_filename(chooser));
    if (!chosen || !*chosen)
        return false;

    std::string path = ResolveLinks(chosen.get());
    InitialDir = FolderPart(path);
    FileName = std::move(path);
    return true;
}
