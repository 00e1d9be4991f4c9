#include "platform/widgets/TMemo.h"

#include "platform/widgets/GObjectRef.h"
#include "platform/widgets/LayoutValueReaders.h"
#include "platform/widgets/ScrolledFrame.h"
#include "platform/widgets/TextLines.h"
#include "platform/widgets/Utf8Text.h"

namespace {

// Lines of a memo text: every "\n" ends one, and a last line follows it.
std::vector<std::string_view> MemoLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    if (text.empty())
        return lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

} // namespace

std::string TMemo::Text() const
{
    if (!view_)
        return text_;
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(view_);
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    const GMemory<gchar> text(gtk_text_buffer_get_text(buffer, &start, &end, TRUE));
    return std::string(text.get());
}

void TMemo::SetText(std::string text)
{
    SetValidText(ToValidUtf8(text));
}

void TMemo::SetValidText(std::string_view text)
{
    // The toolkit counts a text's bytes in an int.
    if (text.size() > static_cast<std::size_t>(G_MAXINT))
        throw EStringListError("The text is too large to show (" + std::to_string(text.size()) + " bytes)");
    // An empty view may point nowhere, and the toolkit refuses a null text.
    if (view_)
        gtk_text_buffer_set_text(gtk_text_view_get_buffer(view_), text.empty() ? "" : text.data(),
                                 static_cast<gint>(text.size()));
    else
        text_.assign(text);
}

void TMemo::SetProperty(const LayoutProperty& property)
{
    if (property.Name == "Lines.Strings") {
        lines_.Assign(layout::TextList(property));
    } else {
        TControl::SetProperty(property);
    }
}

GtkWidget* TMemo::CreateWidget()
{
    GtkWidget* view = gtk_text_view_new();
    view_ = GTK_TEXT_VIEW(view);
    gtk_text_view_set_wrap_mode(view_, GTK_WRAP_WORD);
    gtk_text_view_set_accepts_tab(view_, FALSE);
    gtk_text_view_set_editable(view_, TRUE);
    gtk_text_buffer_set_text(gtk_text_view_get_buffer(view_), text_.data(), static_cast<gint>(text_.size()));
    text_.clear(); // the buffer holds the text from here on

    return InScrolledFrame(view);
}

int TMemoLines::Count() const
{
    const std::string text = memo_.Text();
    if (text.empty())
        return oneEmptyLine_ ? 1 : 0;
    return static_cast<int>(MemoLines(text).size());
}

std::string TMemoLines::Strings(int index) const
{
    CheckIndex(index);
    const std::string text = memo_.Text();
    if (text.empty())
        return {};
    return std::string(MemoLines(text)[static_cast<std::size_t>(index)]);
}

void TMemoLines::Add(std::string_view line)
{
    std::string text = memo_.Text();
    const bool hadLines = !text.empty() || oneEmptyLine_;
    if (hadLines)
        text += '\n';
    text += ToValidUtf8(line);
    oneEmptyLine_ = text.empty();
    memo_.SetValidText(text);
    Changed();
}

void TMemoLines::Clear()
{
    oneEmptyLine_ = false;
    memo_.SetValidText({});
    Changed();
}

void TMemoLines::LoadFromBytes(std::string_view bytes)
{
    ByteBuffer borrowed; // the caller keeps the bytes
    Load(bytes, borrowed);
}

void TMemoLines::LoadFromBytes(ByteBuffer&& bytes)
{
    ByteBuffer owned = std::move(bytes);
    Load(owned.View(), owned);
}

void TMemoLines::Load(std::string_view bytes, ByteBuffer& owner)
{
    // Converter output can run to hundreds of megabytes, and the toolkit
    // makes a copy of its own; beside that copy only one other may live.
    // Output that needs no mending goes to the toolkit as it is; otherwise
    // the mended text takes the place of the bytes before the toolkit copies.
    const bool anyBytes = !bytes.empty();
    if (const std::optional<std::string_view> text = DisplayTextInPlace(bytes)) {
        memo_.SetValidText(*text);
        oneEmptyLine_ = text->empty() && anyBytes;
    } else {
        const std::string mended = JoinLinesForDisplay(bytes);
        owner = ByteBuffer();
        memo_.SetValidText(mended);
        oneEmptyLine_ = mended.empty() && anyBytes;
    }
    Changed();
}
