// Collects the logger's short lines for the lifetime of the object.
#pragma once

#include "core/Logger.h"

#include <string>
#include <vector>

class cLogCapture
{
public:
    cLogCapture() { cLogger::Instance()->SetListener(MakeDelegate(this, &cLogCapture::OnLine)); }
    ~cLogCapture() { cLogger::Instance()->SetListener(cDelegateRef()); }

    const std::vector<std::string>& Lines() const { return m_lines; }
    void Clear() { m_lines.clear(); }

private:
    void OnLine(const char* line) { m_lines.emplace_back(line); }

    std::vector<std::string> m_lines;
};
