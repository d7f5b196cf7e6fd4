#include "resource/DescriptionFileScope.h"

#include "core/Lock.h"
#include "io/FileStream.h"
#include "platform/Win32File.h"
#include "xml/XmlDocument.h"

#include <map>
#include <unordered_map>

namespace {

// Its own lock, not the resource manager's: a scope may end after the manager has gone.
cCriticalSection& ScopeLock()
{
    static cCriticalSection lock;
    return lock;
}
int32_t g_scopes = 0;
std::map<std::string, std::shared_ptr<XmlDocument>> g_kept;
// By element of a kept file: an address no other live node has until the files go.
std::unordered_map<const XmlNode*, std::shared_ptr<const void>> g_made;

bool IsInKeptFile(const XmlNode* element)
{
    const XmlNode* root = element;
    while (root->GetParent())
        root = root->GetParent();
    for (const auto& [path, document] : g_kept)
        if (&document->GetRoot() == root)
            return true;
    return false;
}

} // namespace

cDescriptionFileScope::cDescriptionFileScope()
{
    cCriticalSectionLock lock(&ScopeLock());
    ++g_scopes;
}

cDescriptionFileScope::~cDescriptionFileScope()
{
    cCriticalSectionLock lock(&ScopeLock());
    if (--g_scopes == 0) {
        g_made.clear();
        g_kept.clear();
    }
}

std::shared_ptr<XmlDocument> cDescriptionFileScope::Read(const std::string& path)
{
    {
        cCriticalSectionLock lock(&ScopeLock());
        if (g_scopes > 0)
            if (const auto kept = g_kept.find(path); kept != g_kept.end())
                return kept->second;
    }
    // Read and parsed outside the lock: another thread's descriptions need not wait on this file.
    cFileStream file(path, FILE_OPEN_EXISTING, FILE_ACCESS_READ, FILE_SHARE_READ_BIT);
    auto document = std::make_shared<XmlDocument>(file);
    cCriticalSectionLock lock(&ScopeLock());
    if (g_scopes > 0)
        return g_kept.try_emplace(path, document).first->second;
    return document;
}

std::shared_ptr<const void> cDescriptionFileScope::FindMade(const XmlNode* element)
{
    cCriticalSectionLock lock(&ScopeLock());
    const auto made = g_made.find(element);
    return made == g_made.end() ? nullptr : made->second;
}

void cDescriptionFileScope::KeepMade(const XmlNode* element, std::shared_ptr<const void> made)
{
    cCriticalSectionLock lock(&ScopeLock());
    if (g_scopes > 0 && IsInKeptFile(element))
        g_made.try_emplace(element, std::move(made));
}
