/*
 * Spreads a name list over several pages when its container has fewer rows than there are names.
 * CollectRows counts the container's rows and, if they are too few, has BuildPages make a clip, a
 * strip and enough pages. AddPage fills page 0 from the container and each later page from a fresh
 * copy of the stored record, whose rows it collects into the list's Rows().
 */
#include "menu/PagedNameListForm.h"

#include "core/Lock.h"
#include "core/Logger.h"
#include "framework/GameClipRect.h"
#include "framework/SceneManager.h"

#include <string>

namespace {

const char* const kRowPrefix = "user_text_";
const char* const kClipName = "pages_clip";

} // namespace

void cPagedNameListForm::SetTemplateAndInit(cGameObject* container, const std::vector<WideString>& names,
                                            const WideString& selected, const cSceneRecord& pageTemplate)
{
    // CollectRows builds no pages while m_pageTemplate is empty, so the record must be in place
    // before Init.
    m_pageTemplate = pageTemplate;
    Init(container, names, selected, false);
}

void cPagedNameListForm::Show()
{
    cPagedForm::Show();
    SetInputCapture(true);
}

void cPagedNameListForm::Hide()
{
    cGameForm::Hide();
    SetInputCapture(false);
}

void cPagedNameListForm::CollectRows(size_t needed)
{
    cNameList::CollectRows(needed);
    m_rowsPerPage = static_cast<uint32_t>(Rows().size());
    // The strip doubles as the "already built" mark: once it exists, a later call adds no pages,
    // however many names it brings.
    if (!m_pageTemplate || m_rowsPerPage >= needed || m_pagesParent)
        return;
    const cBoundingBox& box = GetContainer()->Transform().GetLocalBounds();
    // Without rows every page would hold nothing (and their count never ends); without a
    // box the pages would have no width to stand apart by.
    if (m_rowsPerPage == 0 || box.IsEmpty()) {
        LOG_WARNING("List \"%s\" has %s: its %zu names stay on one page", GetContainer()->GetName().c_str(),
                    m_rowsPerPage == 0 ? "no rows" : "an empty box", needed);
        return;
    }
    BuildPages(needed);
}

void cPagedNameListForm::BuildPages(size_t needed)
{
    // AddPage takes the distance between pages from this copy, so it is set before the first page
    // is made.
    m_clipBounds = GetContainer()->Transform().GetLocalBounds();
    auto* clip = new cGameClipRect(kClipName, nullptr);
    clip->Transform().SetLocalBounds(m_clipBounds);
    m_pagesParent = new cGameObject("pages_parent", clip);
    AddPage();
    // Page 0 is made above, so the loop adds only the rest: with 10 rows and 25 names, left runs
    // 25, 15, 5 and adds two pages; with 20 names it adds one. The comparison also keeps the
    // unsigned subtraction from wrapping.
    for (size_t left = needed; left > m_rowsPerPage; left -= m_rowsPerPage)
        AddPage();
    SetPages(m_builtPages);
    cSceneManager::Instance()->QueueReparent(clip, GetContainer(), {});
}

void cPagedNameListForm::AddPage()
{
    cSceneManager* scene = cSceneManager::Instance();
    cCriticalSectionLock lock(&scene->SceneLock());
    const size_t index = m_builtPages.size();
    auto* page = new cGameObject("page_" + std::to_string(index), m_pagesParent);
    // Row 3 of the matrix holds the translation: with a box 300 wide, pages 0, 1 and 2 stand at x
    // = 0, 300 and 600.
    page->Transform().LocalMatrix().m[3][0] = float(index) * (m_clipBounds.max.x - m_clipBounds.min.x);
    page->Transform().MarkMatrixDirty();
    m_builtPages.push_back(page);

    cGameObject* source = GetContainer();
    if (index > 0) {
        source = scene->CreateObject(m_pageTemplate, nullptr);
        // The page is already in m_builtPages, so a failed copy leaves an empty page in its place
        // and the later ones keep their positions.
        if (!source) {
            LOG_ERROR("Page %zu of list \"%s\" could not be made from its template", index,
                      GetContainer()->GetName().c_str());
            return;
        }
        // The rows are looked up while they still hang under the copy; the loop below then moves
        // them to the page.
        source->FindNumberedChildren(Rows(), kRowPrefix, 0);
    }
    // The children to move are gathered first, because SetParent changes the list being walked.
    std::vector<cGameObject*> moving;
    for (cGameObject* child : source->GetChildren())
        if (std::string_view(child->TypeName()) != "button" && child->GetName() != kClipName)
            moving.push_back(child);
    for (auto child = moving.rbegin(); child != moving.rend(); ++child) {
        (*child)->SetParent(page, false);
        (*child)->Motion().CaptureBaseTransform(true);
    }
    // Only a copy is deleted; for page 0 the source is the live container.
    if (source != GetContainer())
        delete source;
}
