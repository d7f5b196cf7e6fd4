// A name list that grows pages when its names outnumber the container's rows: the
// container's box becomes a clipped window "pages_clip" onto a strip "pages_parent" of
// pages "page_0", "page_1", ... one container width apart. Page 0 takes over the
// container's own rows and decorations, later pages are copies of a scene record minus
// their buttons, so the buttons stay where they are. Modal while shown.
#pragma once

#include "framework/SceneRecord.h"
#include "math/BoundingBox.h"
#include "menu/PagedListForm.h"

#include <cstdint>
#include <vector>

class cPagedNameListForm : public cPagedListForm
{
public:
    using cPagedListForm::cPagedListForm;

    // The template's scene must stay loaded while the form lives. Creation is never offered.
    void SetTemplateAndInit(cGameObject* container, const std::vector<WideString>& names, const WideString& selected,
                            const cSceneRecord& pageTemplate);

    void Show() override;
    void Hide() override;

    cGameObject* GetPagesParent() const { return m_pagesParent; }
    uint32_t GetRowsPerPage() const { return m_rowsPerPage; }

protected:
    void CollectRows(size_t needed) override;

private:
    void BuildPages(size_t needed);
    void AddPage();

    cSceneRecord m_pageTemplate;
    cGameObject* m_pagesParent = nullptr;
    std::vector<cGameObject*> m_builtPages;
    uint32_t m_rowsPerPage = 0;
    cBoundingBox m_clipBounds;
};
