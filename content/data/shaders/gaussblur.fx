// Five weighted taps along one axis; the engine sets offsets, weights and the
// half-pixel shift of the target.
#include "postquad.fx"

uniform vec2 g_VerticesOffset;
uniform vec2 g_SampleOffsets[5];
uniform vec4 g_SampleWeights[5];
uniform sampler2D g_Texture0;

vertex {
    vec4 Quad() { return UnitQuad(g_VerticesOffset); }
}

fragment {
    vec4 Blur()
    {
        vec4 sum = vec4(0.0);
        for (int i = 0; i < 5; ++i)
            sum += texture(g_Texture0, vUV + g_SampleOffsets[i]) * g_SampleWeights[i];
        return sum;
    }
}

technique Blur { pass P0 { VertexShader = Quad; PixelShader = Blur; } }
