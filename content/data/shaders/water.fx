// Moving water: the texture holds a grid of ripple frames, and g_BumpMatrix (scale and
// offset of one cell) picks the frame; the model's coordinates repeat the frame.
uniform mat4 g_mWorldViewProj;
uniform mat4 g_BumpMatrix = mat4(1.0);
uniform vec4 g_cColor;
uniform sampler2D g_Texture0;

varying vec2 vUV;

vertex {
    vec4 Transform()
    {
        vUV = inTexCoord0.xy;
        return g_mWorldViewProj * vec4(inPosition.xyz, 1.0);
    }
}

fragment {
    vec4 Shade()
    {
        vec2 cellSize = vec2(g_BumpMatrix[0][0], g_BumpMatrix[1][1]);
        // Kept half a texel inside the cell, so that filtering never reads the neighbouring frame.
        vec2 inset = 0.5 / (vec2(textureSize(g_Texture0, 0)) * cellSize);
        vec2 local = clamp(fract(vUV), inset, 1.0 - inset);
        vec2 uv = (g_BumpMatrix * vec4(local, 1.0, 0.0)).xy;
        // Derivatives of the unwrapped coordinates: no seam where fract wraps.
        return textureGrad(g_Texture0, uv, dFdx(vUV) * cellSize, dFdy(vUV) * cellSize) * g_cColor;
    }
}

technique RenderNoLight { pass P0 { VertexShader = Transform; PixelShader = Shade; } }
