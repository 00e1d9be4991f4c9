/*
 * Records a control's layout properties as plain fields and text, then builds its widget once from
 * that state and puts it on the form's fixed surface at Left, Top. Names it does not handle go to
 * UnknownProperty, and bound handlers run only through the application's dispatch.
 */
#include "platform/widgets/TControl.h"

#include "platform/widgets/LayoutValueReaders.h"
#include "platform/widgets/TApplication.h"

TControl::~TControl()
{
    // Takes the widget out of the form before our reference goes.
    if (handle_)
        gtk_widget_destroy(handle_.Get());
}

void TControl::SetText(std::string text)
{
    text_ = std::move(text);
}

void TControl::SetProperty(const LayoutProperty& property)
{
    const std::string& name = property.Name;
    if (name == "Left")
        Left = layout::Integer(property);
    else if (name == "Top")
        Top = layout::Integer(property);
    else if (name == "Width")
        Width = layout::Integer(property);
    else if (name == "Height")
        Height = layout::Integer(property);
    else if (name == "AutoSize")
        AutoSize = layout::Boolean(property);
    else if (name == "TabOrder" && TakesFocus())
        TabOrder = layout::Integer(property);
    else if (name == "Caption" || name == "Text")
        SetText(layout::Text(property));
    else
        UnknownProperty(property);
}

void TControl::CreateHandle(GtkFixed* parent)
{
    if (handle_)
        return;
    handle_ = GObjectRef<GtkWidget>(CreateWidget());
    // An auto-sized control gets no size request, so the toolkit sizes it to its content.
    if (!AutoSize)
        gtk_widget_set_size_request(handle_.Get(), Width, Height);
    gtk_fixed_put(parent, handle_.Get(), Left, Top);
}

void TControl::RaiseEvent(const TNotifyEvent& event)
{
    if (event)
        Application->Dispatch(this, event);
}
