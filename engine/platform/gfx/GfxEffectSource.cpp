/*
 * Reads an effect file into GLSL text, parameter descriptions and techniques. One reader walks
 * each file: ReadCode copies GLSL through in segments and steps aside for includes, stage blocks,
 * techniques, uniforms and varyings. An included file gets its own reader, but all of them append
 * to the same source, share one error string and count files together. Each reading method returns
 * false on a fault, which every caller passes straight up. GfxParseEffect starts the reading and
 * wipes a half-read result; sGfxStageCode::For later puts "in" or "out" where a varying stood.
 */
#include "platform/gfx/GfxEffectSource.h"

#include <cstring>

namespace {

// The effect file itself has depth 0, so a chain of 16 includes is read and a 17th level is
// refused.
constexpr int kMaxIncludeDepth = 16;
// Includes of one effect in all, so that a file including itself many times ends soon.
constexpr int kMaxIncludes = 256;
// Applies to parameter and technique names.
constexpr size_t kMaxNameLength = 256;

bool IsIdentifierStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsIdentifierChar(char c)
{
    return IsIdentifierStart(c) || (c >= '0' && c <= '9');
}

// The GLSL types an effect may expose. Other words leave the output untouched and return false,
// which makes the uniform an error.
bool ParameterType(const std::string& word, eGfxParameterType& type)
{
    static const struct
    {
        const char* name;
        eGfxParameterType type;
    } kTypes[] = {{"float", GFX_PARAMETER_FLOAT}, {"vec2", GFX_PARAMETER_VEC2},
                  {"vec3", GFX_PARAMETER_VEC3},   {"vec4", GFX_PARAMETER_VEC4},
                  {"mat4", GFX_PARAMETER_MAT4},   {"sampler2D", GFX_PARAMETER_SAMPLER2D}};
    for (const auto& entry : kTypes) {
        if (word == entry.name) {
            type = entry.type;
            return true;
        }
    }
    return false;
}

// "g_TextureN" with N a stage 0-7, else -1.
int32_t SamplerStage(const std::string& name)
{
    // Exactly one character may follow the 9 of the prefix: "g_Texture3" gives 3, while
    // "g_Texture8" and "g_Texture10" give -1.
    static const char kPrefix[] = "g_Texture";
    const size_t prefix = sizeof(kPrefix) - 1;
    if (name.size() != prefix + 1 || name.compare(0, prefix, kPrefix) != 0)
        return -1;
    const char digit = name[prefix];
    return digit >= '0' && digit <= '7' ? int32_t(digit - '0') : -1;
}

// One file of an effect: its bytes, where the reader is, and what it adds to.
class cEffectReader
{
public:
    // The source, the error string and the file count are references shared with the readers of
    // included files; position and line belong to this file alone.
    cEffectReader(const char* text, size_t size, std::string fileName, int fileIndex, int depth,
                  cGfxInclude* include, sGfxEffectSource& source, std::string& errors, int& files)
        : m_text(text), m_end(text + size), m_pos(text), m_fileName(std::move(fileName)), m_fileIndex(fileIndex),
          m_depth(depth), m_include(include), m_source(source), m_errors(errors), m_files(files)
    {
    }

    // Code of an included file joins the shared code at the point of its #include.
    bool ReadFile() { return ReadCode(m_source.shared, false); }

private:
    // Keeps only the first message, which comes from the innermost file, so callers further out
    // cannot cover it. The false return lets a caller fail and leave in one statement.
    bool Fail(const std::string& message)
    {
        if (m_errors.empty())
            m_errors = m_fileName + "(" + std::to_string(m_line) + "): " + message;
        return false;
    }

    bool AtEnd() const { return m_pos >= m_end; }
    // Gives a zero byte past the end, so callers can test for a character without asking AtEnd
    // first.
    char Peek(size_t ahead = 0) const { return m_pos + ahead < m_end ? m_pos[ahead] : '\0'; }

    // The only step that counts lines. Code that moves m_pos directly must know that it is not
    // passing a newline. Not to be called at the end of the text.
    void Advance()
    {
        if (*m_pos == '\n')
            ++m_line;
        ++m_pos;
    }

