// Texture times vertex colour times the current colour.
uniform mat4 g_mWorldViewProj;
uniform mat4 g_TextureOffset0;
uniform vec4 g_cColor;
uniform sampler2D g_Texture0;

varying vec2 vUV;
varying vec4 vColor;

vertex {
    vec4 Transform()
    {
        vUV = (g_TextureOffset0 * vec4(inTexCoord0.xy, 1.0, 0.0)).xy;
        vColor = inColor0;
        return g_mWorldViewProj * vec4(inPosition.xyz, 1.0);
    }
}

fragment {
    vec4 Shade() { return texture(g_Texture0, vUV) * vColor * g_cColor; }
}

technique RenderNoLight { pass P0 { VertexShader = Transform; PixelShader = Shade; } }
