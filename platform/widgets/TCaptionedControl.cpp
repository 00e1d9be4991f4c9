#include "platform/widgets/TCaptionedControl.h"

#include <utility>

#include "platform/widgets/CaptionText.h"

void TCaptionedControl::SetText(std::string text)
{
    TControl::SetText(std::move(text));
    if (captionLabel_)
        ShowCaption(captionLabel_, text_);
}

GtkWidget* TCaptionedControl::NewCaptionLabel()
{
    GtkWidget* label = gtk_label_new(nullptr);
    captionLabel_ = GTK_LABEL(label);
    ShowCaption(captionLabel_, text_);
    return label;
}