    // At a comment's start; comments stay in the text, only the reader skips them.
    bool SkipComment()
    {
        // A line comment ends before its newline, which is left for the caller so that it gets
        // counted.
        if (Peek(1) == '/') {
            while (!AtEnd() && *m_pos != '\n')
                ++m_pos;
            return true;
        }
        // Kept for the error: a comment that runs to the end of the file is reported where it
        // opens.
        const int startLine = m_line;
        m_pos += 2;
        while (!AtEnd() && !(Peek() == '*' && Peek(1) == '/'))
            Advance();
        if (AtEnd()) {
            m_line = startLine;
            return Fail("comment without end");
        }
        m_pos += 2;
        return true;
    }

    // Reaching the end of the text is a success; only a comment without end returns false.
    bool SkipSpace()
    {
        while (!AtEnd()) {
            const char c = *m_pos;
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
                Advance();
            } else if (c == '/' && (Peek(1) == '/' || Peek(1) == '*')) {
                if (!SkipComment())
                    return false;
            } else {
                break;
            }
        }
        return true;
    }

    // Returns an empty string, without moving, when no identifier starts here; callers use that as
    // their test.
    std::string ReadIdentifier()
    {
        const char* start = m_pos;
        if (AtEnd() || !IsIdentifierStart(*m_pos))
            return std::string();
        while (!AtEnd() && IsIdentifierChar(*m_pos))
            ++m_pos;
        return std::string(start, m_pos);
    }

    // Skips blanks and comments first, then takes exactly this character; the second argument
    // finishes the error message.
    bool Expect(char c, const char* what)
    {
        if (!SkipSpace())
            return false;
        if (Peek() != c)
            return Fail(std::string("expected '") + c + "' " + what);
        Advance();
        return true;
    }

    // Whether only blanks stand between the line start and the reader.
    bool AtLineStart() const
    {
        // A comment in front of the # counts as something other than a blank, so such a # is not
        // read as a directive here.
        for (const char* p = m_pos; p > m_text;) {
            --p;
            if (*p == '\n')
                return true;
            if (*p != ' ' && *p != '\t' && *p != '\r')
                return false;
        }
        return true;
    }

    // A preprocessor line, continuations included; the reader ends before its newline.
    std::string ReadDirective()
    {
        std::string line;
        while (!AtEnd() && *m_pos != '\n') {
            // Backslash and newline are dropped, which joins the lines in the result, while
            // Advance still counts the newline.
            if (*m_pos == '\\' && Peek(1) == '\n') {
                m_pos += 1;
                Advance();
                continue;
            }
            line += *m_pos++;
        }
        return line;
    }

    // Copies the text from the given start up to m_pos, so callers set m_pos back to where the
    // copy must stop. The #line mark carries the line and the file's index, which lets driver
    // messages point into the effect's files. An empty stretch adds nothing.
    void Flush(sGfxStageCode& code, const char* from, int line)
    {
        if (from >= m_pos)
            return;
        // The text after a varying goes on in the same declaration, so it needs no line mark.
        if (!m_continuing)
            code.text += "\n#line " + std::to_string(line) + " " + std::to_string(m_fileIndex) + "\n";
        m_continuing = false;
        code.text.append(from, m_pos);
    }

