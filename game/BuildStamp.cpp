/*
 * The preprocessor fixes both strings when this one source is compiled.
 */
#include "BuildStamp.h"

std::string BuildStamp()
{
    return std::string(__DATE__) + " " + __TIME__;
}
