// A text XML resource: a text cut short is read as far as it goes, and the log names its file.
#include "io/MemoryStream.h"
#include "resource/XmlResource.h"
#include "support/LogCapture.h"
#include "xml/XmlDump.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The content comes from the memory stream, so the path need not exist; it is there for the log to
// name.
std::unique_ptr<cXmlResource> LoadText(const std::string& text, const std::string& path)
{
    auto* stream = new cMemoryStream();
    stream->Write(text.data(), static_cast<uint32_t>(text.size()));
    stream->Seek(0, STREAM_SEEK_BEGIN);
    auto resource =
        std::make_unique<cXmlResource>("reef", cResourceSource(cCountedRef<cStream>(stream), path, "", false));
    EXPECT_TRUE(resource->Load());
    return resource;
}

TEST(XmlResource, ATextCutShortIsReadAsFarAsItGoesWithAWarningNamingItsFile)
{
    {
        cLogCapture log;
        const auto cut = LoadText("<level><settings gold_time=\"120\"/><cells><cell index=\"3\"/>", "levels/reef.xml");
        // Both "level" and "cells" are still open where the text ends, yet they and their finished
        // children are kept.
        EXPECT_EQ(DumpXml(cut->Document().GetRoot()), "level{settings[gold_time=120],cells{cell[index=3]}}");
        EXPECT_EQ(log.Count("levels/reef.xml"), 1);
        EXPECT_EQ(log.Count("elements left open"), 1);
    }
    // A fresh capture, begun after the first one has ended, so the warning of the cut text cannot
    // count here. The line break after the root must not cause a warning either.
    cLogCapture log;
    LoadText("<level><settings gold_time=\"120\"/></level>\n", "levels/reef.xml");
    EXPECT_TRUE(log.Lines().empty()) << "a whole text says nothing";
}

} // namespace
