// Textured and tinted by the current colour, never lit: for backdrops that show a
// picture as it was painted.
uniform mat4 g_mWorldViewProj;
uniform mat4 g_TextureOffset0;
uniform vec4 g_cColor;
uniform sampler2D g_Texture0;

varying vec2 vUV;

vertex {
    vec4 Transform()
    {
        vUV = (g_TextureOffset0 * vec4(inTexCoord0.xy, 1.0, 0.0)).xy;
        return g_mWorldViewProj * vec4(inPosition.xyz, 1.0);
    }
}

fragment {
    vec4 Shade() { return texture(g_Texture0, vUV) * g_cColor; }
}

technique RenderNoLight { pass P0 { VertexShader = Transform; PixelShader = Shade; } }
