// A soft disc of the lens colour around the flare position, over the quad.
#include "postquad.fx"

uniform float g_maxlensradius;
uniform vec3 g_lenscolor;
uniform float g_lenscount;
uniform vec2 g_lenspos;
uniform float g_lensradius;

vertex {
    vec4 Quad() { return UnitQuad(vec2(0.0)); }
}

fragment {
    vec4 Flare()
    {
        float radius = min(g_lensradius, g_maxlensradius);
        float glow = g_lenscount > 0.0 && radius > 0.0 ? 1.0 - smoothstep(0.0, radius, distance(vUV, g_lenspos)) : 0.0;
        return vec4(g_lenscolor * glow, glow);
    }
}

technique Flare { pass P0 { VertexShader = Quad; PixelShader = Flare; } }
