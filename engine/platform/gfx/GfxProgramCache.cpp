/*
 * Builds GL programs from fixed-function keys on demand and keeps them in a map. Get looks a key
 * up by its raw bytes; on a miss it compiles the two generated shaders, links them and records the
 * uniform locations. A failed build leaves its entry with name 0, which later calls answer with
 * null without trying again.
 */
#include "platform/gfx/GfxProgramCache.h"

#include "platform/PlatformLog.h"
#include "platform/gfx/GfxGl.h"

#include <cstring>

namespace {

// Must keep the order of eGfxUniform, because Get stores each location under its name's index
// here.
const char* const kUniformNames[GFX_U_TEXTURE0] = {
    "uWorld",           "uView",           "uViewProjection",  "uNormalMatrix",      "uViewport",
    "uDepthRange",      "uTextureMatrix",  "uMaterialDiffuse", "uMaterialAmbient",   "uMaterialSpecular",
    "uMaterialEmissive", "uMaterialPower", "uAmbient",         "uEyePosition",       "uLightDiffuse",
    "uLightSpecular",   "uLightAmbient",   "uLightPosition",   "uLightDirection",    "uLightAttenuation",
    "uLightSpot",       "uTextureFactor",  "uStageConstant",   "uFogColor",          "uFogParameters",
    "uAlphaRef",
};

GLuint Compile(GLenum type, const std::string& source)
{
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
        PLATFORM_LOG_ERROR("fixed-function shader does not compile: %s", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

const sGfxProgram* cGfxProgramCache::Get(const sGfxFixedFunctionKey& key)
{
    // The whole storage of the key is compared, so two keys share a program only when every byte
    // matches.
    std::string bytes(reinterpret_cast<const char*>(&key), sizeof(key));
    auto found = m_programs.find(bytes);
    if (found != m_programs.end())
        return found->second.name ? &found->second : nullptr;

    // The entry is inserted before building so that a failure is remembered too. Map elements do
    // not move on later insertions, so returned pointers stay valid while the cache lives.
    sGfxProgram& program = m_programs[bytes];
    GLuint vertex = Compile(GL_VERTEX_SHADER, GfxFixedFunctionVertexShader(key));
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, GfxFixedFunctionFragmentShader(key));
    if (!vertex || !fragment) {
        // glDeleteShader ignores 0, so the stage that failed needs no test.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return nullptr;
    }
    GLuint name = glCreateProgram();
    glAttachShader(name, vertex);
    glAttachShader(name, fragment);
    glLinkProgram(name);
    // Attached shaders are only marked here; GL frees them together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(name, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(name, sizeof(log) - 1, nullptr, log);
        PLATFORM_LOG_ERROR("fixed-function program does not link: %s", log);
        glDeleteProgram(name);
        return nullptr;
    }
    program.name = name;
    for (int i = 0; i < GFX_U_TEXTURE0; ++i)
        program.uniforms[i] = glGetUniformLocation(name, kUniformNames[i]);
    // glUniform1i writes to the current program, so this one must be bound first. It is still
    // bound on return.
    glUseProgram(name);
    for (int stage = 0; stage < GFX_MAX_STAGES; ++stage) {
        std::string sampler = "uTexture" + std::to_string(stage);
        program.uniforms[GFX_U_TEXTURE0 + stage] = glGetUniformLocation(name, sampler.c_str());
        // Texture unit n always serves uTexture n. A sampler the program does not use has location
        // -1 and is skipped.
        if (program.uniforms[GFX_U_TEXTURE0 + stage] >= 0)
            glUniform1i(program.uniforms[GFX_U_TEXTURE0 + stage], stage);
    }
    return &program;
}
