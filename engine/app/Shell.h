// Opening links and starting the helper programs that ship beside the game.
// Both hand an argument vector to the process layer; nothing goes through a shell.
#pragma once

#include <functional>
#include <string>

// True for a single http or https link without blanks or control characters.
bool IsOpenableLink(const std::string& text);

// Opens an http or https link in the user's browser; anything else is refused
// with a log line, since the text may come from a file anyone can plant.
bool ShellOpen(const std::string& link);

// What opens the links that pass: the desktop's opener unless one is put in its place (a
// test records the links instead). Returns the opener it replaces; empty means the desktop's.
using tLinkOpener = std::function<bool(const std::string& link)>;
tLinkOpener SetLinkOpener(tLinkOpener opener);

// Starts a program given by a path relative to the working directory ("\" or "/"
// separators) without arguments; a missing program is logged and skipped.
bool StartProgram(const std::string& path);

// Opens the link stored in "beta_url.txt" in the working directory, when present.
void OpenBetaLink();

// Opens the link of an Internet shortcut file (its "URL=" line) in the working
// directory, when the file is present.
void OpenLinkFile(const std::string& path);
