/*
 * Keeps the caption label in step with the control's text.
 */
#include "platform/widgets/TCaptionedControl.h"

#include <utility>

#include "platform/widgets/CaptionText.h"

void TCaptionedControl::SetText(std::string text)
{
    TControl::SetText(std::move(text));
    // text has been moved from by now, so the label is given text_.
    if (captionLabel_)
        ShowCaption(captionLabel_, text_);
}

GtkWidget* TCaptionedControl::CaptionLabel()
{
    captionLabel_ = NewCaptionLabel(text_);
    return GTK_WIDGET(captionLabel_);
}
