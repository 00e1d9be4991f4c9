/*
 * The text lives in text_ until the entry widget exists, then in the entry itself; text that is
 * set is first made valid UTF-8.
 */
#include "platform/widgets/TEdit.h"

#include "platform/widgets/Utf8Text.h"

std::string TEdit::Text() const
{
    return HandleAllocated() ? std::string(gtk_entry_get_text(GTK_ENTRY(Handle()))) : text_;
}

void TEdit::SetText(std::string text)
{
    TControl::SetText(ToValidUtf8(text));
    if (HandleAllocated())
        gtk_entry_set_text(GTK_ENTRY(Handle()), text_.c_str());
}

GtkWidget* TEdit::CreateWidget()
{
    GtkWidget* entry = gtk_entry_new();
    gtk_entry_set_text(GTK_ENTRY(entry), text_.c_str());
    return entry;
}
