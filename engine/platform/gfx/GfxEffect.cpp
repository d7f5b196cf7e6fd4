/*
 * Turns a parsed effect into GL programs and feeds them their uniform values. The setters only
 * write floats into m_parameters and raise two counters; BeginPass builds the pass if needed and
 * hands it to the device, and Use binds the program and uploads what changed. Passes with the same
 * sources share a program, so each has a holder number and uploads everything again once another
 * has had the program. Calls go Begin, BeginPass, EndPass, End. Handles are addresses of elements
 * in m_parameters and m_techniques, so neither vector may change size after the constructor.
 */
#include "platform/gfx/GfxEffect.h"

#include "platform/PlatformLog.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/GfxEffectPrograms.h"
#include "platform/gfx/GfxFixedFunction.h"
#include "platform/gfx/GfxGl.h"

#include <algorithm>
#include <cstring>

namespace {

// Put in front of the vertex stage only. The fixed locations let one vertex layout serve every
// program without asking it for attribute names; gfxViewport is the uniform that Use fills for the
// clip conversion at the end of main.
const char kVertexInputs[] = "layout(location = 0) in vec4 inPosition;\n"
                             "layout(location = 1) in vec3 inNormal;\n"
                             "layout(location = 2) in vec4 inColor0;\n"
                             "layout(location = 3) in vec4 inColor1;\n"
                             "layout(location = 4) in vec4 inTexCoord0;\n"
                             "layout(location = 5) in vec4 inTexCoord1;\n"
                             "layout(location = 6) in vec4 inTexCoord2;\n"
                             "layout(location = 7) in vec4 inTexCoord3;\n"
                             "layout(location = 8) in vec4 inTexCoord4;\n"
                             "layout(location = 9) in vec4 inTexCoord5;\n"
                             "layout(location = 10) in vec4 inTexCoord6;\n"
                             "layout(location = 11) in vec4 inTexCoord7;\n"
                             "layout(location = 12) in vec4 inBlendWeight;\n"
                             "layout(location = 13) in vec4 inBlendIndices;\n"
                             "uniform vec4 gfxViewport;\n";

// Expects the program to be current, since glUniform calls act on the bound one. An array goes up
// whole from its first element's location; a sampler falls to the default and sends nothing,
// because Locate has already set its stage.
void Upload(const sGfxParameterDesc& desc, int location, const float* values)
{
    const GLsizei count = GLsizei(desc.elements);
    switch (desc.type) {
    case GFX_PARAMETER_FLOAT:
        glUniform1fv(location, count, values);
        break;
    case GFX_PARAMETER_VEC2:
        glUniform2fv(location, count, values);
        break;
    case GFX_PARAMETER_VEC3:
        glUniform3fv(location, count, values);
        break;
    case GFX_PARAMETER_VEC4:
        glUniform4fv(location, count, values);
        break;
    case GFX_PARAMETER_MAT4:
        // Rows of the engine's matrix become GL's columns: M * v is the original's v x M.
        glUniformMatrix4fv(location, count, GL_FALSE, values);
        break;
    default:
        break;
    }
}

}  // namespace

// One pass: its program, shared with every pass of the same code, and what it
// last uploaded of each parameter while it held the program.
class cGfxEffect::cPass final : public cGfxProgramPass
{
public:
    // Keeps references into the effect, so the technique's description must stay where it is for
    // the life of the pass.
    cPass(const cGfxEffect& effect, const sGfxTechniqueDesc& technique, uint32_t index)
        : m_effect(effect), m_technique(technique), m_index(index)
    {
    }

    // Builds on first use; a failure is logged once and stays.
    bool Ready()
    {
        // A failed build is not tried again: the state leaves NOT_BUILT either way, so later calls
        // only compare it and the log gets one line.
        if (m_state == NOT_BUILT)
            m_state = Build() ? READY : FAILED;
        return m_state == READY;
    }

