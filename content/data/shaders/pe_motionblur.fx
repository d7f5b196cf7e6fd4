// A horizontal smear of five source pixels.
#include "postquad.fx"

uniform sampler2D g_Texture0;

vertex {
    vec4 Quad() { return UnitQuad(vec2(0.0)); }
}

fragment {
    vec4 Smear()
    {
        vec2 texel = 1.0 / vec2(textureSize(g_Texture0, 0));
        vec2 centre = vUV + texel * 0.5;
        vec4 sum = vec4(0.0);
        for (int i = -2; i <= 2; ++i)
            sum += texture(g_Texture0, centre + vec2(float(i) * texel.x, 0.0));
        return sum * 0.2;
    }
}

technique MotionBlur { pass P0 { VertexShader = Quad; PixelShader = Smear; } }