    // GLSL up to the end of the file, or of the stage block (the closing brace is consumed).
    bool ReadCode(sGfxStageCode& code, bool inBlock)
    {
        // Start of the text not copied yet. GLSL is not copied while it is read; it goes over in
        // one piece when something has to be cut out or the code ends.
        const char* segment = m_pos;
        int segmentLine = m_line;
        // Counts all three kinds of bracket together; only at 0 are words looked at.
        int depth = 0;
        // True where a new top-level statement can begin, which is what tells the keyword "vertex"
        // from a variable of that name.
        bool statementStart = true;
        while (!AtEnd()) {
            const char c = *m_pos;
            if (c == '/' && (Peek(1) == '/' || Peek(1) == '*')) {
                if (!SkipComment())
                    return false;
                continue;
            }
            // Only #version and #include are acted on; other directives stay in the segment for
            // the GLSL compiler. Their contents are passed over, so a brace or "uniform" in a
            // macro does not count. Conditions are not evaluated: code in both branches of an #if
            // is read.
            if (c == '#' && AtLineStart()) {
                const char* directiveStart = m_pos;
                const int directiveLine = m_line;
                const std::string directive = ReadDirective();
                size_t word = directive.find_first_not_of(" \t", 1);
                // The search starts behind the #, so "#  include" works; a quote or "<" also ends
                // the word, so #include"a" is read as well.
                const std::string keyword =
                    word == std::string::npos ? std::string() : directive.substr(word, directive.find_first_of(" \t\"<", word) - word);
                if (keyword == "version")
                    return Fail("#version is given by the effect layer");
                if (keyword == "include") {
                    if (inBlock || depth != 0)
                        return Fail("#include belongs outside functions and stage blocks");
                    // Set back for the copy, so that the segment ends ahead of the directive and
                    // the #include line itself stays out of the GLSL.
                    const char* end = m_pos;
                    m_pos = directiveStart;
                    Flush(code, segment, segmentLine);
                    m_pos = end;
                    const int includeLine = m_line;
                    // Faults of the include are reported at the directive's first line, even if
                    // continuations have taken the reader further down.
                    m_line = directiveLine;
                    if (!Include(directive.substr(word + keyword.size())))
                        return false;
                    m_line = includeLine;
                    // This file's text resumes behind the directive under a new #line mark, as the
                    // included code now lies between.
                    segment = m_pos;
                    segmentLine = m_line;
                }
                continue;
            }
            if (IsIdentifierStart(c)) {
                const char* wordStart = m_pos;
                const int wordLine = m_line;
                const std::string word = ReadIdentifier();
                // Inside brackets words are plain GLSL: function bodies, arguments and array sizes
                // are copied unread.
                if (depth != 0) {
                    statementStart = false;
                    continue;
                }
                // These three are keywords only at the start of a top-level statement outside a
                // stage block, so "vec4 vertex;" remains ordinary code.
                if (!inBlock && statementStart && (word == "technique" || word == "vertex" || word == "fragment")) {
                    // The keyword was already read to recognise it; the copy must end before it.
                    const char* end = m_pos;
                    m_pos = wordStart;
                    Flush(code, segment, segmentLine);
                    m_pos = end;
                    const bool read = word == "technique" ? ReadTechnique()
                                                          : ReadStageBlock(word == "vertex" ? m_source.vertex
                                                                                            : m_source.fragment);
                    if (!read)
                        return false;
                    // The block's text went elsewhere, so copying goes on after its closing brace.
                    segment = m_pos;
                    segmentLine = m_line;
                    continue;
                }
                if (word == "varying") {
                    const char* end = m_pos;
                    m_pos = wordStart;
                    Flush(code, segment, segmentLine);
                    m_pos = end;
                    // The word itself is left out and its place remembered: "varying vec2 uv;" is
                    // stored as " vec2 uv;" with a mark in front, and For writes "in" or "out"
                    // there.
                    code.varyings.push_back(code.text.size());
                    // Without this, the next Flush would put a #line between the qualifier and the
                    // rest of its declaration.
                    m_continuing = true;
                    segment = m_pos;
                    segmentLine = wordLine;
                } else if (word == "uniform" && !ReadUniform()) {
                    return false;
                }
                // ReadUniform has consumed the ";", so a new statement follows. After any other
                // word the statement is still going on.
                statementStart = word == "uniform";
                continue;
            }
            if (c == '{' || c == '(' || c == '[') {
                ++depth;
                statementStart = false;
            } else if (c == '}' || c == ')' || c == ']') {
                // At depth 0 a "}" can only close the stage block. The copy is made before
                // Advance, which keeps the brace out of the GLSL.
                if (depth == 0) {
                    if (inBlock && c == '}') {
                        Flush(code, segment, segmentLine);
                        Advance();
                        return true;
                    }
                    return Fail(std::string("unbalanced '") + c + "'");
                }
                --depth;
                // The end of a function body starts a new statement, as it has no ";" after it; a
                // ")" or "]" does not.
                statementStart = depth == 0 && c == '}';
            } else if (c == ';') {
                statementStart = depth == 0;
            } else if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
                statementStart = false;
            }
            Advance();
        }
        if (inBlock)
            return Fail("stage block without end");
        if (depth != 0)
            return Fail("unbalanced brackets at the end of the file");
        Flush(code, segment, segmentLine);
        return true;
    }

    // Several blocks of one stage add up, since each appends to the same code.
    bool ReadStageBlock(sGfxStageCode& code)
    {
        if (!Expect('{', "after the stage name"))
            return false;
        return ReadCode(code, true);
    }

    // After "uniform": type, then names with optional sizes and initialisers, up to ";".
    // The text itself stays in the GLSL.
    bool ReadUniform()
    {
        // Reads the declaration only to describe it; the caller's segment runs on across it, so
        // the GLSL compiler sees it too.
        if (!SkipSpace())
            return false;
        std::string typeName = ReadIdentifier();
        // Precision words say nothing about the type and are passed over.
        while (typeName == "lowp" || typeName == "mediump" || typeName == "highp") {
            if (!SkipSpace())
                return false;
            typeName = ReadIdentifier();
        }
        eGfxParameterType type;
        if (!ParameterType(typeName, type))
            return Fail("unsupported parameter type '" + typeName + "'");
        // One round for each name: "uniform float a, b[4];" gives two parameters of the same type.
        for (;;) {
            if (!SkipSpace())
                return false;
            sGfxParameterDesc parameter;
            parameter.type = type;
            parameter.name = ReadIdentifier();
            if (parameter.name.empty() || parameter.name.size() > kMaxNameLength)
                return Fail("parameter name expected");
            if (!SkipSpace())
                return false;
            if (Peek() == '[') {
                Advance();
                if (!SkipSpace())
                    return false;
                uint32_t elements = 0;
                while (!AtEnd() && *m_pos >= '0' && *m_pos <= '9') {
                    elements = elements * 10 + uint32_t(*m_pos - '0');
                    ++m_pos;
                    // Tested after each digit, so a long row of digits is refused before the
                    // number can overflow.
                    if (elements > GFX_MAX_PARAMETER_ELEMENTS)
                        return Fail("array " + parameter.name + " is longer than " +
                                    std::to_string(GFX_MAX_PARAMETER_ELEMENTS));
                }
                // Also reached when no digit stands in the brackets, so a length given by a macro
                // or constant is refused.
                if (elements == 0)
                    return Fail("array " + parameter.name + " needs a length from 1 to " +
                                std::to_string(GFX_MAX_PARAMETER_ELEMENTS));
                if (!Expect(']', "after the array length"))
                    return false;
                parameter.elements = elements;
                if (!SkipSpace())
                    return false;
            }
            if (type == GFX_PARAMETER_SAMPLER2D) {
                // The texture stage comes from the name, so other sampler names cannot be served.
                parameter.samplerStage = SamplerStage(parameter.name);
                if (parameter.samplerStage < 0 || parameter.elements != 1)
                    return Fail("sampler " + parameter.name + ": samplers are named g_Texture0 to g_Texture7");
            }
            // The list covers all files and both stages, so a uniform that both stages need has to
            // stand once in the shared code.
            for (const sGfxParameterDesc& other : m_source.parameters)
                if (other.name == parameter.name)
                    return Fail("parameter " + parameter.name + " is declared twice");
            // The order here is the index of the parameter in the effect and in its passes.
            m_source.parameters.push_back(parameter);
            // The value is not kept: GLSL itself gives it to the linked program, from which
            // cGfxEffect reads it back when needed.
            if (Peek() == '=' && !SkipInitialiser())
                return false;
            if (AtEnd())
                return Fail("';' expected after the parameter " + parameter.name);
            if (Peek() == ';') {
                Advance();
                return true;
            }
            if (Peek() != ',')
                return Fail("';' expected after the parameter " + parameter.name);
            Advance();
        }
    }

    // Up to the "," or ";" that ends the initialiser.
    bool SkipInitialiser()
    {
        // Commas inside brackets belong to the value: in "vec2(1.0, 2.0), b" the first comma is at
        // depth 1 and the second, at depth 0, ends it.
        int depth = 0;
        // Steps over the "=".
        Advance();
        while (!AtEnd()) {
            if (!SkipSpace())
                return false;
            if (AtEnd())
                break;
            const char c = *m_pos;
            if (depth == 0 && (c == ',' || c == ';'))
                return true;
            if (c == '(' || c == '[' || c == '{')
                ++depth;
            else if (c == ')' || c == ']' || c == '}')
                --depth;
            // Catches a closing bracket with no opening one, such as a "}" that ends the stage
            // block before any ";".
            if (depth < 0)
                return Fail("unbalanced initialiser");
            Advance();
        }
        return Fail("initialiser without end");
    }

    // An entry call: a function name with optional arguments in balanced parentheses.
    bool ReadEntry(std::string& entry)
    {
        // The result is GLSL that the pass puts into main as it stands: "Main" becomes "Main()",
        // and "Main(2, true)" is kept with its arguments.
        if (!SkipSpace())
            return false;
        const std::string name = ReadIdentifier();
        if (name.empty())
            return Fail("entry function name expected");
        if (!SkipSpace())
            return false;
        if (Peek() != '(') {
            entry = name + "()";
            return true;
        }
        const char* start = m_pos;
        int depth = 0;
        while (!AtEnd()) {
            const char c = *m_pos;
            // A missing ")" ends here at the statement's end, instead of running on into the next
            // pass.
            if (c == ';' || c == '{' || c == '}')
                break;
            // Moves before the test, so that the copied text includes the closing bracket.
            Advance();
            if (c == '(')
                ++depth;
            else if (c == ')' && --depth == 0) {
                entry = name + std::string(start, m_pos);
                return true;
            }
        }
        return Fail("unbalanced arguments of the entry " + name);
    }

    // "{", then items up to the closing "}".
    template <class Item>
    bool ReadBlock(const char* opening, Item item)
    {
        // The item is called with blanks already skipped and must either consume something or
        // fail, or the loop would not end. The items here fail when no identifier stands at the
        // reader.
        if (!Expect('{', opening))
            return false;
        for (;;) {
            if (!SkipSpace())
                return false;
            if (Peek() == '}') {
                Advance();
                return true;
            }
            if (!item())
                return false;
        }
    }

    bool ReadPass(sGfxTechniqueDesc& technique)
    {
        sGfxPassDesc pass;
        if (!SkipSpace())
            return false;
        // May be empty; the messages then say "a pass".
        pass.name = ReadIdentifier();
        const bool read = ReadBlock("to open the pass", [&] {
            const std::string key = ReadIdentifier();
            // An empty word means something other than a setting stands here, so the message asks
            // for the closing brace.
            if (key != "VertexShader" && key != "PixelShader")
                return Fail(key.empty() ? "'}' expected to close the pass" : "unknown pass setting '" + key + "'");
            return Expect('=', "after the pass setting") &&
                   ReadEntry(key == "VertexShader" ? pass.vertexEntry : pass.fragmentEntry) &&
                   Expect(';', "after the entry");
        });
        if (!read)
            return false;
        // Both settings are needed, in either order; when one is given twice, the later one
        // replaces the earlier.
        if (pass.vertexEntry.empty() || pass.fragmentEntry.empty())
            return Fail((pass.name.empty() ? std::string("a pass") : "pass " + pass.name) + " of technique " +
                        technique.name + " needs a VertexShader and a PixelShader");
        // Passes keep the order of the file, which is the index BeginPass takes.
        technique.passes.push_back(pass);
        return true;
    }

    bool ReadTechnique()
    {
        sGfxTechniqueDesc technique;
        if (!SkipSpace())
            return false;
        technique.name = ReadIdentifier();
        // Unlike a pass, a technique must have a name; it may have no passes.
        if (technique.name.empty() || technique.name.size() > kMaxNameLength)
            return Fail("technique name expected");
        const bool read = ReadBlock("to open the technique", [&] {
            if (ReadIdentifier() != "pass")
                return Fail("'pass' or '}' expected in technique " + technique.name);
            return ReadPass(technique);
        });
        if (!read)
            return false;
        // The first one stored becomes the effect's current technique.
        m_source.techniques.push_back(technique);
        return true;
    }

    // The rest of an #include line: "name" or <name>.
    bool Include(const std::string& rest)
    {
        const size_t open = rest.find_first_not_of(" \t");
        if (open == std::string::npos || (rest[open] != '"' && rest[open] != '<'))
            return Fail("#include needs a file name in quotes");
        // The opening character decides the closing one and, further down, whether the handler is
        // asked for a local or a system file.
        const char close = rest[open] == '"' ? '"' : '>';
        const size_t end = rest.find(close, open + 1);
        if (end == std::string::npos || end == open + 1)
            return Fail("#include needs a file name in quotes");
        const std::string fileName = rest.substr(open + 1, end - open - 1);
        if (!m_include)
            return Fail("cannot open include file '" + fileName + "': no include handler");
        // Depth alone would not stop a file that includes itself several times, since the number
        // of readings multiplies at each level; the total count below does.
        if (m_depth >= kMaxIncludeDepth)
            return Fail("includes nested deeper than " + std::to_string(kMaxIncludeDepth));
        if (m_files >= kMaxIncludes)
            return Fail("more than " + std::to_string(kMaxIncludes) + " includes");
        const void* data = nullptr;
        uint32_t bytes = 0;
        const uint32_t kind = close == '"' ? GFX_INCLUDE_LOCAL : GFX_INCLUDE_SYSTEM;
        // The handler also gets the start of the including file's bytes. Null data passes only
        // with a size of 0, as an empty file.
        if (!GfxSucceeded(m_include->Open(kind, fileName.c_str(), m_text, &data, &bytes)) || (!data && bytes))
            return Fail("cannot open include file '" + fileName + "'");
        // The count is raised before it is used, so included files are numbered from 1 and the
        // effect file keeps 0 in the #line marks.
        cEffectReader included(static_cast<const char*>(data), data ? bytes : 0, fileName, ++m_files, m_depth + 1,
                               m_include, m_source, m_errors, m_files);
        const bool read = included.ReadFile();
        // Closed whether or not the reading worked. The bytes are needed no longer, since code and
        // names have been copied into strings.
        m_include->Close(data);
        return read;
    }

    const char* m_text;
    const char* m_end;
    // Next character to read, between m_text and m_end; Flush also takes it as the end of the
    // copy.
    const char* m_pos;
    int m_line = 1;
    // Set between a varying and the next text copied.
    bool m_continuing = false;
    std::string m_fileName;
    int m_fileIndex;
    int m_depth;
    cGfxInclude* m_include;
    sGfxEffectSource& m_source;
    std::string& m_errors;
    // Includes opened so far across the whole effect, not just by this file.
    int& m_files;
};

}  // namespace

