// Linked programs of effect passes, one per distinct pair of stage sources
// (render thread only). An effect file loaded again, or a pass whose code
// another already has, links nothing new: compiling is most of the cost of
// opening a screen. Programs live as long as the context and go with it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One program, shared by every pass with its sources. Uniform values live in
// the program, so a pass that takes it over from another uploads its own again.
struct sGfxEffectProgram
{
    // 0 when the sources do not build; the message says why.
    unsigned int name = 0;
    std::string message;
    // The pass whose values the program holds (0: none yet).
    uint64_t holder = 0;
    // Per parameter of the passes (the same sources declare the same ones): the
    // initialiser's values, read before the first upload replaced them; empty
    // while the program still holds them.
    std::vector<std::vector<float>> initial;
};

class cGfxEffectPrograms
{
public:
    // The program of these sources, compiled and linked on first request.
    sGfxEffectProgram& Get(const std::string& vertexSource, const std::string& fragmentSource);
    // A number no other pass holds, for the program's holder.
    uint64_t NewHolder() { return ++m_lastHolder; }
    size_t Size() const { return m_programs.size(); }

private:
    std::map<std::string, sGfxEffectProgram> m_programs;
    uint64_t m_lastHolder = 0;
};
