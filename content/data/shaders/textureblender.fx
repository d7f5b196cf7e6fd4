// The processed picture (stage 0) and the capture (stage 1) mixed by the two factors.
#include "postquad.fx"

uniform float g_BlendFactor1;
uniform float g_BlendFactor2;
uniform sampler2D g_Texture0;
uniform sampler2D g_Texture1;

vertex {
    vec4 Quad() { return UnitQuad(vec2(0.0)); }
}

fragment {
    vec4 Blend()
    {
        // The capture has the output's size: half of its texel puts samples on pixel centres.
        vec2 uv = vUV + 0.5 / vec2(textureSize(g_Texture1, 0));
        return texture(g_Texture0, uv) * g_BlendFactor1 + texture(g_Texture1, uv) * g_BlendFactor2;
    }
}

technique Blend { pass P0 { VertexShader = Quad; PixelShader = Blend; } }
