#pragma once

// GLSL 3.30 sources of the renderer's programs.
namespace platform::sdl::shaders {

// Lit meshes: a main colour (optionally times a texture), a soft key light with
// filtered shadows, sky and ground ambient, a faint rim, and the emission colour
// added on top. Emission
// channels may be far above 1 (a glow of 29); x / (1 + x) keeps their hue instead of
// letting them burn to white.
extern const char* const kLitVertex;
extern const char* const kLitFragment;

// The same look for software renderers, where every instruction a pixel runs is
// paid for on the CPU: light, ambient, rim and emission are worked out per vertex
// (primitives are flat-faced or finely divided, so at phone size it looks the same),
// and a pixel only takes its colour, the shadow and the sum. The fragment source has
// no branches (a software rasteriser runs both sides): prefix "#define TEXTURED"
// and/or "#define SHADOWED" for the variant. Both sources start without a #version.
// The shadow map here is a colour texture of depths (kShadowDepthFragment), filtered
// and compared in the shader: a hardware-compared depth map costs a software
// renderer several times as much per pixel.
extern const char* const kLitLowVertex;
extern const char* const kLitLowFragment;
// Writes the fragment's depth to the red channel (the low shadow map).
extern const char* const kShadowDepthFragment;

// One flat colour; with uExtrude > 0 the vertices move outward on screen by that many
// pixels (the outline's hull), away from the object's centre.
extern const char* const kFlatVertex;
extern const char* const kFlatFragment;

// Quads of the interface, particles and lines. Per vertex a kind: 0 a picture times
// the colour, 1 a distance field (icons, text) tinted by the colour, 2 a rounded
// rectangle and 3 an ellipse, both drawn from their size in pixels. The fragment
// source starts without a #version and is built once per kind ("#define KIND n"):
// a software rasteriser runs every branch, and a shape then reads no texture.
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;

} // namespace platform::sdl::shaders
