/*
 * Turns a caption into a GTK label's text and underline: NewCaptionLabel makes an empty label and
 * fills it through ShowCaption, AddCaptionLabel also puts it into a container, and ShowCaption can
 * be called again later to change the caption.
 */
#include "platform/widgets/CaptionText.h"

#include "platform/widgets/Mnemonic.h"
#include "platform/widgets/Utf8Text.h"

GtkLabel* NewCaptionLabel(std::string_view caption)
{
    GtkLabel* label = GTK_LABEL(gtk_label_new(nullptr));
    ShowCaption(label, caption);
    return label;
}

GtkLabel* AddCaptionLabel(GtkWidget* container, std::string_view caption)
{
    GtkLabel* label = NewCaptionLabel(caption);
    gtk_container_add(GTK_CONTAINER(container), GTK_WIDGET(label));
    return label;
}

void ShowCaption(GtkLabel* label, std::string_view caption)
{
    // The bytes are made valid UTF-8 first, so the mnemonic parse and GTK both see text that GTK
    // accepts.
    const MnemonicCaption shown = ParseMnemonic(ToValidUtf8(caption));
    gtk_label_set_text(label, shown.Text.c_str());
    PangoAttrList* attributes = pango_attr_list_new();
    if (shown.UnderlineStart != MnemonicCaption::npos) {
        PangoAttribute* underline = pango_attr_underline_new(PANGO_UNDERLINE_LOW);
        // Pango reads start_index and end_index as byte offsets into the text just set on the
        // label.
        underline->start_index = static_cast<guint>(shown.UnderlineStart);
        underline->end_index = static_cast<guint>(shown.UnderlineEnd);
        pango_attr_list_insert(attributes, underline);
    }
    // The list is set even when it is empty, so an underline left by an earlier caption is
    // removed; the label takes its own reference, which is why ours is dropped next.
    gtk_label_set_attributes(label, attributes);
    pango_attr_list_unref(attributes);
}
