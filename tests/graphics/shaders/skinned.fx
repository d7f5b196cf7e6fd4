// Skinned models: each vertex follows up to four of the bone matrices in
// g_Bones; the last weight is what the given ones leave.
uniform mat4 g_Bones[48];
uniform mat4 g_mWorldViewProj;
uniform mat4 g_TextureOffset0;
uniform vec4 g_cColor;
uniform sampler2D g_Texture0;

varying vec2 vUV;

vertex {
    vec4 Skin()
    {
        vec4 weights = vec4(inBlendWeight.xyz, 1.0 - inBlendWeight.x - inBlendWeight.y - inBlendWeight.z);
        vec4 position = vec4(inPosition.xyz, 1.0);
        vec4 skinned = vec4(0.0);
        for (int i = 0; i < 4; ++i)
            skinned += weights[i] * (g_Bones[int(inBlendIndices[i])] * position);
        vUV = (g_TextureOffset0 * vec4(inTexCoord0.xy, 1.0, 0.0)).xy;
        return g_mWorldViewProj * vec4(skinned.xyz, 1.0);
    }
}

fragment {
    vec4 Shade() { return texture(g_Texture0, vUV) * g_cColor; }
}

technique RenderNoLight { pass P0 { VertexShader = Skin; PixelShader = Shade; } }