    // Does not build: a pass that Ready has not brought to READY is refused here. After a true
    // return the program is bound and holds this pass's viewport and parameters.
    bool Use(float viewportWidth, float viewportHeight) override
    {
        if (m_state != READY)
            return false;
        glUseProgram(m_program->name);
        // Holder numbers start at 1 and a new program's holder is 0, so the first Use of a pass
        // takes over even when no other pass has had the program.
        if (m_program->holder != m_holder)
            TakeOver();
        // The size is kept per pass and not in the effect's change count, so it has to be compared
        // before the early return below.
        if (viewportWidth != m_viewportWidth || viewportHeight != m_viewportHeight) {
            glUniform4f(m_viewportLocation, 0.0f, 0.0f, viewportWidth, viewportHeight);
            m_viewportWidth = viewportWidth;
            m_viewportHeight = viewportHeight;
        }
        // The common case of repeated draws: no setter ran since the last upload, so the
        // parameters need no walk.
        if (m_seenChanges == m_effect.m_changes)
            return true;
        // A location of -1 marks a sampler or a uniform the linker dropped. For the rest, the
        // version tells whether this pass has sent the current value.
        for (size_t i = 0; i < m_locations.size(); ++i) {
            const sParameter& parameter = m_effect.m_parameters[i];
            if (m_locations[i] < 0 || m_uploaded[i] == parameter.version)
                continue;
            // Belongs to the shared program, not to this pass: whichever pass first overwrites the
            // parameter saves the initialiser's values for all of them.
            std::vector<float>& initial = m_program->initial[i];
            if (parameter.version == 0) {
                // Never set here: the initialiser's values, unless the program still holds them.
                if (!initial.empty())
                    Upload(parameter.desc, m_locations[i], initial.data());
            } else {
                // Must come before the upload, which destroys the only copy of the initialiser's
                // values. Another effect with the same code that has not set this parameter gets
                // them back from here.
                if (initial.empty())
                    initial = ReadValues(parameter.desc, m_locations[i]);
                Upload(parameter.desc, m_locations[i], parameter.values.data());
            }
            m_uploaded[i] = parameter.version;
        }
        // Recorded only after the whole walk, so that every changed parameter has been looked at
        // before the early return can apply.
        m_seenChanges = m_effect.m_changes;
        return true;
    }

    // One bit per texture stage the linked program reads: g_Texture0 and g_Texture2 give 1 | 4 =
    // 5. It is 0 until the pass is built.
    uint32_t SamplerStages() const override { return m_samplerStages; }

private:
    enum eState
    {
        // The state moves once, from NOT_BUILT to READY or FAILED, and stays there.
        NOT_BUILT,
        READY,
        FAILED,
    };

    bool Build()
    {
        // Needs a live device, which both callers of Ready check first. The two stage sources are
        // put together from the shared code, the stage's own code and a main that calls the pass's
        // entry.
        const sGfxPassDesc& pass = m_technique.passes[m_index];
        const sGfxEffectSource& source = m_effect.m_source;
        // GLSL wants #version ahead of everything else, hence its place here and the parser's
        // refusal of one in the file. The same shared code serves both stages: its varyings become
        // "out" here and "in" in the fragment source.
        const std::string vertexSource = std::string("#version 330\n") + kVertexInputs + source.shared.For("out") +
                                         source.vertex.For("out") + "\nvoid main()\n{\n    vec4 gfxClip = " +
                                         pass.vertexEntry + ";\n" + GfxClipToGl("gfxClip", "gfxViewport") + "}\n";
        const std::string fragmentSource = "#version 330\nlayout(location = 0) out vec4 gfxColor;\n" +
                                           source.shared.For("in") + source.fragment.For("in") +
                                           "\nvoid main()\n{\n    gfxColor = " + pass.fragmentEntry + ";\n}\n";
        cGfxEffectPrograms& programs = m_effect.m_shared->device->GetEffectPrograms();
        // The reference may be kept as a pointer because the programs sit in a std::map, whose
        // elements do not move when others are added.
        sGfxEffectProgram& program = programs.Get(vertexSource, fragmentSource);
        if (!program.name) {
            PLATFORM_LOG_ERROR("effect %s, technique %s, pass %u does not compile: %s", m_effect.m_name.c_str(),
                      m_technique.name.c_str(), unsigned(m_index), program.message.c_str());
            return false;
        }
        m_program = &program;
        // A fresh number rather than the pass's address: an address could be reused by a later
        // pass, which would then wrongly believe the program still held its values.
        m_holder = programs.NewHolder();
        // The same code declares the same parameters, in the same order.
        if (program.initial.size() < m_effect.m_parameters.size())
            program.initial.resize(m_effect.m_parameters.size());
        // Comes after the resize, so that Use can index the program's initial values by parameter
        // number.
        Locate();
        return true;
    }