// Floats in one array element. A sampler gives 0, so it gets no value storage, and callers must
// not divide by the result unchecked.
uint32_t GfxParameterComponents(eGfxParameterType type)
{
    switch (type) {
    case GFX_PARAMETER_FLOAT:
        return 1;
    case GFX_PARAMETER_VEC2:
        return 2;
    case GFX_PARAMETER_VEC3:
        return 3;
    case GFX_PARAMETER_VEC4:
        return 4;
    case GFX_PARAMETER_MAT4:
        return 16;
    default:
        return 0;
    }
}

// Inserts the qualifier at each marked place. The marks were recorded as the text grew, so they
// ascend and one pass is enough: " vec2 uv;" with a mark at 0 becomes "in vec2 uv;".
std::string sGfxStageCode::For(const char* qualifier) const
{
    std::string result;
    result.reserve(text.size() + varyings.size() * 4);
    size_t from = 0;
    for (size_t at : varyings) {
        result.append(text, from, at - from);
        result += qualifier;
        from = at;
    }
    // The rest behind the last mark, or the whole text when there is none.
    result.append(text, from, std::string::npos);
    return result;
}

// Null data counts as an empty file, which parses to a source without techniques.
bool GfxParseEffect(const void* data, size_t size, const char* name, cGfxInclude* include, sGfxEffectSource& source,
                    std::string& errors)
{
    // Both outputs start clean; Fail depends on the error string being empty to store its message.
    source = sGfxEffectSource();
    errors.clear();
    int files = 0;
    cEffectReader reader(static_cast<const char*>(data), data ? size : 0, name ? name : "effect", 0, 0, include,
                         source, errors, files);
    if (reader.ReadFile())
        return true;
    // On failure nothing of the half-read file is handed out; only the message remains.
    source = sGfxEffectSource();
    return false;
}
