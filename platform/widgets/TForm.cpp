/*
 * Builds a form in two stages. LoadFromLayout parses the layout resource named after the form's
 * class and applies the root's properties to the form. It creates one component per child, stores
 * it in the matching published field and applies its properties, binding On… properties to
 * published handlers, then runs OnCreate. CreateWindowHandle, reached through Show, later turns
 * the recorded state into the window, its fixed surface, the controls' widgets, the Tab chain and
 * the icons, and connects the signals that apply decorations, hide or end on close, and present
 * the window once.
 */
#include "platform/widgets/TForm.h"

#include <algorithm>
#include <cstdint>

#include "platform/widgets/ComponentClasses.h"
#include "platform/widgets/LayoutParser.h"
#include "platform/widgets/LayoutValueReaders.h"
#include "platform/widgets/TApplication.h"
#include "platform/widgets/TLResourceList.h"
#include "platform/widgets/Utf8Text.h"

namespace {

[[noreturn]] void LayoutFault(const LayoutObject& object, const std::string& what)
{
    FailAtLayoutLine(object.Line, what);
}

// The window icon is stored as its length in 4 little-endian bytes followed
// by the icon file, so a cut-off copy is caught.
std::string_view StoredIconFile(const LayoutProperty& property)
{
    const std::string& stored = layout::Bytes(property);
    if (stored.size() < 4)
        layout::WrongValue(property, "an icon with its length");
    std::uint32_t length = 0;
    // Byte 3 is shifted in first, so byte 0 ends lowest: stored bytes 10 02 00 00 give 0x0210 =
    // 528, which must equal the size minus the 4-byte prefix.
    for (int i = 3; i >= 0; --i)
        length = (length << 8) | static_cast<unsigned char>(stored[static_cast<std::size_t>(i)]);
    if (length != stored.size() - 4)
        layout::WrongValue(property, "an icon whose stored length matches its bytes");
    return std::string_view(stored).substr(4);
}

} // namespace

TForm::~TForm()
{
    // The controls' widgets go before the window that holds them.
    controls_.clear();
    DestroyComponents();
}

void TForm::SetText(std::string text)
{
    TControl::SetText(std::move(text));
    // Before the window exists the title lives only in text_, and CreateWindowHandle applies it.
    if (HandleAllocated())
        gtk_window_set_title(Window(), ToValidUtf8(text_).c_str());
}

void TForm::SetProperty(const LayoutProperty& property)
{
    const std::string& name = property.Name;
    if (name == "ClientWidth") {
        clientWidth_ = layout::Integer(property);
    } else if (name == "ClientHeight") {
        clientHeight_ = layout::Integer(property);
    } else if (name == "BorderStyle") {
        // Choice admits only the two names, so anything but bsSingle here is bsSizeable.
        borderStyle_ = layout::Choice(property, {"bsSizeable", "bsSingle"}) == "bsSingle" ? bsSingle : bsSizeable;
    } else if (name == "BorderIcons") {
        // An icon missing from the set clears its flag, so the set replaces all three defaults
        // rather than adding to them.
        const auto& icons = layout::Set(property, {"biSystemMenu", "biMinimize", "biMaximize"});
        auto has = [&](const char* icon) { return std::find(icons.begin(), icons.end(), icon) != icons.end(); };
        systemMenu_ = has("biSystemMenu");
        minimize_ = has("biMinimize");
        maximize_ = has("biMaximize");
    } else if (name == "Icon.Data") {
        icon_.LoadFromBytes(StoredIconFile(property));
    } else if (name == "ActiveControl") {
        if (property.Value.Type != LayoutValue::Kind::Identifier)
            layout::WrongValue(property, "the name of a control");
        activeControlName_ = property.Value.Text; // the control may come later in the layout
    } else if (name == "TabOrder" || name == "AutoSize") {
        // These two are rejected for a form instead of reaching TControl.
        UnknownProperty(property);
    } else {
        TControl::SetProperty(property);
    }
}

