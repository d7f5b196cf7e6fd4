#include "framework/PropertyBinding.h"

#include "framework/GameObject.h"

void BindNamedProperty(cGameObject* object, const std::string& name, bool* field)
{
    object->Properties().BindBool(name, field);
}

void BindPropertyCallbacks(cGameObject* object, const std::string& name, cTextCallbackBinder::Getter getter,
                           cTextCallbackBinder::Setter setter)
{
    object->Properties().Bind(name, new cTextCallbackBinder(std::move(getter), std::move(setter)));
}

void BindTypedBinder(cGameObject* object, const std::string& name, cPropertyBinder* binder)
{
    object->Properties().Bind(name, binder);
}
