/*
 * Drives the program's GTK file chooser, which a button click opens and runs in its own nested
 * loop. RunFileChooser arms a timer and clicks. While the click's handler is still running,
 * LookForChooser finds the mapped chooser, brings it to the front, connects to its response signal
 * and runs the test's steps. It then waits for that signal. The Session on RunFileChooser's stack
 * is shared between the two sides until Done is set. The remaining helpers end the chooser as a
 * user would and find rows in its file list.
 */
#include "FileChooserSession.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>

#include <exception>
#include <vector>

namespace {

// Shared between RunFileChooser and the timer callback. Timer is non-zero only while the polling
// source is still installed, and Response keeps GTK_RESPONSE_NONE until the response signal fires.
struct Session {
    WindowDriver& Driver;
    const ChooserSteps& Steps;
    guint Timer = 0;
    bool Responded = false;
    int Response = GTK_RESPONSE_NONE;
    bool Done = false;
};

// Returns the first mapped file chooser dialog among the toplevels, or nullptr; a chooser that is
// already hidden is ignored. Only the list is freed, not the windows in it.
GtkWidget* OpenChooser()
{
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w && !found; w = w->next)
        if (GTK_IS_FILE_CHOOSER_DIALOG(w->data) && gtk_widget_get_mapped(GTK_WIDGET(w->data)))
            found = GTK_WIDGET(w->data);
    g_list_free(windows);
    return found;
}

void Responded(GtkDialog*, gint response, gpointer data)
{
    auto* session = static_cast<Session*>(data);
    session->Responded = true;
    session->Response = response;
}

// Runs from the chooser's own loop; nothing may escape into GTK from here.
gboolean LookForChooser(gpointer data)
{
    auto* session = static_cast<Session*>(data);
    GtkWidget* chooser = OpenChooser();
    // Returning TRUE keeps the 20 ms timer polling until the chooser is mapped.
    if (!chooser)
        return TRUE;
    // Returning FALSE below makes GLib remove this source, so Timer is cleared first to stop
    // Disarm from removing it a second time.
    session->Timer = 0;
    // The handler is connected before the steps run, so a response the steps cause at once is not
    // missed.
    const gulong handler = g_signal_connect(chooser, "response", G_CALLBACK(Responded), session);
    try {
        session->Driver.Present(GTK_WINDOW(chooser));
        session->Steps(chooser);
        session->Driver.WaitUntil([&] { return session->Responded; }, "the file chooser to answer");
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
    }
    // gtk_dialog_response emits "response" while the handler is still connected, so Response
    // becomes GTK_RESPONSE_CANCEL and the chooser's loop can return to the click's handler.
    if (!session->Responded) {
        ADD_FAILURE() << "The steps left the file chooser open; it is cancelled";
        gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
    }
    // Disconnected before Done is set, because once Done lets RunFileChooser return, the Session
    // no longer exists.
    g_signal_handler_disconnect(chooser, handler);
    session->Done = true;
    return FALSE;
}

// Depth-first walk that collects every tree view. gtk_container_forall also visits internal
// children, which is where the chooser keeps its views.
void CollectTreeViews(GtkWidget* widget, gpointer data)
{
    if (GTK_IS_TREE_VIEW(widget))
        static_cast<std::vector<GtkTreeView*>*>(data)->push_back(GTK_TREE_VIEW(widget));
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), CollectTreeViews, data);
}

// The text a row shows in the view's first column.
std::string ShownText(GtkTreeView* view, GtkTreeIter* row)
{
    GtkTreeViewColumn* column = gtk_tree_view_get_column(view, 0);
    // Loads the row's values into the column's renderers so that their "text" properties show this
    // row.
    gtk_tree_view_column_cell_set_cell_data(column, gtk_tree_view_get_model(view), row, FALSE, FALSE);
    std::string shown;
    GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(column));
    for (GList* c = cells; c; c = c->next) {
        if (GTK_IS_CELL_RENDERER_TEXT(c->data)) {
            gchar* text = nullptr;
            // g_object_get returns a copy of the string, or null, which is why it is freed after
            // being appended.
            g_object_get(c->data, "text", &text, nullptr);
            shown += text ? text : "";
            g_free(text);
        }
    }
    g_list_free(cells);
    return shown;
}

} // namespace

