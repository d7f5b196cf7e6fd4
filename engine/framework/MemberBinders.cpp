#include "framework/MemberBinders.h"

#include "framework/GameObject.h"

#include <cstdio>
#include <cstring>

void cColorBinder::SetValue(const void* raw)
{
    std::memcpy(m_field, raw, sizeof(uint32_t));
}

bool cColorBinder::FromString(const std::string& text)
{
    unsigned int value = 0;
    if (std::sscanf(text.c_str(), "%x", &value) == 1)
        *m_field = uint32_t(value);
    return true;
}

void cColorBinder::GetValue(void* raw) const
{
    std::memcpy(raw, m_field, sizeof(uint32_t));
}

void cColorBinder::ToString(std::string& text) const
{
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "%x", unsigned(*m_field));
    text = buffer;
}

void BindColorProperty(cGameObject* object, cPropertyKey key, uint32_t* field)
{
    BindTypedBinder(object, key, new cColorBinder(field));
}
