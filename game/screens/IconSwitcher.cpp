/*
 * Keeps one index as the whole state: buttons and the "logo" property both go through Select,
 * which matches the pages' visibility to it.
 */
#include "screens/IconSwitcher.h"

#include "framework/PropertyBinding.h"

#include <cstdint>

cIconSwitcher::cIconSwitcher(const std::string& name, cGameObject* parent) : cGameObject(name, parent)
{
    BindIntProperty(this, "logo", this, &cIconSwitcher::GetLogo, &cIconSwitcher::Select);
}

void cIconSwitcher::OnLoaded()
{
    m_pages.clear();
    FindNumberedChildren(m_pages, "logo_", 1);
    SetHandlerAtPath("prev", "on_click", MakeDelegate(this, &cIconSwitcher::OnPrev));
    SetHandlerAtPath("next", "on_click", MakeDelegate(this, &cIconSwitcher::OnNext));
    Select(0);
}

void cIconSwitcher::Select(int32_t index)
{
    if (index == m_index)
        return;
    m_index = index;
    for (size_t page = 0; page < m_pages.size(); ++page)
        m_pages[page]->SetVisible(int64_t(page) == int64_t(index));
}

void cIconSwitcher::OnPrev(cGameObject*)
{
    const int32_t count = static_cast<int32_t>(m_pages.size());
    if (count == 0)
        return;
    // From the first page, or from an index past the count, it goes to the last: with 4 pages, 0
    // gives 3 and 2 gives 1.
    Select(m_index <= 0 || m_index > count ? count - 1 : m_index - 1);
}

// With 4 pages, 3 steps to 0. The sum is taken in 64 bits, so the largest index cannot overflow.
void cIconSwitcher::OnNext(cGameObject*)
{
    const int32_t count = static_cast<int32_t>(m_pages.size());
    if (count == 0)
        return;
    // An index set from outside the pages steps in from the first.
    Select(m_index < 0 ? 0 : static_cast<int32_t>((int64_t(m_index) + 1) % count));
}