    void Locate()
    {
        // Looks every uniform up once, so that drawing needs no name lookups. Names the linked
        // program does not use give -1 and are skipped from then on. The program is left bound.
        const GLuint name = m_program->name;
        m_viewportLocation = glGetUniformLocation(name, "gfxViewport");
        const size_t count = m_effect.m_parameters.size();
        m_locations.assign(count, -1);
        m_uploaded.assign(count, 0);
        // glUniform1i below acts on the current program, so this one must be bound first.
        glUseProgram(name);
        for (size_t i = 0; i < count; ++i) {
            const sGfxParameterDesc& desc = m_effect.m_parameters[i].desc;
            const int location = glGetUniformLocation(name, desc.name.c_str());
            if (desc.type == GFX_PARAMETER_SAMPLER2D) {
                if (location >= 0) {
                    // A sampler's stage follows from its name and does not change, so it is set
                    // once here. Passes sharing the program have the same names and write the same
                    // number.
                    glUniform1i(location, desc.samplerStage);
                    m_samplerStages |= 1u << desc.samplerStage;
                }
                // The location stays -1 for a sampler, which keeps Use from treating it as a float
                // parameter.
                continue;
            }
            m_locations[i] = location;
        }
    }

    // The program holds another pass's values: every value of this one goes up again.
    void TakeOver()
    {
        // Undoes what this pass remembers of the program, so that the rest of Use sends all of it
        // again.
        m_program->holder = m_holder;
        // Stands for a size no viewport has, so the comparison in Use fails and gfxViewport is
        // sent.
        m_viewportWidth = -1.0f;
        m_viewportHeight = -1.0f;
        // Any number other than the current version would do. For a parameter never set, 0 - 1
        // wraps to 4294967295, which differs from 0, so Use also reaches the branch that restores
        // initialiser values.
        for (size_t i = 0; i < m_uploaded.size(); ++i)
            m_uploaded[i] = m_effect.m_parameters[i].version - 1;
        // Set apart from the current count, or Use would return before it reached the parameters.
        m_seenChanges = m_effect.m_changes - 1;
    }

    // What the program holds now for the parameter, element by element.
    std::vector<float> ReadValues(const sGfxParameterDesc& desc, int location) const
    {
        // glGetUniformfv returns one array element per call, so each element needs its own
        // location, asked for as "name[1]", "name[2]" and so on; the plain name stands for element
        // 0.
        const uint32_t components = GfxParameterComponents(desc.type);
        std::vector<float> values(size_t(components) * desc.elements, 0.0f);
        for (uint32_t element = 0; element < desc.elements; ++element) {
            const int at = element == 0 ? location
                                        : glGetUniformLocation(m_program->name,
                                                               (desc.name + "[" + std::to_string(element) + "]").c_str());
            // The linker may drop elements the code does not reach; those have no location and
            // keep their zeros.
            if (at >= 0)
                glGetUniformfv(m_program->name, at, &values[size_t(element) * components]);
        }
        return values;
    }

