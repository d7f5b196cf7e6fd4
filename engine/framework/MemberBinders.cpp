/*
 * Converts a colour to and from text directly in the field whose address the binding holds, so the
 * field must live as long as the property is used.
 */
#include "framework/MemberBinders.h"

#include "framework/GameObject.h"

#include <cstdio>

bool cColorAccess::FromString(const sBoundTarget& target, const std::string& text) const
{
    unsigned int value = 0;
    if (std::sscanf(text.c_str(), "%x", &value) == 1)
        *static_cast<uint32_t*>(target.object) = uint32_t(value);
    // Reports success even when no number was read.
    return true;
}

void cColorAccess::ToString(const sBoundTarget& target, std::string& text) const
{
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "%x", unsigned(*static_cast<const uint32_t*>(target.object)));
    text = buffer;
}

void BindColorProperty(cGameObject* object, cPropertyKey key, uint32_t* field)
{
    BindAccess(object, key, cColorAccess::Shared(), sBoundTarget{field});
}
