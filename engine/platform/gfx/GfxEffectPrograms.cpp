/*
 * Compiles and links pairs of GLSL sources and keeps each result under the text of both. Get is
 * the way in: a new pair goes through Link and CompileShader, a known one returns its stored
 * entry, failed ones included.
 */
#include "platform/gfx/GfxEffectPrograms.h"

#include "platform/gfx/GfxGl.h"

#include <algorithm>

namespace {

// The driver's message on one line.
std::string OneLine(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// Returns 0 with the driver's message on failure, having deleted the shader; on success the caller
// owns it.
GLuint CompileShader(GLenum kind, const std::string& source, std::string& message)
{
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    const GLint length = GLint(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint status = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status == GL_TRUE)
        return shader;
    GLint size = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &size);
    // At least one byte, so the buffer is valid even when the driver reports a log of length 0.
    // Reading it back through c_str drops the terminator.
    std::string log(size_t(std::max(size, 1)), '\0');
    glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
    message = (kind == GL_VERTEX_SHADER ? "vertex stage: " : "fragment stage: ") + OneLine(log.c_str());
    glDeleteShader(shader);
    return 0;
}

// The fragment stage is compiled only after the vertex stage has passed, so the message is about
// the first fault. Returns 0 when any step fails.
GLuint Link(const std::string& vertexSource, const std::string& fragmentSource, std::string& message)
{
    GLuint program = 0;
    GLuint vertex = CompileShader(GL_VERTEX_SHADER, vertexSource, message);
    GLuint fragment = vertex ? CompileShader(GL_FRAGMENT_SHADER, fragmentSource, message) : 0;
    if (vertex && fragment) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        GLint status = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &status);
        if (status != GL_TRUE) {
            GLint size = 0;
            glGetProgramiv(program, GL_INFO_LOG_LENGTH, &size);
            std::string log(size_t(std::max(size, 1)), '\0');
            glGetProgramInfoLog(program, GLsizei(log.size()), nullptr, log.data());
            message = "link: " + OneLine(log.c_str());
            glDeleteProgram(program);
            program = 0;
        }
    }
    // GL keeps an attached shader until its program is deleted, so a linked program loses nothing
    // here.
    if (vertex)
        glDeleteShader(vertex);
    if (fragment)
        glDeleteShader(fragment);
    return program;
}

}  // namespace

// The returned reference stays valid as more programs are added, since map elements do not move;
// passes rely on it.
sGfxEffectProgram& cGfxEffectPrograms::Get(const std::string& vertexSource, const std::string& fragmentSource)
{
    std::string key;
    key.reserve(vertexSource.size() + 1 + fragmentSource.size());
    // The zero byte keeps pairs apart that would join to the same text, such as "ab" + "c" and "a"
    // + "bc".
    key.append(vertexSource).append(1, '\0').append(fragmentSource);
    const auto [found, added] = m_programs.try_emplace(std::move(key));
    sGfxEffectProgram& program = found->second;
    // A failed pair stays in the map with name 0 and its message, so it is not compiled again.
    if (added)
        program.name = Link(vertexSource, fragmentSource, program.message);
    return program;
}
