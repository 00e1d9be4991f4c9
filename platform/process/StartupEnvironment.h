#pragma once

// The environment as it was when the program started, before main and before
// the toolkit had a chance to change it (GTK unsets some variables at its
// initialisation). Children are started with this one, not the current one.

// NULL-terminated, valid for the whole run of the program.
char* const* StartupEnvironment();

// The value of PATH in the start-up environment; nullptr when it had none.
const char* StartupPath();
