/*
 * Builds the text of the error box and shows it as a modal GTK dialog with OK and Cancel. The text
 * and the title are both made valid UTF-8 before GTK gets them.
 */
#include "platform/widgets/ErrorBox.h"

#include "platform/widgets/Utf8Text.h"

std::string ErrorBoxText(std::string_view message)
{
    std::string text(message);
    // An empty message gets no full stop, so its text starts with the separators. For example,
    // "Disk full" becomes "Disk full.\r\rPress Ok…".
    if (!text.empty() && text.back() != '.')
        text += '.';
    text += "\r\r";
    text += "Press Ok to ignore and risk data corruption.";
    text += "\r";
    text += "Press Cancel to kill the program.";
    return text;
}

bool RunErrorBox(GtkWindow* parent, std::string_view caption, std::string_view message)
{
    // The text goes in as the argument of "%s", so a '%' in the message is shown as it is and is
    // not read as a format.
    GtkWidget* box =
        gtk_message_dialog_new(parent, GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                               GTK_MESSAGE_ERROR, GTK_BUTTONS_NONE, "%s", ToValidUtf8(ErrorBoxText(message)).c_str());
    gtk_window_set_title(GTK_WINDOW(box), ToValidUtf8(caption).c_str());
    gtk_dialog_add_button(GTK_DIALOG(box), GTK_STOCK_OK, GTK_RESPONSE_OK);
    gtk_dialog_add_button(GTK_DIALOG(box), GTK_STOCK_CANCEL, GTK_RESPONSE_CANCEL);
    gtk_dialog_set_default_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
    gtk_window_set_position(GTK_WINDOW(box), parent ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
    const gint response = gtk_dialog_run(GTK_DIALOG(box));
    gtk_widget_destroy(box);
    // Any response other than Cancel counts as going on, including the one GTK gives when the box
    // is closed.
    return response != GTK_RESPONSE_CANCEL;
}
