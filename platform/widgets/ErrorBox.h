#pragma once

#include <gtk/gtk.h>

#include <string>
#include <string_view>

// The text of the error box: the message, a full stop when it has none, then
// the two choices, parted by carriage returns.
std::string ErrorBoxText(std::string_view message);

// Shows the modal error box; true when the user chose to go on (OK, or
// closing the box), false for Cancel.
bool RunErrorBox(GtkWindow* parent, std::string_view caption, std::string_view message);
