// The counted pointer that shares a material; the last holder destroys it.
#pragma once

#include "core/CountedRef.h"

class cMaterial;
using cMaterialRef = cCountedRef<cMaterial>;
