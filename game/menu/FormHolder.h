// Owns at most one secondary window of a menu (options, profile menu, save slots,
// rating): builds it on the first open, forgets it when the scene deletes it, and
// disposes of it when the owner goes away.
#pragma once

#include "core/Delegate.h"

#include <functional>
#include <string>

class cGameForm;
class cGameObject;

class cFormHolder
{
public:
    // Builds a window from the holder's name, with no parent.
    using Factory = std::function<cGameForm*(const std::string& name)>;

    cFormHolder();
    ~cFormHolder();
    cFormHolder(const cFormHolder&) = delete;
    cFormHolder& operator=(const cFormHolder&) = delete;

    // Builds the window unless one is held or being built, queues it under the parent
    // when there is one, and shows it when asked. An existing window is not shown: its
    // owner shows it.
    void Open(const Factory& factory, bool show);
    // Any window built as T(name, nullptr).
    template <class T>
    void Open(bool show)
    {
        Open([](const std::string& formName) -> cGameForm* { return new T(formName, nullptr); }, show);
    }

    // Keeps a freshly built window and follows its "on_delete".
    void Attach(cGameForm* form);
    // The held window's "on_delete" handler: the next open builds a new window.
    void OnFormDeleted(cGameObject*);

    cGameForm* GetForm() const { return m_form; }
    template <class T>
    T* Get() const
    {
        return static_cast<T*>(m_form);
    }

    // The window's first constructor argument (scene or form name).
    std::string name;
    // Where the window is attached; none leaves it unattached.
    cGameObject* parent = nullptr;

private:
    bool m_creating = false;
    cDelegateRef m_onDelete;
    cGameForm* m_form = nullptr;
};
