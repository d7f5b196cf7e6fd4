// The debugger output of the log: standard error here.
#pragma once

#include <string>

void WriteDebugOutput(const std::string& text);