    // The effect owns its passes, so it outlives this reference.
    const cGfxEffect& m_effect;
    const sGfxTechniqueDesc& m_technique;
    uint32_t m_index;
    eState m_state = NOT_BUILT;
    // Owned by the device's program store and shared with other passes; not deleted here.
    sGfxEffectProgram* m_program = nullptr;
    uint64_t m_holder = 0;
    int m_viewportLocation = -1;
    float m_viewportWidth = -1.0f;
    float m_viewportHeight = -1.0f;
    // Runs parallel to the effect's m_parameters, as does m_uploaded: index i means the same
    // parameter in all three.
    std::vector<int> m_locations;
    // The version of each parameter that this pass last sent; it means something only while the
    // pass still holds the program.
    std::vector<uint32_t> m_uploaded;
    uint32_t m_seenChanges = 0;
    uint32_t m_samplerStages = 0;
};

// Takes the parsed source apart into parameters, techniques and passes. No GL call is made here;
// the passes build later.
cGfxEffect::cGfxEffect(const GfxSharedRef& shared, std::string name, sGfxEffectSource source)
    : m_shared(shared), m_name(std::move(name)), m_source(std::move(source))
{
    m_parameters.resize(m_source.parameters.size());
    for (size_t i = 0; i < m_parameters.size(); ++i) {
        m_parameters[i].desc = m_source.parameters[i];
        // Starts as zeros, which are not uploaded while the version is 0. A vec3 array of 4 gets 3
        // * 4 = 12 floats; a sampler has 0 components and so an empty vector.
        m_parameters[i].values.assign(size_t(GfxParameterComponents(m_parameters[i].desc.type)) *
                                          m_parameters[i].desc.elements,
                                      0.0f);
    }
    // Sized in full before the first pass is made: growing the vector later would move the
    // descriptions that the passes refer to.
    m_techniques.resize(m_source.techniques.size());
    for (size_t t = 0; t < m_techniques.size(); ++t) {
        sTechnique& technique = m_techniques[t];
        technique.desc = m_source.techniques[t];
        for (uint32_t p = 0; p < technique.desc.passes.size(); ++p)
            technique.passes.push_back(std::make_unique<cPass>(*this, technique.desc, p));
    }
    // An effect without techniques is accepted; Begin then fails on the null.
    m_technique = m_techniques.empty() ? nullptr : &m_techniques.front();
    // Only the code is needed from here on.
    m_source.parameters.clear();
    // The shared, vertex and fragment code stays in m_source, since a pass may be built long after
    // this.
    m_source.techniques.clear();
}

// The passes die with the effect, so the device must not be left pointing at an open one.
cGfxEffect::~cGfxEffect()
{
    if (m_openPass)
        EndPass();
}

// The handle is the parameter's own address and stays good as long as the effect. Names are
// unique, because the parser refuses a second declaration.
GfxHandle cGfxEffect::GetParameterByName(GfxHandle parent, const char* name) const
{
    if (parent || !name)
        return nullptr;
    for (const sParameter& parameter : m_parameters)
        if (parameter.desc.name == name)
            return &parameter;
    return nullptr;
}

// The first technique of that name wins; the parser does not refuse duplicates.
GfxHandle cGfxEffect::GetTechniqueByName(const char* name) const
{
    if (!name)
        return nullptr;
    for (const sTechnique& technique : m_techniques)
        if (technique.desc.name == name)
            return &technique;
    return nullptr;
}

// Only an address of one of this effect's techniques is accepted. Between Begin and End the change
// does not touch the running technique, which m_begun keeps.
GfxResult cGfxEffect::SetTechnique(GfxHandle technique)
{
    for (const sTechnique& own : m_techniques) {
        if (&own == technique) {
            m_technique = &own;
            return D3D_OK;
        }
    }
    return D3DERR_INVALIDCALL;
}

