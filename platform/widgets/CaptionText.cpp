#include "platform/widgets/CaptionText.h"

#include "platform/widgets/Mnemonic.h"
#include "platform/widgets/Utf8Text.h"

GtkLabel* AddCaptionLabel(GtkWidget* container, std::string_view caption)
{
    GtkWidget* label = gtk_label_new(nullptr);
    ShowCaption(GTK_LABEL(label), caption);
    gtk_container_add(GTK_CONTAINER(container), label);
    return GTK_LABEL(label);
}

void ShowCaption(GtkLabel* label, std::string_view caption)
{
    const MnemonicCaption shown = ParseMnemonic(ToValidUtf8(caption));
    gtk_label_set_text(label, shown.Text.c_str());
    PangoAttrList* attributes = pango_attr_list_new();
    if (shown.UnderlineStart != MnemonicCaption::npos) {
        PangoAttribute* underline = pango_attr_underline_new(PANGO_UNDERLINE_LOW);
        underline->start_index = static_cast<guint>(shown.UnderlineStart);
        underline->end_index = static_cast<guint>(shown.UnderlineEnd);
        pango_attr_list_insert(attributes, underline);
    }
    gtk_label_set_attributes(label, attributes);
    pango_attr_list_unref(attributes);
}
