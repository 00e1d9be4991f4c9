#pragma once

// The program's start-up steps after the widget set is up, in their order:
// the application's title, its icon resource, its initialisation, and the
// main window. The entry runs them; so do the window tests, so that they
// start the window exactly as the program does.
void StartFrontend();
