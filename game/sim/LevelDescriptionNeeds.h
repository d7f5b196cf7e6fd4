// What a level cannot be played without in its description: the three medal times, the
// building types its shop offers and the buildings it starts with. A description that
// lacks one of them (cut short, or written wrong) would start a level that cannot be won.
#pragma once

#include <string>

class XmlNode;

// Empty when the description's root holds all of it; otherwise what it lacks, for the log.
std::string MissingLevelNeeds(const XmlNode& root);
