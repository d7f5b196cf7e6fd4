// Opening links and starting the helper programs that ship beside the game.
// Both hand an argument vector to the process layer; nothing goes through a shell.
#pragma once

#include <string>

// True for a single http or https link without blanks or control characters.
bool IsOpenableLink(const std::string& text);

// Opens an http or https link in the user's browser; anything else is refused
// with a log line, since the text may come from a file anyone can plant.
bool ShellOpen(const std::string& link);

// Starts a program given by a path relative to the working directory ("\" or "/"
// separators) without arguments; a missing program is logged and skipped.
bool StartProgram(const std::string& path);

// Opens the link stored in "beta_url.txt" in the working directory, when present.
void OpenBetaLink();

// Opens the link of an Internet shortcut file (its "URL=" line) in the working
// directory, when the file is present.
void OpenLinkFile(const std::string& path);