// Stops at the first pass that does not build. Results are remembered per pass, so asking again
// compiles nothing twice.
GfxResult cGfxEffect::ValidateTechnique(GfxHandle technique)
{
    for (const sTechnique& own : m_techniques) {
        if (&own != technique)
            continue;
        // Ready reaches through the device for the program store, so this test has to come before
        // it.
        if (!m_shared->device)
            return D3DERR_INVALIDCALL;
        for (const std::unique_ptr<cPass>& pass : own.passes)
            if (!pass->Ready())
                return D3DERR_INVALIDCALL;
        return D3D_OK;
    }
    return D3DERR_INVALIDCALL;
}

// Turns a handle back into a parameter by arithmetic instead of a search. It must be a whole
// number of elements from the vector's start and below its size, so null, a technique or another
// effect's parameter gives null.
cGfxEffect::sParameter* cGfxEffect::FindParameter(GfxHandle handle)
{
    // Compared as integers, because ordering pointers into unrelated objects is not defined.
    const auto address = reinterpret_cast<uintptr_t>(handle);
    const auto first = reinterpret_cast<uintptr_t>(m_parameters.data());
    if (!handle || address < first || (address - first) % sizeof(sParameter) != 0)
        return nullptr;
    const size_t index = (address - first) / sizeof(sParameter);
    return index < m_parameters.size() ? &m_parameters[index] : nullptr;
}

// All setters but the vector ones end here. Too many values are cut off and too few leave the rest
// as it was: 3 floats into a vec4 keep its w. A matrix write needs a mat4 parameter, while plain
// floats may also fill a mat4.
GfxResult cGfxEffect::Store(GfxHandle handle, const float* values, size_t count, bool matrices)
{
    sParameter* parameter = FindParameter(handle);
    if (!parameter || !values || parameter->desc.type == GFX_PARAMETER_SAMPLER2D ||
        (matrices && parameter->desc.type != GFX_PARAMETER_MAT4))
        return D3DERR_INVALIDCALL;
    std::memcpy(parameter->values.data(), values, std::min(count, parameter->values.size()) * sizeof(float));
    // Both counters must rise together: m_changes makes Use look at the parameters and the version
    // tells it which one to send. The first write also takes the version off 0, ending the use of
    // the initialiser's values.
    ++parameter->version;
    ++m_changes;
    return D3D_OK;
}

GfxResult cGfxEffect::SetFloat(GfxHandle parameter, float value)
{
    return Store(parameter, &value, 1, false);
}

GfxResult cGfxEffect::SetFloatArray(GfxHandle parameter, const float* values, uint32_t count)
{
    return Store(parameter, values, count, false);
}

GfxResult cGfxEffect::SetVector(GfxHandle parameter, const sGfxVector4& vector)
{
    return SetVectorArray(parameter, &vector, 1);
}

// Not passed to Store, because the vectors may be wider than the elements: for a vec3 array each w
// must be left out, and for a float array only each x is taken.
GfxResult cGfxEffect::SetVectorArray(GfxHandle handle, const sGfxVector4* vectors, uint32_t count)
{
    sParameter* parameter = FindParameter(handle);
    // The sampler test also guards the division below, as a sampler has 0 components.
    if (!parameter || !vectors || parameter->desc.type == GFX_PARAMETER_SAMPLER2D)
        return D3DERR_INVALIDCALL;
    // One vector per element; a matrix element takes one vector per row.
    const uint32_t components = GfxParameterComponents(parameter->desc.type);
    // A vec3 gives min(3, 4) = 3 floats per vector; a mat4 gives min(16, 4) = 4, so one matrix of
    // 16 floats has 4 slots, one for each row. Vectors beyond the slots are ignored.
    const uint32_t floatsPerVector = std::min(components, 4u);
    const size_t slots = parameter->values.size() / floatsPerVector;
    for (size_t i = 0; i < std::min<size_t>(count, slots); ++i)
        std::memcpy(&parameter->values[i * floatsPerVector], &vectors[i], floatsPerVector * sizeof(float));
    ++parameter->version;
    ++m_changes;
    return D3D_OK;
}

