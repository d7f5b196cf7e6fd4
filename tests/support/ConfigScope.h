// Puts the settings back as they were when the scope began: a test that changes one (a
// volume, a cursor flag, the per-user folder) would otherwise change what later tests in
// the process draw, play and where they save.
#pragma once

#include <string>
#include <utility>
#include <vector>

class cConfigScope
{
public:
    cConfigScope();
    ~cConfigScope();
    cConfigScope(const cConfigScope&) = delete;
    cConfigScope& operator=(const cConfigScope&) = delete;

private:
    std::vector<std::pair<const char*, std::string>> m_values;
};

// Wraps every test suite and every test of the binary in a scope of its own, so that no
// test sees the settings another left behind and the order of the tests does not matter.
void IsolateConfigOfEveryTest();
