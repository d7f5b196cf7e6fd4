#include "framework/PropertyBinding.h"

#include "framework/GameObject.h"

#include <cstdio>

void BindNamedProperty(cGameObject* object, const std::string& name, bool* field)
{
    object->Properties().BindBool(name, field);
}

void BindPropertyCallbacks(cGameObject* object, const std::string& name, cTextCallbackBinder::Getter getter,
                           cTextCallbackBinder::Setter setter)
{
    object->Properties().Bind(name, new cTextCallbackBinder(std::move(getter), std::move(setter)));
}

void BindVector3Property(cGameObject* object, const std::string& name, Vector3Getter getter, Vector3Setter setter)
{
    cTextCallbackBinder::Getter get;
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
            std::sscanf(text.c_str(), "%f %f %f", &xyz[0], &xyz[1], &xyz[2]);
            setter(xyz[0], xyz[1], xyz[2]);
        };
    BindPropertyCallbacks(object, name, std::move(get), std::move(set));
}

void BindTypedBinder(cGameObject* object, const std::string& name, cPropertyBinder* binder)
{
    object->Properties().Bind(name, binder);
}
