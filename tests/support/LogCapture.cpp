/*
 * Makes itself the logger's listener and copies each line it is handed.
 */
#include "support/LogCapture.h"

#include "core/Logger.h"

cLogCapture::cLogCapture()
{
    cLogger::Instance()->SetListener(MakeDelegate(this, &cLogCapture::OnLine));
}

cLogCapture::~cLogCapture()
{
    // An empty delegate takes its place, as the old one points at this object.
    cLogger::Instance()->SetListener(cDelegateRef());
}

int cLogCapture::Count(const std::string& text) const
{
    int count = 0;
    for (const std::string& line : m_lines)
        count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
}

void cLogCapture::OnLine(const char* line)
{
    m_lines.emplace_back(line);
}
