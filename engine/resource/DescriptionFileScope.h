// While one of these lives, a description file read for one of its resources stays parsed
// for the others it describes: a loader that builds many screens from a few description
// files reads each of them once rather than once per resource.
#pragma once

#include <memory>
#include <string>

class XmlDocument;
class XmlNode;

class cDescriptionFileScope
{
public:
    cDescriptionFileScope();
    // The last scope to end drops the kept files.
    ~cDescriptionFileScope();
    cDescriptionFileScope(const cDescriptionFileScope&) = delete;
    cDescriptionFileScope& operator=(const cDescriptionFileScope&) = delete;

    // The parsed file at the path, kept while a scope lives.
    static std::shared_ptr<XmlDocument> Read(const std::string& path);
    // What a resource made from an element of a kept file, so that a resource loaded again
    // while a scope lives need not make it again; null when nothing was kept for it.
    static std::shared_ptr<const void> FindMade(const XmlNode* element);
    // Kept only while a scope keeps the element's file.
    static void KeepMade(const XmlNode* element, std::shared_ptr<const void> made);
};
