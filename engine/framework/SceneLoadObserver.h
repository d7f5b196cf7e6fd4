// Who is told of every fill of an object from a scene record that a caller asks for
// (LoadSceneInto, CreateObject, subscenes and the like), not of the children each fill
// makes: the benchmarks replay a build from what they were told.
#pragma once

class cGameObject;
class cSceneRecord;

class iSceneLoadObserver
{
public:
    virtual ~iSceneLoadObserver() = default;
    // Before the record's children are made under the object.
    virtual void OnSceneLoad(cGameObject& object, const cSceneRecord& record) = 0;
};

// One observer for the whole process; null for none (the default).
void SetSceneLoadObserver(iSceneLoadObserver* observer);
