// The unit screen quad of full-screen passes: positions 0..1 with y up,
// texture coordinates with v = 0 at the top. Included by the post effects.
varying vec2 vUV;

vertex {
    // shift moves the quad in quad units (half a target pixel puts texels on pixel centres).
    vec4 UnitQuad(vec2 shift)
    {
        vUV = inTexCoord0.xy;
        return vec4((inPosition.xy + shift) * 2.0 - 1.0, 0.0, 1.0);
    }
}
