// Textured and tinted by the current colour; lit by up to four point lights over a soft
// ambient floor, so that faces turned away from every light stay readable.
uniform mat4 g_mWorld;
uniform mat4 g_mWorldViewProj;
uniform mat4 g_TextureOffset0;
uniform vec4 g_cColor;
uniform vec4 g_vLightPos[4];
uniform vec4 g_vLightColor[4];
uniform sampler2D g_Texture0;

varying vec2 vUV;
varying vec3 vLight;

const float kAmbient = 0.4;

vertex {
    vec4 Transform(int lights)
    {
        vUV = (g_TextureOffset0 * vec4(inTexCoord0.xy, 1.0, 0.0)).xy;
        vec3 position = (g_mWorld * vec4(inPosition.xyz, 1.0)).xyz;
        vec3 normal = normalize(mat3(g_mWorld) * inNormal);
        vLight = vec3(lights == 0 ? 1.0 : kAmbient);
        for (int i = 0; i < lights; ++i)
            vLight += g_vLightColor[i].rgb * max(dot(normal, normalize(g_vLightPos[i].xyz - position)), 0.0);
        return g_mWorldViewProj * vec4(inPosition.xyz, 1.0);
    }
}

fragment {
    vec4 Shade() { return texture(g_Texture0, vUV) * g_cColor * vec4(min(vLight, vec3(1.0)), 1.0); }
}

technique RenderNoLight { pass P0 { VertexShader = Transform(0); PixelShader = Shade; } }
technique RenderLight1 { pass P0 { VertexShader = Transform(1); PixelShader = Shade; } }
technique RenderLight2 { pass P0 { VertexShader = Transform(2); PixelShader = Shade; } }
technique RenderLight3 { pass P0 { VertexShader = Transform(3); PixelShader = Shade; } }
technique RenderLight4 { pass P0 { VertexShader = Transform(4); PixelShader = Shade; } }
