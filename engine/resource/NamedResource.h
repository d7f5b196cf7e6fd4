// A resource held under a name of the holder's choosing, with one reference.
#pragma once

#include <string>
#include <utility>

class cResource;

using NamedResource = std::pair<std::string, cResource*>;

// Releases the held resource through the resource manager (when there is one) and frees
// the name; the pair is left empty, so releasing it again does nothing.
void ReleaseNamedResource(NamedResource& named);