void TForm::Apply(TComponent& component, const LayoutProperty& property)
{
    // A name longer than two characters that starts with On is an event; the bare name On goes to
    // SetProperty.
    const bool isEvent = property.Name.size() > 2 && property.Name.compare(0, 2, "On") == 0;
    if (!isEvent) {
        component.SetProperty(property);
        return;
    }
    TNotifyEvent* slot = component.EventSlot(property.Name);
    if (!slot)
        FailAtLayoutLine(property.Line, std::string(component.ClassName()) + " has no event " + property.Name);
    if (property.Value.Type != LayoutValue::Kind::Identifier)
        layout::WrongValue(property, "the name of a handler");
    // The handler is found by the name the layout gives, e.g. OnClick = ConvertClick finds the
    // binding published as ConvertClick.
    const auto handlers = PublishedHandlers();
    const auto handler = std::find_if(handlers.begin(), handlers.end(),
                                      [&](const THandlerBinding& h) { return h.Name == property.Value.Text; });
    if (handler == handlers.end())
        FailAtLayoutLine(property.Line, std::string(ClassName()) + " has no handler " + property.Value.Text);
    *slot = [this, call = handler->Call](TObject* sender) { call(*this, sender); };
}

void TForm::LoadFromLayout()
{
    // Find gives the latest resource registered under the form's class name.
    const TLResource* resource = Resources.Find(ClassName());
    if (!resource)
        throw EResourceNotFound("Resource \"" + std::string(ClassName()) + "\" not found");
    const LayoutObject root = ParseLayout(resource->Value);
    if (root.ClassName != ClassName())
        LayoutFault(root, "the layout is for " + root.ClassName + ", not " + std::string(ClassName()));
    Name = root.Name;
    // Root properties come before any child exists, which is why ActiveControl is only recorded
    // here and resolved after the children.
    for (const LayoutProperty& property : root.Properties)
        Apply(*this, property);

    const auto fields = PublishedFields();
    std::vector<bool> filled(fields.size(), false);
    for (const LayoutObject& child : root.Children) {
        // Layouts are one level deep, so a child that holds components fails.
        if (!child.Children.empty())
            LayoutFault(child, child.ClassName + " cannot hold components");
        const auto field =
            std::find_if(fields.begin(), fields.end(), [&](const TFieldBinding& f) { return f.Name == child.Name; });
        if (field == fields.end())
            LayoutFault(child, std::string(ClassName()) + " has no field " + child.Name);
        std::unique_ptr<TComponent> created = CreateComponentOfClass(child.ClassName, this);
        if (!created)
            LayoutFault(child, "unknown class " + child.ClassName);
        if (field->ClassName != child.ClassName)
            LayoutFault(child,
                        "the field " + child.Name + " holds a " + std::string(field->ClassName) + ", not a "
                            + child.ClassName);
        // filled is indexed by field position, so a second child with the same name fails here and
        // the loop below requires one component for every field.
        const std::size_t index = static_cast<std::size_t>(field - fields.begin());
        if (filled[index])
            LayoutFault(child, "a second component named " + child.Name);
        filled[index] = true;

        created->Name = child.Name;
        // The form owns the component from here; the field and controls_ keep plain pointers to
        // it.
        TComponent* component = InsertComponent(std::move(created));
        field->Store(*this, component);
        if (auto* control = dynamic_cast<TControl*>(component))
            controls_.push_back(control);
        for (const LayoutProperty& property : child.Properties)
            Apply(*component, property);
    }
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (!filled[i])
            LayoutFault(root, "the layout has no component for the field " + std::string(fields[i].Name));

    // A name that matches no control, or one whose control takes no focus such as a label, fails
    // the load.
    if (!activeControlName_.empty()) {
        const auto active = std::find_if(controls_.begin(), controls_.end(),
                                         [&](TControl* c) { return c->Name == activeControlName_; });
        if (active == controls_.end() || !(*active)->TakesFocus())
            LayoutFault(root, "ActiveControl names no control that takes the focus: " + activeControlName_);
        activeControl_ = *active;
    }

    // OnCreate runs with every field filled and before any widget exists.
    if (OnCreate)
        OnCreate(this);
}

GtkWidget* TForm::CreateWidget()
{
    return gtk_window_new(GTK_WINDOW_TOPLEVEL);
}

