// A visual that an object type carries as its own: made with the object, set as the
// object's visual at once, and taken off the object again before it is destroyed,
// since members go before the object's own destructor runs (which still fires
// "on_delete" and may reach the visual).
#pragma once

#include "framework/GameObject.h"

#include <utility>

template <class T>
class cEmbeddedVisual
{
public:
    // The arguments after the owner go to the visual's constructor.
    template <class... Args>
    explicit cEmbeddedVisual(cGameObject& owner, Args&&... args)
        : m_owner(owner), m_visual(std::forward<Args>(args)...)
    {
        m_owner.SetVisual(&m_visual);
    }

    ~cEmbeddedVisual()
    {
        if (m_owner.GetVisual() == &m_visual)
            m_owner.SetVisual(nullptr);
    }

    cEmbeddedVisual(const cEmbeddedVisual&) = delete;
    cEmbeddedVisual& operator=(const cEmbeddedVisual&) = delete;

    T& Visual() { return m_visual; }
    const T& Visual() const { return m_visual; }

private:
    cGameObject& m_owner;
    T m_visual;
};
