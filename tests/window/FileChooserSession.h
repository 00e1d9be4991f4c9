#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <string>

#include "WindowDriver.h"

// Runs a test's steps while the program's file chooser is open. Button1Click
// waits inside the chooser's own event loop, so the steps run from inside
// that loop: a timer looks for the chooser, gives it the focus as a window
// manager would, and hands it to the steps, which must end it.
//
//   const int response = RunFileChooser(Driver(), Form().Button1->Handle(), [&](GtkWidget* chooser) {
//       TypeLocation(Driver(), chooser, path);
//   });
//
// Returns the chooser's response once Button1Click has returned; the main
// window has the focus again by then.
using ChooserSteps = std::function<void(GtkWidget* chooser)>;
int RunFileChooser(WindowDriver& driver, GtkWidget* openButton, const ChooserSteps& steps);

// Ways of ending the chooser, as a user does.
// Opens the location entry with "/", types the whole path over what it holds
// and presses Return.
void TypeLocation(WindowDriver& driver, GtkWidget* chooser, const std::string& path);
void ClickResponseButton(WindowDriver& driver, GtkWidget* chooser, int response);
void PressEscape(WindowDriver& driver, GtkWidget* chooser);
// What a window manager sends when the user closes a window from its title bar.
void SendWindowClose(WindowDriver& driver, GtkWidget* chooser);

// The chooser's list of the files in its current folder.
GtkTreeView* ChooserFileList(GtkWidget* chooser);
// Waits until the file list shows a row whose name starts with `shown`
// (UTF-8, as the list shows it) and returns its index.
int WaitForFileRow(WindowDriver& driver, GtkWidget* chooser, const std::string& shown);
// The file the chooser has selected, as bytes; "" for none.
std::string ChooserFilename(GtkWidget* chooser);
