/*
 * Leads each way of binding to the object's property table, either as a binder object made for
 * that one binding or as a shared access plus a target saying where the value lives. Vectors go
 * through the text callbacks and so take the first way.
 */
#include "framework/PropertyBinding.h"

#include "framework/GameObject.h"

#include <cstdio>

void BindNamedProperty(cGameObject* object, cPropertyKey key, bool* field)
{
    BindAccess(object, key, cVariableAccess<bool>::Shared(), sBoundTarget{field});
}

void BindPropertyCallbacks(cGameObject* object, cPropertyKey key, cTextCallbackBinder::Getter getter,
                           cTextCallbackBinder::Setter setter)
{
    BindTypedBinder(object, key, new cTextCallbackBinder(std::move(getter), std::move(setter)));
}

void BindVector3Property(cGameObject* object, cPropertyKey key, Vector3Getter getter, Vector3Setter setter)
{
    cTextCallbackBinder::Getter get;
    // An empty getter stays empty: a wrapper around it would look callable to the binder and throw
    // when run.
    if (getter)
        get = [getter = std::move(getter)](std::string& text) {
            float x = 0, y = 0, z = 0;
            getter(x, y, z);
            char buffer[128];
            std::snprintf(buffer, sizeof(buffer), "%f %f %f", x, y, z);
            text = buffer;
        };
    cTextCallbackBinder::Setter set;
    if (setter)
        set = [setter = std::move(setter)](const std::string& text) {
            float xyz[3] = {0, 0, 0};
            // Reading stops at the first part that is no number, so "1 x 3" sets 1, 0, 0.
            std::sscanf(text.c_str(), "%f %f %f", &xyz[0], &xyz[1], &xyz[2]);
            setter(xyz[0], xyz[1], xyz[2]);
        };
    BindPropertyCallbacks(object, key, std::move(get), std::move(set));
}

void BindTypedBinder(cGameObject* object, cPropertyKey key, cPropertyBinder* binder)
{
    object->Properties().Bind(key.Id(), binder);
}

void BindAccess(cGameObject* object, cPropertyKey key, const cPropertyAccess& access, const sBoundTarget& target)
{
    object->Properties().Bind(key.Id(), access, target);
}
