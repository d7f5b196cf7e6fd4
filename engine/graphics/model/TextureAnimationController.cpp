/*
 * Turns clip time into a frame number and the frame number into a texture offset on the mesh
 * instance. Play selects the clip and starts it forward from time zero, and Update moves the time
 * on, wrapping or stopping at either end. Both end in ShowFrame, which sets the offset.
 */
#include "graphics/model/TextureAnimationController.h"

#include "graphics/model/MeshInstance.h"

#include <algorithm>
#include <cmath>

cTextureAnimationController::cTextureAnimationController(cMeshInstance& instance)
    : cAnimationController(instance), m_flipBook(Model().flipBooks[Part().animationDataIndex])
{
}

int32_t cTextureAnimationController::FrameValue(float fraction) const
{
    // The half makes the integer cast round to the nearest frame: a clip from 0 to 7 at fraction
    // 0.5 gives 3.5 + 0.5, frame 4.
    const float frame = m_clip.first + (m_clip.last - m_clip.first) * fraction + 0.5f;
    // Clip values far outside any frame count (or not numbers) stay convertible.
    if (!(frame > -1e9f))
        return -1000000000;
    return frame < 1e9f ? int32_t(frame) : 1000000000;
}

bool cTextureAnimationController::Play(int32_t layer, const cAnimationPlayParams& request)
{
    if (!SelectAnimation(request.name))
        return false;
    m_name = request.name;
    m_playing = true;
    m_forward = true;
    SetLooping(GetLoopOption(m_name, (m_clip.flags & GSCENE_CLIP_LOOP) != 0));
    m_length = GetLength(m_name, m_clip.duration);
    SetTime(0.0f);
    return true;
}

void cTextureAnimationController::SetTime(float seconds)
{
    m_time = seconds;
    const float fraction = m_length > 0.0f ? std::min(seconds, m_length) / m_length : 0.0f;
    ShowFrame(FrameValue(fraction));
}

void cTextureAnimationController::Update(float dt)
{
    if (!m_playing)
        return;
    m_instance.SetChangeFlags(cMeshInstance::CHANGED_TEXTURE_COORDINATES);
    const bool loop = IsLooping() && m_length > 0.0f;
    if (m_forward) {
        m_time += dt;
        if (m_time > m_length) {
            if (loop) {
                // The remainder keeps the overshoot: with length 2, time 2.3 goes on at 0.3.
                m_time = std::fmod(m_time, m_length);
            } else {
                m_time = m_length;
                m_playing = false;
            }
        }
    } else {
        m_time -= dt;
        if (m_time < 0.0f) {
            if (loop) {
                // Backward, the overshoot is taken off the end: with length 2, time -0.3 becomes
                // 1.7.
                m_time = m_length - std::fmod(-m_time, m_length);
            } else {
                m_time = 0.0f;
                m_playing = false;
            }
        }
    }
    const float fraction = m_length > 0.0f ? m_time / m_length : 0.0f;
    // A clip whose end value equals the frame count would round to one frame too many; a book with
    // no frames gives 0 here.
    const int32_t last = std::max<int32_t>(int32_t(m_flipBook.frameCount) - 1, 0);
    ShowFrame(std::min(FrameValue(fraction), last));
}

void cTextureAnimationController::ShowFrame(int32_t frame)
{
    m_frame = frame;
    const int32_t perRow = int32_t(m_flipBook.framesPerRow);
    if (perRow <= 0)
        return;
    // The remainder is the column and the quotient the row: with 4 frames per row, frame 6 is
    // column 2 of row 1.
    m_instance.SetTextureOffset(float(frame % perRow) * m_flipBook.uStep, float(frame / perRow) * m_flipBook.vStep);
}

std::unique_ptr<cAnimationController> cTextureAnimationController::Clone(cMeshInstance& instance) const
{
    return std::make_unique<cTextureAnimationController>(instance);
}