void TForm::CreateWindowHandle()
{
    // A repeated call, e.g. a second Show, keeps the first window.
    if (HandleAllocated())
        return;
    AdoptHandle(CreateWidget());
    GtkWindow* window = Window();
    gtk_window_set_title(window, ToValidUtf8(text_).c_str());
    gtk_window_set_resizable(window, borderStyle_ == bsSizeable);
    gtk_window_move(window, Left, Top);

    GtkWidget* surface = gtk_fixed_new();
    // With ClientWidth unset (-1) the surface takes Width: Width 300 with no ClientWidth gives a
    // surface 300 pixels wide.
    gtk_widget_set_size_request(surface, ClientWidth(), ClientHeight());
    gtk_container_add(GTK_CONTAINER(window), surface);
    for (TControl* control : controls_)
        control->CreateHandle(GTK_FIXED(surface));

    // Tab follows TabOrder over the direct children of the surface.
    std::vector<TControl*> tabbed;
    // Controls with TabOrder -1, or that take no focus, are left out of the chain.
    std::copy_if(controls_.begin(), controls_.end(), std::back_inserter(tabbed),
                 [](TControl* c) { return c->TakesFocus() && c->TabOrder >= 0; });
    // stable_sort keeps creation order among equal TabOrder values: A(1), B(0), C(1) become B, A,
    // C.
    std::stable_sort(tabbed.begin(), tabbed.end(), [](TControl* a, TControl* b) { return a->TabOrder < b->TabOrder; });
    GList* chain = nullptr;
    for (TControl* control : tabbed)
        chain = g_list_append(chain, control->Handle());
    gtk_container_set_focus_chain(GTK_CONTAINER(surface), chain);
    g_list_free(chain);

    // The large icon first, then the small one.
    GList* icons = nullptr;
    // A missing 32 or 16 square image is left out; with neither, no icon list is set.
    for (int side : {32, 16})
        if (GdkPixbuf* image = icon_.ImageOfSide(side))
            icons = g_list_append(icons, image);
    if (icons)
        gtk_window_set_icon_list(window, icons);
    g_list_free(icons);

    // Decorations need the GDK window, which exists only after realize, so they are applied in an
    // after-handler of that signal.
    g_signal_connect(window, "delete-event", G_CALLBACK(DeleteEvent), this);
    g_signal_connect_after(window, "realize", G_CALLBACK(Realized), this);
    g_signal_connect(window, "map-event", G_CALLBACK(Mapped), this);
}

void TForm::Show()
{
    CreateWindowHandle();
    gtk_widget_show_all(Handle());
    // The focus is given after show_all, once the widget is shown.
    if (activeControl_)
        gtk_widget_grab_focus(activeControl_->FocusWidget());
}

void TForm::ApplyDecorations()
{
    GdkWindow* window = Handle()->window;
    // Before realize there is nothing to apply; Realized calls this again once the GDK window
    // exists.
    if (!window)
        return;
    const bool sizeable = borderStyle_ == bsSizeable;
    // Moving is always allowed; close, minimise, maximise and resize follow BorderIcons and
    // BorderStyle.
    int functions = GDK_FUNC_MOVE;
    int decorations = GDK_DECOR_BORDER | GDK_DECOR_TITLE;
    if (systemMenu_) {
        functions |= GDK_FUNC_CLOSE;
        decorations |= GDK_DECOR_MENU;
    }
    if (minimize_) {
        functions |= GDK_FUNC_MINIMIZE;
        decorations |= GDK_DECOR_MINIMIZE;
    }
    // Maximise also needs a sizeable border: bsSingle with biMaximize gives no maximise button.
    if (maximize_ && sizeable) {
        functions |= GDK_FUNC_MAXIMIZE;
        decorations |= GDK_DECOR_MAXIMIZE;
    }
    if (sizeable) {
        functions |= GDK_FUNC_RESIZE;
        decorations |= GDK_DECOR_RESIZEH;
    }
    gdk_window_set_functions(window, static_cast<GdkWMFunction>(functions));
    gdk_window_set_decorations(window, static_cast<GdkWMDecoration>(decorations));
}

gboolean TForm::DeleteEvent(GtkWidget*, GdkEvent*, gpointer self)
{
    auto* form = static_cast<TForm*>(self);
    // Closing the main form ends the application; closing any other form only hides it, so Show
    // can bring it back.
    if (Application->MainForm() == form)
        Application->Terminate();
    else
        gtk_widget_hide(form->Handle());
    return TRUE; // the form, not the toolkit, destroys its window
}

void TForm::Realized(GtkWidget*, gpointer self)
{
    static_cast<TForm*>(self)->ApplyDecorations();
}

gboolean TForm::Mapped(GtkWidget*, GdkEvent*, gpointer self)
{
    // Without a window manager nothing gives a new window the input focus.
    auto* form = static_cast<TForm*>(self);
    // presented_ limits this to the first map; returning FALSE lets other map handlers run.
    if (!form->presented_) {
        form->presented_ = true;
        gtk_window_present(form->Window());
    }
    return FALSE;
}