// The timer must be installed before the click, because the click's handler does not return until
// the chooser has ended.
int RunFileChooser(WindowDriver& driver, GtkWidget* openButton, const ChooserSteps& steps)
{
    Session session{driver, steps};
    session.Timer = g_timeout_add(20, LookForChooser, &session);
    // On every way out, including a timeout thrown by WaitUntil, a timer that never found the
    // chooser is removed, so it cannot fire later with a pointer to the dead Session.
    struct Disarm {
        Session& session;
        ~Disarm()
        {
            if (session.Timer)
                g_source_remove(session.Timer);
        }
    } disarm{session};

    driver.Click(openButton);
    driver.WaitUntil([&] { return session.Done; }, "the file chooser to be shown and ended");
    // Done comes before the chooser is unmapped, so a second wait keeps the next step from seeing
    // the closing chooser.
    driver.WaitUntil([] { return OpenChooser() == nullptr; }, "the file chooser to go");
    // Gives the focus back to the window holding the button, as the header promises.
    driver.Present(GTK_WINDOW(gtk_widget_get_toplevel(openButton)));
    return session.Response;
}

void TypeLocation(WindowDriver& driver, GtkWidget* chooser, const std::string& path)
{
    GtkWindow* window = GTK_WINDOW(chooser);
    driver.PressKey(XK_slash);
    driver.Settle();
    // In its "Recently Used" view the first '/' only brings the folder view.
    if (!GTK_IS_ENTRY(gtk_window_get_focus(window)))
        driver.PressKey(XK_slash);
    // Focus moves to the entry asynchronously, so this waits instead of reading the focus right
    // after the second slash.
    driver.WaitUntil([&] { return GTK_IS_ENTRY(gtk_window_get_focus(window)); },
                     "the location entry to take the focus");
    // The entry is taken only after the wait has proved that the focus widget is an entry.
    GtkEntry* entry = GTK_ENTRY(gtk_window_get_focus(window));
    driver.PressKey(XK_a, Modifier::Control); // whatever the entry holds is replaced
    driver.Type(path);
    // Return is pressed only once the entry holds exactly path, so the chooser acts on the whole
    // path. Type accepts printable ASCII only, so path must be printable ASCII.
    driver.WaitUntil([&] { return gtk_entry_get_text(entry) == path; }, "the location entry to hold " + path);
    driver.PressKey(XK_Return);
}

void ClickResponseButton(WindowDriver& driver, GtkWidget* chooser, int response)
{
    // A missing button throws; when called from the steps, LookForChooser catches the exception
    // and reports it as a failure.
    GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(chooser), response);
    if (!button)
        throw Exception("The file chooser has no button for response " + std::to_string(response));
    driver.Click(button);
}

void PressEscape(WindowDriver& driver, GtkWidget*)
{
    driver.PressKey(XK_Escape);
}

void SendWindowClose(WindowDriver& driver, GtkWidget* chooser)
{
    Display* display = driver.XDisplay();
    // A WM_PROTOCOLS client message with format 32 and WM_DELETE_WINDOW as its first datum, sent
    // to the chooser's own X window with no event mask.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = GDK_WINDOW_XID(gtk_widget_get_window(chooser));
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // Settle flushes the request and handles whatever GTK does with the message.
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    driver.Settle();
}

GtkTreeView* ChooserFileList(GtkWidget* chooser)
{
    std::vector<GtkTreeView*> views;
    CollectTreeViews(chooser, &views);
    // The places pane has one column; the file list has name, size and date.
    for (GtkTreeView* view : views) {
        GList* columns = gtk_tree_view_get_columns(view);
        const guint count = g_list_length(columns);
        g_list_free(columns);
        // A view counts only if it is mapped and has at least two columns; otherwise this throws.
        if (gtk_widget_get_mapped(GTK_WIDGET(view)) && count >= 2)
            return view;
    }
    throw Exception("The file chooser shows no file list");
}

int WaitForFileRow(WindowDriver& driver, GtkWidget* chooser, const std::string& shown)
{
    int found = -1;
    // Each time the loop wakes, the list is found anew and scanned from its first top-level row;
    // the index is the row's position in the view's model.
    driver.WaitUntil(
        [&] {
            GtkTreeView* view = ChooserFileList(chooser);
            GtkTreeModel* model = gtk_tree_view_get_model(view);
            GtkTreeIter row;
            int index = 0;
            for (gboolean more = model && gtk_tree_model_get_iter_first(model, &row); more;
                 more = gtk_tree_model_iter_next(model, &row), ++index) {
                if (ShownText(view, &row).starts_with(shown)) {
                    found = index;
                    return true;
                }
            }
            return false;
        },
        "the file list to show " + shown);
    // WaitUntil either returns after the condition has set found or throws, so the result is never
    // -1.
    return found;
}

std::string ChooserFilename(GtkWidget* chooser)
{
    // A null result becomes "".
    gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser));
    std::string result = name ? name : "";
    g_free(name);
    return result;
}
