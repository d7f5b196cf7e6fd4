// The date line that heads and ends the log.
#pragma once

#include <string>

// The local date and time as "Sat Sep 17 10:05:00 2011\n".
std::string GetDateText();
