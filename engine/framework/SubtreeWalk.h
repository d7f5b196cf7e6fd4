// The three shapes of a subtree broadcast: a call on every object, a question
// asked of the object and its visible descendants until one answers true, and the
// largest of the values of every object. The owner comes first.
#pragma once

#include "framework/GameObject.h"

#include <algorithm>

template <class Action>
void ForEachInSubtree(cGameObject* object, const Action& action)
{
    action(*object);
    for (cGameObject* child : object->GetChildren())
        ForEachInSubtree(child, action);
}

template <class Question>
bool AnyInVisibleSubtree(cGameObject* object, const Question& question)
{
    if (question(*object))
        return true;
    for (cGameObject* child : object->GetChildren())
        if (child->IsVisible() && AnyInVisibleSubtree(child, question))
            return true;
    return false;
}

template <class Value>
float MaxOverSubtree(cGameObject* object, const Value& value)
{
    float result = value(*object);
    for (cGameObject* child : object->GetChildren())
        result = std::max(result, MaxOverSubtree(child, value));
    return result;
}
