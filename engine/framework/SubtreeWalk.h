// The three shapes of a subtree broadcast: a call on every object, a question
// asked of the object and its visible descendants until one answers true, and the
// largest of the values of every object. The owner comes first.
#pragma once

#include "framework/GameObject.h"

#include <algorithm>
#include <cstdint>
#include <vector>

template <class Action>
void ForEachInSubtree(cGameObject* object, const Action& action)
{
    action(*object);
    for (cGameObject* child : object->GetChildren())
        ForEachInSubtree(child, action);
}

// The question asked of the object and its visible descendants until one answers true;
// with a path, the child indices leading to that one are recorded in it.
template <class Question>
bool FindInVisibleSubtree(cGameObject* object, const Question& question, std::vector<uint32_t>* path)
{
    if (question(*object))
        return true;
    const std::vector<cGameObject*>& children = object->GetChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        if (!children[i]->IsVisible())
            continue;
        if (path)
            path->push_back(uint32_t(i));
        if (FindInVisibleSubtree(children[i], question, path))
            return true;
        if (path)
            path->pop_back();
    }
    return false;
}

template <class Question>
bool AnyInVisibleSubtree(cGameObject* object, const Question& question)
{
    return FindInVisibleSubtree(object, question, nullptr);
}

// AnyInVisibleSubtree asking first the object that answered true last time, found again
// by its path of child indices while every step is still a visible child: an answer
// that holds for many frames is found in a few steps instead of a walk over the subtree.
template <class Question>
bool AnyInVisibleSubtreeRemembered(cGameObject* object, const Question& question, std::vector<uint32_t>& path)
{
    cGameObject* at = object;
    for (uint32_t index : path) {
        const std::vector<cGameObject*>& children = at->GetChildren();
        if (index >= children.size() || !children[index]->IsVisible()) {
            at = nullptr;
            break;
        }
        at = children[index];
    }
    if (at && question(*at))
        return true;
    path.clear();
    return FindInVisibleSubtree(object, question, &path);
}

template <class Value>
float MaxOverSubtree(cGameObject* object, const Value& value)
{
    float result = value(*object);
    for (cGameObject* child : object->GetChildren())
        result = std::max(result, MaxOverSubtree(child, value));
    return result;
}
