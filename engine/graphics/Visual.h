// The visual part of a scene object, as far as the visuals built so far need
// it. The scene objects implement cVisualOwner; their visuals derive from cVisual.
#pragma once

#include <functional>
#include <string>

class cVisualOwner
{
public:
    virtual ~cVisualOwner() = default;
    // The alpha of the owner's world colour: its opacity as drawn.
    virtual float GetWorldAlpha() const = 0;
    // From now on, setting the owner's property of that name calls the setter with the text.
    virtual void BindProperty(const std::string& name, std::function<void(const std::string&)> setter) = 0;
};

class cVisual
{
public:
    cVisual() = default;
    virtual ~cVisual() = default;
    cVisual(const cVisual&) = delete;
    cVisual& operator=(const cVisual&) = delete;

    virtual float GetAnimationLength() const { return 0.0f; }
    virtual float GetAnimationTime() const { return 0.0f; }
    virtual void SetOwner(cVisualOwner* owner) {}
    virtual void Render() {}
};
