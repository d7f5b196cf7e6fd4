// The fuzzing program's entry points for libFuzzer: the first argument names the target,
// which is taken off the arguments before libFuzzer reads its own.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

std::map<std::string, const cFuzzTarget*>& Registry()
{
    static std::map<std::string, const cFuzzTarget*> targets;
    return targets;
}

const cFuzzTarget* g_target = nullptr;

} // namespace

cFuzzTarget::cFuzzTarget(const char* name, FuzzInputFunction input, FuzzSetUpFunction setUp)
    : m_name(name), m_input(input), m_setUp(setUp)
{
    if (!Registry().emplace(name, this).second) {
        std::fprintf(stderr, "fuzz target %s is registered twice\n", name);
        std::abort();
    }
}

const cFuzzTarget* cFuzzTarget::Find(const std::string& name)
{
    const auto found = Registry().find(name);
    return found == Registry().end() ? nullptr : found->second;
}

std::vector<std::string> cFuzzTarget::Names()
{
    std::vector<std::string> names;
    for (const auto& [name, target] : Registry())
        names.push_back(name);
    return names;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    g_target = *argc > 1 ? cFuzzTarget::Find((*argv)[1]) : nullptr;
    if (!g_target) {
        // The names go to the standard output, one a line, for tools/fuzz.sh to run them all.
        std::fprintf(stderr, "usage: %s TARGET [libFuzzer options] [corpus folders]; the targets:\n",
                     (*argv)[0]);
        for (const std::string& name : cFuzzTarget::Names())
            std::printf("%s\n", name.c_str());
        std::exit(2);
    }
    // The program's name takes the target's place, and libFuzzer sees the rest as ever.
    (*argv)[1] = (*argv)[0];
    ++*argv;
    --*argc;
    PrepareFuzzTarget();
    g_target->SetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return g_target->Run(data, size);
}
