// While one of these lives, a description file read for one of its resources stays parsed
// for the others it describes: a loader that builds many screens from a few description
// files reads each of them once rather than once per resource.
#pragma once

#include <memory>
#include <string>

class XmlDocument;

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
};
