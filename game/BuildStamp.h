// When the executable was built, as "Sep 16 2011 15:17:21".
#pragma once

#include <string>

std::string BuildStamp();
