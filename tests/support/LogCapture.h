// Collects the lines the logger sends to its listener while in scope.
#pragma once

#include <string>
#include <vector>

class cLogCapture
{
public:
    cLogCapture();
    ~cLogCapture();
    cLogCapture(const cLogCapture&) = delete;
    cLogCapture& operator=(const cLogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return m_lines; }
    // How many lines contain the text.
    int Count(const std::string& text) const;

private:
    void OnLine(const char* line);

    std::vector<std::string> m_lines;
};
