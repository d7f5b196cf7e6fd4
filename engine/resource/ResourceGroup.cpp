/*
 * Fills a group from the pack file or, failing that, the folder that its name matches, and owns
 * the resources it finds. Each one is registered as it is added, with a source that says where its
 * bytes lie. The destructor unregisters and deletes what the group still lists; resources in use
 * can be orphaned beforehand, which leaves their deletion to the last release.
 */
#include "resource/ResourceGroup.h"

#include "core/Logger.h"
#include "core/TextConversion.h"
#include "io/CurrentFolder.h"
#include "io/FileStream.h"
#include "io/FolderListing.h"
#include "platform/Win32File.h"
#include "resource/PackEntryStream.h"
#include "resource/PackFormat.h"
#include "resource/Resource.h"
#include "resource/ResourceManager.h"

cResourceGroup::cResourceGroup(const std::string& name) : m_name(name)
{
    // The listing matches without regard to case; open what it found as spelt on disk.
    const cFolderListing listing(name);
    // A matching file wins over a folder; with neither, the group stays empty.
    if (!listing.Files().empty()) {
        LoadPack(listing.Files().front().FullPath());
    } else if (!listing.Folders().empty()) {
        std::set<std::string> scanned;
        ScanFolder(listing.Folders().front(), scanned);
    }
}

cResourceGroup::~cResourceGroup()
{
    // Unregistering needs a live object, so all leave their registries before the first is
    // deleted.
    for (cResource* resource : m_resources)
        resource->Unregister();
    for (cResource* resource : m_resources)
        delete resource;
}

void cResourceGroup::AddResource(cResource* resource)
{
    m_resources.push_back(resource);
    resource->Register();
}

bool cResourceGroup::WritePack(cStream& output, int mode)
{
    // The leading :: reaches the free function, which the member of the same name hides here.
    return ::WritePack(m_resources, output, mode);
}

int cResourceGroup::OrphanReferencedResources()
{
    const auto referenced = [](cResource* resource) {
        if (resource->RefCount() == 0)
            return false;
        resource->Unregister();
        // Comes last: from here on, a last release on another thread may delete the resource.
        resource->Orphan();
        return true;
    };
    // Takes the orphans off the list without deleting them, so the group's destructor no longer
    // reaches them.
    return int(std::erase_if(m_resources, referenced));
}

void cResourceGroup::LoadPack(const std::string& fileName)
{
    m_pack = std::make_unique<cFileStream>(fileName, FILE_OPEN_EXISTING, FILE_ACCESS_READ, FILE_SHARE_READ_BIT);
    sPackDirectory directory;
    std::string error;
    // A refused pack leaves the group without resources and its file name in m_refusedPack.
    if (!ReadPackDirectory(*m_pack, directory, error, fileName)) {
        LOG_ERROR("pack file %s refused: %s", fileName.c_str(), error.c_str());
        m_refusedPack = fileName;
        return;
    }
    cResourceManager* manager = cResourceManager::Instance();
    // ReadPackDirectory has checked the indices of every entry, so the lists are indexed directly.
    for (const sPackEntry& entry : directory.entries) {
        // The window covers the stored bytes, still packed; the method name in the source tells
        // how to unpack them.
        const cCountedRef<cStream> window(new cPackEntryStream(m_pack.get(), entry.offset, entry.size));
        const std::string& name = directory.names[entry.nameIndex];
        const cResourceSource source(window, std::string(), directory.methods[entry.methodIndex], false,
                                     "resource " + name + " of pack " + fileName);
        AddResource(manager->CreateResource(directory.types[entry.typeIndex], name, source));
    }
}

void cResourceGroup::ScanFolder(const std::string& folder, std::set<std::string>& scanned)
{
    if (!PushCurrentFolder(folder)) {
        LOG_WARNING("resource folder %s of group %s cannot be entered; skipped", folder.c_str(), m_name.c_str());
    } else if (scanned.insert(GetCurrentFolder()).second) {
        // The current folder is the resolved path: a link back up is recognised here.
        const cFolderListing listing("*.*");
        for (const std::string& subFolder : listing.Folders()) {
            // Version-control bookkeeping, not content.
            if (subFolder != ".svn")
                ScanFolder(subFolder, scanned);
        }
        // Each nested scan has popped its own folder, so this one is current again, as AddFile
        // needs for building paths.
        for (const cPathInfo& file : listing.Files())
            AddFile(file);
    }
    PopCurrentFolder();
}

void cResourceGroup::AddFile(const cPathInfo& file)
{
    cResourceManager* manager = cResourceManager::Instance();
    const std::string name = ToLower(file.BaseName());
    // The current folder goes into the path because the load comes later, when another folder may
    // be current.
    const cResourceSource fileSource(cCountedRef<cStream>(), GetCurrentFolder() + "\\" + file.FullPath(), std::string(),
                                     false);
    if (file.Extension() != "resource") {
        AddResource(manager->CreateResourceByExtension(file.Extension(), name, fileSource));
        return;
    }
    // A description file stands for the resources it describes; one that yields none is kept
    // itself as raw data.
    std::vector<cResource*> described;
    manager->LoadDescriptionFile(file.FullPath(), described);
    if (described.empty()) {
        AddResource(manager->CreateResource("data", name, fileSource));
        return;
    }
    for (cResource* resource : described)
        AddResource(resource);
}
