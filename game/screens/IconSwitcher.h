// A row of pages ("logo_1", "logo_2", ...) of which one shows, stepped through by its
// "prev" and "next" buttons; the shown page is the int property "logo", counted from 0.
#pragma once

#include "framework/GameObject.h"

#include <cstdint>
#include <vector>

class cIconSwitcher : public cGameObject
{
public:
    cIconSwitcher(const std::string& name, cGameObject* parent);

    // Collects the pages, binds the buttons and shows the first page.
    void OnLoaded() override;
    const char* TypeName() const override { return "icon_switcher"; }

    // Shows that page alone; an index outside the pages hides them all. The current
    // index again changes nothing.
    void Select(int32_t index);
    // -1 before the first selection.
    int32_t GetLogo() const { return m_index; }

    // Step back and forth with wrap-around; without pages they do nothing.
    void OnPrev(cGameObject* sender);
    void OnNext(cGameObject* sender);

private:
    std::vector<cGameObject*> m_pages;
    int32_t m_index = -1;
};
