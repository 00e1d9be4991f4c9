#include "platform/widgets/TOpenDialog.h"

#include <gtk/gtk.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <memory>

#include "platform/CurrentDirectoryKeeper.h"
#include "platform/widgets/GObjectRef.h"
#include "platform/widgets/LinkResolve.h"
#include "platform/widgets/TApplication.h"

namespace {

struct WidgetDestroyer {
    void operator()(GtkWidget* widget) const { gtk_widget_destroy(widget); }
};

// The name the toolkit shows for a file, as its file system reports it:
// for a name that is not UTF-8 a made-up text, not the file's bytes.
std::string ShownName(const std::string& path)
{
    const auto file = GObjectRef<GFile>::Adopt(g_file_new_for_path(path.c_str()));
    const auto info = GObjectRef<GFileInfo>::Adopt(g_file_query_info(
        file.Get(), G_FILE_ATTRIBUTE_STANDARD_DISPLAY_NAME, G_FILE_QUERY_INFO_NOFOLLOW_SYMLINKS, nullptr, nullptr));
    const char* shown = info ? g_file_info_get_display_name(info.Get()) : nullptr;
    return shown ? shown : "";
}

// In its type-a-name mode the chooser gives back the text of its name entry,
// which for a preselected file whose name is not UTF-8 is that made-up text:
// a path that names nothing. It is the preselected file that was confirmed.
bool IsShownNameOf(const std::string& chosen, const std::string& preselected)
{
    struct stat status;
    if (preselected.empty() || chosen == preselected || ::lstat(chosen.c_str(), &status) == 0 || errno != ENOENT)
        return false;
    const std::string folder = FolderPart(preselected);
    return FolderPart(chosen) == folder && chosen.substr(folder.size()) == ShownName(preselected);
}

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

    const std::string confirmed = IsShownNameOf(chosen.get(), FileName) ? FileName : std::string(chosen.get());
    std::string path = ResolveLinks(confirmed);
    InitialDir = FolderPart(path);
    FileName = std::move(path);
    return true;
}
