// A quarter in each direction: four bilinear samples, each the mean of a 2 x 2
// block, together the mean of the 4 x 4 source pixels under a target pixel.
#include "postquad.fx"

uniform vec2 g_TextureOffsets[4];
uniform sampler2D g_Texture0;

vertex {
    vec4 Quad() { return UnitQuad(vec2(0.0)); }
}

fragment {
    vec4 Average()
    {
        // The quad is not shifted: half the sample spacing moves the first sample
        // from the block's corner onto the corner shared by its first 2 x 2 pixels.
        vec2 first = vUV + g_TextureOffsets[3] * 0.5;
        vec4 sum = vec4(0.0);
        for (int i = 0; i < 4; ++i)
            sum += texture(g_Texture0, first + g_TextureOffsets[i]);
        return sum * 0.25;
    }
}

technique Downsample { pass P0 { VertexShader = Quad; PixelShader = Average; } }
