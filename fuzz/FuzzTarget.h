// A target of the one fuzzing program: each target file registers itself by name at
// start-up, and the program runs the target its first argument names
// (`fuzz_run NAME [libFuzzer options] [corpus folders]`), so that every target shares one
// link instead of one executable each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using FuzzInputFunction = int (*)(const uint8_t* data, size_t size);
// Set-up a target needs once beyond the shared one (a graphics device); it aborts with a
// message when it fails, so that a target that cannot run its readers never reports "no
// faults".
using FuzzSetUpFunction = void (*)();

class cFuzzTarget
{
public:
    // Registers the target; the set-up may be null.
    cFuzzTarget(const char* name, FuzzInputFunction input, FuzzSetUpFunction setUp);
    cFuzzTarget(const cFuzzTarget&) = delete;
    cFuzzTarget& operator=(const cFuzzTarget&) = delete;

    // The registered target of the name; null when there is none.
    static const cFuzzTarget* Find(const std::string& name);
    // The registered targets' names, sorted.
    static std::vector<std::string> Names();

    const char* Name() const { return m_name; }
    int Run(const uint8_t* data, size_t size) const { return m_input(data, size); }
    void SetUp() const
    {
        if (m_setUp)
            m_setUp();
    }

private:
    const char* m_name;
    FuzzInputFunction m_input;
    FuzzSetUpFunction m_setUp;
};
