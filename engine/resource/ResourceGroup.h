// The resources of one group of content: a pack file or a folder of that name in the
// current folder. Every resource is registered by name when the group loads; later ones win.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

class cFileStream;
class cPathInfo;
class cResource;
class cStream;

class cResourceGroup
{
public:
    // Loads at once: a pack file of that name, else a folder of that name, else nothing.
    explicit cResourceGroup(const std::string& name);
    // Unregisters every resource, then destroys them, then closes the pack file.
    virtual ~cResourceGroup();
    cResourceGroup(const cResourceGroup&) = delete;
    cResourceGroup& operator=(const cResourceGroup&) = delete;

    // Takes ownership, appends and registers.
    void AddResource(cResource* resource);
    // Writes the group as a pack file; mode as in cArchiver::Compress.
    bool WritePack(cStream& output, int mode);

    const std::vector<cResource*>& Resources() const { return m_resources; }
    // The group's pack file when it was refused as damaged (the group is then empty).
    const std::string& RefusedPack() const { return m_refusedPack; }
    // Unregisters the resources that are still referenced and hands each to its last
    // release (the group no longer deletes them); their number.
    int OrphanReferencedResources();

private:
    void LoadPack(const std::string& fileName);
    // Enters the folder (none: the current one) and adds its sub-folders first (recursively),
    // then its files, both in name order. A folder already scanned through a link, or one that
    // cannot be entered, is skipped.
    void ScanFolder(const std::string& folder, std::set<std::string>& scanned);
    void AddFile(const cPathInfo& file);

    std::string m_name;
    std::vector<cResource*> m_resources;
    // Entry windows read through it: it outlives the resources.
    std::unique_ptr<cFileStream> m_pack;
    std::string m_refusedPack;
};
