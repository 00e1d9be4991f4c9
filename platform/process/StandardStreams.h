#pragma once

// Puts /dev/null on each of descriptors 0, 1 and 2 that is closed, leaving
// the open ones alone. Called first thing at start-up: a program started with
// a standard stream closed would otherwise hand that number to the next thing
// it opens, such as the X connection, and every message meant for standard
// error would then go into it. Throws std::system_error when /dev/null cannot
// be opened; the program has no safe way to go on then.
void OpenMissingStandardStreams();