// Passes the 16 floats starting at the first row; on a mat4 array this sets element 0 only.
GfxResult cGfxEffect::SetMatrix(GfxHandle parameter, const sGfxMatrix& matrix)
{
    return Store(parameter, &matrix.m[0][0], 16, true);
}

GfxResult cGfxEffect::SetMatrixArray(GfxHandle parameter, const sGfxMatrix* matrices, uint32_t count)
{
    // The null test stands here because the array is indexed before Store could refuse it.
    return Store(parameter, matrices ? &matrices[0].m[0][0] : nullptr, size_t(count) * 16, true);
}

// Fixes the technique until End, and fails if one is already begun or the effect has none.
GfxResult cGfxEffect::Begin(uint32_t* passes, uint32_t flags)
{
    if (!m_technique || m_begun)
        return D3DERR_INVALIDCALL;
    m_begun = m_technique;
    if (passes)
        *passes = uint32_t(m_begun->passes.size());
    return D3D_OK;
}

// Every failure returns before anything is changed, so a pass that was open stays open and stays
// with the device.
GfxResult cGfxEffect::BeginPass(uint32_t index)
{
    if (!m_begun || index >= m_begun->passes.size())
        return D3DERR_INVALIDCALL;
    cGfxDevice* device = m_shared->device;
    if (!device) {
        PLATFORM_LOG_ERROR("effect %s: its device is gone", m_name.c_str());
        return D3DERR_INVALIDCALL;
    }
    cPass& pass = *m_begun->passes[index];
    if (!pass.Ready())
        return D3DERR_INVALIDCALL;
    // From here on the device holds the pass. Parameters may still be set while it is open, as Use
    // compares the change count each time it runs.
    device->SetProgramPass(&pass);
    m_openPass = &pass;
    return D3D_OK;
}

// Also works after the device has gone; then only the effect's own record is cleared.
GfxResult cGfxEffect::EndPass()
{
    if (!m_openPass)
        return D3DERR_INVALIDCALL;
    cGfxDevice* device = m_shared->device;
    // Another effect may have put its pass in place meanwhile; that one must not be removed.
    if (device && device->GetProgramPass() == m_openPass)
        device->SetProgramPass(nullptr);
    m_openPass = nullptr;
    return D3D_OK;
}

// The open pass is closed first, so the device does not go on drawing with it once the technique
// has ended.
GfxResult cGfxEffect::End()
{
    if (!m_begun)
        return D3DERR_INVALIDCALL;
    if (m_openPass)
        EndPass();
    m_begun = nullptr;
    return D3D_OK;
}

// Parses the file and makes the effect without compiling, so GLSL faults show up later in Ready.
// The output is nulled before the other checks, so a failure after that leaves a null and not an
// old pointer.
GfxResult GfxCreateEffect(cGfxDevice* device, const void* data, uint32_t size, cGfxInclude* include, const char* name,
                          cGfxEffect** effect, std::string* errors)
{
    if (!effect)
        return D3DERR_INVALIDCALL;
    *effect = nullptr;
    if (!device || !data)
        return D3DERR_INVALIDCALL;
    const std::string effectName = name ? name : "effect";
    sGfxEffectSource source;
    std::string parseErrors;
    if (!GfxParseEffect(data, size, effectName.c_str(), include, source, parseErrors)) {
        // The text goes out only on a parse failure; on success or a bad argument the caller's
        // string is left as it was.
        if (errors)
            *errors = parseErrors;
        return D3DERR_INVALIDCALL;
    }
    *effect = new cGfxEffect(device->GetShared(), effectName, std::move(source));
    return D3D_OK;
}
