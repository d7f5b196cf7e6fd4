/*
 * Maps post-effect names to functions that allocate the matching effect. The constructor fills the
 * table; Find looks a name up, and Create calls what it found and wraps the result, so ownership
 * passes to the caller.
 */
#include "graphics/posteffect/PostEffectFactory.h"

#include "graphics/posteffect/Downsample4Effect.h"
#include "graphics/posteffect/GaussBlurEffect.h"
#include "graphics/posteffect/MotionBlurEffect.h"

cPostEffectFactory::cPostEffectFactory()
{
    m_creators["pe_downfilter4"] = []() -> cPostEffect* { return new cDownsample4Effect(); };
    // One class serves both blurs; the flag picks the axis.
    m_creators["pe_hblur"] = []() -> cPostEffect* { return new cGaussBlurEffect(true); };
    m_creators["pe_vblur"] = []() -> cPostEffect* { return new cGaussBlurEffect(false); };
    m_creators["pe_motionblur"] = []() -> cPostEffect* { return new cMotionBlurEffect(); };
}

cPostEffectFactory::Creator cPostEffectFactory::Find(const std::string& name) const
{
    auto found = m_creators.find(name);
    return found == m_creators.end() ? nullptr : found->second;
}

std::unique_ptr<cPostEffect> cPostEffectFactory::Create(const std::string& name) const
{
    Creator creator = Find(name);
    return std::unique_ptr<cPostEffect>(creator ? creator() : nullptr);
}
